// Before the menu's "Download Time Zone Changes" reaches the network: the user sees which site
// it asks, or, where none is named, gives one.
#pragma once

class QWidget;

namespace zentavo {

class Program;

// Names the site the download asks and lets the user go on or stop; when no site is named
// (the build, the environment and this session name none), asks for the site's address. An
// address the download could not use is refused with its message. True when the download is
// to go on, the site then in program.downloadSite.
bool ConfirmDownloadSite(Program& program, QWidget* owner);

} // namespace zentavo
