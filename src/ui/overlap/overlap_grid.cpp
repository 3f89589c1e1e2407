/*
 * Draws one day as a grid with a row per place and a column per GMT hour, split into four
 * quarters, colouring each quarter by its HourKind and writing the place's local clock time.
 * SetDay supplies the OverlapDay and row names and drops any picked span. QuarterX and HitTest
 * convert between quarter indices and pixels for painting, mouse and tooltips. Rows whose clock is
 * a quarter-hour off the first row are drawn as ticked quarters, with hours written where they
 * start. Mouse and arrow keys pick a span of quarters kept inside the common working time; it is
 * announced through selectionChanged and read back with SelectedSpan.
 */
#include "ui/overlap/overlap_grid.h"

#include "ui/msgbox/window_rules.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace zentavo {

namespace {

using namespace std::chrono;

// Formats the local wall-clock time within its day. Whole hours drop the minutes unless asked:
// 13:00 gives "13", while 13:30 gives "13:30", and 13:00 with withMinutes gives "13:00".
QString ClockOf(LocalTime t, bool withMinutes) {
    const hh_mm_ss<minutes> hm{duration_cast<minutes>(t - floor<days>(t))};
    const int h = static_cast<int>(hm.hours().count());
    const int m = static_cast<int>(hm.minutes().count());
    if (m == 0 && !withMinutes)
        return QString::number(h);
    return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0'));
}

// Writes the size of a clock change without its sign, since the caller says forward or back: -1
// gives "1 hour" and 0.5 gives "0.5 hours".
QString HoursText(double hours) {
    const double whole = std::abs(hours);
    const QString n = QString::number(whole, 'g', 6);
    return n + (whole == 1 ? QStringLiteral(" hour") : QStringLiteral(" hours"));
}

} // namespace

// Fill colour of a quarter: dark for night and green for working, while Free and any other value
// fall through to the light background.
QColor HourKindColor(HourKind kind) {
    switch (kind) {
    case HourKind::Night:
        return QColor(70, 80, 120);
    case HourKind::Working:
        return QColor(150, 215, 150);
    case HourKind::Free:
        break;
    }
    return QColor(235, 235, 215);
}

OverlapGrid::OverlapGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picGrid"));
    // With tracking off, mouseMoveEvent arrives only while a button is held, which is all the drag
    // code needs; StrongFocus lets the arrow keys reach keyPressEvent.
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void OverlapGrid::SetDay(OverlapDay day, QStringList names) {
    day_ = std::move(day);
    names_ = std::move(names);
    // The selection indexes quarters of the old day, so it is dropped, and the signal goes out
    // only when something had been picked.
    const bool hadSelection = anchor_ >= 0;
    anchor_ = cursor_ = -1;
    if (hadSelection)
        Q_EMIT selectionChanged();
    // The size depends on the number of rows and columns, so geometry is recomputed and the widget
    // is resized to its hint.
    updateGeometry();
    resize(sizeHint());
    update();
}

QString OverlapGrid::NameShown(int place) const {
    return FitLabelledName(fontMetrics(), kNameWidth - 8, names_.value(place));
}

// Rounds quarters up to whole columns, so a partial hour at the end still gets a column: 94
// quarters give (94+3)/4 = 24.
int OverlapGrid::ColumnCount() const {
    return (day_.QuarterCount() + 3) / 4;
}

// True when at some quarter the place's clock is a quarter- or three-quarter-hour off the first
// row, so its hours can't be drawn as whole column cells. Offsets are in hours; the difference is
// rounded to minutes and brought into 0..59 even when negative: 5.75 gives 345 with rest 45, and
// -0.75 gives -45 with rest 15. Half-hour differences (rest 30) keep the column layout and show
// times such as "9:30".
bool OverlapGrid::QuarterRow(int place) const {
    if (day_.cells.empty() || day_.QuarterCount() == 0)
        return false;
    const auto& first = day_.cells.front();
    const auto& row = day_.cells[static_cast<size_t>(place)];
    for (int q = 0; q < day_.QuarterCount(); ++q) {
        const long long diff = std::llround(
            (row[static_cast<size_t>(q)].totalOffset - first[static_cast<size_t>(q)].totalOffset) *
            60);
        const long long rest = ((diff % 60) + 60) % 60;
        if (rest == 15 || rest == 45)
            return true;
    }
    return false;
}

