// How the main window reaches the update check and the time window: one object per main
// window keeps the check, its progress dialog and the clock setter.
#pragma once

class QAction;
class QWidget;

namespace zentavo {

class Program;

// The menu's "D&ownload Time Zone Changes"; the menu item is disabled while it runs. Both
// checks start and return at once; the main window's event loop carries them on, and their
// boxes belong to the main window.
void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem);
// The start tick's check of every fifth start.
void RunAutomaticDownload(QWidget* mainWindow, Program& program);
// Shutdown: a running check ends at once and replaces nothing.
void AbortUpdateCheck(QWidget* mainWindow);
// Opens the Time Synchronization window (a new one each time), not waiting for it.
void ShowTimeSync(QWidget* mainWindow, Program& program);

} // namespace zentavo
