// The small pictures of the place windows, drawn rather than shipped: the map and remove
// icons, the sun of daylight saving, and the hourglass pointer for long steps.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

namespace zentavo {

QIcon MapIcon();    // a globe: show the place on the world map
QIcon RemoveIcon(); // a red cross: empty the entry
QPixmap SunPicture();

// Shows the hourglass pointer for its lifetime.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace zentavo
