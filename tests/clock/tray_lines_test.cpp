// The tray's lines: the user's format cut to hours and minutes, the weekday of places whose
// date is not today's, and no allocation from one second to the next.
#include "clock/entries.h"
#include "clock/row_speech.h"
#include "clock/tray_lines.h"
#include "support/allocation_count.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct CutCase {
    const char* format;
    bool useAmPm;
    const char* lastAmPmType;
    const char* expected; // 20:05:09
};

TEST(HourMinuteFormat, KeepsTheUsersHoursMinutesAndMarker) {
    const CutCase cases[] = {
        {"h.mm.ss on WWWW D. MMMM YYYY", false, "AM/PM", "20.05"},
        {"hh:mm:ss AM/PM", true, "AM/PM", "08:05 PM"},
        {"h.mm.ss a/p", true, "a/p", "8.05p"},
        {"h.mm.ss on WWWW", true, "am/pm", "8.05 pm"},
        {"hh 'h' mm", false, "", "20 h 05"},
        {"hhmm", false, "", "2005"},
        {"h' o''clock' ss mm", false, "", "20:05"},
        {"WWWW D. MMMM", false, "", "20:05"},
    };
    Settings settings;
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.format);
        settings.useAmPm = c.useAmPm;
        const FormatTokens cut = HourMinuteFormat(ParseTimeFormat(QString::fromUtf8(c.format)),
                                                  c.useAmPm, QString::fromUtf8(c.lastAmPmType));
        EXPECT_EQ(FormatTime(cut, settings, MakeLocal(2025, 7, 1, 20, 5, 9), 0, 0),
                  QString::fromUtf8(c.expected));
    }
}

// Copenhagen's clocks go back an hour in the night to Sunday 26 October 2025; New York's a
// week later. At half past one in Copenhagen, New York is still on Saturday before the
// change and six hours behind, on Sunday after it five.
TEST(TrayLines, TwoNightsAroundACopenhagenClockChange) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "Australia, Sydney", "", "United States, New York", "", "",
                       "", "Japan"});
    f.program.entry(3).label = QStringLiteral("Mum"); // a row's own name goes with it
    struct Night {
        LocalTime local;
        GmtTime gmt;
        const char* tooltip;
    };
    const Night nights[] = {
        {MakeLocal(2025, 10, 26, 1, 30, 0), MakeGmt(2025, 10, 25, 23, 30, 0),
         "Copenhagen  1.30\nMum — Australia, Sydney  10.30\nUnited States, New York  19.30  (Sat)\n"
         "Japan  8.30"},
        {MakeLocal(2025, 10, 27, 1, 30, 0), MakeGmt(2025, 10, 27, 0, 30, 0),
         "Copenhagen  1.30\nMum — Australia, Sydney  11.30\nUnited States, New York  20.30  (Sun)\n"
         "Japan  9.30"},
    };
    TrayLines lines;
    for (const Night& night : nights) {
        f.clock.Set(night.local, night.gmt);
        EntryRows rows;
        ComputeEntries(f.program, rows);
        EXPECT_TRUE(UpdateTrayLines(f.program, lines));
        EXPECT_EQ(lines.tooltip, QString::fromUtf8(night.tooltip));
        EXPECT_EQ(lines.lines, lines.tooltip.split(QLatin1Char('\n')));
    }
}

TEST(TrayLines, ChangeOnlyWhenAMinuteTurns) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    f.program.settings.useAmPm = true;
    f.program.settings.timeFormat = QStringLiteral("hh:mm:ss AM/PM");
    f.program.formatTokens = ParseTimeFormat(f.program.settings.timeFormat);
    TrayLines lines;
    EntryRows rows;
    const QString expected[] = {
        QStringLiteral("Copenhagen  02:30 PM"),
        QStringLiteral("Copenhagen  02:31 PM"),
    };
    int minute = 0;
    for (int second = 0; second < 90; ++second) {
        f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0) + std::chrono::seconds{second},
                    MakeGmt(2025, 7, 1, 12, 30, 0) + std::chrono::seconds{second});
        ComputeEntries(f.program, rows);
        EXPECT_EQ(UpdateTrayLines(f.program, lines), second == 0 || second == 60) << second;
        minute = second / 60;
        EXPECT_EQ(lines.lines.front(), expected[minute]);
        EXPECT_EQ(lines.lines.size(), 8) << "entry 1 and entries 3 to 9";
    }
}

// A second of the running clock in steady state, the rows and the tray's lines together,
// while the tray icon holds the text it shows.
TEST(TrayLines, NoAllocationFromOneSecondToTheNext) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    f.program.entry(4).label = QStringLiteral("Office");
    TrayLines lines;
    EntryRows rows;
    RowSpeech speech; // the rows' accessible names and their differences to row 1
    QString shown;
    auto tick = [&](int second) {
        f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0) + std::chrono::seconds{second},
                    MakeGmt(2025, 7, 1, 12, 30, 0) + std::chrono::seconds{second});
        ComputeEntries(f.program, rows);
        UpdateRowSpeech(f.program, rows, speech);
        if (UpdateTrayLines(f.program, lines))
            shown = lines.tooltip;
    };
    // The first ticks size the buffers; the minute turns once, as it does in the program.
    for (int second = 0; second < 62; ++second)
        tick(second);
    const long long before = AllocationCount();
    for (int second = 62; second < 120; ++second)
        tick(second);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Copenhagen  14.31"));
}

// The counter counts Qt's strings, so the zero above means something.
TEST(AllocationCount, CountsAStringsBuffer) {
    const long long before = AllocationCount();
    QString text(1000, QLatin1Char('x'));
    EXPECT_GT(AllocationCount(), before);
    EXPECT_EQ(text.size(), 1000);
}

} // namespace
} // namespace zentavo::test
