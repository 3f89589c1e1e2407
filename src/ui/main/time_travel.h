// Time travel on the main window: the mouse wheel over the rows moves all nine clocks by a
// quarter of an hour (Shift: an hour, Ctrl: a day), and a bar with a slider, a date and
// "Now" shows how far from the present they are. At "Now" the clocks run with the present;
// travelled away, their seconds stand still at the moment they left it. Nothing of it is
// saved.
#pragma once

#include "core/civil_time.h"

#include <QWidget>
#include <chrono>

class QDateEdit;
class QLabel;
class QPushButton;
class QShortcut;
class QSlider;
class QWheelEvent;

namespace zentavo {

class FrmTimeZone;
class Program;

class TimeTravel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSliderQuarters = 72 * 4; // the slider reaches 72 hours each way
    static constexpr std::chrono::minutes kStep{15};

    // The bar of the window, hidden until the clocks travel; watches the wheel over the rows.
    TimeTravel(Program& program, FrmTimeZone& window, QWidget* parent);

    bool Active() const { return active_; }
    // The instant the rows show while travelling: the present at "Now", else the moment the
    // clocks left it moved by the offset.
    GmtTime Instant() const;
    std::chrono::minutes Offset() const { return offset_; }

    // "Time Travel" in the menu: the bar at the present time.
    void Begin();
    // Moves the clocks by a span; starts travelling at the present when not yet.
    void Move(std::chrono::minutes span);
    // Back to the present: the bar hides and the rows run on the computer's clock again.
    void Return();
    // From the clock's tick: at "Now" the bar's texts follow the running present.
    void Tick();

    // Made when the bar is first shown.
    QSlider* sldTravel = nullptr;
    QDateEdit* dtpTravel = nullptr;
    QLabel* lblTravelOffset = nullptr;
    QLabel* lblTravelGmt = nullptr;
    QLabel* lblTravelNote = nullptr; // outside the covered period: what the rules got wrong
    QPushButton* cmdNow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBar();
    void Wheel(QWheelEvent* event);
    void SetOffset(std::chrono::minutes offset);
    void ShowBar(bool show);
    void ShowState();
    void FitWindow(); // the window's fixed height with the bar as it is now

    Program& program_;
    FrmTimeZone& window_;
    QShortcut* escape_ = nullptr;
    bool active_ = false;
    GmtTime start_{}; // the present when the clocks left "Now"
    std::chrono::minutes offset_{0};
    int wheelRest_ = 0; // wheel units not yet a whole step
    QSize homeSize_;
};

} // namespace zentavo
