// Where the main window goes, in the twips its position is saved in, and which window a
// click on the tray icon brings back.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace zentavo {

class Program;
struct Settings;

// Window positions are kept in twips; the program counts 15 of them to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int PixelsFromTwips(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int TwipsFromPixels(int pixels) {
    return pixels * kTwipsPerPixel;
}

// The main window's fixed size: 7080 x 7020 twips.
inline constexpr QSize kMainWindowSize{7080 / kTwipsPerPixel, 7020 / kTwipsPerPixel};

// Where the main window goes at start: the saved position, or centred on the screen (a
// centred top of less than 200 twips becomes 0) when both saved values are 0.
QPoint MainWindowPosition(const Settings& settings, QSize frameSize, const QRect& screen);

// The window a click on the tray icon brings to the front: the first open one of the
// calculator's report, the map, the calculator, the information window, the search, Select
// City and the calendar, by object name; empty for the main window.
QString FirstOpenWindowName(const Program& program);

} // namespace zentavo
