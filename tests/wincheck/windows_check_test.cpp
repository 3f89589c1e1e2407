// The comparison of the system zone with entry 1: the message, the verdict, the zone offered.
#include "wincheck/windows_check.h"

#include "core/local_time.h"
#include "core/tables.h"
#include "history/zone_history.h"
#include "platform/system_zone.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zentavo {
namespace {

// Messages separate lines with a carriage return, so matching kCr plus the verdict at the end
// checks that the verdict stands on its own last line.
constexpr QChar kCr = QLatin1Char('\r');

// A system zone that reports the values it is given.
class ScriptedZone : public SystemZone {
public:
    // Reports the daylight state as unknown, so these tests control the check only through the
    // scripted values.
    std::optional<bool> DaylightSavingNow() const override { return std::nullopt; }
    // Ignores the instant, so whatever moment the check asks about, the same scripted values come
    // back.
    std::optional<SystemZoneValues> ValuesAt(GmtTime) const override { return values; }
    // Left empty, it plays a system whose zone values cannot be read.
    std::optional<SystemZoneValues> values;
};

// Builds a recurring rule: occurrence 5 means the last such weekday of the month, and dayOfWeek 0
// is Sunday (6 is Saturday, as the WindowsRuleDate test shows). The year is left unset; setting it
// turns the rule into a fixed date.
SystemTimeRule Rule(int month, int occurrence, int hour, int dayOfWeek = 0) {
    SystemTimeRule r;
    r.month = month;
    r.dayOfWeek = dayOfWeek;
    r.occurrence = occurrence;
    r.hour = hour;
    return r;
}

// The fixture zones, the clock at a fixed instant and the program started just then.
struct CheckProgram : test::TestProgram {
    // The default instant is 1 July 2024 12:00 GMT with a local offset of 2 hours, which is
    // Copenhagen summer time.
    explicit CheckProgram(GmtTime utc = MakeGmt(2024, 7, 1, 12), double localOffset = 2) {
        // The fixture tables must be in place before LoadTables reads them.
        CopyFixture(QStringLiteral("wincheck/TIMEZONE.INF"));
        CopyFixture(QStringLiteral("wincheck/CITY.INF"));
        EXPECT_TRUE(LoadTables(program));
        SetClock(utc, localOffset);
        // With firstTime false, the message starts with the system side instead of the welcome
        // text.
        program.settings.firstTime = false;
    }
    void SetClock(GmtTime utc, double localOffset) {
        // Local time is GMT plus the offset, for example 12:00 GMT with offset 5.5 gives 17:30
        // local.
        clock.Set(LocalTime{utc.time_since_epoch()} + HoursToMinutes(localOffset), utc);
        // noDstDate doubles as the marker for "no daylight saving": passing it as both start and
        // end makes FindZoneForWindows look for lines without rules, as the Algeria case below
        // shows.
        program.noDstDate = clock.Now().local;
    }
    void Entry1(const QString& name) {
        Entry& e = program.entry(1);
        e.name = name;
        // A result of 0 means no line has that name; the ASSERT then ends only this helper, not
        // the test.
        e.line = FindLineByName(program.lineTable, name);
        ASSERT_NE(e.line, 0) << name.toStdString();
        // Entry 1 takes the offset of its table line, so its side of the message matches what the
        // tables say.
        e.offset = program.lineTable.Rules(e.line).offset;
    }
    QString Check(const std::optional<SystemZoneValues>& values) {
        // Works out entry 1 for the current clock before comparing. The values are passed in
        // directly rather than read through program.systemZone.
        ComputeOwnPlaceNow(program);
        return CheckWindowsZoneText(program, values);
    }
};

// Biases are in minutes west of GMT, so the shown offset is the negated bias over 60: -330 gives
// 5.5. An active bias that differs from the bias, such as -60 against -120, is reported as
// daylight saving being active.
SystemZoneValues Values(int bias, int activeBias, std::optional<SystemTimeRule> start,
                        std::optional<SystemTimeRule> end) {
    SystemZoneValues v;
    v.bias = bias;
    v.activeTimeBias = activeBias;
    // The surrounding spaces are deliberate; the expected messages show the name trimmed.
    v.standardName = QStringLiteral(" Standard name ");
    // Shown in place of the standard name while daylight saving is active.
    v.daylightName = QStringLiteral("Daylight name");
    v.daylightStart = start;
    v.standardStart = end;
    return v;
}

// Compared exactly, including the singular "setting".
const QString kMatch = QStringLiteral("Your Windows setting match!");
// Ends with a space, because the sentence offering a city or saying none fits follows directly.
const QString kMismatch = QStringLiteral(
    "Your Windows settings don't match. You should select a different City for Entry 1, or "
    "maybe change your time zone for Windows. ");

// Real zones through QTimeZone against the place that follows them.
struct RealZoneCase {
    const char* name;
    const char* zone;
    const char* place;
    GmtTime utc;
    double localOffset;
};

// Each RealZoneCase becomes one test, named after its name field.
class RealZoneCheck : public testing::TestWithParam<RealZoneCase> {};

TEST_P(RealZoneCheck, MatchesItsOwnPlace) {
    const RealZoneCase& c = GetParam();
    CheckProgram t(c.utc, c.localOffset);
    // The check reads the system zone through the program's pointer, so this local must outlive
    // the CheckWindowsZoneText call.
    const QtSystemZone zone{QTimeZone(c.zone)};
    t.program.systemZone = &zone;
    t.Entry1(QString::fromUtf8(c.place));
    const QString text = CheckWindowsZoneText(t.program);
    EXPECT_TRUE(text.endsWith(kCr + kMatch)) << text.toStdString();
}

// Each zone is tried in summer and in winter, against both a city line and a country line.
// localOffset must equal the zone's real offset at that instant: for example, Sydney in January is
// 11 and in July is 10.
INSTANTIATE_TEST_SUITE_P(
    Places, RealZoneCheck,
    testing::Values(
        RealZoneCase{"CopenhagenSummer", "Europe/Copenhagen", "Copenhagen", MakeGmt(2024, 7, 1, 12),
                     2},
        RealZoneCase{"CopenhagenWinter", "Europe/Copenhagen", "Denmark", MakeGmt(2025, 1, 20), 1},
        RealZoneCase{"DublinSummer", "Europe/Dublin", "Dublin", MakeGmt(2024, 7, 1, 12), 1},
        RealZoneCase{"DublinWinter", "Europe/Dublin", "Ireland", MakeGmt(2024, 11, 5), 0},
        RealZoneCase{"SydneySummer", "Australia/Sydney", "Australia, Sydney", MakeGmt(2024, 1, 15),
                     11},
        RealZoneCase{"SydneyWinter", "Australia/Sydney", "Australia, New South Wales",
                     MakeGmt(2025, 7, 1), 10},
        RealZoneCase{"Kolkata", "Asia/Kolkata", "Kolkata", MakeGmt(2024, 7, 1), 5.5}),
    [](const testing::TestParamInfo<RealZoneCase>& info) { return std::string(info.param.name); });

// In summer the offset is still shown as 1, the standard offset, and both sides give the same 2024
// change dates: 2:00 on 31 March and 3:00 on 27 October.
TEST(CheckWindowsZone, CopenhagenWholeMessage) {
    CheckProgram t;
    const QtSystemZone zone{QTimeZone("Europe/Copenhagen")};
    t.program.systemZone = &zone;
    t.Entry1(QStringLiteral("Copenhagen"));
    const QString dates = QStringLiteral("Start date :  2.00.00 on Sunday 31. March 2024\r"
                                         "End date  :  3.00.00 on Sunday 27. October 2024");
    EXPECT_EQ(CheckWindowsZoneText(t.program),
              QStringLiteral("Your Windows Time Zone Information corresponds to:\r"
                             "Daylight Saving *is* active\r"
                             "Central European Summer Time\r"
                             "GMT offset :  1\r") +
                  dates +
                  QStringLiteral("\r\rYour Entry 1 'Copenhagen' corresponds to:\r"
                                 "GMT offset :  1\r") +
                  dates + QStringLiteral("\r\rYour Windows setting match!"));
}

// Irish zone values against a Danish entry disagree. The offer is Ireland, the line whose offset
// and rules fit the Irish zone.
TEST(CheckWindowsZone, DublinAgainstDenmarkOffersIreland) {
    CheckProgram t;
    const QtSystemZone zone{QTimeZone("Europe/Dublin")};
    t.program.systemZone = &zone;
    t.Entry1(QStringLiteral("Copenhagen"));
    const QString text = CheckWindowsZoneText(t.program);
    EXPECT_TRUE(text.contains(QStringLiteral("\rIrish Standard Time\rGMT offset :  0\r")));
    EXPECT_TRUE(text.endsWith(kMismatch +
                              QStringLiteral("The City 'Ireland' could be selected for Entry "
                                             "1, because it matches the time zone in Windows.")))
        << text.toStdString();
}

TEST(CheckWindowsZone, FirstStartBeginsWithTheWelcome) {
    CheckProgram t;
    t.program.settings.firstTime = true;
    t.Entry1(QStringLiteral("Copenhagen"));
    // These values are Central European time: bias -60, daylight now active at -120, and a change
    // from the last Sunday of March at 2:00 to the last Sunday of October at 3:00.
    const QString text = t.Check(Values(-60, -120, Rule(3, 5, 2), Rule(10, 5, 3)));
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Welcome to Zentavo!\r\rYour first action should be to select your city "
                       "for Entry 1 in the Main Window. Until you do that, all times shown in "
                       "ZTV will be wrong. To help you decide we compare Mexico City with your "
                       "Windows timezone. After you have selected your Entry 1 correctly, you "
                       "can run this test again from 'Timezone Info' and 'Check Windows "
                       "Settings'. If your Windows time zone is wrong, both Time "
                       "Synchronization will set the wrong time, and your PC clock may be "
                       "updated wrongly by Windows. See the help file TIMEZONE.HLP about how "
                       "to change your Windows time zone.\r\r"
                       "Your Windows Time Zone Information corresponds to:\r")))
        << text.toStdString();
    // The check only reads the flag, so a second run would show the welcome again unless the
    // caller clears it.
    EXPECT_TRUE(t.program.settings.firstTime); // the caller clears it
}

