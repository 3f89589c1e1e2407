/*
 * Names a zone by its standard offset, looked up in a fixed table of whole-minute offsets. It also
 * sets each place's daylight-saving amount from the settings' exception list. The table's names
 * become QStrings once, on the first lookup. ZoneLongName hands out references to them, so they
 * stay valid until the program ends.
 */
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

// Keyed by the offset in minutes east of GMT and searched linearly. Each offset appears once, so
// the first match is the only one.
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
    // Returned for offsets without a row, so callers always get a reference.
    QString empty;
    LongNameTexts() {
        for (size_t i = 0; i < kLongNameCount; ++i) {
            standard[i] = QString::fromLatin1(kLongNames[i].standard);
            daylight[i] = QString::fromLatin1(kLongNames[i].daylight);
        }
    }
};

const LongNameTexts& Texts() {
    // A function-local static is built on the first call, and C++ runs that initialisation once
    // even with concurrent callers.
    static const LongNameTexts texts;
    return texts;
}

} // namespace

const QString& ZoneLongName(double offset, double dstAmount) {
    const LongNameTexts& t = Texts();
    const double m = offset * 60.0;
    // Only whole minutes match. 5.75 hours gives 345 minutes and the Nepal row, while 5.7 hours
    // gives 342 minutes, which has no row, so the empty name is returned. NaN or infinity also
    // gives the empty name. The tolerance absorbs rounding in the multiplication.
    if (!std::isfinite(m) || std::abs(m - std::round(m)) > 1e-6)
        return t.empty;
    const int minutes = static_cast<int>(std::lround(m));
    for (size_t i = 0; i < kLongNameCount; ++i)
        if (kLongNames[i].minutes == minutes)
            return dstAmount != 0 ? t.daylight[i] : t.standard[i];
    return t.empty;
}

void ApplyDstExceptions(Program& program) {
    QHash<QString, double> amounts; // the last item naming a place counts
    for (const DstExceptionItem& item : program.settings.dstException)
        amounts.insert(item.name, item.amount);
    for (Line& line : program.lineTable.lines)
        line.dstAmount = amounts.isEmpty() ? 1.0 : amounts.value(line.Name().toString(), 1.0);
}

} // namespace zentavo
