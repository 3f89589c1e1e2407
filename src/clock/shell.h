// The main window's work around the clocks that needs no widget: the left-overs of an
// interrupted update, the update countdown, the two option boxes, window placement in twips,
// the window the tray icon brings back, and the About text.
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

// Files an update check leaves behind: the answer of the download site, and the backups of
// the zone and city tables kept in the WorldMap folder while new tables are tried.
inline const QString kServerFile = QStringLiteral("server.inf");
inline const QString kBackupFolder = QStringLiteral("WorldMap");
inline const QString kCityBackup = QStringLiteral("WorldMap/city.inf");
inline const QString kZoneBackup = QStringLiteral("WorldMap/timezone.inf");

// Deletes server.inf when an earlier run left it.
void RemoveServerLeftover(const Program& program);
// When the backups are there, an update did not end normally: copies them over the tables.
void RestoreTableBackups(const Program& program);
// Deletes the backups once the tables in use are known to be good.
void DeleteTableBackups(const Program& program);

// One start of the automatic update countdown: true when the check is due now (the count
// then starts again at 5). Nothing changes while automatic download is off.
bool CountDownServerCheck(Settings& settings);

// The click rules of the two boxes under the rows. Ticking Use AM/PM gives the format its
// marker when it lacks it; unticking takes the marker away. Use all cities marks the city
// list stale so Select City rebuilds it.
void UseAmPmClick(Program& program, bool ticked);
void UseAllCitiesClick(Program& program, bool ticked);

// Where the main window goes at start: the saved position, or centred on the screen (a
// centred top of less than 200 twips becomes 0) when both saved values are 0.
QPoint MainWindowPosition(const Settings& settings, QSize frameSize, const QRect& screen);

// The window a click on the tray icon brings to the front: the first open one of the
// calculator's report, the map, the calculator, the information window, the search, Select
// City and the calendar, by object name; empty for the main window.
QString FirstOpenWindowName(const Program& program);

// "1.8", with the revision when it is not 0.
QString VersionText();

// The About message, lines separated by carriage returns.
QString AboutText(const Program& program);

} // namespace zentavo