TEST(CheckWindowsZone, FromTheMenuBeginsWithTheSystemSide) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Copenhagen"));
    EXPECT_TRUE(t.Check(Values(-60, -120, Rule(3, 5, 2), Rule(10, 5, 3)))
                    .startsWith(QStringLiteral("Your Windows Time Zone Information corresponds to:"
                                               "\rDaylight Saving *is* active\rDaylight name\r")));
}

TEST(CheckWindowsZone, NoDaylightSavingOnBothSidesMatches) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Kolkata"));
    // Default-constructed rules on both ends are reported as no daylight saving on the system
    // side.
    const QString text = t.Check(Values(-330, -330, SystemTimeRule{}, SystemTimeRule{}));
    EXPECT_EQ(text, QStringLiteral("Your Windows Time Zone Information corresponds to:\r"
                                   "Daylight Saving is *not* active\r"
                                   "Standard name\r"
                                   "GMT offset :  5.5\r"
                                   "No Daylight saving for this time zone\r\r"
                                   "Your Entry 1 'Kolkata' corresponds to:\r"
                                   "GMT offset :  5.5\r"
                                   "No Daylight saving for this City\r\r"
                                   "Your Windows setting match!"));
}

// A +1 zone without daylight saving fails against Copenhagen. Algeria is offered because it is the
// first +1 line without rules in table order.
TEST(CheckWindowsZone, SameOffsetWithoutDaylightSavingOffersFirstZoneWithoutRules) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Copenhagen"));
    const QString text = t.Check(Values(-60, -60, SystemTimeRule{}, SystemTimeRule{}));
    EXPECT_TRUE(text.endsWith(kMismatch + QStringLiteral("The City 'Algeria' could be selected "
                                                         "for Entry 1, because it matches the "
                                                         "time zone in Windows.")))
        << text.toStdString();
}