// Local time of one quarter, given its column and its position 0-3 within the column; empty past
// the last row or quarter.
QString OverlapGrid::CellText(int place, int column, int quarter) const {
    const int q = column * 4 + quarter;
    if (place < 0 || place >= static_cast<int>(day_.cells.size()) || q >= day_.QuarterCount())
        return {};
    const QuarterCell& c = day_.cells[static_cast<size_t>(place)][static_cast<size_t>(q)];
    return ClockOf(c.local, false);
}

// Describes the first clock change among the column's quarters, or returns empty. The step is the
// new offset less the one before it, which is the previous quarter's or offsetBefore for quarter
// 0. The old clock is the new local time moved back by the step: offset 1 to 2 at local 3:00 gives
// "Clocks go forward 1 hour: 2:00 → 3:00".
QString OverlapGrid::ChangeText(int place, int column) const {
    if (place < 0 || place >= static_cast<int>(day_.cells.size()))
        return {};
    const auto& row = day_.cells[static_cast<size_t>(place)];
    for (int q = column * 4; q < std::min(column * 4 + 4, day_.QuarterCount()); ++q) {
        const QuarterCell& c = row[static_cast<size_t>(q)];
        if (!c.changed)
            continue;
        // The wall clock just before the change, on the old offset, and just after it.
        const double before = q > 0 ? row[static_cast<size_t>(q - 1)].totalOffset
                                    : day_.offsetBefore[static_cast<size_t>(place)];
        const double step = c.totalOffset - before;
        const LocalTime oldClock = c.local - HoursToMinutes(step);
        return QStringLiteral("Clocks go %1 %2: %3 \u2192 %4")
            .arg(step > 0 ? QStringLiteral("forward") : QStringLiteral("back"), HoursText(step),
                 ClockOf(oldClock, true), ClockOf(c.local, true));
    }
    return {};
}

// Left edge of a quarter. Multiplying before dividing keeps edges within a pixel of exact when
// kCellWidth isn't a multiple of four, so widths are taken as differences of neighbouring edges.
int OverlapGrid::QuarterX(int q) const {
    return kNameWidth + q * kCellWidth / 4;
}

QRect OverlapGrid::CellRect(int place, int column) const {
    return QRect(QuarterX(column * 4), kHeaderHeight + place * kRowHeight, kCellWidth, kRowHeight);
}

// Maps a pixel to (row, quarter). Header and name column are tested first because integer division
// truncates toward zero and would turn small negative offsets into row or quarter 0. A point
// outside the rows gives (-1, -1), and one in a row but outside the quarters gives (row, -1). For
// example, x at kNameWidth plus one and a half cells gives quarter 6.
std::pair<int, int> OverlapGrid::HitTest(QPoint p) const {
    const int place = p.y() < kHeaderHeight ? -1 : (p.y() - kHeaderHeight) / kRowHeight;
    if (place < 0 || place >= static_cast<int>(day_.cells.size()))
        return {-1, -1};
    const int q = p.x() < kNameWidth ? -1 : (p.x() - kNameWidth) * 4 / kCellWidth;
    return {place, q < day_.QuarterCount() ? q : -1};
}

// Whether the place's local date at this quarter differs from the quarter before; quarter 0 is
// compared with the grid's date, so a place already on the next day is marked at its first
// quarter.
bool OverlapGrid::DayChangesAt(int place, int quarter) const {
    if (place < 0 || place >= static_cast<int>(day_.cells.size()) || quarter < 0 ||
        quarter >= day_.QuarterCount())
        return false;
    const auto& row = day_.cells[static_cast<size_t>(place)];
    const local_days before =
        quarter == 0 ? day_.date : floor<days>(row[static_cast<size_t>(quarter - 1)].local);
    return floor<days>(row[static_cast<size_t>(quarter)].local) != before;
}

// Short weekday and day of month, e.g. a Monday the 4th gives the first weekdays_ entry then " 4".
// local_days and sys_days count from the same epoch, so this is the weekday of the local date;
// iso_encoding runs 1 (Monday) to 7 (Sunday), hence the minus one.
QString OverlapGrid::DayMark(int place, int quarter) const {
    if (!DayChangesAt(place, quarter))
        return {};
    const local_days dayOf =
        floor<days>(day_.cells[static_cast<size_t>(place)][static_cast<size_t>(quarter)].local);
    const year_month_day ymd{dayOf};
    const weekday wd{sys_days{dayOf.time_since_epoch()}};
    return weekdays_[wd.iso_encoding() - 1] + QLatin1Char(' ') +
           QString::number(static_cast<unsigned>(ymd.day()));
}

