// The grid of Meeting Overlap: one row per place, one column per hour of the first place's
// day (four quarter cells where a place is 15 or 45 minutes off), each cell showing the
// place's local hour on the colour of night, working or free time, the common working time
// outlined and a change of clocks marked in red in its cell.
#pragma once

#include "overlap/meeting_overlap.h"

#include <QStringList>
#include <QWidget>

namespace zentavo {

class OverlapGrid : public QWidget {
    Q_OBJECT
public:
    explicit OverlapGrid(QWidget* parent = nullptr);

    void SetDay(OverlapDay day, QStringList names);
    const OverlapDay& Day() const { return day_; }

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

    static constexpr int kNameWidth = 190;
    static constexpr int kCellWidth = 40;
    static constexpr int kRowHeight = 26;
    static constexpr int kHeaderHeight = 22;

Q_SIGNALS:
    // A row was clicked: its place.
    void placeClicked(int place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    QSize sizeHint() const override;

private:
    int QuarterX(int q) const;
    OverlapDay day_;
    QStringList names_;
};

// The colours of the three kinds of hours.
QColor HourKindColor(HourKind kind);

} // namespace zentavo
