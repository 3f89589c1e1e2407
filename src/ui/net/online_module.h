// The windows that need the network or a printer (the update check and downloads, time
// synchronisation, map printing), behind one interface. The program reaches them through its
// plugin, loaded on first use, so a start maps neither Qt's network nor its printing library;
// ztv's tests and the window tests use the routines linked in (LinkedOnlineWindows).
#pragma once

class QAction;
class QWidget;

namespace zentavo {

class FrmMap;
class Program;

class OnlineWindows {
public:
    virtual ~OnlineWindows() = default;
    // The menu's "D&ownload Time Zone Changes"; the menu item is disabled while it runs.
    virtual void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) = 0;
    // The start tick's check of every fifth start.
    virtual void RunAutomaticDownload(QWidget* mainWindow, Program& program) = 0;
    // Shutdown: a running check ends at once and replaces nothing.
    virtual void AbortUpdateCheck(QWidget* mainWindow) = 0;
    // Opens the Time Synchronization window, not waiting for it.
    virtual void ShowTimeSync(QWidget* mainWindow, Program& program) = 0;
    // F12 on the map: asks for a printer and prints the present view.
    virtual void AskAndPrintMap(FrmMap& window, Program& program) = 0;
};

// The routines of ui/net/net_windows.h and ui/map/map_printing.h, linked in: what the plugin
// hands the program, and what tests give a program directly.
class LinkedOnlineWindows : public OnlineWindows {
public:
    void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) override;
    void RunAutomaticDownload(QWidget* mainWindow, Program& program) override;
    void AbortUpdateCheck(QWidget* mainWindow) override;
    void ShowTimeSync(QWidget* mainWindow, Program& program) override;
    void AskAndPrintMap(FrmMap& window, Program& program) override;
};

} // namespace zentavo