// Three quarters of the widget font, at least 6 points: 10 gives 7.5 and 7 gives 6. A font sized
// in pixels reports a negative point size and also ends at 6.
QFont OverlapGrid::MarkFont() const {
    QFont small = font();
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.75));
    return small;
}

// Label box at the top of the row, just right of the day line, two cells wide so the label can run
// across quarter boundaries.
QRect OverlapGrid::DayMarkArea(int place, int quarter) const {
    return QRect(QuarterX(quarter) + 3, kHeaderHeight + place * kRowHeight, kCellWidth * 2,
                 QFontMetrics(MarkFont()).height());
}

// Where an hour's text goes: below the day-mark band when the day changes at that quarter, so the
// label and the hour don't overlap.
QRect OverlapGrid::HourArea(int place, int quarter, int width) const {
    const int top = kHeaderHeight + place * kRowHeight;
    const int band = DayChangesAt(place, quarter) ? DayMarkArea(place, quarter).height() : 0;
    return QRect(QuarterX(quarter), top + band, width, kRowHeight - band);
}

// Out-of-range quarters count as not common, which is what stops Select's walk at both ends of the
// day.
bool OverlapGrid::Common(int q) const {
    return q >= 0 && q < day_.QuarterCount() && day_.common[static_cast<size_t>(q)];
}

