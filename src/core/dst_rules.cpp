/*
 * Parses the written daylight-saving rules by fixed character positions into DstRule values. It
 * then turns a parsed rule and a year into an instant. RuleDate dispatches on the form to
 * FirstWeekdayOnOrAfter, LastWeekdayOfMonth or DateSerial, then adds the rule's time. The text
 * overload parses again on every call, while ZoneRules keeps its parsed rules.
 */
#include "core/dst_rules.h"

#include "core/numbers.h"

namespace zentavo {

namespace {

using namespace std::chrono;

// Characters from..from+length-1 (1-based), as far as the text reaches.
QStringView Chars(QStringView text, int from, int length) {
    // A start past the end gives an empty view, and mid clamps a length that runs past the end, so
    // a short rule gives a short field instead of failing.
    if (from - 1 >= text.size())
        return {};
    return text.mid(from - 1, length);
}

// Only ASCII digits count, because isDigit also accepts other scripts' digits, which TwoDigitValue
// would turn into wrong numbers by subtracting '0'.
bool TwoDigits(QStringView text) {
    return text.size() == 2 && text[0].isDigit() && text[0].unicode() < 128 && text[1].isDigit() &&
           text[1].unicode() < 128;
}

int TwoDigitValue(QStringView text) {
    return (text[0].unicode() - '0') * 10 + (text[1].unicode() - '0');
}

void SetTime(DstRule& rule, QStringView timeText) {
    // Only the first four characters are read, so "2.00" gives 2 hours. Anything that is not a
    // whole decimal number leaves timeValid false and the time at zero.
    const std::optional<double> hours = ParseDecimal(timeText.left(4));
    rule.timeValid = hours.has_value();
    rule.time = rule.timeValid ? HoursToMinutes(*hours) : minutes{0};
}

// Maps 1 = Sunday onto std::chrono's weekday, where Sunday is 0.
constexpr weekday RuleWeekday(int w) {
    return weekday{static_cast<unsigned>(w - 1)};
}

} // namespace

int WeekdayFromAbbreviation(QStringView text) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i)
        if (text == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

int MonthFromAbbreviation(QStringView text) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (text == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

bool DstRule::Usable() const {
    if (!timeValid)
        return false;
    switch (form) {
    case Form::None:
        return false;
    case Form::FixedDay:
        return true;
    case Form::FirstWeekday:
    case Form::FirstWeekdayAfter:
    case Form::LastWeekday:
        return weekday != 0;
    }
    return false;
}

DstRule ParseDstRule(QStringView text) {
    DstRule rule;
    // Positions are 1-based in the trimmed rule: in "21Mar 0.00" the day is 1-2, the month 3-5 and
    // the time 7-10. Text matching none of the forms keeps Form::None.
    if (TwoDigits(Chars(text, 1, 2))) {
        rule.form = DstRule::Form::FixedDay;
        rule.day = TwoDigitValue(Chars(text, 1, 2));
        rule.month = MonthFromAbbreviation(Chars(text, 3, 3));
        SetTime(rule, Chars(text, 7, 4));
    } else if (text.startsWith(QLatin1String("First"))) {
        // In "FirstSunAfter08Mar 2.00" the weekday is at 6-8, "After" at 9-13, the day at 14-15,
        // the month at 16-18 and the time at 20-23. Without "After" the month sits at 9-11 and the
        // time at 13-16.
        rule.weekday = WeekdayFromAbbreviation(Chars(text, 6, 3));
        if (Chars(text, 9, 5) == QLatin1String("After")) {
            rule.form = DstRule::Form::FirstWeekdayAfter;
            const QStringView day = Chars(text, 14, 2);
            if (!TwoDigits(day))
                return DstRule{}; // a day that is not two digits gives no date
            rule.day = TwoDigitValue(day);
            rule.month = MonthFromAbbreviation(Chars(text, 16, 3));
            SetTime(rule, Chars(text, 20, 4));
        } else {
            rule.form = DstRule::Form::FirstWeekday;
            rule.day = 1;
            rule.month = MonthFromAbbreviation(Chars(text, 9, 3));
            SetTime(rule, Chars(text, 13, 4));
        }
    } else if (text.startsWith(QLatin1String("Last"))) {
        rule.form = DstRule::Form::LastWeekday;
        // In "LastSunMar 2.00" the weekday is at 5-7, the month at 8-10 and the time at 12-15.
        rule.weekday = WeekdayFromAbbreviation(Chars(text, 5, 3));
        rule.month = MonthFromAbbreviation(Chars(text, 8, 3));
        SetTime(rule, Chars(text, 12, 4));
    }
    return rule;
}

bool FirstWeekdayOnOrAfter(LocalTime& date, int weekday, int month, int year, int day) {
    if (weekday < 1 || weekday > 7)
        return false;
    if (day < 1)
        day = 1;
    if (day > 38)
        return false;
    // The wanted weekday comes within seven days of the first day tried, unless the tries
    // run out at day 38 first.
    const local_days first = DateSerial(year, month, day);
    // Subtracting chrono weekdays counts forward modulo 7, so ahead is 0..6: from a Thursday,
    // Sunday is 3 days ahead.
    const days ahead = RuleWeekday(weekday) - std::chrono::weekday{first};
    // The day number, not the calendar date, is checked against 38, so a start at day 35 with 4
    // days ahead fails.
    if (day + ahead.count() > 38)
        return false;
    date = LocalTime{first + ahead};
    return true;
}

bool LastWeekdayOfMonth(LocalTime& date, int weekday, int month, int year) {
    if (weekday < 1 || weekday > 7)
        return false;
    // Day 0 of the following month is taken as this month's last day.
    const local_days last = DateSerial(year, month + 1, 0);
    // Again modulo 7: if the last day is a Tuesday and Sunday is wanted, this steps 2 days back.
    const days back = std::chrono::weekday{last} - RuleWeekday(weekday);
    date = LocalTime{last - back};
    return true;
}

bool RuleDate(LocalTime& date, int year, const DstRule& rule) {
    LocalTime day{};
    switch (rule.form) {
    case DstRule::Form::None:
        return false;
    case DstRule::Form::FixedDay:
        day = LocalTime{DateSerial(year, rule.month, rule.day)};
        break;
    case DstRule::Form::FirstWeekday:
    case DstRule::Form::FirstWeekdayAfter:
        if (!FirstWeekdayOnOrAfter(day, rule.weekday, rule.month, year, rule.day))
            return false;
        break;
    case DstRule::Form::LastWeekday:
        if (!LastWeekdayOfMonth(day, rule.weekday, rule.month, year))
            return false;
        break;
    }
    // date is written only here, so every failing path leaves it unchanged.
    date = day + rule.time;
    return true;
}

bool RuleDate(LocalTime& date, int year, QStringView ruleText) {
    // Blanks are removed first because ParseDstRule reads fixed positions from the first
    // character.
    return RuleDate(date, year, ParseDstRule(ruleText.trimmed()));
}

} // namespace zentavo
