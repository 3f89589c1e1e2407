// Dates in digits: the one reader of YYYY-MM-DD and the one way between a day and the
// toolkit's date.
#include "core/clock_text.h"

#include <gtest/gtest.h>

namespace zentavo {
namespace {

using namespace std::chrono;

TEST(ClockText, IsoDatesAreReadExactly) {
    const std::pair<const char16_t*, std::optional<year_month_day>> cases[] = {
        {u"2027-03-28", 2027y / March / 28},
        {u"0001-01-01", 1y / January / 1},
        {u"2028-02-29", 2028y / February / 29}, // a leap day
        {u"2027-02-29", std::nullopt},          // a day that does not exist
        {u"2027-13-01", std::nullopt},
        {u"0000-01-01", std::nullopt}, // before the year 1
        {u"2027-3-28", std::nullopt},  // the digits are all there
        {u"2027-03-28T", std::nullopt},
        {u" 2027-03-28", std::nullopt},
        {u"2027/03/28", std::nullopt},
        {u"2027-03-2x", std::nullopt},
        {u"\u0662027-03-28", std::nullopt}, // a digit of another script
        {u"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIsoDate(QStringView(text)), expected)
            << QString::fromUtf16(text).toStdString();
    for (const year_month_day d : {2027y / March / 28, 1y / January / 1, 9999y / December / 31})
        EXPECT_EQ(ParseIsoDate(IsoDateText(d)), d);
}

TEST(ClockText, DaysAndTheToolkitsDatesAreTheSameDays) {
    for (const year_month_day d : {2027y / March / 28, 1y / January / 1, 2028y / February / 29}) {
        const QDate q = ToQDate(d);
        EXPECT_EQ(q.toString(Qt::ISODate), IsoDateText(d));
        EXPECT_EQ(FromQDate(q), d);
    }
}

} // namespace
} // namespace zentavo
