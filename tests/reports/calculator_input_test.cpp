// The Time Calculator's checks, in their order, and its live result.
#include "support/reports_fixture.h"

#include "reports/calculator_input.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

CalculatorFields Good() {
    CalculatorFields f;
    f.hour = "14";
    f.minute = "30";
    f.day = "7";
    f.month = "March";
    f.year = "2005";
    f.fixedLine = 1;
    f.singleLine = 0;
    f.output = 1;
    return f;
}

// Each case starts from Good() and changes one or two fields, so the reported problem comes from
// that change alone. Where two fields are spoiled at once, the expected field shows the order of
// the checks: hour before minute, and year before day.
TEST(CheckCalculatorFields, FirstFailingCheckGivesItsMessageAndField) {
    Settings settings;
    struct Case {
        std::function<void(CalculatorFields&)> change;
        const char* message;
        InputField focus;
    };
    // Ten thousand sevens are all digits but far beyond any hour, so the range message comes out,
    // not the numeric one. "23.5" gives the same message, while "1e9" counts as not numerical.
    const QString longText(10000, QLatin1Char('7'));
    const Case cases[] = {
        {[](CalculatorFields& f) {
             f.hour = "x";
             f.minute = "y";
         },
         "Hour be must numerical", InputField::Hour},
        {[](CalculatorFields& f) { f.hour = "24"; }, "Hour must be less than 24", InputField::Hour},
        {[](CalculatorFields& f) { f.hour = "23.5"; }, "Hour must be less than 24",
         InputField::Hour},
        {[](CalculatorFields& f) { f.hour = "1e9"; }, "Hour be must numerical", InputField::Hour},
        {[&](CalculatorFields& f) { f.hour = longText; }, "Hour must be less than 24",
         InputField::Hour},
        {[](CalculatorFields& f) { f.minute = "\x01"; }, "Minute must be numerical",
         InputField::Minute},
        {[](CalculatorFields& f) { f.minute = "60"; }, "Minute must be less than 60",
         InputField::Minute},
        {[](CalculatorFields& f) {
             f.year = "two";
             f.day = "x";
         },
         "Year must be numerical", InputField::Year},
        {[](CalculatorFields& f) { f.year = "-5"; }, "Year must be numerical", InputField::Year},
        {[](CalculatorFields& f) { f.day = ""; }, "Day of month must be numerical",
         InputField::Day},
        {[](CalculatorFields& f) { f.day = "32"; }, "Day of month must be less than or equal 31",
         InputField::Day},
        {[](CalculatorFields& f) { f.month = "Marc"; }, nullptr, InputField::Month},
        {[](CalculatorFields& f) { f.fixedLine = 0; },
         "Please select City by clicking in the box below", InputField::FixedCity},
        {[](CalculatorFields& f) { f.output = 0; },
         "You selected to show time for a Single City, but you didn't select the Single City. "
         "Please click on the box below 'Single City' to select the city.",
         InputField::SingleCity},
    };
    for (const Case& c : cases) {
        CalculatorFields f = Good();
        c.change(f);
        const std::optional<InputProblem> p = CheckCalculatorFields(settings, f);
        ASSERT_TRUE(p.has_value());
        // A null message in a case stands for kMonthNotKnown, which is what "Marc" yields.
        EXPECT_EQ(p->message, c.message ? QString::fromLatin1(c.message) : kMonthNotKnown);
        EXPECT_EQ(p->focus, c.focus) << p->message.toStdString();
    }
    CalculatorFields f = Good();
    EXPECT_FALSE(CheckCalculatorFields(settings, f));
    // A negative hour and "-0" both pass the checks. Hour -1 on 7 March then counts back to 23:00
    // on 6 March.
    f.hour = "-1"; // passes: 23:00 of the day before
    f.minute = "-0";
    EXPECT_FALSE(CheckCalculatorFields(settings, f));
    EXPECT_EQ(CalculatorDateTime(settings, f), MakeLocal(2005, 3, 6, 23, 0));
}

// The live result lets the date roll over. Day 31 of February 2005, a 28-day month, becomes 3
// March. Day 0 of March becomes 28 February. Hour 24 fails a check, so the result is empty.
TEST(LiveResult, EchoesTheInputWithEntryOnesRealSavingAmount) {
    ReportsProgram t;
    ASSERT_TRUE(t.loaded);
    CalculatorFields f = Good();
    f.day = "31";
    f.month = "February";
    EXPECT_EQ(LiveResultText(t.program, f), "14.30.00 on Thursday 3. March 2005");
    f.day = "0";
    f.month = "March";
    EXPECT_EQ(LiveResultText(t.program, f), "14.30.00 on Monday 28. February 2005");
    f.hour = "24";
    EXPECT_EQ(LiveResultText(t.program, f), "");

    // Two literals alike: the live result takes the later month, the report the earlier.
    t.program.settings.monthLong[5] = "March";
    f = Good();
    // The live result gives Tuesday because it reads 7 June 2005, while 7 March 2005 was a Monday.
    EXPECT_EQ(LiveResultText(t.program, f), "14.30.00 on Tuesday 7. March 2005"); // June
    EXPECT_EQ(CalculatorDateTime(t.program.settings, f), MakeLocal(2005, 3, 7, 14, 30));

    // Lord Howe saves half an hour: TZO shows +1100, not +1130.
    t.program.settings.timeFormat = "hh:mm TZO";
    // ParseTimeFormat runs after timeFormat changes, so the result uses the new "hh:mm TZO" form.
    ParseTimeFormat(t.program);
    // Standard 10.5 hours plus the real 0.5-hour saving gives 11.0 hours, printed +1100. Adding a
    // whole hour would give 11.5.
    t.program.entry(1).offset = 10.5;
    t.program.entry(1).dst = 0.5;
    EXPECT_EQ(LiveResultText(t.program, f), "14:30 +1100");
}

} // namespace
} // namespace zentavo::test
