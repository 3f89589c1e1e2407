// The program-wide state: tables, the nine clock entries, the settings, the runtime flags
// and the services through which the engine meets the outside world. main() creates one
// and hands it to every window and routine; tests build as many as they like.
#pragma once

#include "core/civil_time.h"
#include "core/flag_table.h"
#include "core/line_table.h"
#include "core/services.h"
#include "core/time_format.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zentavo {

class ZoneHistory;       // the IANA zones of the places, history/zone_history.h
class HolidayTable;      // public holidays per place, holidays/holiday_table.h
class OpenArchive;       // FLAG.ZIP kept open, platform/flag_archive.h
struct PlaceSearchCache; // the search's prepared copies of the lines, places/place_search.cpp

// One of the nine rows of the main window. Entry 1 is the user's own place, entry 2 is
// always GMT, entries 3 to 9 are places of the user's choice.
struct Entry {
    QString name;      // place name; empty for none
    int line = 0;      // LineTable index, 0 for none
    double offset = 0; // standard GMT offset, hours
    LocalTime time{};  // local time last computed (entry 2: the present GMT)
    LocalTime dstStart{}, dstEnd{};
    double dst = 0; // daylight saving in force, hours
    QString label;  // the user's own name for the row ("Mum"), empty for none
};

struct DstExceptionItem {
    QString name;       // exact place name
    QString amountText; // as written in the settings
    double amount = 0;  // hours
};

struct FavoriteItem {
    QString name;
    int line = 0;
};