// Picked quarters as an inclusive, ordered range, whichever direction the span was made in.
std::optional<std::pair<int, int>> OverlapGrid::Selection() const {
    if (anchor_ < 0)
        return std::nullopt;
    return std::pair{std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

// A span can start only on common time; otherwise the selection is cleared. The far end walks from
// the anchor toward the requested cursor and stops before the first quarter that isn't common, so
// the span never crosses a gap: with common quarters 10-20, Select(12, 25) gives 12-20 and
// Select(12, 5) gives 10-12.
void OverlapGrid::Select(int anchor, int cursor) {
    int a = -1, c = -1;
    if (Common(anchor)) {
        a = c = anchor;
        const int step = cursor > anchor ? 1 : -1;
        while (c != cursor && Common(c + step))
            c += step;
    }
    // No repaint or signal when nothing changed, e.g. while dragging within one quarter.
    if (a == anchor_ && c == cursor_)
        return;
    anchor_ = a;
    cursor_ = c;
    update();
    Q_EMIT selectionChanged();
}

// Half-open in GMT: picked quarters 36-39 give QuarterStart(36) to QuarterStart(40), which is four
// quarters.
std::optional<MeetingSpan> OverlapGrid::SelectedSpan() const {
    const auto picked = Selection();
    if (!picked)
        return std::nullopt;
    return MeetingSpan{day_.QuarterStart(picked->first), day_.QuarterStart(picked->second + 1)};
}

// At least 24 columns and one row, so an empty day still has a usable size; the extra 2 pixels
// hold the outer border.
QSize OverlapGrid::sizeHint() const {
    return QSize(kNameWidth + std::max(ColumnCount(), 24) * kCellWidth + 2,
                 kHeaderHeight +
                     std::max<int>(static_cast<int>(day_.cells.size()), 1) * kRowHeight + 2);
}

// Painted in layers: header, rows with their cells, day marks, the picked span, and last the
// common-time outline so it stays visible over the shade.
void OverlapGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int rows = static_cast<int>(day_.cells.size());
    const int quarters = day_.QuarterCount();

    // Header: the GMT hour at each column's start.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, kNameWidth - 4, kHeaderHeight), Qt::AlignVCenter | Qt::AlignRight,
                     QStringLiteral("GMT"));
    for (int col = 0; col < ColumnCount(); ++col) {
        // GMT column starts reuse ClockOf by taking the same count as a LocalTime.
        const GmtTime g = day_.QuarterStart(col * 4);
        painter.drawText(QRect(QuarterX(col * 4), 0, kCellWidth, kHeaderHeight), Qt::AlignCenter,
                         ClockOf(LocalTime{g.time_since_epoch()}, false));
    }

    for (int p = 0; p < rows; ++p) {
        const auto& row = day_.cells[static_cast<size_t>(p)];
        const int top = kHeaderHeight + p * kRowHeight;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(4, top, kNameWidth - 8, kRowHeight), Qt::AlignVCenter, NameShown(p));
        for (int q = 0; q < quarters; ++q)
            painter.fillRect(QRect(QuarterX(q), top, QuarterX(q + 1) - QuarterX(q), kRowHeight),
                             HourKindColor(row[static_cast<size_t>(q)].kind));
        const bool quarterRow = QuarterRow(p);
        for (int col = 0; col < ColumnCount(); ++col) {
            const bool changed = !ChangeText(p, col).isEmpty();
            // Whole-hour rows get one bordered cell per column showing the local time at its first
            // quarter; the text is red in a column with a clock change and white on night.
            if (!quarterRow) {
                const int q = col * 4;
                const QRect cell(QuarterX(q), top,
                                 QuarterX(std::min(q + 4, quarters)) - QuarterX(q), kRowHeight);
                const QuarterCell& c = row[static_cast<size_t>(q)];
                painter.setPen(QColor(160, 160, 160));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                painter.setPen(changed                     ? QColor(200, 0, 0)
                               : c.kind == HourKind::Night ? QColor(Qt::white)
                                                           : QColor(Qt::black));
                painter.drawText(HourArea(p, q, cell.width()), Qt::AlignCenter,
                                 ClockOf(c.local, false));
            } else {
                // Quarter cells: a tick at each quarter, a line where the place's hour
                // starts; the hours are written below.
                painter.setPen(QColor(160, 160, 160));
                painter.drawLine(QuarterX(col * 4), top + kRowHeight - 1,
                                 QuarterX(std::min(col * 4 + 4, quarters)), top + kRowHeight - 1);
                for (int q = col * 4; q < std::min(col * 4 + 4, quarters); ++q) {
                    const QuarterCell& c = row[static_cast<size_t>(q)];
                    // Quarters on a local whole hour get a full-height darker line; the others get
                    // a short tick in the bottom third.
                    const bool hourStart = c.local == floor<hours>(c.local);
                    painter.setPen(hourStart ? QColor(120, 120, 120) : QColor(205, 205, 205));
                    painter.drawLine(QuarterX(q), top + (hourStart ? 0 : kRowHeight * 2 / 3),
                                     QuarterX(q), top + kRowHeight - 1);
                }
            }
            if (changed) {
                // A red bar where the clocks changed.
                for (int q = col * 4; q < std::min(col * 4 + 4, quarters); ++q)
                    if (row[static_cast<size_t>(q)].changed)
                        painter.fillRect(QRect(QuarterX(q), top, 3, kRowHeight),
                                         kClocksChangeColor);
            }
        }
        // Each local hour of a quarter row written once, from the quarter it starts.
        for (int q = 0; quarterRow && q < quarters; ++q) {
            const QuarterCell& c = row[static_cast<size_t>(q)];
            if (c.local != floor<hours>(c.local))
                continue;
            // The colour follows the quarter after the hour's start, clamped at the row's end, so
            // the text contrasts with the cells it sits over.
            const QuarterCell& mid = row[static_cast<size_t>(std::min(q + 1, quarters - 1))];
            painter.setPen(!ChangeText(p, q / 4).isEmpty() ? QColor(200, 0, 0)
                           : mid.kind == HourKind::Night   ? QColor(Qt::white)
                                                           : QColor(Qt::black));
            painter.drawText(HourArea(p, q, kCellWidth), Qt::AlignCenter, ClockOf(c.local, false));
        }
    }

    // Where a row's day changes: a thin line, and the new day above its first hour.
    const QFont small = MarkFont();
    for (int p = 0; p < rows; ++p) {
        const int top = kHeaderHeight + p * kRowHeight;
        for (int q = 0; q < quarters; ++q) {
            const QString mark = DayMark(p, q);
            if (mark.isEmpty())
                continue;
            // Drawn after all rows, because a label is two cells wide and later cells' fills would
            // otherwise cover it.
            painter.fillRect(QRect(QuarterX(q), top, 2, kRowHeight), kNewDayColor);
            painter.save();
            painter.setFont(small);
            painter.setPen(kNewDayColor);
            const QRect label = DayMarkArea(p, q);
            // A translucent white box behind the label keeps it readable over dark night cells.
            painter.fillRect(
                painter.fontMetrics().boundingRect(label, Qt::AlignLeft | Qt::AlignTop, mark),
                QColor(255, 255, 255, 200));
            painter.drawText(label, Qt::AlignLeft | Qt::AlignTop, mark);
            painter.restore();
        }
    }

    // The span picked for a meeting, shaded across all rows.
    if (const auto picked = Selection(); picked && rows > 0)
        painter.fillRect(
            QRect(QPoint(QuarterX(picked->first), kHeaderHeight),
                  QPoint(QuarterX(picked->second + 1) - 1, kHeaderHeight + rows * kRowHeight - 1)),
            kPickedColor);

    // The common working time, outlined across all rows.
    if (rows > 0) {
        QPen pen(kCommonTimeColor);
        pen.setWidth(3);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Finds each maximal run of common quarters and outlines it once, inset so the 3-pixel pen
        // stays inside the run.
        for (int q = 0; q < quarters;) {
            if (!day_.common[static_cast<size_t>(q)]) {
                ++q;
                continue;
            }
            int end = q;
            while (end < quarters && day_.common[static_cast<size_t>(end)])
                ++end;
            painter.drawRect(
                QRect(QPoint(QuarterX(q) + 1, kHeaderHeight + 1),
                      QPoint(QuarterX(end) - 2, kHeaderHeight + rows * kRowHeight - 2)));
            q = end;
        }
    }
}

