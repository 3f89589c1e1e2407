/*
 * Draws the calendar's five navigation pictures at run time on a transparent square. Each arrow
 * step gets one or two dark blue triangles, and the present month gets a red disc. Four sizes of
 * each picture are gathered into one icon.
 */
#include "ui/calendar/calendar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zentavo {

namespace {

// One triangle pointing left or right, its tip at x.
void Arrow(QPainter& p, qreal s, qreal x, bool left) {
    // The tip is at (x, s/2) and the base is at x plus or minus depth. For s = 16, half is 4.48
    // and depth is 4.8, so a left arrow with its tip at 1.92 spans x from 1.92 to 6.72 and y from
    // 3.52 to 12.48.
    const qreal half = s * 0.28;
    const qreal depth = s * 0.3;
    QPainterPath path;
    path.moveTo(x, s / 2);
    path.lineTo(left ? x + depth : x - depth, s / 2 - half);
    path.lineTo(left ? x + depth : x - depth, s / 2 + half);
    path.closeSubpath();
    p.drawPath(path);
}

QPixmap StepPicture(CalendarStep step, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0xC0));
    const qreal s = size;
    switch (step) {
    case CalendarStep::YearPrev:
        Arrow(p, s, s * 0.12, true);
        Arrow(p, s, s * 0.45, true);
        break;
    case CalendarStep::MonthPrev:
        Arrow(p, s, s * 0.3, true);
        break;
    case CalendarStep::ReturnCurrent:
        p.setBrush(QColor(0xE0, 0x00, 0x00));
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.22, s * 0.22);
        break;
    case CalendarStep::MonthNext:
        Arrow(p, s, s * 0.7, false);
        break;
    case CalendarStep::YearNext:
        Arrow(p, s, s * 0.55, false);
        Arrow(p, s, s * 0.88, false);
        break;
    }
    return pixmap;
}

} // namespace

QIcon CalendarStepIcon(CalendarStep step) {
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(StepPicture(step, size));
    return icon;
}

} // namespace zentavo
