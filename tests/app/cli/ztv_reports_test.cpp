// ztv report: the three worked examples, printed as UTF-8 lines, and its refusals.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

// Every run goes through ZtvFixture with the report command and a fixed --now. That is why the
// "Report was generated" line in the expected output is always 9.12.45 on 7 March 2005.
class ZtvReportTest : public ZtvFixture {
protected:
    ZtvReportTest() : ZtvFixture({"report"}, {"--now", "2005-03-07T09:12:45"}) {}
    void Use(const char* fixture) { CopyTables(QString::fromLatin1(fixture)); }
    // A golden report as ztv prints it: UTF-8 with LF.
    static QString Golden(const char* name) {
        QFile f(QStringLiteral(ZENTAVO_FIXTURES "/reports/golden/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The golden files are CP1252 with CRLF. They are decoded and given LF endings to compare
        // with ztv's UTF-8, LF output.
        return zentavo::DecodeCp1252(f.readAll()).replace("\r\n", "\n");
    }
};

TEST_F(ZtvReportTest, WorkedExamples) {
    Use("reports");
    ZtvResult r = Ztv({"calculator", "--at", "2005-03-07T14:30:00"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Golden("calculator_main.txt"));
    r = Ztv({"planner", "--date", "2005-03-07", "--city2", "USA - New York, New York"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Golden("planner.txt"));

    // The program folder is emptied and made again, so the yearly tables replace the reports
    // tables instead of mixing with them.
    t.dir.remove();
    ASSERT_TRUE(QDir().mkpath(t.program.folder));
    Use("reports_yearly");
    // " 5 " is accepted with its spaces and printed as Year 5. Without --year, the output matches
    // the golden Year 2005, the year of --now.
    r = Ztv({"yearly", "--year", " 5 "});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Golden("yearly.txt").replace("Year 2005", "Year 5"));
    r = Ztv({"yearly"});
    EXPECT_EQ(r.out, Golden("yearly.txt"));
}

TEST_F(ZtvReportTest, OtherOutputsAndOrders) {
    Use("reports");
    // Converts 14:30 in New Delhi (GMT+5.5) to Reykjavik (GMT0): 14:30 − 5:30 = 9:00, as the fifth
    // line shows.
    ZtvResult r = Ztv({"calculator", "--at", "2005-03-07T14:30:00", "--single",
                       "Iceland, Reykjavik", "--fixed", "India, New Delhi", "--sort", "6"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Time Calculator Report\n"
                     "Report was generated : 9.12.45 on Monday 7. March 2005\n\n"
                     "When it is 14.30.00 on Monday 7. March 2005\n"
                     "in India, New Delhi (GMT+5.5)\n\n"
                     "then it is 9.00.00 on Monday 7. March 2005\n"
                     "in Iceland, Reykjavik (GMT0) (ISL)\n");
    r = Ztv({"calculator", "--at", "2005-03-07T14:30:00", "--favorites", "--sort", "0"});
    EXPECT_TRUE(r.out.contains("\n(1) Home\nNorway, Oslo (GMT+1) \u00AE\n")) << r.out.toStdString();
    r = Ztv({"calculator", "--at", "2005-03-07T14:30:00", "--all", "--sort", "2", "--show-dst"});
    // With --show-dst, a place gets a note that daylight saving is active and its start and end
    // times. Santiago's end (13 March) falls before its start (9 October) within the year.
    EXPECT_TRUE(r.out.contains("\n(2) Chile, Santiago (GMT-4) \u00AE - Daylight Saving is active\n"
                               "10.30.00 on Monday 7. March 2005\n"
                               "DST start : 0.00.00 on Sunday 9. October 2005\n"
                               "DST end   : 0.00.00 on Sunday 13. March 2005\n\n(3) "))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\n\n"));
}

TEST_F(ZtvReportTest, Refusals) {
    Use("reports");
    // Each message is compared as a prefix of standard error, and every case must give exit 2 with
    // no standard output.
    const std::pair<QStringList, QString> cases[] = {
        {{"calculator", "--at", "2005-03-07T14:30:15"}, "Give --at as YYYY-MM-DDTHH:MM:00"},
        {{"calculator", "--at", "2005-03-07T14:30:00", "--main", "--all"}, "Give one of"},
        {{"calculator", "--at", "2005-03-07T14:30:00", "--sort", "7"}, "Give --sort"},
        {{"calculator", "--at", "2005-03-07T14:30:00", "--single", "Atlantis"},
         "Unknown place: Atlantis"},
        {{"yearly", "--year", "1e9"}, "Year must be numerical"},
        {{"planner", "--date", "2005-03-07"}, "You must choose the cities first"},
        {{"planner", "--date", "2005-02-29", "--city2", "Norway, Oslo"},
         "Not a date of the form YYYY-MM-DD: 2005-02-29"},
        {{"planner", "--date", "2005-03-07", "--city2", "Norway, Oslo", "--hours1", "17-9"},
         "Start of City1 must be before End"},
        {{"planner", "--date", "2005-03-07", "--city2", "Norway, Oslo", "--hours2", "x-9"},
         "The Start of City2 is not numeric"},
    };
    for (const auto& [args, message] : cases) {
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(message)) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
    }
}

// Before the planner window has stored working hours, the command line must give them.
TEST_F(ZtvReportTest, PlannerHoursMissingFromTheSettings) {
    // The cli tables hold no planner hours. --hours1 is asked for before --hours2, and a run
    // succeeds only once both are given.
    Use("cli");
    const QStringList planner{"planner", "--date",  "2027-03-05", "--city1",
                              "Denmark", "--city2", "India"};
    ZtvResult r = Ztv(planner);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "--hours1 is missing\n");
    r = Ztv(planner + QStringList{"--hours1", "9-17"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "--hours2 is missing\n");
    r = Ztv(planner + QStringList{"--hours1", "9-17", "--hours2", "8-16"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nDenmark (9-17)\n          India (8-16)\n"))
        << r.out.toStdString();
}

} // namespace
