// Where boxes and dialogs go on the screen: centred over their owner, never off-screen.
#pragma once

#include <QRect>

namespace zentavo {

// Moves a rectangle into the screen area: first so that its left and top are not before
// the screen's, then so that its right and bottom are not beyond. A rectangle larger than
// the screen ends with its right or bottom edge on the screen's edge.
QRect KeepOnScreen(const QRect& rect, const QRect& screen);

// The rectangle of the given size centred over the owner.
QRect CenterOver(const QRect& owner, QSize size);

} // namespace zentavo