// -330 minutes gives 5.5, and only a 5.5 line, India, is offered, not one at 5 or 6.
TEST(CheckWindowsZone, HalfHourOffsetOnlyMatchesItsOwnOffset) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Copenhagen"));
    const QString text = t.Check(Values(-330, -330, SystemTimeRule{}, SystemTimeRule{}));
    EXPECT_TRUE(text.contains(QStringLiteral("\rGMT offset :  5.5\r")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("The City 'India' could be selected for Entry 1, "
                                             "because it matches the time zone in Windows.")));
}

// -345 minutes gives 5.75, which no fixture line has, so the message ends with the no-city
// sentence.
TEST(CheckWindowsZone, NoZoneMatches) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Copenhagen"));
    const QString text = t.Check(Values(-345, -345, SystemTimeRule{}, SystemTimeRule{}));
    EXPECT_TRUE(text.contains(QStringLiteral("\rGMT offset :  5.75\r")));
    EXPECT_TRUE(
        text.endsWith(kMismatch + QStringLiteral("There is no City in Zentavo that matches the "
                                                 "time zone in Windows. This can happen because "
                                                 "Windows timezones get outdated with time.")));
}

// A rule with a year set is turned into the zero date-time, 0.00.00 on 30 December 1899. No line
// has that start, so nothing matches.
TEST(CheckWindowsZone, FixedDateRuleShowsTheZeroDateAndNeverMatches) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Copenhagen"));
    SystemTimeRule fixed = Rule(3, 5, 2);
    fixed.year = 2024;
    const QString text = t.Check(Values(-60, -120, fixed, Rule(10, 5, 3)));
    EXPECT_TRUE(
        text.contains(QStringLiteral("\rStart date :  0.00.00 on Saturday 30. December 1899\r"
                                     "End date  :  3.00.00 on Sunday 27. October 2024\r")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("There is no City in Zentavo that matches")));
}

