// ztv changes, run as a user runs it, on the four-zone program folder.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

class ZtvChanges : public ZtvFixture {
protected:
    // Passes the subcommand to the fixture, which is why the tests' arguments leave out "changes".
    ZtvChanges() : ZtvFixture({"changes"}) {}
    void SetUp() override { CopyTables(); }
};

TEST_F(ZtvChanges, ChangesOfAPeriodByInstantThenPlace) {
    // The columns are place, GMT instant, local time before, local time after, offset after, and
    // start or end. India has no change and gives no line. At the same instant, Copenhagen is
    // listed before Denmark even though it is named after it. For example, New South Wales ends
    // daylight saving at 2027-04-03T16:00 GMT, going from 03:00 to 02:00 at offset 10.
    ZtvResult r = Ztv({"--from", "2027-03-01", "--to", "2027-11-01", "Denmark", "India",
                       "Australia, New South Wales", "Copenhagen"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        "Copenhagen\t2027-03-28T01:00:00\t2027-03-28T02:00:00\t2027-03-28T03:00:00\t2\tstart\n"
        "Denmark\t2027-03-28T01:00:00\t2027-03-28T02:00:00\t2027-03-28T03:00:00\t2\tstart\n"
        "Australia, New South Wales\t2027-04-03T16:00:00\t2027-04-04T03:00:00\t"
        "2027-04-04T02:00:00\t10\tend\n"
        "Australia, New South Wales\t2027-10-02T16:00:00\t2027-10-03T02:00:00\t"
        "2027-10-03T03:00:00\t11\tstart\n"
        "Copenhagen\t2027-10-31T01:00:00\t2027-10-31T03:00:00\t2027-10-31T02:00:00\t1\tend\n"
        "Denmark\t2027-10-31T01:00:00\t2027-10-31T03:00:00\t2027-10-31T02:00:00\t1\tend\n");
}

TEST_F(ZtvChanges, DefaultPeriodIsAYearFromTodayInGmt) {
    // The program folder's clock is the computer's: a year from today always holds one
    // spring and one autumn change of Denmark.
    const ZtvResult r = Ztv({"Denmark"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Only counts are checked, because the dates depend on the computer's clock.
    EXPECT_EQ(r.out.count("\tstart\n"), 1);
    EXPECT_EQ(r.out.count("\tend\n"), 1);
}

TEST_F(ZtvChanges, ExitCodes) {
    // Exit 3 means the period holds no change: January to March is before Denmark's spring change,
    // and India has none. Exit 2 covers an unknown place (even next to a known one), a bad or
    // two-digit date, an empty period, month 13, an unknown flag and no place at all. Every case
    // must leave standard output empty.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"--from", "2027-01-01", "--to", "2027-03-01", "Denmark"}, 3},
        {{"--from", "2027-01-01", "India"}, 3},
        {{"Atlantis"}, 2},
        {{"Denmark", "Atlantis"}, 2},
        {{"--from", "2027-02-30", "Denmark"}, 2},
        {{"--from", "27-03-01", "Denmark"}, 2},
        {{"--from", "2027-03-01", "--to", "2027-03-01", "Denmark"}, 2},
        {{"--to", "2027-13-01", "Denmark"}, 2},
        {{"--weekly", "Denmark"}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        const ZtvResult r = Ztv(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << c.args.join(' ').toStdString();
    }
}

TEST_F(ZtvChanges, IcsOnStandardOutput) {
    // Every line ends in CRLF, since the count of "\n" must equal the count of "\r\n". Each
    // event's UID is built from its GMT instant and its place, and each event lasts zero time.
    // Without --to, 2027 gives Denmark's two changes.
    const ZtvResult r = Ztv({"--ics", "--from", "2027-01-01", "Denmark"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(r.out.endsWith("END:VCALENDAR\r\n"));
    EXPECT_EQ(r.out.count("\n"), r.out.count("\r\n"));
    EXPECT_TRUE(r.out.contains("UID:20270328T010000Z-Denmark@zentavo.dst\r\nDTSTAMP:"));
    EXPECT_TRUE(
        r.out.contains("DTSTART:20271031T010000Z\r\nDURATION:PT0S\r\n"
                       "SUMMARY:Denmark: clocks go back 1 hour (03:00 \xE2\x86\x92 02:00)\r\n"));
    EXPECT_EQ(r.out.count("BEGIN:VEVENT"), 2);
}

} // namespace
