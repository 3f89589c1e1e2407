// The desktop's own date and time settings, where one is installed.
#pragma once

#include <QStringList>
#include <optional>

namespace zentavo {

struct DesktopCommand {
    QString program; // full path
    QStringList arguments;
};

// The first date and time settings program found on the PATH (GNOME, KDE Plasma, Cinnamon,
// MATE, LXQt); none when the desktop has none.
std::optional<DesktopCommand> DateTimeSettingsCommand();

} // namespace zentavo