// Every value kept in TIMEZONE.INI, with its default before reading.
struct Settings {
    bool useAmPm = false;
    QString lastAmPmType;
    bool useAllCities = false;
    QString programVersion;
    QString timezonetableVersion;
    int checkServerAt1 = 0;
    std::array<QString, 7> weekdayShort{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::array<QString, 7> weekdayLong{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                       "Friday", "Saturday", "Sunday"};
    std::array<QString, 12> monthShort{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<QString, 12> monthLong{"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
    QString timeFormat = QStringLiteral("h.mm.ss on WWWW D. MMMM YYYY");
    int mainTop = 0, mainLeft = 0, mapTop = 0, mapLeft = 0; // twips
    std::vector<DstExceptionItem> dstException; // every line read, however many: none is lost
    QString firstDayOfWeek = QStringLiteral("Mon");
    int firstDayOfWeekNumber = 2, lastDayOfWeekNumber = 1; // 1 = Sunday
    QString cityFontName = QStringLiteral("Comic Sans MS");
    float cityFontSize = 10;
    bool cityFontBold = true, cityFontItalic = false;
    qint64 cityForeground = 16711680, cityBackground = 7798600; // 0x00BBGGRR
    QString timeFontName = QStringLiteral("Comic Sans MS");
    float timeFontSize = 9;
    bool timeFontBold = true, timeFontItalic = false;
    qint64 timeForeground = 4194304, timeBackground = 11927477;
    QString lastReportname = QStringLiteral("TZREPORT.TXT");
    bool useAutomaticDownload = true;
    QString editorPath;
    bool firstTime = true;
    bool showStateFlag = false;
    QString city1Start, city1End, city2Start, city2End;
    std::vector<QString> timeServerList;    // index 0 is server 1; size is the count
    std::vector<FavoriteItem> favoriteList; // index 0 is favorite 1; size is the count

    static constexpr int kMaxTimeServers = 99;
    static constexpr int kMaxFavorites = 300;

    // Zone history (history/): times outside the tables' covered period from the IANA zones.
    bool useZoneHistory = false;
    // Daylight-saving change alerts (changes/): days ahead to warn of a change, 0 = off.
    int dstAlertDays = 7;
    static constexpr int kMaxDstAlertDays = 366;
    // Alarms (alarms/): minutes a snoozed alarm waits, and the ALARMS.INI whose unusable
    // lines the user was last told of (AlarmFileFingerprint), so a start tells only of a
    // change.
    int alarmSnoozeMinutes = kDefaultSnoozeMinutes;
    QString alarmProblemsTold;
    static constexpr int kDefaultSnoozeMinutes = 10;
    static constexpr int kMaxSnoozeMinutes = 24 * 60;
};

class Program {
public:
    Program(QString folder, Messages& messages, const Clock& clock, const SystemZone& systemZone)
        : folder(std::move(folder)), messages(&messages), clock(&clock), systemZone(&systemZone) {}

    // Path of a file in the program folder.
    QString PathOf(const QString& fileName) const { return folder + QLatin1Char('/') + fileName; }

    Entry& entry(int number) { return entries[static_cast<size_t>(number - 1)]; }
    const Entry& entry(int number) const { return entries[static_cast<size_t>(number - 1)]; }

    QString folder;
    Messages* messages;
    const Clock* clock;
    const SystemZone* systemZone;

    LineTable lineTable;
    FlagTable flagTable;
    std::array<Entry, 9> entries;
    Settings settings;
    FormatTokens formatTokens = ParseTimeFormat(settings.timeFormat);

    LocalTime noDstDate{};       // when the program started: start and end of places without rules
    bool resorted = false;       // the tables were re-sorted in this load
    bool tablesReadOnly = false; // a sorting error is reported, never mended (the command line)

    // Hand-over between windows and runtime flags.
    int selectedLine = 0;
    bool searchPickMode = false;
    bool selectionFromSearch = false;
    bool cityListStale = true;
    bool startingUp = false;
    bool flagsStale = true;
    QString mapCityText;
    QString mapSearchText;
    bool selectZoneOpen = false, searchOpen = false, showOpen = false, mapOpen = false,
         infoOpen = false, calculatorOpen = false, calendarOpen = false;

    // What the information window shows, filled by ShowPlaceInfo.
    QString infoText; // lines separated by carriage returns
    int infoFlagRow = 0;
    bool infoIsDst = false;
    // Lower-cased and accent-folded copies of the lines for the search, made at the first
    // search after a table load.
    std::shared_ptr<PlaceSearchCache> placeSearchCache;

    // The main window: the owner of the messages it raises, and of a few that other windows
    // raise on its behalf; null without windows.
    QObject* mainWindow = nullptr;

    // Hooks between windows; an unset hook does nothing.
    std::function<void(int entry)> entryReplace; // the main window's EntryReplace
    std::function<void()> refreshEntries;
    std::function<void()> useAllCitiesChanged; // settings.useAllCities changed elsewhere
    std::function<void()> showWorldMap;        // the map window, showing mapCityText

    // Favorites: the folder of the last report or list file (its name is
    // settings.lastReportname), shared with Save Report As; and what the favorites window
    // hands the favorite editor and back.
    QString lastReportDir;
    QString favoriteEditMode; // "Add" or "Edit"
    QString favoriteEditName;
    int favoriteEditLine = 0;
    // Internet updates and time synchronization (net/).
    QString downloadSite;       // the site's home page; empty for the one the build names
    QString newServer;          // the download site's address; empty until the first check
    bool internetFound = false; // the download site answered during the running check
    bool manualUpdateCheck = false;
    bool updateCheckRunning = false;
    bool shuttingDown = false;   // the main window is closing: a running check replaces nothing
    int downloadStallMs = 30000; // a download without progress for this long ends
    int timeSyncLimitMs = 15000; // the whole exchange with a time server
    // Time calculator and reports.
    qint64 editorProcess = 0; // the editor last started on a report, 0 for none
    // Night on the world map: the main window's clock tick reaches the map through this.
    std::function<void()> mapClockTick;
    // Zone history: the places' IANA zones and the covered period, read at first use.
    std::shared_ptr<ZoneHistory> zoneHistory;
    // The holiday table of `holidayFolder`, read at its first use.
    std::shared_ptr<const HolidayTable> holidayTable;
    QString holidayFolder;
    // FLAG.ZIP kept open for the flag pictures, opened at the first one.
    std::shared_ptr<OpenArchive> flagArchive;
};

// Parses settings.timeFormat into formatTokens; call after every change of the format.
void ParseTimeFormat(Program& program);

} // namespace zentavo
