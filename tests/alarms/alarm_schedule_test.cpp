/*
 * Tests NextFiring, NextFirings and AlarmSchedule against the shipped tables, checking each
 * expected instant against the place's IANA zone too. Cases cover skipped and repeated local
 * times, including a half-hour change, and weekdays counted on the place's own calendar. They also
 * cover workdays that pass over the place's holidays, named days, one-off dates, ties at one
 * instant, a suspended computer, a clock set back, and years outside the covered period with and
 * without zone history.
 */
#include "alarms/alarm_schedule.h"

#include "history/iana_zone.h"
#include "history/zone_history.h"
#include "support/shipped_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

QDateTime AsQDateTime(GmtTime t) {
    // The GmtTime's seconds since the epoch become a UTC QDateTime, which is what
    // IanaZone::OffsetAt takes.
    return QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count(), Qt::UTC);
}

// The wall clock of an IANA zone at an instant: the reference the cases are checked against.
LocalTime IanaClock(const char* zone, GmtTime t) {
    const IanaZone z{QByteArray(zone)};
    EXPECT_TRUE(z.IsValid()) << zone;
    // The zone's offset in seconds is added to the UTC count. For example, 00:00 UTC in Asia/Tokyo
    // with offset 32400 gives 09:00.
    return LocalTime{t.time_since_epoch()} + seconds{z.OffsetAt(AsQDateTime(t)).offsetFromUtc};
}

class AlarmScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(p.loaded); }
    Alarm Make(const QString& text) {
        QString why;
        const std::optional<Alarm> a = ParseAlarmLine(text, p.program.lineTable, &why);
        EXPECT_TRUE(a) << text.toStdString() << ": " << why.toStdString();
        // A line that fails to parse is reported, and a default Alarm is returned so the remaining
        // cases still run.
        return a.value_or(Alarm{});
    }
    ShippedProgram p;
};

// A firing must come strictly after "after". With expected empty, the alarm never fires, and
// expectedClock is not checked.
struct FiringCase {
    const char* what;
    const char* line;
    const char* zone; // the place's IANA zone
    GmtTime after;
    std::optional<GmtTime> expected;
    LocalTime expectedClock; // the zone's clock then
};

