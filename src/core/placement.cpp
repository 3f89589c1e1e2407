/*
 * Clamps rectangles into screen areas and centres them over an owner, working only on QRect
 * geometry.
 */
#include "core/placement.h"

namespace zentavo {

QRect KeepOnScreen(const QRect& rect, const QRect& screen) {
    QRect r = rect;
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    // QRect's right() is the last pixel column, so compare the exclusive edges.
    if (r.x() + r.width() > screen.x() + screen.width())
        r.moveLeft(screen.x() + screen.width() - r.width());
    // Checked after the top move, so this move wins: a rectangle 150 high in a screen 100 high
    // starting at y 0 ends at y -50, with its bottom on the screen's bottom.
    if (r.y() + r.height() > screen.y() + screen.height())
        r.moveTop(screen.y() + screen.height() - r.height());
    return r;
}

QRect KeepOnScreens(const QRect& rect, const QList<QRect>& areas) {
    if (areas.isEmpty())
        return rect;
    QRect area = areas.front();
    qint64 most = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(rect);
        const qint64 size = qint64(common.width()) * common.height();
        // The strict > keeps the earlier area on ties, so an area with no overlap never replaces
        // the first.
        if (size > most) {
            most = size;
            area = a;
        }
    }
    QRect r = KeepOnScreen(rect, area);
    // Undoes KeepOnScreen's overshoot for an oversized window, putting its top-left corner back
    // inside the area.
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect CenterOver(const QRect& owner, QSize size) {
    const int left = owner.x() + owner.width() / 2 - size.width() / 2;
    const int top = owner.y() + owner.height() / 2 - size.height() / 2;
    return QRect(QPoint(left, top), size);
}

} // namespace zentavo
