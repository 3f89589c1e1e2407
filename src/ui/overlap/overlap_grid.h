// The grid of Meeting Overlap: one row per place, one column per hour of the first place's
// day (four quarter cells where a place is 15 or 45 minutes off), each cell showing the
// place's local hour on the colour of night, working or free time, the common working time
// outlined, a change of clocks marked in red in its cell, and where a row's local day
// changes a thin line with the new day's short name and date. A span of the common time
// can be picked for a meeting, with the mouse or with Shift and the arrow keys.
#pragma once

#include "overlap/meeting_export.h"
#include "overlap/meeting_overlap.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

namespace zentavo {

class OverlapGrid : public QWidget {
    Q_OBJECT
public:
    explicit OverlapGrid(QWidget* parent = nullptr);

    // A new day drops the picked span.
    void SetDay(OverlapDay day, QStringList names);
    // The short weekday names, Monday first, as the settings have them.
    void SetWeekdayNames(const std::array<QString, 7>& names) { weekdays_ = names; }
    const OverlapDay& Day() const { return day_; }
    // The name a place's row shows.
    QString RowName(int place) const { return names_.value(place); }

    // A place's name as its row shows it: a long label is shortened before the place.
    QString NameShown(int place) const;

    int ColumnCount() const;
    // Whether a place's row is drawn in quarter cells.
    bool QuarterRow(int place) const;
    // What a cell shows: the place's local hour at the cell's start ("9", "5:30"), and the
    // change of clocks in it, if any ("Clocks go forward 1 hour: 2:00 → 3:00").
    QString CellText(int place, int column, int quarter = 0) const;
    QString ChangeText(int place, int column) const;
    // Where a place's cell of a column lies, and the place and quarter under a point
    // (quarter -1 outside the hours).
    QRect CellRect(int place, int column) const;
    std::pair<int, int> HitTest(QPoint p) const;
    // "Tue 2" where a place's local day at the quarter differs from the quarter before (at
    // the first quarter: from the first place's date); empty elsewhere.
    QString DayMark(int place, int quarter) const;
    // Where a day mark is written, and where the hour that starts at the quarter is written:
    // in a cell with a day mark, below the mark, so that neither covers the other.
    QRect DayMarkArea(int place, int quarter) const;
    QRect HourArea(int place, int quarter, int width) const;
    // The smaller font of the day marks.
    QFont MarkFont() const;

    // The picked quarters, first and last, inside one stretch of common time; none when
    // nothing is picked. Picking from a quarter outside the common time picks nothing; the
    // other end stops where the stretch ends.
    std::optional<std::pair<int, int>> Selection() const;
    void Select(int anchor, int cursor);
    // The picked span as GMT instants.
    std::optional<MeetingSpan> SelectedSpan() const;

    static constexpr int kNameWidth = 190;
    static constexpr int kCellWidth = 40;
    static constexpr int kRowHeight = 30;
    static constexpr int kHeaderHeight = 22;

Q_SIGNALS:
    // A row was clicked: its place.
    void placeClicked(int place);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    QSize sizeHint() const override;

private:
    int QuarterX(int q) const;
    bool Common(int q) const;
    // Whether a place's local day at the quarter differs from the quarter before.
    bool DayChangesAt(int place, int quarter) const;
    OverlapDay day_;
    QStringList names_;
    std::array<QString, 7> weekdays_{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    int anchor_ = -1, cursor_ = -1; // the picked span's ends, -1 for none
};

// The colours of the three kinds of hours.
QColor HourKindColor(HourKind kind);
// The grid's marks, which the legend shows too: a change of clocks, the start of a new day,
// the outline of the common working time, the shade of the span picked for a meeting.
inline const QColor kClocksChangeColor{220, 0, 0};
inline const QColor kNewDayColor{40, 40, 40};
inline const QColor kCommonTimeColor{0, 40, 200};
inline const QColor kPickedColor{0, 90, 255, 70};

} // namespace zentavo
