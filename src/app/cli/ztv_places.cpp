// ztv's commands about places: local time, rules, the format, the lists, search, info.
#include "app/cli/ztv_session.h"

#include "core/local_time.h"
#include "core/numbers.h"
#include "core/place_list.h"
#include "core/tables.h"
#include "history/place_changes.h"
#include "history/zone_history.h"
#include "places/place_info.h"
#include "places/place_search.h"

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// Times are written with four-digit years; anything before year 1 or after 9999 is refused
// rather than printed as "-001-12-31".
bool InWrittenYears(LocalTime t) {
    // floor<days> rounds down rather than toward zero, so an instant before the clock's epoch
    // still lands on its own calendar day. Year 0 and year 10000 both give false.
    const int y = static_cast<int>(year_month_day{floor<days>(t)}.year());
    return y >= 1 && y <= 9999;
}

// Two modes. Without --local, each place's wall-clock time is worked out from one GMT instant:
// --gmt T, or the present time when --gmt is absent. With --local, T is one wall-clock time that
// is read in each named place in turn. Each place prints one tab-separated line: name, local time,
// GMT time, offset hours, daylight-saving hours and display name.
int Local(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--repeated-dst")},
                                {QStringLiteral("--gmt"), QStringLiteral("--local")}, error);
    if (!o)
        return s.Fail(error);
    // --local needs a value to be in values at all, so fromLocal also means a --local text was
    // given.
    const bool fromLocal = o->values.contains(QStringLiteral("--local"));
    if (fromLocal && o->values.contains(QStringLiteral("--gmt")))
        return s.Fail(QStringLiteral("Give either --gmt or --local, not both."));
    // Which of a repeated hour's two readings is meant only matters for a wall-clock time.
    if (!fromLocal && o->flags.contains(QStringLiteral("--repeated-dst")))
        return s.Fail(QStringLiteral("--repeated-dst goes with --local only."));
    // given stays empty only in GMT mode without --gmt; in --local mode the parse below has always
    // filled it before the lambda dereferences it.
    std::optional<LocalTime> given;
    if (const QString text =
            o->values.value(fromLocal ? QStringLiteral("--local") : QStringLiteral("--gmt"));
        !text.isNull()) {
        given = ParseTime(text);
        if (!given)
            return s.Fail(NotATime(text));
    }
    // Options are checked before the tables are read, so a mistyped argument fails without
    // touching the tables.
    if (!s.Load())
        return kTableError;
    // The present instant is read once, so every place in one call is computed for the same GMT
    // time.
    const GmtTime now = s.program.clock->Now().utc;
    int code = kOk;
    // A place whose time cannot be written is skipped with a message and sets kBadArgument, but
    // the remaining places are still printed.
    const int placesCode = ForEachPlace(s, o->words, [&](int line) {
        LineTime t;
        t.line = line;
        t.fromLocal = fromLocal;
        t.repeatedHourIsDst = o->flags.contains(QStringLiteral("--repeated-dst"));
        // GmtTime and LocalTime share the same count of time since the epoch; --gmt
        // 2024-01-01T12:00:00 is reinterpreted as that GMT instant unchanged.
        if (fromLocal)
            t.local = *given;
        else
            t.gmt = given ? GmtTime{given->time_since_epoch()} : now;
        ComputePlaceTime(s.program, t);
        // Both readings are checked because the offset can push one side across a year boundary,
        // for example 9999-12-31T23:00:00 GMT at +2 hours.
        if (!InWrittenYears(t.local) || !InWrittenYears(LocalTime{t.gmt.time_since_epoch()})) {
            s.err << "The time falls outside the years 1 to 9999 for "
                  << s.program.lineTable[line].Name() << '\n';
            code = kBadArgument;
            return;
        }
        s.out << s.program.lineTable[line].Name() << '\t' << TimeText(t.local) << '\t'
              << TimeText(t.gmt) << '\t' << Hours(t.offset) << '\t' << Hours(t.dstAmount) << '\t'
              << PlaceDisplayName(s.program, t) << '\n';
        if (const QString note = ZoneHistoryNoteFor(s.program, t); !note.isEmpty())
            s.err << note << '\n';
    });
    // An error from ForEachPlace (no place named, or an unknown place) takes precedence over a
    // year-range error found inside the loop.
    return placesCode != kOk ? placesCode : code;
}

int Rules(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {QStringLiteral("--year")}, error);
    if (!o)
        return s.Fail(error);
    // The default year is the current local year of the session's clock.
    int year = static_cast<int>(DateOf(s.program.clock->Now().local).year());
    if (o->values.contains(QStringLiteral("--year"))) {
        bool ok = false;
        year = o->values.value(QStringLiteral("--year")).toInt(&ok);
        if (!ok || year < 1 || year > 9999)
            return s.Fail(QStringLiteral("Not a year: ") +
                          o->values.value(QStringLiteral("--year")));
    }
    if (!s.Load())
        return kTableError;
    // An empty rule is shown as "-". The two dates are also "-" when YearDates reports no dates
    // for that year.
    return ForEachPlace(s, o->words, [&](int line) {
        const ZoneRules& z = s.program.lineTable.Rules(line);
        auto orDash = [](const QString& text) {
            return text.isEmpty() ? QStringLiteral("-") : text;
        };
        LocalTime start{}, end{};
        // start and end are only meaningful when YearDates returns true; they are never printed
        // otherwise.
        const bool dates = z.YearDates(year, start, end);
        s.out << s.program.lineTable[line].Name() << '\t' << orDash(z.startRule) << '\t'
              << orDash(z.endRule) << '\t' << (dates ? TimeText(start) : QStringLiteral("-"))
              << '\t' << (dates ? TimeText(end) : QStringLiteral("-")) << '\n';
    });
}

