/*
 * Finds the desktop's own date and time settings program by searching PATH for a fixed list of
 * candidates, tried in order.
 */
#include "platform/date_settings.h"

#include <QStandardPaths>

namespace zentavo {

std::optional<DesktopCommand> DateTimeSettingsCommand() {
    static const struct {
        const char* program;
        const char* argument; // nullptr for none
    } candidates[] = {
        {"gnome-control-center", "datetime"}, {"systemsettings", "kcm_clock"},
        {"systemsettings5", "clock"},         {"cinnamon-settings", "calendar"},
        {"mate-time-admin", nullptr},         {"lxqt-config-datetime", nullptr},
    };
    // The first candidate found wins, so GNOME's program is chosen over KDE's when both are
    // installed.
    for (const auto& c : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(c.program));
        if (path.isEmpty())
            continue;
        DesktopCommand command{path, {}};
        // Programs that open straight to their date page need no argument.
        if (c.argument)
            command.arguments.append(QString::fromLatin1(c.argument));
        return command;
    }
    return std::nullopt;
}

} // namespace zentavo
