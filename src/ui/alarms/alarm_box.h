// The box an alarm shows when no notification server runs: the alarm's text with Snooze and
// Dismiss. It never blocks: the clocks and the other windows go on while it is open. It plays
// the alarm's sound itself, appears over the window the user is in (or in the middle of the
// screen when none is shown), and gives the focus back there when it closes.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace zentavo {

class AlarmBox : public QDialog {
    Q_OBJECT
public:
    AlarmBox(const QString& text, int snoozeMinutes, QWidget* parent);

    // Shows the box without taking the user's window from them for longer than the box lives.
    void Open();

    QLabel* lblMessage;
    QPushButton *cmdSnooze, *cmdDismiss;

Q_SIGNALS:
    // Snooze or Dismiss (closing the box dismisses too), once.
    void answered(bool snooze);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QPointer<QWidget> userWindow_; // the window the user was in when the box came
    bool placed_ = false;
};

} // namespace zentavo
