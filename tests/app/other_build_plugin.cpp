// A plugin of the online windows' interface name from another build of the program (another
// version and sources). Its code marks the environment the moment it runs, so a test sees
// whether the program let any of it run.
#include <QObject>
#include <QtPlugin>

#include <cstdlib>

namespace {

[[gnu::constructor]] void MarkRun() {
    ::setenv("ZENTAVO_OTHER_BUILD_RAN", "1", 1);
}

class OtherBuildPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zentavo.Zentavo.OnlineWindows/1.7+0123456789abcdef")
};

} // namespace

#include "other_build_plugin.moc"