int Format(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {QStringLiteral("--ampm"), QStringLiteral("--24h")},
        {QStringLiteral("--format"), QStringLiteral("--offset"), QStringLiteral("--dst")}, error);
    if (!o)
        return s.Fail(error);
    // Exactly one word, the time to format, is accepted. The place tables supply no offset here:
    // --offset and --dst give it directly.
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Give one time of the form YYYY-MM-DDTHH:MM:SS."));
    const std::optional<LocalTime> time = ParseTime(o->words.front());
    if (!time)
        return s.Fail(NotATime(o->words.front()));
    if (o->flags.contains(QStringLiteral("--ampm")) && o->flags.contains(QStringLiteral("--24h")))
        return s.Fail(QStringLiteral("Give either --ampm or --24h, not both."));
    // hours[0] is the offset and hours[1] the daylight-saving amount, both 0 when their option is
    // absent.
    double hours[2] = {0, 0};
    const QString names[2] = {QStringLiteral("--offset"), QStringLiteral("--dst")};
    for (int i = 0; i < 2; ++i) {
        if (!o->values.contains(names[i]))
            continue;
        const std::optional<double> v = ParseDecimal(o->values.value(names[i]));
        if (!v)
            return s.Fail(QStringLiteral("Not a number of hours: ") + o->values.value(names[i]));
        hours[i] = *v;
    }
    if (!s.Load())
        return kTableError;
    // settings is a reference into the loaded program, so the --ampm or --24h choice changes the
    // settings FormatTime reads on the next line.
    Settings& settings = s.program.settings;
    if (o->flags.contains(QStringLiteral("--ampm")))
        settings.useAmPm = true;
    if (o->flags.contains(QStringLiteral("--24h")))
        settings.useAmPm = false;
    // Without --format the stored time format from the settings is used.
    const QString format = o->values.value(QStringLiteral("--format"), settings.timeFormat);
    s.out << FormatTime(ParseTimeFormat(format), settings, *time, hours[0], hours[1]) << '\n';
    return kOk;
}

int List(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--all-cities")}, {}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    if (!s.Load())
        return kTableError;
    const bool all = o->flags.contains(QStringLiteral("--all-cities"));
    const LineTable& table = s.program.lineTable;
    // Lines are numbered from 1 up to CityCount. Entries marked isCity are left out unless
    // --all-cities is given.
    for (int i = 1; i <= table.CityCount(); ++i)
        if (all || !table[i].isCity)
            s.out << PlaceListItem(table[i].Text()) << '\n';
    return kOk;
}

int Search(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args,
                                {QStringLiteral("--accents"), QStringLiteral("--all-cities"),
                                 QStringLiteral("--zones-only")},
                                {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.isEmpty())
        return s.Fail(QStringLiteral("Give the text to search for."));
    // A script searches for a city by its name, so every city is searched unless asked
    // otherwise; --all-cities, once needed for that, is still taken.
    const bool zonesOnly = o->flags.contains(QStringLiteral("--zones-only"));
    // Both flags together are refused, because --zones-only turns off the city search that
    // --all-cities asks for.
    if (zonesOnly && o->flags.contains(QStringLiteral("--all-cities")))
        return s.Fail(QStringLiteral("Give either --zones-only or --all-cities."));
    if (!s.Load())
        return kTableError;
    QString notFound;
    // Several words are joined with single spaces into one search text. The fourth argument asks
    // for cities to be included unless --zones-only was given.
    const QStringList found =
        SearchPlaces(s.program, o->words.join(QLatin1Char(' ')),
                     o->flags.contains(QStringLiteral("--accents")), !zonesOnly, &notFound);
    // On no match the search's own explanation goes through the messages channel, standard error,
    // and the exit code is kNothingFound rather than kBadArgument.
    if (found.isEmpty()) {
        s.messages.Inform(notFound);
        return kNothingFound;
    }
    for (const QString& item : found)
        s.out << item << '\n';
    return kOk;
}

int Info(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Give one place name."));
    if (!s.Load())
        return kTableError;
    // ForEachPlace still handles the lookup, so an unknown name is reported in the same way as in
    // the other place commands.
    return ForEachPlace(s, o->words, [&](int line) {
        for (const QString& l :
             PlaceInfoLines(s.program, PlaceListItem(s.program.lineTable[line].Text())))
            s.out << l << '\n';
    });
}

} // namespace

// The array is static so the returned span stays valid after the call. Each usage string already
// carries its own indentation and line ends.
std::span<const Command> PlaceCommands() {
    static const Command commands[] = {
        {"local",
         "  local [--gmt T] PLACE...                  local time of places at a GMT instant\n"
         "  local --local T [--repeated-dst] PLACE... a place's wall-clock time in GMT\n",
         Local},
        {"rules", "  rules [--year Y] PLACE...                 daylight-saving rules and dates\n",
         Rules},
        {"format", "  format [--format F] [--ampm|--24h] [--offset H] [--dst A] T\n", Format},
        {"list", "  list [--all-cities]                       the places of the Select City list\n",
         List},
        {"search",
         "  search [--accents] [--zones-only] TEXT    the places and cities the search finds\n",
         Search},
        {"info", "  info PLACE                                everything about a place, now\n",
         Info},
    };
    return commands;
}

} // namespace zentavo::ztv