TEST(CheckWindowsZone, UnreadableValues) {
    CheckProgram t;
    t.Entry1(QStringLiteral("Iceland"));
    // Nothing at all: offset 0, no active line, no daylight saving.
    EXPECT_EQ(t.Check(std::nullopt),
              QStringLiteral("Your Windows Time Zone Information corresponds to:\r"
                             "GMT offset :  0\r"
                             "No Daylight saving for this time zone\r\r"
                             "Your Entry 1 'Iceland' corresponds to:\r"
                             "GMT offset :  0\r"
                             "No Daylight saving for this City\r\r") +
                  kMatch);
    // No active bias: the active and name lines drop out.
    SystemZoneValues v = Values(-60, -60, SystemTimeRule{}, SystemTimeRule{});
    // Without an active bias, the active line and the name line are both dropped. The lowercase
    // "Daylight saving" line still appears, which this case-sensitive check ignores.
    v.activeTimeBias.reset();
    EXPECT_FALSE(t.Check(v).contains(QStringLiteral("Daylight Saving")));
    // No name: only the name line drops out.
    v = Values(-60, -60, SystemTimeRule{}, SystemTimeRule{});
    // The offset still comes from the bias of -60, so it stays 1 even without the name.
    v.standardName.reset();
    EXPECT_TRUE(t.Check(v).startsWith(QStringLiteral(
        "Your Windows Time Zone Information corresponds to:\rDaylight Saving is *not* active\r"
        "GMT offset :  1\r")));
    // No end rule: the end is the zero date-time.
    v = Values(-60, -120, Rule(3, 5, 2), std::nullopt);
    // A missing rule shows the same zero date-time as a fixed-date rule.
    EXPECT_TRUE(t.Check(v).contains(
        QStringLiteral("\rEnd date  :  0.00.00 on Saturday 30. December 1899\r")));
}

