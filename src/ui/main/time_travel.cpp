/*
 * Keeps the travel state: whether it is active, the offset, and the frozen start_ present. Wheel
 * events over the rows, Begin and Move from outside, and the bar's slider and date all lead to
 * SetOffset. SetOffset records start_ when the offset leaves zero, after which ShowState updates
 * the bar with its signals blocked and the window refreshes its rows. Return clears the state,
 * hides the bar and restores the window's fixed size. Every display path calls BuildBar first, so
 * the controls exist before anyone uses them.
 */
#include "ui/main/time_travel.h"

#include "clock/entries.h"
#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/program.h"
#include "history/zone_history.h"
#include "reports/report_notes.h"
#include "ui/main/frm_time_zone.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>

namespace zentavo {

namespace {

using namespace std::chrono;

constexpr int kWheelNotch = 120; // angle units of one notch of an ordinary wheel

// The GMT calendar date of an instant, as the date editor needs it.
QDate GmtDate(GmtTime t) {
    return ToQDate(DateOf(t));
}

} // namespace

TimeTravel::TimeTravel(Program& program, FrmTimeZone& window, QWidget* parent)
    : QWidget(parent), program_(program), window_(window) {
    setObjectName(QStringLiteral("fraTimeTravel"));
    hide();
    // Escape is a window-wide shortcut that is enabled only while the bar is shown, so otherwise
    // it leaves Escape to the window.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TimeTravel::Return);

    // Covers the nine rows' widgets and skips null ones; each gets this filter so its wheel events
    // come here.
    for (int k = 0; k < 9; ++k)
        for (QWidget* w : std::initializer_list<QWidget*>{window_.lblNum[k], window_.lblCity[k],
                                                          window_.lblTime[k], window_.picFlag[k],
                                                          window_.chkDST[k]})
            if (w)
                w->installEventFilter(this);
}

// The bar's controls are made when it is first shown: most sessions never travel.
void TimeTravel::BuildBar() {
    // Returns at once after the first build, so callers can call it on every update.
    if (sldTravel)
        return;
    sldTravel = new QSlider(Qt::Horizontal, this);
    sldTravel->setObjectName(QStringLiteral("sldTravel"));
    // The range is -288 to 288 quarters, which is 72 hours each way. A page step of 4 is one hour,
    // and a tick every 96 quarters marks a day.
    sldTravel->setRange(-kSliderQuarters, kSliderQuarters);
    sldTravel->setSingleStep(1);
    sldTravel->setPageStep(4);
    sldTravel->setTickPosition(QSlider::TicksBelow);
    sldTravel->setTickInterval(24 * 4);
    sldTravel->setToolTip(QStringLiteral("72 hours back or ahead, in quarters of an hour"));
    sldTravel->setAccessibleName(QStringLiteral("Time travel, hours from now"));
    dtpTravel = new QDateEdit(this);
    dtpTravel->setObjectName(QStringLiteral("dtpTravel"));
    dtpTravel->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpTravel->setToolTip(QStringLiteral("The GMT date of the clocks"));
    dtpTravel->setAccessibleName(QStringLiteral("Time travel date (GMT)"));
    cmdNow = new QPushButton(QStringLiteral("&Now"), this);
    cmdNow->setObjectName(QStringLiteral("cmdNow"));
    cmdNow->setAutoDefault(false);
    lblTravelOffset = new QLabel(this);
    lblTravelOffset->setObjectName(QStringLiteral("lblTravelOffset"));
    lblTravelGmt = new QLabel(this);
    lblTravelGmt->setObjectName(QStringLiteral("lblTravelGmt"));
    lblTravelNote = new QLabel(this);
    lblTravelNote->setObjectName(QStringLiteral("lblTravelNote"));
    lblTravelNote->setWordWrap(true);
    lblTravelNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* controls = new QHBoxLayout;
    controls->addWidget(sldTravel, 1);
    controls->addWidget(dtpTravel);
    controls->addWidget(cmdNow);
    auto* texts = new QHBoxLayout;
    texts->addWidget(lblTravelOffset);
    texts->addStretch();
    texts->addWidget(lblTravelGmt);
    layout->addLayout(controls);
    layout->addLayout(texts);
    layout->addWidget(lblTravelNote);

    connect(sldTravel, &QSlider::valueChanged, this,
            [this](int quarters) { SetOffset(quarters * kStep); });
    connect(dtpTravel, &QDateEdit::dateChanged, this, [this](QDate date) {
        // Moves by the number of whole days between the shown GMT date and the chosen one, keeping
        // the time of day. Choosing the next day gives a shift of 1, which adds 24 hours; a shift
        // of 0 leaves the offset alone.
        const qint64 shift = GmtDate(Instant()).daysTo(date);
        if (shift != 0)
            SetOffset(offset_ + days{shift});
    });
    connect(cmdNow, &QPushButton::clicked, this, &TimeTravel::Return);
}

GmtTime TimeTravel::Instant() const {
    // At offset zero the live present is used. Otherwise the result is the fixed start_ plus the
    // offset, so the seconds do not advance.
    return offset_ == minutes{0} ? ComputeOwnPlaceNow(program_) : start_ + offset_;
}

void TimeTravel::Tick() {
    // Only at offset zero do the bar's texts change as time runs.
    if (active_ && offset_ == minutes{0})
        ShowState();
}

void TimeTravel::Begin() {
    // Calling Begin while already travelling keeps the current offset.
    if (!active_) {
        offset_ = minutes{0};
        active_ = true;
    }
    ShowBar(true);
    ShowState();
    window_.RefreshEntries();
    // The slider exists here because ShowState has just called BuildBar.
    sldTravel->setFocus(Qt::OtherFocusReason); // the arrow keys travel at once
}

void TimeTravel::Move(minutes span) {
    // When not yet travelling, the first wheel notch moves from the present.
    if (!active_)
        Begin();
    SetOffset(offset_ + span);
}

void TimeTravel::SetOffset(minutes offset) {
    if (!active_)
        return;
    // start_ is taken only when leaving zero. Going from +15 to +30 keeps the same start, while
    // returning to zero and leaving again takes a new present.
    if (offset_ == minutes{0})
        start_ = ComputeOwnPlaceNow(program_); // leaving the present: it stands still from here
    offset_ = offset;
    ShowState();
    window_.RefreshEntries();
}

void TimeTravel::Return() {
    if (!active_)
        return;
    active_ = false;
    offset_ = minutes{0};
    // Clears leftover wheel units so a partial notch does not carry into the next trip.
    wheelRest_ = 0;
    ShowBar(false);
    window_.RefreshEntries();
}

void TimeTravel::ShowState() {
    BuildBar();
    // Blocking signals keeps setValue and setDate from firing valueChanged and dateChanged, which
    // would call SetOffset again.
    const QSignalBlocker sliderQuiet(sldTravel);
    const QSignalBlocker dateQuiet(dtpTravel);
    // Integer quarters truncated toward zero. An offset beyond the slider's range, such as 4 days
    // from Ctrl with the wheel (384 quarters), pins the slider at 288 while offset_ keeps its full
    // value.
    const auto quarters = offset_ / kStep;
    sldTravel->setValue(static_cast<int>(std::clamp<long long>(static_cast<long long>(quarters),
                                                               -kSliderQuarters, kSliderQuarters)));
    const GmtTime instant = Instant();
    dtpTravel->setDate(GmtDate(instant));
    // instant - offset_ is the moment the clocks left the present, or the live present at offset
    // zero.
    lblTravelOffset->setText(TravelOffsetText(offset_, instant - offset_));
    lblTravelGmt->setText(TravelGmtText(instant));
    const QString note = NotesText(EntriesHistoryNotes(program_, instant), 2);
    // Resizes the window only when the note's text or its visibility changes, since either one
    // changes the bar's height.
    if (note != lblTravelNote->text() || note.isEmpty() != lblTravelNote->isHidden()) {
        lblTravelNote->setText(note);
        lblTravelNote->setVisible(!note.isEmpty());
        FitWindow();
    }
}

void TimeTravel::FitWindow() {
    // Needs the bar to be shown and homeSize_ to be recorded, which ShowBar does.
    if (!isVisible() || !homeSize_.isValid())
        return;
    // The window height becomes the home height plus the bar's hint plus 4. For example, home 300
    // and hint 60 give 364; the width is unchanged.
    const int extra = sizeHint().height() + 4;
    window_.setFixedSize(homeSize_.width(), homeSize_.height() + extra);
}

void TimeTravel::ShowBar(bool show) {
    // The shortcut follows the request even when visibility does not change.
    escape_->setEnabled(show);
    if (show == isVisible())
        return;
    // The window has a fixed size; the bar adds its own height to it.
    if (show) {
        BuildBar();
        // Recorded before the bar shows, so it is the window's size without the bar.
        homeSize_ = window_.size();
        setVisible(true);
        FitWindow();
    } else {
        setVisible(false);
        if (homeSize_.isValid())
            window_.setFixedSize(homeSize_);
    }
}

bool TimeTravel::eventFilter(QObject* watched, QEvent* event) {
    // Every wheel event over a watched row is consumed here; all other events pass on.
    if (event->type() == QEvent::Wheel) {
        Wheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TimeTravel::Wheel(QWheelEvent* event) {
    // Some desktops turn a wheel with Shift held into a sideways one.
    const QPoint angle = event->angleDelta();
    // Uses the vertical delta, or the horizontal one when the vertical is zero. Fine-grained
    // wheels send small deltas that add up in wheelRest_.
    wheelRest_ += angle.y() != 0 ? angle.y() : angle.x();
    // Three deltas of 40 add up to 120, giving 1 notch with a rest of 0. A rest of -80 gives 0
    // notches because division truncates toward zero, so it is kept.
    const int notches = wheelRest_ / kWheelNotch;
    if (notches == 0)
        return;
    wheelRest_ -= notches * kWheelNotch;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ctrl wins over Shift when both are held.
    const minutes step = (mods & Qt::ControlModifier) ? minutes{days{1}}
                         : (mods & Qt::ShiftModifier) ? minutes{hours{1}}
                                                      : kStep;
    // For example, two notches with Shift held move by 120 minutes.
    Move(step * notches);
}

} // namespace zentavo
