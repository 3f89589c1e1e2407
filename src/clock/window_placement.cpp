/*
 * Works out where the main window opens and which open window a click on the tray icon raises.
 * Both functions only read state and change nothing.
 */
#include "clock/window_placement.h"

#include "core/program.h"

namespace zentavo {

QPoint MainWindowPosition(const Settings& settings, QSize frameSize, const QRect& screen) {
    if (settings.mainTop != 0 || settings.mainLeft != 0)
        return QPoint(PixelsFromTwips(settings.mainLeft), PixelsFromTwips(settings.mainTop));
    const int left = screen.x() + (screen.width() - frameSize.width()) / 2;
    int top = screen.y() + (screen.height() - frameSize.height()) / 2;
    // The centred top is measured in twips from the screen's edge. Below 200 twips, which is 13 px
    // or less, or when the offset is negative, the window goes to the screen's top.
    if (TwipsFromPixels(top - screen.y()) < 200)
        top = screen.y();
    return QPoint(left, top);
}

QString FirstOpenWindowName(const Program& p) {
    const struct {
        bool open;
        const char* name;
    } order[] = {
        {p.showOpen, "frmShow"},
        {p.mapOpen, "frmMap"},
        {p.calculatorOpen, "frmEnterMyTime"},
        {p.infoOpen, "frmInfo"},
        {p.searchOpen, "frmSearch"},
        {p.selectZoneOpen, "frmSelectZone"},
        {p.calendarOpen, "frmCalendar"},
    };
    // The array's order is the priority: the first open window wins.
    for (const auto& w : order)
        if (w.open)
            return QString::fromLatin1(w.name);
    return {};
}

} // namespace zentavo
