/*
 * Compares the computer's time zone, as read into SystemZoneValues, with the place of entry 1 and
 * puts the result into words. WindowsSideOf turns the system's bias and yearly rules into an
 * offset in hours plus this year's start and end of daylight saving. Verdict compares these with
 * entry 1's offset, dstStart and dstEnd. On a mismatch it looks for a matching line, first through
 * the system's IANA zone and then by offset and dates across the table. CheckWindowsZoneText
 * writes the full report from both sides, while CompareWindowsZone returns only the verdict. The
 * overloads that take a mutable Program call ComputeOwnPlaceNow first, so entry 1 is current
 * before it is compared.
 */
#include "wincheck/windows_check.h"

#include "core/dst_rules.h"
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/time_format.h"
#include "history/zone_history.h"
#include "history/zone_sources.h"

namespace zentavo {

namespace {

// Every line of the report is separated by a lone carriage return.
constexpr QChar kCr = QLatin1Char('\r');

// "-5", "5.5", "0": a plain decimal number without spaces.
QString PlainNumber(double value) {
    // Adding 0.0 turns a negative zero into positive zero. A bias of 0 gives -0.0 in
    // WindowsSideOf, and this keeps it from printing as "-0". The 'g' format with 15 digits drops
    // trailing zeros, giving "5.5" or "-5".
    return QString::number(value + 0.0, 'g', 15);
}

QString WelcomeText() {
    return QStringLiteral("Welcome to Zentavo!") + kCr + kCr +
           QStringLiteral("Your first action should be to select your city for Entry 1 in the "
                          "Main Window. ") +
           QStringLiteral("Until you do that, all times shown in ZTV will be wrong. To help you "
                          "decide we compare Mexico City ") +
           QStringLiteral("with your Windows timezone. After you have selected your Entry 1 "
                          "correctly, you can ") +
           QStringLiteral("run this test again from 'Timezone Info' and 'Check Windows "
                          "Settings'. ") +
           QStringLiteral("If your Windows time zone is wrong, both Time Synchronization will "
                          "set the wrong time, ") +
           QStringLiteral("and your PC clock may be updated wrongly by Windows. See the help "
                          "file TIMEZONE.HLP about how to ") +
           QStringLiteral("change your Windows time zone.") + kCr + kCr;
}

// The computer's side of the comparison: standard offset and this year's start and end.
struct WindowsSide {
    double offset = 0;
    LocalTime start{}, end{};
    bool dst = false;
};

WindowsSide WindowsSideOf(const Program& program, const SystemZoneValues& v, int year) {
    WindowsSide w;
    // The system bias is the minutes added to local time to reach UTC, so the sign flips and
    // minutes become hours: a bias of -330 gives 5.5. When no bias was read, the offset is 0.
    w.offset = v.bias ? -*v.bias / 60.0 : 0.0;
    // Without daylight saving, both dates are program.noDstDate. Entry 1 holds the same value when
    // it has no daylight saving, so two sides without it compare equal.
    w.start = w.end = program.noDstDate;
    // A daylightStart for which IsZero holds counts the same as none: the zone has no daylight
    // saving.
    if (v.daylightStart && !v.daylightStart->IsZero()) {
        w.dst = true;
        w.start = WindowsRuleDate(*v.daylightStart, year);
        // A missing standardStart makes the end the zero date-time, which no place's end equals,
        // so the sides cannot match.
        w.end = v.standardStart ? WindowsRuleDate(*v.standardStart, year) : ZeroDateTime();
    }
    return w;
}

// The verdict and, when they differ, the place of the tables that matches the computer.
WindowsZoneVerdict Verdict(const Program& program, const SystemZoneValues& v, const WindowsSide& w,
                           int year) {
    const Entry& own = program.entry(1);
    WindowsZoneVerdict verdict;
    // All three values must be exactly equal. The offset is compared as a double, and the dates
    // are compared to the minute they carry.
    verdict.matches = w.offset == own.offset && w.start == own.dstStart && w.end == own.dstEnd;
    if (verdict.matches)
        return verdict;
    // The computer's own IANA zone is tried first. The search by offset and dates runs only when
    // that gives no line.
    if (v.zoneId)
        verdict.suggestion = LineForSystemZone(program, *v.zoneId);
    if (!verdict.suggestion)
        verdict.suggestion = FindZoneForWindows(program, w.offset, w.start, w.end, year);
    return verdict;
}

// The year of the computer's own date, whose rules both sides are compared by.
int ThisYear(const Program& program) {
    // Takes the year from the local date, so the yearly rules of both sides are resolved in the
    // year the user sees.
    return static_cast<int>(DateOf(program.clock->Now().local).year());
}

} // namespace

LocalTime ZeroDateTime() {
    return MakeLocal(1899, 12, 30);
}

LocalTime WindowsRuleDate(const SystemTimeRule& rule, int year) {
    using namespace std::chrono;
    LocalTime date = ZeroDateTime();
    // A rule with a year names one fixed date rather than a yearly one. It gives the zero
    // date-time, which matches no place.
    if (rule.year != 0)
        return date;
    // The rule counts weekdays from 0 for Sunday; the weekday helpers count from 1.
    const int weekday = rule.dayOfWeek + 1; // 1 = Sunday
    if (rule.occurrence == 5) {
        LastWeekdayOfMonth(date, weekday, rule.month, year);
    } else {
        FirstWeekdayOnOrAfter(date, weekday, rule.month, year, 1);
        // Occurrences 1 to 4 step whole weeks past the first such weekday. For example, occurrence
        // 2 for Sunday, in a month whose first Sunday is the 3rd, gives the 10th.
        date += days{7 * (rule.occurrence - 1)};
    }
    // The rule's hour and minute are added after the day is found, giving the instant on the clock
    // in force before the change.
    return date + hours{rule.hour} + minutes{rule.minute};
}

std::optional<QString> FindZoneForWindows(const Program& program, double offsetHours,
                                          LocalTime start, LocalTime end, int year) {
    const LineTable& table = program.lineTable;
    // Lines are numbered from 1 to CityCount. Lines marked isCity are skipped, so only zone lines
    // can be suggested.
    for (int i = 1; i <= table.CityCount(); ++i) {
        const Line& line = table[i];
        if (line.isCity)
            continue;
        const ZoneRules& rules = table.Rules(i);
        if (rules.offset != offsetHours)
            continue;
        LocalTime lineStart = ZeroDateTime(), lineEnd = ZeroDateTime();
        // A line without a start or end rule takes program.noDstDate for it, the same as
        // WindowsSideOf gives a system zone without daylight saving. This lets the two no-DST
        // cases match.
        if (rules.startRule.isEmpty())
            lineStart = program.noDstDate;
        else
            RuleDate(lineStart, year, rules.start);
        if (rules.endRule.isEmpty())
            lineEnd = program.noDstDate;
        else
            RuleDate(lineEnd, year, rules.end);
        // The first line in table order with equal offset, start and end is the answer. Later
        // lines that share the same rules are never reached.
        if (lineStart == start && lineEnd == end)
            return line.Name().toString();
    }
    return std::nullopt;
}

std::optional<QString> LineForSystemZone(const Program& program, const QString& zoneId) {
    if (zoneId.isEmpty())
        return std::nullopt;
    // The sources file is read again on every call. If it cannot be read, there is no suggestion.
    const std::optional<ZoneSources> sources = ReadZoneSources(program.PathOf(kZoneSourcesFile));
    if (!sources)
        return std::nullopt;
    QString line = sources->LineOfZone(zoneId);
    // When the zone id itself has no line, the id that ResolveZoneLink gives is tried once.
    if (line.isEmpty())
        line = sources->LineOfZone(ResolveZoneLink(zoneId));
    // The named line must also exist in the loaded table; a name the table lacks gives no
    // suggestion.
    if (line.isEmpty() || FindLineByName(program.lineTable, line) == 0)
        return std::nullopt;
    return line;
}

QString CheckWindowsZoneText(const Program& program,
                             const std::optional<SystemZoneValues>& values) {
    // When nothing could be read, a default SystemZoneValues is compared, so the report is still
    // written in full.
    const SystemZoneValues v = values.value_or(SystemZoneValues{});
    const int year = ThisYear(program);
    auto format = [&program](LocalTime t, double offset, double dst) {
        return FormatTime(program.formatTokens, program.settings, t, offset, dst).trimmed();
    };

    // The welcome goes in front only while settings.firstTime is set; nothing here clears it.
    QString text = program.settings.firstTime ? WelcomeText() : QString();

    const WindowsSide w = WindowsSideOf(program, v, year);
    text += QStringLiteral("Your Windows Time Zone Information corresponds to:");
    // The active state is shown only when both biases were read. They differ exactly when daylight
    // saving is in force: for example, bias 300 with active bias 240 prints "*is* active" and then
    // daylightName.
    if (v.bias && v.activeTimeBias) {
        const bool active = *v.activeTimeBias != *v.bias;
        text += kCr;
        text += active ? QStringLiteral("Daylight Saving *is* active")
                       : QStringLiteral("Daylight Saving is *not* active");
        // The reference binds to whichever name fits the state; if that name is empty, the line is
        // left out.
        if (const std::optional<QString>& name = active ? v.daylightName : v.standardName)
            text += kCr + name->trimmed();
    }
    text += kCr + QStringLiteral("GMT offset :  ") + PlainNumber(w.offset);
    if (w.dst) {
        text += kCr + QStringLiteral("Start date :  ") + format(w.start, w.offset, 0);
        text += kCr + QStringLiteral("End date  :  ") + format(w.end, w.offset, 1);
    } else {
        text += kCr + QStringLiteral("No Daylight saving for this time zone");
    }
    text += kCr;

    const Entry& own = program.entry(1);
    text += kCr + QStringLiteral("Your Entry 1 '") + own.name + QStringLiteral("' corresponds to:");
    text += kCr + QStringLiteral("GMT offset :  ") + PlainNumber(own.offset);
    // Entry 1 counts as having daylight saving unless its start equals program.noDstDate, the same
    // test Verdict's comparison relies on.
    if (own.dstStart != program.noDstDate) {
        text += kCr + QStringLiteral("Start date :  ") + format(own.dstStart, own.offset, 0);
        text += kCr + QStringLiteral("End date  :  ") + format(own.dstEnd, own.offset, 1);
    } else {
        text += kCr + QStringLiteral("No Daylight saving for this City");
    }
    text += kCr;

    const WindowsZoneVerdict verdict = Verdict(program, v, w, year);
    // On a match, the report ends here with no suggestion.
    if (verdict.matches) {
        text += kCr + QStringLiteral("Your Windows setting match!");
        return text;
    }
    text += kCr + QStringLiteral("Your Windows settings don't match. You should ") +
            QStringLiteral("select a different City for Entry 1, or maybe change your time zone "
                           "for Windows. ");
    if (verdict.suggestion)
        text += QStringLiteral("The City '") + *verdict.suggestion +
                QStringLiteral("' could be selected for Entry 1, ") +
                QStringLiteral("because it matches the time zone in Windows.");
    else
        text += QStringLiteral("There is no City in Zentavo that matches ") +
                QStringLiteral("the time zone in Windows. This can happen because Windows "
                               "timezones get outdated with time.");
    return text;
}

QString CheckWindowsZoneText(Program& program) {
    // Entry 1 is worked out for now before the system values are read at the current UTC instant.
    ComputeOwnPlaceNow(program);
    return CheckWindowsZoneText(program, program.systemZone->ValuesAt(program.clock->Now().utc));
}

void CheckWindowsZone(Program& program) {
    program.messages->Inform(CheckWindowsZoneText(program));
}

std::optional<WindowsZoneVerdict> CompareWindowsZone(Program& program) {
    // The system values are asked at the instant ComputeOwnPlaceNow returns. If they cannot be
    // read, no verdict is given.
    const GmtTime now = ComputeOwnPlaceNow(program);
    const std::optional<SystemZoneValues> values = program.systemZone->ValuesAt(now);
    if (!values)
        return std::nullopt;
    const int year = ThisYear(program);
    return Verdict(program, *values, WindowsSideOf(program, *values, year), year);
}

QString ZoneNoticeText(const Program& program, const WindowsZoneVerdict& verdict) {
    QString text = QStringLiteral("This computer's time zone does not match Entry 1 '") +
                   program.entry(1).name + QStringLiteral("'. ");
    // With a suggestion, the notice names that place. Otherwise it tells the user no place
    // matches.
    if (verdict.suggestion)
        return text + QStringLiteral("The City '") + *verdict.suggestion +
               QStringLiteral("' matches it and could be selected for Entry 1.");
    return text + QStringLiteral("There is no City in Zentavo that matches it; you can select "
                                 "another City for Entry 1.");
}

} // namespace zentavo
