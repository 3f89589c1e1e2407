// The program's side of its online windows: the plugin, found beside the program (a build
// folder) or in <libdir>/zentavo (an installation) and loaded on first use. Before any of its
// code runs, the file must be the user's or root's and writable by nobody else, and its
// metadata must name this very build; otherwise the user is told why and nothing runs.
#pragma once

#include "ui/net/online_module.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace zentavo {

// The plugin's file name.
inline constexpr char kOnlinePluginFile[] = "zentavo-online.so";

// Where the program looks for the plugin, in this order.
QStringList OnlinePluginCandidates();

// Why the file at the path must not be loaded for the user: its owner, or who may change it
// or its folder; empty when it may be loaded.
QString PluginFileRefusal(const QString& path, uid_t user);

class OnlinePluginLoader final : public OnlineWindows {
public:
    explicit OnlinePluginLoader(QStringList candidates = OnlinePluginCandidates());

    void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) override;
    void RunAutomaticDownload(QWidget* mainWindow, Program& program) override;
    void AbortUpdateCheck(QWidget* mainWindow) override;
    void ShowTimeSync(QWidget* mainWindow, Program& program) override;
    void AskAndPrintMap(FrmMap& window, Program& program) override;

private:
    // The plugin's windows; null after telling the user why they are not available.
    OnlineWindows* Loaded(Program& program);

    QStringList candidates_;
    OnlineWindows* loaded_ = nullptr; // a loaded plugin stays for the life of the process
};

} // namespace zentavo
