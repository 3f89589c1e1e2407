/*
 * Builds the information text for a place chosen from a list. The text gives its country and city,
 * ISO code, offset from GMT, daylight saving rules and this year's dates, the current time, and
 * the offset from entry 1. Each line ends with a carriage return. PreparePlaceInfo stores the
 * result in the program for display, and PlaceInfoLines splits it back into lines.
 */
#include "places/place_info.h"

#include "core/line_table.h"
#include "core/local_time.h"
#include "core/program.h"
#include "core/time_format.h"
#include "history/place_changes.h"
#include "history/zone_history.h"
#include "places/place_search.h"

#include <cmath>
#include <initializer_list>

namespace zentavo {

namespace {

constexpr QChar kCr = QLatin1Char('\r');

// Daylight saving of a place when in force: 1 hour unless an exception names it; the last
// exception naming it counts.
double DstAmountOf(const Program& program, QStringView name) {
    // The default is 1 hour, and a later matching exception overrides an earlier one.
    double amount = 1;
    for (const DstExceptionItem& item : program.settings.dstException)
        if (item.name == name)
            amount = item.amount;
    return amount;
}

void AddLine(QString& info, std::initializer_list<QStringView> parts) {
    for (const QStringView part : parts)
        info += part;
    // Every line ends in '\r', so splitting the text leaves a trailing empty string.
    info += kCr;
}

} // namespace

// The value is printed with ten decimals and trailing zeros removed. -5.5 gives "-5.5", 0.25 gives
// "+.25", and zero, NaN or infinity give "+0".
QString SignedHoursText(double hours) {
    if (!std::isfinite(hours))
        hours = 0;
    QString digits = QString::number(std::abs(hours), 'f', 10);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    if (digits.isEmpty() || digits == QLatin1String("0"))
        return QStringLiteral("+0");
    return (hours < 0 ? QLatin1Char('-') : QLatin1Char('+')) + digits;
}

std::optional<PlaceInfo> BuildPlaceInfo(Program& program, QStringView listText) {
    const int line = LineFromListItem(program, listText);
    if (line == 0)
        return std::nullopt;
    const QString text = program.lineTable[line].Text();
    const QStringView name = LineName(text);
    // A blank in column 62 marks a city; anything else marks a capital.
    const QString label = LineField(text, 62, 1) == QLatin1String(" ")
                              ? QStringLiteral("City : ")
                              : QStringLiteral("Capital : ");

    QString info;
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    // "Australia, Sydney" splits into "Australia" and "Sydney"; the +2 skips the comma and its
    // space.
    if (comma >= 0) {
        AddLine(info, {u"Country/Island : ", name.left(comma)});
        AddLine(info, {label, name.mid(comma + 2)});
    } else {
        AddLine(info, {u"Country/Island : ", name});
        AddLine(info, {label});
    }
    AddLine(info, {u"3-letter ISO country code : ",
                   LineField(text, columns::kCountry, columns::kCountryLength)});
    AddLine(info,
            {u"Offset from GMT : ", LineField(text, columns::kOffset, columns::kOffsetLength)});

    LineTime t;
    t.line = line;
    // The place's time is computed at the present moment of the program's own place.
    t.gmt = ComputeOwnPlaceNow(program);
    ComputePlaceTime(program, t);

    const auto format = [&](LocalTime time, double offset, double amount) {
        return FormatTime(program.formatTokens, program.settings, time, offset, amount);
    };
    if (!t.startRule.trimmed().isEmpty()) {
        AddLine(info, {u"Start Date rule : ", t.startRule});
        AddLine(info, {u"End Date rule : ", t.endRule});
        // This year's dates from the same source as the present time.
        DstDates dates{t.dstStart, t.dstEnd, t.offset, 0, t.offset, DstAmountOf(program, name)};
        const std::optional<DstDates> own =
            PlaceDstDates(program, line, static_cast<int>(DateOf(t.local).year()));
        if (own && own->fromZone)
            dates = *own;
        // The start is formatted with no daylight amount, as clocks read before it begins. The end
        // uses the end offset and amount.
        AddLine(info, {u"DST start : ", format(dates.start, dates.offset, 0)});
        AddLine(info, {u"DST end : ", format(dates.end, dates.endOffset, dates.endAmount)});
    } else {
        AddLine(info, {u"No known daylight saving for this entry"});
    }
    if (!t.longName.isEmpty())
        AddLine(info, {t.longName});
    AddLine(info, {u"Current time : ", format(t.local, t.offset, t.dstAmount)});
    info += QStringLiteral("Current offset from ");
    info += program.entry(1).name;
    info += QStringLiteral(" : ");
    info += SignedHoursText(t.diffFromOwn);

    // isDst is true whenever daylight saving is in force at the present time.
    return PlaceInfo{info, program.lineTable[line].flagRow, t.dstAmount != 0};
}

bool PreparePlaceInfo(Program& program, const QString& listText, int listIndex) {
    // An index of -1 means nothing is selected, so the user is told and nothing is built.
    if (listIndex == -1) {
        program.messages->Inform(
            QStringLiteral("You have to select a time zone to see information about it"));
        return false;
    }
    const std::optional<PlaceInfo> info = BuildPlaceInfo(program, listText);
    if (!info)
        return false;
    program.infoText = info->text;
    program.infoFlagRow = info->flagRow;
    program.infoIsDst = info->isDst;
    return true;
}

QStringList PlaceInfoLines(Program& program, const QString& listText) {
    const std::optional<PlaceInfo> info = BuildPlaceInfo(program, listText);
    if (!info)
        return {};
    return info->text.split(kCr);
}

} // namespace zentavo
