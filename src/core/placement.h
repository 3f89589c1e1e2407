// Where boxes and dialogs go on the screen: centred over their owner, never off-screen.
#pragma once

#include <QList>
#include <QRect>

namespace zentavo {

// Moves a rectangle into the screen area: first so that its left and top are not before
// the screen's, then so that its right and bottom are not beyond. A rectangle larger than
// the screen ends with its right or bottom edge on the screen's edge.
QRect KeepOnScreen(const QRect& rect, const QRect& screen);

// A window's rectangle moved, when needed, wholly into one screen area: the area that holds
// most of it, else the first (the primary screen's). A window larger than the area keeps its
// top-left corner in it, so that its title bar can still be reached.
QRect KeepOnScreens(const QRect& rect, const QList<QRect>& areas);

// The rectangle of the given size centred over the owner.
QRect CenterOver(const QRect& owner, QSize size);

} // namespace zentavo