// Inside the tables' covered period (13 December 2026 to 13 December 2027).
const FiringCase kCases[] = {
    {"Denmark: 02:30 is skipped on 28 March, the first minute after the jump",
     "Alarm=Denmark,02:30,daily,Skipped", "Europe/Copenhagen", MakeGmt(2027, 3, 27, 12),
     MakeGmt(2027, 3, 28, 1), MakeLocal(2027, 3, 28, 3)},
    {"Denmark: the day after the jump, 02:30 summer time", "Alarm=Denmark,02:30,daily,Skipped",
     "Europe/Copenhagen", MakeGmt(2027, 3, 28, 1), MakeGmt(2027, 3, 29, 0, 30),
     MakeLocal(2027, 3, 29, 2, 30)},
    {"Denmark: 02:30 shows twice on 31 October, the first", "Alarm=Denmark,02:30,daily,Twice",
     "Europe/Copenhagen", MakeGmt(2027, 10, 30, 12), MakeGmt(2027, 10, 31, 0, 30),
     MakeLocal(2027, 10, 31, 2, 30)},
    {"Denmark: not again at the second 02:30", "Alarm=Denmark,02:30,daily,Twice",
     "Europe/Copenhagen", MakeGmt(2027, 10, 31, 0, 30), MakeGmt(2027, 11, 1, 1, 30),
     MakeLocal(2027, 11, 1, 2, 30)},
    {"Lord Howe: 01:45 shows twice on 4 April (back half an hour), the first",
     "Alarm=Australia, Lord Howe Island,01:45,daily,Half", "Australia/Lord_Howe",
     MakeGmt(2027, 4, 3, 0), MakeGmt(2027, 4, 3, 14, 45), MakeLocal(2027, 4, 4, 1, 45)},
    {"Lord Howe: not again at the second 01:45",
     "Alarm=Australia, Lord Howe Island,01:45,daily,Half", "Australia/Lord_Howe",
     MakeGmt(2027, 4, 3, 14, 45), MakeGmt(2027, 4, 4, 15, 15), MakeLocal(2027, 4, 5, 1, 45)},
    {"Lord Howe: 02:15 is skipped on 3 October (02:00 to 02:30), at 02:30",
     "Alarm=Australia, Lord Howe Island,02:15,daily,Half", "Australia/Lord_Howe",
     MakeGmt(2027, 10, 2, 0), MakeGmt(2027, 10, 2, 15, 30), MakeLocal(2027, 10, 3, 2, 30)},
    {"Pacific time: weekdays, Friday 17:00 there is Saturday in Tokyo",
     "Alarm=United States, Pacific Time,17:00,weekdays,Week's end", "America/Los_Angeles",
     MakeGmt(2027, 1, 8, 2), MakeGmt(2027, 1, 9, 1), MakeLocal(2027, 1, 8, 17)},
    {"Pacific time: weekdays, not on Saturday or Sunday there",
     "Alarm=United States, Pacific Time,17:00,weekdays,Week's end", "America/Los_Angeles",
     MakeGmt(2027, 1, 9, 1), MakeGmt(2027, 1, 12, 1), MakeLocal(2027, 1, 11, 17)},
    {"Munich: workdays, not on Epiphany (6 January, a holiday in Bavaria)",
     "Alarm=Germany, Munich,09:00,workdays,Stand-up", "Europe/Berlin", MakeGmt(2027, 1, 5, 12),
     MakeGmt(2027, 1, 7, 8), MakeLocal(2027, 1, 7, 9)},
    {"Berlin: workdays, on Epiphany (no holiday there)",
     "Alarm=Germany, Berlin,09:00,workdays,Stand-up", "Europe/Berlin", MakeGmt(2027, 1, 5, 12),
     MakeGmt(2027, 1, 6, 8), MakeLocal(2027, 1, 6, 9)},
    {"Germany: workdays, on Christmas Eve (a bank holiday only)",
     "Alarm=Germany,09:00,workdays,Stand-up", "Europe/Berlin", MakeGmt(2027, 12, 23, 12),
     MakeGmt(2027, 12, 24, 8), MakeLocal(2027, 12, 24, 9)},
    {"Japan: workdays, past Showa Day (Thursday 29 April) to the Friday",
     "Alarm=Japan,09:00,workdays,Golden Week", "Asia/Tokyo", MakeGmt(2027, 4, 28, 12),
     MakeGmt(2027, 4, 30, 0), MakeLocal(2027, 4, 30, 9)},
    {"Japan: workdays, past Golden Week (3 to 5 May) to the Thursday",
     "Alarm=Japan,09:00,workdays,Golden Week", "Asia/Tokyo", MakeGmt(2027, 4, 30, 12),
     MakeGmt(2027, 5, 6, 0), MakeLocal(2027, 5, 6, 9)},
    {"Japan: day names", "Alarm=Japan,09:00,Wed Sat,Named", "Asia/Tokyo", MakeGmt(2027, 1, 7, 0),
     MakeGmt(2027, 1, 9, 0), MakeLocal(2027, 1, 9, 9)},
    {"Japan: once, ahead", "Alarm=Japan,09:00,once:2027-02-01,Once", "Asia/Tokyo",
     MakeGmt(2027, 1, 7, 0), MakeGmt(2027, 2, 1, 0), MakeLocal(2027, 2, 1, 9)},
    {"Japan: once, in the past: never",
     "Alarm=Japan,09:00,once:2027-01-05,Once",
     "Asia/Tokyo",
     MakeGmt(2027, 1, 7, 0),
     std::nullopt,
     {}},
};

