#include "core/local_time.h"

#include "core/numbers.h"
#include "core/program.h"

#include <QHash>
#include <cmath>
#include <cstdlib>

namespace zentavo {

namespace {

using namespace std::chrono;

struct LongNameRow {
    int minutes;
    const char* standard;
    const char* daylight;
};

constexpr LongNameRow kLongNames[] = {
    {840, "Kiritimati Standard Time", "Kiritimati Daylight Time"},
    {780, "Tonga Standard Time", "Tonga Daylight Time"},
    {765, "Chatham Standard Time", "Chatham Daylight Time"},
    {720, "Fiji Standard Time", "Anadyr Summer Time"},
    {690, "Norfolk Standard Time", "Norfolk Daylight Time"},
    {660, "Magadan Standard Time", "Magadan Summer Time"},
    {630, "Lord Howe Standard Time", "Lord Howe Daylight Time"},
    {600, "Australian Eastern Standard Time (AEST)", "Australian Eastern Daylight Time (AEDT)"},
    {570, "Australian Central Standard Time (ACST)", "Australian Central Daylight Time (ACDT)"},
    {540, "Japan Standard Time", "Yakutsk Summer Time"},
    {480, "Australian Western Standard Time (AWST)", "Irkutsk Summer Time"},
    {420, "Thailand Standard Time", "Krasnoyarsk Summer Time"},
    {390, "Myanmar Standard Time", "Myanmar Daylight Time"},
    {360, "Novosibirsk Standard Time", "Novosibirsk Summer Time"},
    {345, "Nepal Standard Time", "Nepal Summer Time"},
    {330, "India Standard Time", "India Summer Time"},
    {300, "Ekaterinburg Standard Time", "Ekaterinburg Summer Time"},
    {270, "Afghanistan Standard Time", "Afghanistan Summer Time"},
    {240, "Samara Standard Time", "Samara Summer Time"},
    {210, "Iran Standard Time", "Iran Summer Time"},
    {180, "Moscow Standard Time (MSK)", "Moscow Summer Time (MDK)"},
    {120, "Eastern Europe Time (EET)", "Eastern Europe Summer Time (EEST)"},
    {60, "Central Europe Time (CET)", "Central Europe Summer Time (CEST)"},
    {0, "Western Europe Time (WET)", "Western Europe Summer Time (WEST)"},
    {-60, "Azores Time", "Azores Summer Time"},
    {-120, "Noronha Standard Time", "Noronha Daylight Time"},
    {-180, "Brasilia Standard Time", "Brasilia Daylight Time"},
    {-210, "Newfoundland Standard Time", "Newfoundland Daylight Time"},
    {-240, "Atlantic Standard Time (AST)", "Atlantic Daylight Time (ADT)"},
    {-300, "Eastern Standard Time (EST)", "Eastern Daylight Time (EDT)"},
    {-360, "Central Standard Time (CST)", "Central Daylight Time (CDT)"},
    {-420, "Mountain Standard Time (MST)", "Mountain Daylight Time (MDT)"},
    {-480, "Pacific Standard Time (PST)", "Pacific Daylight Time (PDT)"},
    {-540, "Alaska Standard Time (AKST)", "Alaska Daylight Time (AKDT)"},
    {-570, "Marquesas Islands Standard Time", "Marquesas Islands Daylight Time"},
    {-600, "Hawaiian Standard Time (HST)", "Hawaiian Daylight Time (HDT)"},
    {-660, "Samoa Standard Time", "Samoa Daylight Time"},
};
constexpr size_t kLongNameCount = std::size(kLongNames);

// The names as QStrings made once, so that every caller can share them.
struct LongNameTexts {
    QString standard[kLongNameCount];
    QString daylight[kLongNameCount];
    QString empty;
    LongNameTexts() {
        for (size_t i = 0; i < kLongNameCount; ++i) {
            standard[i] = QString::fromLatin1(kLongNames[i].standard);
            daylight[i] = QString::fromLatin1(kLongNames[i].daylight);
        }
    }
};

const LongNameTexts& Texts() {
    static const LongNameTexts texts;
    return texts;
}

} // namespace

const QString& ZoneLongName(double offset, double dstAmount) {
    const LongNameTexts& t = Texts();
    const double m = offset * 60.0;
    if (!std::isfinite(m) || std::abs(m - std::round(m)) > 1e-6)
        return t.empty;
    const int minutes = static_cast<int>(std::lround(m));
    for (size_t i = 0; i < kLongNameCount; ++i)
        if (kLongNames[i].minutes == minutes)
            return dstAmount != 0 ? t.daylight[i] : t.standard[i];
    return t.empty;
}

bool IsDstActive(Program& program, LocalTime local, LocalTime start, LocalTime end, bool ownPlace) {
    const bool southern = floor<days>(end) < floor<days>(start);
    const seconds s1 = local - start;
    const seconds s2 = end - local;
    // The start instant belongs to daylight saving, the end instant to standard time.
    const bool inForce =
        southern ? (s1.count() >= 0 || s2.count() > 0) : (s1.count() >= 0 && s2.count() > 0);
    constexpr seconds nearChange = hours{2};
    if (!ownPlace || (abs(s1) >= nearChange && abs(s2) >= nearChange))
        return inForce;
    if (const std::optional<bool> system = program.systemZone->DaylightSavingNow())
        return *system;
    if (program.systemZoneWarning) {
        program.messages->Inform(
            QStringLiteral("Error when determining Daylight Saving from registry"));
        program.systemZoneWarning = false;
    }
    return inForce;
}

void ComputeLineTime(Program& program, LineTime& t) {
    const LineTable& table = program.lineTable;
    const Line& line = table[t.line];
    const ZoneRules& z = table.zones[static_cast<size_t>(line.zone)];
    t.startRule = z.startRule;
    t.endRule = z.endRule;
    t.offset = z.offset;
    t.displayName = line.DisplayName();

    const int year = static_cast<int>(t.fromLocal ? DateOf(t.local).year() : DateOf(t.gmt).year());
    if (t.fromLocal)
        t.gmt = GmtTime{(t.local - z.offsetMinutes).time_since_epoch()};
    else
        t.local = LocalTime{t.gmt.time_since_epoch()} + z.offsetMinutes;

    double amount = 0;
    if (z.dst && z.YearDates(year, t.dstStart, t.dstEnd)) {
        amount = line.dstAmount;
        const bool repeatedHour =
            !t.ownPlace && t.dstEnd - HoursToMinutes(amount) <= t.local && t.local < t.dstEnd;
        if (repeatedHour) {
            if (!t.repeatedHourIsDst)
                amount = 0;
        } else if (!IsDstActive(program, t.local, t.dstStart, t.dstEnd, t.ownPlace)) {
            amount = 0;
        }
    } else {
        t.dstStart = t.dstEnd = program.noDstDate;
    }

    t.dstAmount = amount;
    if (amount != 0) {
        if (t.fromLocal)
            t.gmt -= HoursToMinutes(amount);
        else
            t.local += HoursToMinutes(amount);
    }
    const Entry& own = program.entry(1);
    t.diffFromOwn = t.offset + t.dstAmount - own.offset - own.dst;
    t.longName = *z.longName[amount != 0 ? 1 : 0];
    if (t.ownPlace) {
        Entry& e1 = program.entry(1);
        e1.time = t.local;
        e1.dst = t.dstAmount;
        program.entry(2).time = LocalTime{t.gmt.time_since_epoch()};
    }
}

GmtTime ComputeOwnPlaceNow(Program& program) {
    const ClockReading now = program.clock->Now();
    Entry& own = program.entry(1);
    if (program.lineTable.Valid(own.line)) {
        LineTime t;
        t.line = own.line;
        t.local = now.local;
        t.fromLocal = true;
        t.ownPlace = true;
        ComputeLineTime(program, t);
        own.dstStart = t.dstStart;
        own.dstEnd = t.dstEnd;
        return t.gmt;
    }
    own.offset = 0;
    own.dst = 0;
    own.time = LocalTime{now.utc.time_since_epoch()};
    own.dstStart = own.dstEnd = program.noDstDate;
    program.entry(2).time = LocalTime{now.utc.time_since_epoch()};
    return now.utc;
}

void ApplyDstExceptions(Program& program) {
    QHash<QString, double> amounts; // the last item naming a place counts
    for (const DstExceptionItem& item : program.settings.dstException)
        amounts.insert(item.name, item.amount);
    for (Line& line : program.lineTable.lines)
        line.dstAmount = amounts.isEmpty() ? 1.0 : amounts.value(line.Name().toString(), 1.0);
}

} // namespace zentavo
