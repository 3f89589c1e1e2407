// Change alerts: which change is near enough, and how it is told.
#include "changes/change_alerts.h"

#include "changes_fixture.h"
#include "core/local_time.h"
#include "history/rule_time.h"

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

// Denmark goes back at 03:00 local on 25 October 2026, which is 01:00 GMT. From noon GMT on 20
// October that is 5 days away, so a window of 5 or 7 days tells it and a window of 4 or 0 does
// not. At 02:00 GMT on the 25th the change has already passed.
TEST(ChangeAlerts, UpcomingChangeTold) {
    ChangesProgram t;
    const struct {
        const char* place;
        GmtTime now;
        int days;
        const char* text; // empty: no alert
    } cases[] = {
        {"Denmark", MakeGmt(2026, 10, 20, 12), 7,
         "Clocks go back 1 hour on Sunday 25 October at 03:00 (in 5 days)"},
        {"Denmark", MakeGmt(2026, 10, 20, 12), 5,
         "Clocks go back 1 hour on Sunday 25 October at 03:00 (in 5 days)"},
        {"Denmark", MakeGmt(2026, 10, 20, 12), 4, ""},
        {"Denmark", MakeGmt(2026, 10, 20, 12), 0, ""},
        {"Denmark", MakeGmt(2026, 10, 24, 12), 7,
         "Clocks go back 1 hour on Sunday 25 October at 03:00 (tomorrow)"},
        {"Denmark", MakeGmt(2026, 10, 24, 23), 1,
         "Clocks go back 1 hour on Sunday 25 October at 03:00 (today)"},
        // Past the change: the next one is months away.
        {"Denmark", MakeGmt(2026, 10, 25, 2), 7, ""},
        {"United States, Eastern Time", MakeGmt(2027, 3, 10), 7,
         "Clocks go forward 1 hour on Sunday 14 March at 02:00 (in 5 days)"},
        {"Australia, Sydney", MakeGmt(2027, 4, 1), 7,
         "Clocks go back 30 minutes on Sunday 4 April at 03:00 (in 3 days)"},
        {"India", MakeGmt(2027, 3, 10), 366, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.text);
        const int line = t.Line(c.place);
        const std::optional<ClockChange> change = UpcomingChange(t.program, line, c.now, c.days);
        // An empty text marks a case that must yield no change.
        if (*c.text == 0) {
            EXPECT_FALSE(change.has_value());
            continue;
        }
        ASSERT_TRUE(change.has_value());
        // AlertText words the distance from the place's local time now, so that time is computed
        // for the line first.
        LineTime lt;
        lt.line = line;
        lt.gmt = c.now;
        ComputeLineTime(t.program, lt);
        EXPECT_EQ(AlertText(t.program.settings, *change, lt.local), QString::fromUtf8(c.text));
    }
}

// Only entry 1 is told: entry 2, GMT's row, is skipped even when it is set to Denmark, and New
// South Wales has no change near enough. weekdayLong index 6 and monthLong index 9 supply the
// words for Sunday and October. With dstAlertDays at 0, no entry is told.
TEST(ChangeAlerts, EntriesExceptGmtUnderTheSetting) {
    ChangesProgram t;
    ResolveEntries(t.program); // 1 Copenhagen, 3 India
    t.program.entry(5).line = t.Line("Australia, New South Wales");
    t.program.entry(2).line = t.Line("Denmark"); // GMT's row is never told
    t.program.settings.weekdayLong[6] = "søndag";
    t.program.settings.monthLong[9] = "oktober";
    const GmtTime now = MakeGmt(2026, 10, 20, 12);
    std::vector<EntryAlert> alerts = EntryAlerts(t.program, now);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].entry, 1);
    EXPECT_EQ(alerts[0].place, "Copenhagen");
    EXPECT_EQ(alerts[0].text,
              QString::fromUtf8("Clocks go back 1 hour on søndag 25 oktober at 03:00 (in 5 days)"));
    t.program.settings.dstAlertDays = 0;
    EXPECT_TRUE(EntryAlerts(t.program, now).empty());
}

} // namespace

namespace {

// The three alerts are Copenhagen for entries 1 and 5 and Denmark for entry 6. ToTell keeps one
// alert per place on the first call of a day, returns nothing on a second call that day, and
// returns both places again on the next day.
TEST(ChangeAlerts, DiaryTellsEachChangeOnceADay) {
    ChangesProgram t;
    ResolveEntries(t.program); // 1 Copenhagen
    t.program.entry(5).line = t.Line("Copenhagen");
    t.program.entry(6).line = t.Line("Denmark");
    const std::vector<EntryAlert> alerts = EntryAlerts(t.program, MakeGmt(2026, 10, 20, 12));
    ASSERT_EQ(alerts.size(), 3u);
    AlertDiary diary;
    const year_month_day day{2026y / October / 20}, next{2026y / October / 21};
    std::vector<EntryAlert> told = diary.ToTell(alerts, day);
    ASSERT_EQ(told.size(), 2u); // Copenhagen twice counts once
    EXPECT_EQ(told[0].place, "Copenhagen");
    EXPECT_EQ(told[1].place, "Denmark");
    EXPECT_TRUE(diary.ToTell(alerts, day).empty());
    EXPECT_EQ(diary.ToTell(alerts, next).size(), 2u);
}

} // namespace
