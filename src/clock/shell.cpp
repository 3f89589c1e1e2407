/*
 * Handles the main window's chores that need no widget. At start it deletes the download answer an
 * earlier run left behind and, when table backups remain, copies them back over CITY.INF and
 * TIMEZONE.INF; another call deletes the backups later. A counter kept in Settings decides on
 * which start the automatic check runs. The two option boxes change Settings, and the time format
 * is parsed again whenever the AM/PM marker is added or removed. The remaining functions only
 * compute: the window's start position from saved twips or by centring, the window the tray icon
 * raises, and the version and About texts.
 */
#include "clock/shell.h"

#include "core/program.h"
#include "core/time_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef ZENTAVO_VERSION_MAJOR
#define ZENTAVO_VERSION_MAJOR 1
#define ZENTAVO_VERSION_MINOR 8
#define ZENTAVO_VERSION_PATCH 0
#endif

namespace zentavo {

namespace {

// Replaces a file by a copy of another; QFile::copy never overwrites.
void CopyOver(const QString& from, const QString& to) {
    // With no source there is nothing to restore, and the target is left as it is.
    if (!QFileInfo::exists(from))
        return;
    // The copy goes to a side name first, so the target is removed only once a complete copy
    // exists.
    const QString scratch = to + QStringLiteral(".restoring");
    // A scratch file from an interrupted earlier attempt would make QFile::copy fail, since copy
    // does not overwrite.
    QFile::remove(scratch);
    if (!QFile::copy(from, scratch))
        return;
    QFile::remove(to);
    QFile::rename(scratch, to);
}

} // namespace

void RemoveServerLeftover(const Program& program) {
    const QString path = program.PathOf(kServerFile);
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void RestoreTableBackups(const Program& program) {
    // The city backup alone decides whether anything is restored; CopyOver then skips the zone
    // table if its backup is absent.
    if (!QFileInfo::exists(program.PathOf(kCityBackup)))
        return;
    CopyOver(program.PathOf(kCityBackup), program.PathOf(QStringLiteral("CITY.INF")));
    CopyOver(program.PathOf(kZoneBackup), program.PathOf(QStringLiteral("TIMEZONE.INF")));
}

void DeleteTableBackups(const Program& program) {
    if (!QFileInfo::exists(program.PathOf(kCityBackup)))
        return;
    QFile::remove(program.PathOf(kCityBackup));
    QFile::remove(program.PathOf(kZoneBackup));
}

bool CountDownServerCheck(Settings& settings) {
    if (!settings.useAutomaticDownload)
        return false;
    // Counting 5, 4, 3 and 2 each return false, and 1 returns true and resets the count to 5, so
    // the check falls on every fifth start.
    if (settings.checkServerAt1 == 1) {
        settings.checkServerAt1 = 5;
        return true;
    }
    --settings.checkServerAt1;
    return false;
}

void UseAmPmClick(Program& program, bool ticked) {
    Settings& s = program.settings;
    // A substring test on the format's text against the marker text last used.
    const bool hasMarker = s.timeFormat.contains(s.lastAmPmType);
    // A marker is added only when it is missing and removed only when it is present, so repeated
    // clicks never double it. The format is parsed again only when its text changed.
    if (ticked && !hasMarker) {
        s.timeFormat = AddAmPmMarker(s.timeFormat, s.lastAmPmType);
        ParseTimeFormat(program);
    } else if (!ticked && hasMarker) {
        s.timeFormat = RemoveAmPmMarker(s.timeFormat, s.lastAmPmType);
        ParseTimeFormat(program);
    }
    // Set in every case, even when the format text did not need to change.
    s.useAmPm = ticked;
}

void UseAllCitiesClick(Program& program, bool ticked) {
    program.settings.useAllCities = ticked;
    // Only the flag is set here; the list is rebuilt when Select City next uses it.
    program.cityListStale = true;
}

QPoint MainWindowPosition(const Settings& settings, QSize frameSize, const QRect& screen) {
    // A saved position counts as set when either value is non-zero. Twips are divided by 15 with
    // truncation, so 1000 twips gives 66 px.
    if (settings.mainTop != 0 || settings.mainLeft != 0)
        return QPoint(PixelsFromTwips(settings.mainLeft), PixelsFromTwips(settings.mainTop));
    const int left = screen.x() + (screen.width() - frameSize.width()) / 2;
    int top = screen.y() + (screen.height() - frameSize.height()) / 2;
    // For example, a 768 px screen at y 0 with a 480 px frame gives top 144, which is 2160 twips
    // and is kept. A top of 13 px or less, or a negative one when the frame is taller than the
    // screen, moves the window to the screen's top edge.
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
    // The array's order sets the priority: the first open window in it wins.
    for (const auto& w : order)
        if (w.open)
            return QString::fromLatin1(w.name);
    return {};
}

QString VersionText() {
    QString v = QString::number(ZENTAVO_VERSION_MAJOR) + QLatin1Char('.') +
                QString::number(ZENTAVO_VERSION_MINOR);
    // With patch 0 the text is "1.8"; with patch 3 it would be "1.8.3".
    if (ZENTAVO_VERSION_PATCH != 0)
        v += QLatin1Char('.') + QString::number(ZENTAVO_VERSION_PATCH);
    return v;
}

QString AboutText(const Program& program) {
    QString version = VersionText();
    // When the version saved in the settings differs from the built version, both are shown.
    if (version != program.settings.programVersion)
        version += QStringLiteral(" (but INI file shows it is version ") +
                   program.settings.programVersion + QLatin1Char(')');
    return QStringLiteral("This is version ") + version + QStringLiteral(" of Zentavo.") +
           QLatin1Char('\r') +
           QStringLiteral("Zentavo is free software by the Zentavo developers. Its tables are "
                          "made from GeoNames (geonames.org, CC BY 4.0), Natural Earth, the IANA "
                          "time-zone database and "
                          "flag-icons.") +
           QLatin1Char('\r') +
           QStringLiteral("Comments and questions are welcome through the project's issue "
                          "tracker.");
}

} // namespace zentavo