// Several cases start at the previous case's firing, proving the same instant is not given again.
// After Denmark's first 02:30 on 31 October (00:30 UTC, summer time), the next is not the second
// 02:30 (01:30 UTC) but the following day's 02:30 standard time, 01:30 UTC on 1 November.
TEST_F(AlarmScheduleTest, NextFiringFollowsThePlacesClockChanges) {
    for (const FiringCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const Alarm alarm = Make(QString::fromUtf8(c.line));
        // In the spring case, 02:30 does not exist in Copenhagen on the day of the jump. The
        // expected firing is 01:00 UTC, which is 03:00 local, the first minute after the jump.
        const std::optional<GmtTime> at = NextFiring(p.program, alarm, c.after);
        EXPECT_EQ(at, c.expected);
        if (c.expected) {
            // The IANA zone and the tables' PlaceClockAt must both show the expected wall clock at
            // the firing instant.
            EXPECT_EQ(IanaClock(c.zone, *c.expected), c.expectedClock);
            EXPECT_EQ(PlaceClockAt(p.program, alarm.line, *c.expected), c.expectedClock);
        }
    }
}

// Friday 17:00 in Los Angeles is 01:00 UTC Saturday, which is Saturday 10:00 in Tokyo. The
// weekdays alarm still fired, so the weekday comes from the place's clock.
TEST_F(AlarmScheduleTest, WeekdaysCountInThePlaceNotInTheUsersOwnPlace) {
    // The Friday firing above is Saturday on a Tokyo clock.
    const GmtTime at = MakeGmt(2027, 1, 9, 1);
    EXPECT_EQ(weekday{floor<days>(PlaceClockAt(p.program, p.Line(QStringLiteral("Japan")), at))},
              Saturday);
}

TEST_F(AlarmScheduleTest, FiringsAtOneInstantComeInFileOrder) {
    const std::vector<Alarm> alarms = {
        Make(QStringLiteral("Alarm=Japan,09:00,daily,Tokyo")),
        Make(QStringLiteral("Alarm=South Korea,09:00,daily,Seoul")),
        Make(QStringLiteral("Alarm=Denmark,00:30,daily,Copenhagen"))};
    // Denmark's 00:30 standard time is 23:30 UTC and comes first. Japan and South Korea both reach
    // 09:00 at 00:00 UTC. That tie is ordered by index in the list, 0 before 1, and the fourth
    // firing is Denmark again a day later.
    const std::vector<AlarmFiring> f = NextFirings(p.program, alarms, MakeGmt(2027, 1, 7, 12), 4);
    ASSERT_EQ(f.size(), 4U);
    EXPECT_EQ(f[0].at, MakeGmt(2027, 1, 7, 23, 30));
    EXPECT_EQ(f[0].alarm, 2);
    EXPECT_EQ(f[1].at, MakeGmt(2027, 1, 8, 0));
    EXPECT_EQ(f[1].alarm, 0);
    EXPECT_EQ(f[2].at, MakeGmt(2027, 1, 8, 0));
    EXPECT_EQ(f[2].alarm, 1);
    EXPECT_EQ(f[2].local, MakeLocal(2027, 1, 8, 9));
    EXPECT_EQ(f[3].alarm, 2);

    AlarmSchedule schedule;
    // Resetting at 23:59 UTC puts Denmark's 23:30 firing in the past. The check at 00:00 then
    // gives only the two 09:00 alarms, in list order.
    schedule.Reset(p.program, alarms, MakeGmt(2027, 1, 7, 23, 59));
    std::vector<AlarmSchedule::Due> due;
    schedule.Check(p.program, MakeGmt(2027, 1, 8, 0), due);
    ASSERT_EQ(due.size(), 2U);
    EXPECT_EQ(due[0].alarm, 0);
    EXPECT_EQ(due[1].alarm, 1);
}