void OverlapGrid::mousePressEvent(QMouseEvent* event) {
    // Any button on a row reports the place, even outside the quarters; only a left click on a
    // quarter changes the selection.
    const auto [place, q] = HitTest(event->position().toPoint());
    if (place >= 0)
        Q_EMIT placeClicked(place);
    if (event->button() == Qt::LeftButton && place >= 0 && q >= 0) {
        // Shift extends from the existing anchor; a plain click starts anew, clearing the span if
        // that quarter isn't common.
        if (event->modifiers() & Qt::ShiftModifier && anchor_ >= 0)
            Select(anchor_, q);
        else
            Select(q, q);
    }
    QWidget::mousePressEvent(event);
}

void OverlapGrid::mouseMoveEvent(QMouseEvent* event) {
    // A drag carries the picked span's far end along the common time.
    if (event->buttons() & Qt::LeftButton && anchor_ >= 0) {
        const int x = static_cast<int>(event->position().x());
        // Clamping lets a drag beyond either end, or into the name column, still reach the first
        // or last quarter; the row under the pointer is ignored.
        const int q = std::clamp((x - kNameWidth) * 4 / kCellWidth, 0, day_.QuarterCount() - 1);
        Select(anchor_, q);
    }
    QWidget::mouseMoveEvent(event);
}

void OverlapGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = key == Qt::Key_Right ? 1 : -1;
    if (anchor_ < 0) {
        // The first press picks the first quarter of common time from that side.
        for (int q = step > 0 ? 0 : day_.QuarterCount() - 1; q >= 0 && q < day_.QuarterCount();
             q += step)
            if (Common(q)) {
                Select(q, q);
                break;
            }
    } else if (event->modifiers() & Qt::ShiftModifier) {
        // Shift moves the far end one quarter; Select leaves it unchanged if that quarter isn't
        // common or is out of range.
        Select(anchor_, cursor_ + step);
    } else {
        // Without Shift a single quarter moves on to the next quarter of common time.
        for (int q = cursor_ + step; q >= 0 && q < day_.QuarterCount(); q += step)
            if (Common(q)) {
                Select(q, q);
                break;
            }
    }
    // Arrow keys are accepted even when nothing moves, so they don't propagate to the parent.
    event->accept();
}

// Outside a quarter, any shown tip is hidden and the event is consumed. Otherwise the tip shows
// the place, its local time, its kind and any clock change in that column.
bool OverlapGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto [place, q] = HitTest(help->pos());
        if (place < 0 || q < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const QuarterCell& c = day_.cells[static_cast<size_t>(place)][static_cast<size_t>(q)];
        QString text = names_.value(place) + QStringLiteral(": ") + ClockOf(c.local, true) +
                       QStringLiteral(" (") +
                       (c.kind == HourKind::Working ? QStringLiteral("working")
                        : c.kind == HourKind::Night ? QStringLiteral("night")
                                                    : QStringLiteral("free")) +
                       QLatin1Char(')');
        if (const QString change = ChangeText(place, q / 4); !change.isEmpty())
            text += QLatin1Char('\n') + change;
        QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace zentavo
