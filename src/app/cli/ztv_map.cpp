// ztv's commands about the world map: sunrise and sunset at a point, the geodesic distance
// between two points, and the city the pointer would find at a point.
#include "app/cli/ztv_session.h"

#include "core/clock_text.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "history/zone_history.h"
#include "map/place_position.h"
#include "map/map_pointer.h"
#include "map/map_view.h"
#include "map/sun_distance.h"
#include "map/world_map.h"

#include <QLocale>

#include <cmath>

namespace zentavo::ztv {

namespace {

// A number as given on the command line: a plain decimal, or one with an exponent
// ("1e-07", as a program writing small numbers gives them); none for anything else.
std::optional<double> Number(const QString& text) {
    if (const std::optional<double> v = ParseDecimal(text))
        return text.trimmed().toDouble(); // the nearest double, as a literal in code reads
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A latitude or longitude: a number within the limit, else a message.
std::optional<double> Coordinate(Session& s, const QString& text, double limit, const char* what) {
    const std::optional<double> v = Number(text);
    // The limit includes its ends: 90 and -90 pass, while 90.0001 fails with a message naming the
    // range.
    if (!v || std::fabs(*v) > limit) {
        s.err << "Not a " << what << " between -" << limit << " and " << limit << ": " << text
              << '\n';
        return std::nullopt;
    }
    return v;
}

// The place's position and its clock's offset at noon of the date (today in its time without
// a date), for sun --place.
int PlaceSun(Session& s, const Options& o, double& lat, double& lon, double& z,
             std::optional<std::chrono::local_days>& date) {
    using namespace std::chrono;
    // --place replaces both the coordinates and --offset, so giving either with it is an argument
    // error.
    if (!o.words.isEmpty() || o.values.contains(QStringLiteral("--offset")))
        return s.Fail(QStringLiteral("With --place, give no coordinates and no --offset."));
    if (!s.Load())
        return kTableError;
    const QString place = o.values.value(QStringLiteral("--place"));
    const int line = FindLineByName(s.program.lineTable, place);
    if (line == 0)
        return s.Fail(QStringLiteral("Unknown place: ") + place);
    std::optional<PlacePoint> point;
    // Only city lines need the world map's city layer; other lines are positioned with an empty
    // layer.
    if (s.program.lineTable[line].isCity) {
        WorldMapData map;
        QString error;
        if (!LoadWorldMap(s.program, map, error)) {
            s.messages.Inform(error);
            return kTableError;
        }
        point = PlacePosition(s.program, map.cities, line);
    } else {
        point = PlacePosition(s.program, CityLayer{}, line);
    }
    if (!point)
        return s.Fail(QStringLiteral("No position is known for ") + place);
    lat = point->latitude;
    lon = point->longitude;
    // Without --date the day is today on the place's own clock, which can differ from the
    // computer's date near midnight.
    if (!date)
        date = floor<days>(PlaceClockAt(s.program, line, s.program.clock->Now().utc));
    LineTime t;
    t.line = line;
    t.fromLocal = true;
    // The offset is taken at local noon of the date, so a clock change earlier that day is already
    // counted.
    t.local = LocalTime{*date} + hours{12};
    ComputePlaceTime(s.program, t, OutsideSource::Zone);
    // The offset in hours is local minus GMT; for example, local 12:00 at GMT 10:00 gives z = 2.0.
    z = duration<double, std::ratio<3600>>(t.local.time_since_epoch() - t.gmt.time_since_epoch())
            .count();
    return kOk;
}

// Resolves the date and either a place or coordinates with an optional offset, then prints the
// date, its day number and the sun times on one line.
int Sun(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {}, {QStringLiteral("--date"), QStringLiteral("--offset"), QStringLiteral("--place")},
        error);
    if (!o)
        return s.Fail(error);
    const QString dateText = o->values.value(QStringLiteral("--date"));
    std::optional<std::chrono::local_days> date = ParseDate(dateText);
    const bool byPlace = o->values.contains(QStringLiteral("--place"));
    // A --date that does not parse always fails; a missing --date is allowed only with --place,
    // where PlaceSun fills in today.
    if (!date && (!byPlace || !dateText.isNull()))
        return s.Fail(NotADate(dateText));
    double lat = 0, lon = 0, z = 0;
    if (byPlace) {
        if (const int code = PlaceSun(s, *o, lat, lon, z, date); code != kOk)
            return code;
    } else {
        if (o->words.size() != 2)
            return s.Fail(QStringLiteral("Give a latitude and a longitude."));
        const auto latitude = Coordinate(s, o->words[0], 90, "latitude");
        const auto longitude = Coordinate(s, o->words[1], 180, "longitude");
        // Both coordinates are parsed before this check, so each bad one prints its own message.
        if (!latitude || !longitude)
            return kBadArgument;
        lat = *latitude;
        lon = *longitude;
        if (o->values.contains(QStringLiteral("--offset"))) {
            const auto offset = Number(o->values.value(QStringLiteral("--offset")));
            // Any offset from -24 to 24 hours is accepted, ends included, and fractions are
            // allowed.
            if (!offset || std::fabs(*offset) > 24)
                return s.Fail(QStringLiteral("Not a clock offset in hours: ") +
                              o->values.value(QStringLiteral("--offset")));
            z = *offset;
        }
    }
    // date is set on every path that reaches here, either parsed or filled in by PlaceSun.
    const std::chrono::year_month_day ymd{*date};
    const int y = static_cast<int>(ymd.year());
    const int mo = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    double sunrise = 0, sunset = 0;
    // sunrise and sunset come back in decimal hours on the clock z hours ahead of GMT; the result
    // says which of them happen that day.
    const SunDay day = SunTimesOn(y, mo, d, lat, lon, z, sunrise, sunset);
    s.out << IsoDateText(ymd) << '\t' << QString::number(static_cast<qint64>(DayNumber(y, mo, d)))
          << '\t';
    if (day == SunDay::UpAllDay || day == SunDay::DownAllDay) {
        // No sunrise or sunset that day: the Sun stays up or down, and there is no hour.
        const char* all = day == SunDay::UpAllDay ? "up" : "down";
        // The two decimal fields stay empty, so the line has six tab-separated fields, the same as
        // in the other branch.
        s.out << all << '\t' << all << "\t\t\n";
    } else {
        // An event that does not happen (the first or last day of a polar day or night) has
        // its clock and decimal fields empty.
        const bool rises = day != SunDay::SetsOnly, sets = day != SunDay::RisesOnly;
        // Example: a sunrise of 6.5 is printed once as an H:MM time and once as 6.500000.
        s.out << (rises ? ShowHrMn(sunrise) : QString()) << '\t'
              << (sets ? ShowHrMn(sunset) : QString()) << '\t'
              << (rises ? QString::number(sunrise, 'f', 6) : QString()) << '\t'
              << (sets ? QString::number(sunset, 'f', 6) : QString()) << '\n';
    }
    return kOk;
}

// Takes a point and then the place to measure from, each as latitude and longitude, and prints
// MapDistance's result as QTextStream writes a double.
int Distance(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 4)
        return s.Fail(QStringLiteral("Give the latitude and longitude of a point and of the "
                                     "place to measure from."));
    const auto lat = Coordinate(s, o->words[0], 90, "latitude");
    const auto lon = Coordinate(s, o->words[1], 180, "longitude");
    const auto rlat = Coordinate(s, o->words[2], 90, "latitude");
    const auto rlon = Coordinate(s, o->words[3], 180, "longitude");
    // All four coordinates are parsed first, so each bad one gets its own message.
    if (!lat || !lon || !rlat || !rlon)
        return kBadArgument;
    s.out << MapDistance(*lat, *lon, *rlat, *rlon) << '\n';
    return kOk;
}

// Prints the map city the pointer would pick at a point: id, country, name, population, then the
// matching place's name or "-" when no line matches.
int Nearest(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {QStringLiteral("--width")}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 2)
        return s.Fail(QStringLiteral("Give a latitude and a longitude."));
    const auto lat = Coordinate(s, o->words[0], 90, "latitude");
    const auto lon = Coordinate(s, o->words[1], 180, "longitude");
    if (!lat || !lon)
        return kBadArgument;
    std::optional<double> width;
    if (o->values.contains(QStringLiteral("--width"))) {
        width = Number(o->values.value(QStringLiteral("--width")));
        // Zero and negative widths are refused; without --width, the search width is the width of
        // the map's full extent.
        if (!width || *width <= 0)
            return s.Fail(QStringLiteral("Not a width in degrees: ") +
                          o->values.value(QStringLiteral("--width")));
    }
    if (!s.Load())
        return kTableError;
    WorldMapData map;
    if (!LoadWorldMap(s.program, map, error)) {
        s.messages.Inform(error);
        return kTableError;
    }
    // LoadWorldMap can succeed and still leave a message in error; the message is passed on, but
    // the command continues.
    if (!error.isEmpty())
        s.messages.Inform(error); // a layer that lost shapes
    // QPointF takes the longitude as x and the latitude as y.
    const int found = CityNear(map, QPointF(*lon, *lat), width.value_or(map.fullExtent.width()));
    if (found < 0) {
        s.err << "No city near " << o->words[0] << ' ' << o->words[1] << '\n';
        return kNothingFound;
    }
    const MapCity& c = map.cities.cities[static_cast<size_t>(found)];
    const int line = LineForCity(s.program.lineTable, c);
    s.out << c.id << '\t' << c.country << '\t' << c.name << '\t' << QString::number(c.pop) << '\t'
          << (line > 0 ? s.program.lineTable[line].Name().toString() : QStringLiteral("-")) << '\n';
    return kOk;
}

// Each entry pairs a command name with its usage text and its handler; Usage prints these texts.
const Command kCommands[] = {
    {"sun",
     "  sun LAT LON --date DATE [--offset Z]      sunrise and sunset, DATE as YYYY-MM-DD\n"
     "      on a clock Z hours ahead of GMT (default 0); prints DATE, its day number from\n"
     "      2000-01-01, sunrise and sunset as H:MM, then both in decimal hours. On a day\n"
     "      the Sun does not rise or set, both clock fields say \"up\" or \"down\"; on a day\n"
     "      it only rises or only sets, the other's fields are empty; no hour, no decimal\n"
     "  sun --place PLACE [--date DATE]           the same at the place, in its own time\n",
     Sun},
    {"distance", "  distance LAT LON RLAT RLON                the map's distance in km\n",
     Distance},
    {"nearest",
     "  nearest LAT LON [--width W]               the map city the pointer finds there\n", Nearest},
};

} // namespace

std::span<const Command> MapCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