TEST_F(AlarmScheduleTest, ASuspendedComputerGetsEachAlarmOnceLateWithTheNote) {
    const std::vector<Alarm> alarms = {
        Make(QStringLiteral("Alarm=Japan,09:00,daily,Call the office"))};
    AlarmSchedule schedule;
    std::vector<AlarmSchedule::Due> due;
    // Reset at 07:12 in Tokyo. A check one second later is well before 09:00, so nothing is due.
    GmtTime now = MakeGmt(2027, 1, 7, 22, 12); // 07:12 in Tokyo
    schedule.Reset(p.program, alarms, now);
    schedule.Check(p.program, now + seconds{1}, due);
    EXPECT_TRUE(due.empty());
    // The clock jumps two hours, past 09:00 in Tokyo.
    now += hours{2};
    // The check after two hours (09:12 in Tokyo) gives the missed 09:00 firing once, with its
    // original instant. The notification measures how late it is from that instant: 12 minutes.
    schedule.Check(p.program, now, due);
    ASSERT_EQ(due.size(), 1U);
    EXPECT_EQ(due[0].at, MakeGmt(2027, 1, 8, 0));
    EXPECT_EQ(AlarmNotification(p.program, alarms[0], due[0].at, now),
              QStringLiteral("Japan: Call the office (due at 09:00 Japan time, 12 minutes ago)"));
    // Later checks give nothing, so a firing is handed out only once. Next then points to the
    // following day's 09:00 in Tokyo.
    for (int s = 1; s <= 3; ++s) {
        schedule.Check(p.program, now + seconds{s}, due);
        EXPECT_TRUE(due.empty());
    }
    EXPECT_EQ(schedule.Next(0), MakeGmt(2027, 1, 9, 0));
    // On time: no note.
    EXPECT_EQ(AlarmNotification(p.program, alarms[0], MakeGmt(2027, 1, 9, 0),
                                MakeGmt(2027, 1, 9, 0) + seconds{1}),
              QStringLiteral("Japan: Call the office"));
}

TEST_F(AlarmScheduleTest, AClockSetBackMovesTheFiringsWithoutFiring) {
    const std::vector<Alarm> alarms = {Make(QStringLiteral("Alarm=Japan,09:00,daily,Call"))};
    AlarmSchedule schedule;
    std::vector<AlarmSchedule::Due> due;
    // Reset at 01:00 UTC (10:00 in Tokyo) puts the next firing at the following day's 00:00 UTC.
    schedule.Reset(p.program, alarms, MakeGmt(2027, 1, 8, 1));
    EXPECT_EQ(schedule.Next(0), MakeGmt(2027, 1, 9, 0));
    // Setting the clock back to 08:00 in Tokyo fires nothing, but moves Next back to the 09:00 now
    // ahead, which then fires at 00:00 UTC.
    schedule.Check(p.program, MakeGmt(2027, 1, 7, 23), due);
    EXPECT_TRUE(due.empty());
    EXPECT_EQ(schedule.Next(0), MakeGmt(2027, 1, 8, 0));
    schedule.Check(p.program, MakeGmt(2027, 1, 8, 0), due);
    EXPECT_EQ(due.size(), 1U);
}

TEST_F(AlarmScheduleTest, OutsideTheCoveredPeriodTheZoneGivesTheInstantWhateverTheSetting) {
    struct Case {
        const char* line;
        const char* zone;
        GmtTime after, expected;
        LocalTime clock;
    };
    const Case cases[] = {
        // 2005: the tables' Pacific rule (second Sunday of March) is not the zone's then (first
        // Sunday of April): on 20 March 2005 at 09:00 there was still standard time.
        {"Alarm=United States, Pacific Time,09:00,daily,Old", "America/Los_Angeles",
         MakeGmt(2005, 3, 20, 0), MakeGmt(2005, 3, 20, 17), MakeLocal(2005, 3, 20, 9)},
        // 2028: the rule fitted to the covered year starts daylight saving in Cuba on 17
        // December 2027; the zone stays on standard time.
        {"Alarm=Cuba,09:00,daily,Later", "America/Havana", MakeGmt(2028, 1, 10, 0),
         MakeGmt(2028, 1, 10, 14), MakeLocal(2028, 1, 10, 9)},
    };
    // The shared program's setting is flipped for a second pass, and both passes expect the same
    // instants. In 2005 the zone's 09:00 was still standard time, 17:00 UTC. In Havana, 09:00 is
    // expected at 14:00 UTC, five hours behind.
    for (const bool useZoneHistory : {true, false}) {
        p.program.settings.useZoneHistory = useZoneHistory;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + (useZoneHistory ? " with" : " without"));
            const Alarm alarm = Make(QString::fromUtf8(c.line));
            const std::optional<GmtTime> at = NextFiring(p.program, alarm, c.after);
            EXPECT_EQ(at, c.expected);
            EXPECT_EQ(IanaClock(c.zone, c.expected), c.clock);
        }
    }
}

} // namespace
} // namespace zentavo::test
