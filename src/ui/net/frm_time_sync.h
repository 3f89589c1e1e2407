// The Time Synchronization window: reads a Time Protocol server and sets the computer's
// clock from it, logging each step. It does not block the main window.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zentavo {

class ClockSetter;
class Program;
class TimeSync;

class FrmTimeSync : public QDialog {
    Q_OBJECT
public:
    FrmTimeSync(Program& program, ClockSetter& setter, QWidget* mainWindow);

    TimeSync& sync() { return *sync_; }

    QLabel* lblTimeServer = nullptr;
    QComboBox* cmbServers = nullptr;
    QPushButton* cmdAddServer = nullptr;
    QLabel* lblDebugOutput = nullptr;
    QListWidget* lstOutput = nullptr;
    QPushButton* cmdSyncSystemClock = nullptr;
    QPushButton* cmdOpenDateTime = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // Esc presses Add, the window's cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void AddServerClicked();
    void SyncClicked();
    void OpenDateTimeClicked();

    Program& program_;
    TimeSync* sync_ = nullptr;
};

} // namespace zentavo
