// The plugin of the online windows: the routines linked in, handed to the program through the
// interface. It links Qt's network and printing libraries itself; the program does not.
#include "app/online_interface.h"

#include <QtPlugin>

namespace zentavo {

class OnlinePlugin : public QObject, public LinkedOnlineWindows {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZENTAVO_ONLINE_IID)
    Q_INTERFACES(zentavo::OnlineWindows)
};

} // namespace zentavo

#include "online_plugin.moc"
