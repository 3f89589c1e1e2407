// The application's style, as the desktop chose it, with one change: the menu bar's overflow
// button (hidden unless the menus do not fit) takes its arrow pictures from the style's own
// files read as the pictures they are, instead of the generic picture reader, which first
// loads every picture-format plug-in to ask whether it wants them.
#pragma once

class QStyle;

namespace zentavo {

// A new instance of the application's style with that change.
QStyle* MakeStartupStyle();

// Call once, after the application object exists and before the first widget.
void InstallStartupStyle();

} // namespace zentavo
