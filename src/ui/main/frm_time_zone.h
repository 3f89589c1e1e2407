// The main window: nine clock rows, the menu, the tray icon, and the start-up and shutdown
// of the whole program.
#pragma once

#include "clock/entries.h"
#include "clock/row_speech.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QSystemTrayIcon>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace zentavo {

class Program;
class HelpWindow;
class FrmSelectZone;
class FrmSearch;
class TimeTravel;
class ChangeAlertWatch;
class AlarmWatch;
class TrayClocks;
class ZoneNotice;

class FrmTimeZone : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmTimeZone(Program& program, QWidget* parent = nullptr);
    ~FrmTimeZone() override;

    // Start-up: tidies up after an interrupted update, loads the tables and the settings,
    // places the window, paints the rows and shows the window; the start tick follows
    // 200 ms later. False after a table error (already reported): the program ends without
    // writing the settings.
    bool Load();

    // The start tick: the update countdown, the first-start time-zone check, then the clocks.
    void StartTick();

    // Recomputes the nine rows and repaints what changed.
    void RefreshEntries();
    // What the rows say to a screen reader, and each row's difference to row 1.
    const RowSpeech& Speech() const { return speech_; }
    // Lets the user choose another place for an entry and shows it.
    void EntryReplace(int entry);
    // The fonts and colours of the settings on the place and time labels.
    void ApplyEntryFonts();

    // Run clocks and Stop Clocks.
    void RunClocks();
    void StopClocks();
    bool ClocksRunning() const { return !clocksStopped_; }
    bool TickArmed() const; // the next second's tick is on its way

    // Makes new tables from this computer's zone database; unset while there is no way.
    std::function<void()> refreshFromThisComputer;

    // Compares the computer's time zone with entry 1 and shows the result.
    void CheckWindowsZone();
    // The About message.
    void ShowAbout();
    // The help window.
    void ShowHelp();
    // The Options dialog, without blocking this window; one at a time.
    void ShowOptions();

    // Writes the settings, removes the tray icon and ends the program; runs once, whether the
    // window is closed, Exit is chosen or the desktop session ends.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

    // The rows and controls, by the names the rest of the program knows them by.
    std::array<QLabel*, 9> lblNum{}, lblCity{}, lblTime{}, picFlag{};
    std::array<QCheckBox*, 9> chkDST{};
    QCheckBox* chkUseAMPM = nullptr;
    QCheckBox* chkUseAllCities = nullptr;
    QLabel* lblUseAMPM = nullptr;
    QLabel* lblUseAllCities = nullptr;
    QLabel* lblMyDST = nullptr;
    QLabel* picHelp = nullptr;
    QPushButton* cmdRunClock = nullptr;
    QPushButton* cmdStopClocks = nullptr;
    QTimer* ClockTimer = nullptr;
    TimeTravel* timeTravel = nullptr; // the bar and the wheel over the rows
    AlarmWatch* alarmWatch = nullptr; // the alarms of ALARMS.INI, checked at every tick
    ZoneNotice* zoneNotice = nullptr; // entry 1 and the computer's zone disagree

    QMenu* mnuFile = nullptr;
    QMenu* mnuTimezoneInfo = nullptr;
    QAction* mnuTimeCalculator = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuCalendar = nullptr;
    QAction* mnuSearch = nullptr;
    QAction* mnuWorldMap = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuCheckWindowsSettings = nullptr;
    QAction* mnuTimeSync = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuTimeTravel = nullptr;
    QAction* mnuExportChanges = nullptr; // the daylight-saving changes as a calendar file
    QAction* mnuOptions = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuExit = nullptr;

    QSystemTrayIcon* trayIcon() const { return tray_; }

    // A left click on the tray icon: the first open window of the program comes to the
    // front, and the main window is shown again.
    void RestoreFromTray();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRows();
    void BuildMenu();
    void ShowTrayIcon();
    void PlaceWindow();
    void RowClicked(int index);
    void ClockTick();
    void ArmNextTick();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void ShowSearch();
    void RunAutomaticUpdateCheck();
    void TellFlagFailures();

    Program& program_;
    QStringList pendingFlagFailures_; // flags that failed in a tick, told after it
    EntryRows rows_;
    RowSpeech speech_; // the rows as a screen reader hears them
    QTimer* refreshTimer_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    TrayClocks* trayClocks_ = nullptr; // the nine clocks in the icon's tooltip and menu
    QPointer<HelpWindow> help_;
    QPointer<QWidget> selectZone_;
    QPointer<QWidget> search_;
    QPointer<QWidget> options_;
    bool clocksStopped_ = true;
    bool startTickDone_ = false;
    bool shutDown_ = false;
    bool trayGuard_ = false;
    qint64 lastTickSecond_ = -1;
    ChangeAlertWatch* alerts_ = nullptr; // the rows' change alerts
};

} // namespace zentavo