// Dublin summer values: bias 0, active -60, and a change from the last Sunday of March at 1:00 to
// the last Sunday of October at 2:00. These match the Dublin line, and the whole text arrives as a
// single informational message.
TEST(CheckWindowsZone, ShownThroughTheMessages) {
    CheckProgram t;
    ScriptedZone zone;
    zone.values = Values(0, -60, Rule(3, 5, 1), Rule(10, 5, 2));
    t.program.systemZone = &zone;
    t.Entry1(QStringLiteral("Dublin"));
    t.program.settings.firstTime = true;
    CheckWindowsZone(t.program);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].startsWith(QStringLiteral("Welcome to Zentavo!\r\r")));
    EXPECT_TRUE(t.messages.informed[0].endsWith(kCr + kMatch));
    EXPECT_TRUE(t.program.settings.firstTime);
}

TEST(WindowsRuleDate, OccurrenceFiveIsTheLastAndFourTheFourth) {
    // March 2024 has five Sundays: 3, 10, 17, 24 and 31.
    EXPECT_EQ(WindowsRuleDate(Rule(3, 5, 2), 2024), MakeLocal(2024, 3, 31, 2));
    // March 2024 has five Sundays, so occurrence 4 (the 24th) and occurrence 5 (the 31st) give
    // different dates.
    EXPECT_EQ(WindowsRuleDate(Rule(3, 4, 2), 2024), MakeLocal(2024, 3, 24, 2));
    // Occurrence 1 is the first Sunday of October 2024, the 6th.
    EXPECT_EQ(WindowsRuleDate(Rule(10, 1, 2), 2024), MakeLocal(2024, 10, 6, 2));
    // Second Saturday of February 2024, 23:59.
    SystemTimeRule r = Rule(2, 2, 23, 6);
    r.minute = 59;
    // 23:59:30 comes out as 23:59.
    r.second = 30; // seconds are not part of the rule
    EXPECT_EQ(WindowsRuleDate(r, 2024), MakeLocal(2024, 2, 10, 23, 59));
    SystemTimeRule fixed = Rule(3, 5, 2);
    fixed.year = 2024;
    EXPECT_EQ(WindowsRuleDate(fixed, 2024), MakeLocal(1899, 12, 30));
}

TEST(FindZoneForWindows, ZoneLinesOnlyInTableOrder) {
    CheckProgram t;
    const LocalTime start = MakeLocal(2024, 3, 31, 2), end = MakeLocal(2024, 10, 27, 3);
    // With offset 1 and the EU change dates, Denmark is returned rather than the city line
    // Copenhagen. The first matching line in table order wins.
    EXPECT_EQ(FindZoneForWindows(t.program, 1, start, end, 2024), QStringLiteral("Denmark"));
    // The same dates with offset 0 find no line, because the offset must match as well.
    EXPECT_EQ(FindZoneForWindows(t.program, 0, start, end, 2024), std::nullopt);
    EXPECT_EQ(FindZoneForWindows(t.program, 1, t.program.noDstDate, t.program.noDstDate, 2024),
              QStringLiteral("Algeria"));
    // Southern-hemisphere rules start in October and end in April; they still match, here giving
    // the New South Wales line at offset 10.
    EXPECT_EQ(FindZoneForWindows(t.program, 10, MakeLocal(2024, 10, 6, 2), MakeLocal(2024, 4, 7, 3),
                                 2024),
              QStringLiteral("Australia, New South Wales"));
}

} // namespace
} // namespace zentavo
