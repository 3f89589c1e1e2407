// ztv alarms, run as a user runs it, on the four-zone program folder.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

class ZtvAlarms : public testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
            t.CopyFixture(QString("cli/") + f);
        t.Write("ALARMS.INI",
                {"Alarm=Denmark,02:30,daily,Skipped, then twice",
                 "Alarm=Atlantis,09:00,daily,Nowhere", "Alarm=Copenhagen,02:30,Sun,Same instant",
                 "Alarm=India,10:00,once:2027-01-05,Long gone"});
    }
    // Supplies the folder and the subcommand, so the tests pass only the arguments of ztv alarms.
    ZtvResult Ztv(const QStringList& args) {
        return RunZtv(QStringList{"--folder", t.program.folder, "alarms"} + args);
    }
    TestProgram t;
};

TEST_F(ZtvAlarms, NextFiringsByInstantThenFileOrder) {
    const ZtvResult r = Ztv({"--now", "2027-03-27T12:00:00", "--count", "4"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The columns are the GMT instant, the local time, the place and the message. On 28 March
    // Denmark's clocks skip from 02:00 to 03:00, so the 02:30 alarm fires at 03:00, which is 01:00
    // GMT. Copenhagen fires at the same instant and is listed after Denmark, following the file
    // order. From 29 March, 02:30 local time is 00:30 GMT.
    EXPECT_EQ(r.out, "2027-03-28T01:00\t2027-03-28T03:00\tDenmark\tSkipped, then twice\n"
                     "2027-03-28T01:00\t2027-03-28T03:00\tCopenhagen\tSame instant\n"
                     "2027-03-29T00:30\t2027-03-29T02:30\tDenmark\tSkipped, then twice\n"
                     "2027-03-30T00:30\t2027-03-30T02:30\tDenmark\tSkipped, then twice\n");
    // The unknown place is only reported on standard error. The run still exits 0 and lists the
    // other alarms.
    EXPECT_EQ(r.err, QString("%1 line 2: the tables have no such place; the line is kept as it "
                             "is.\n")
                         .arg(t.program.PathOf("ALARMS.INI")));
}

TEST_F(ZtvAlarms, AnotherFileAndNothingToFire) {
    t.Write("mine.ini", {"Alarm=India,10:00,once:2027-01-05,Long gone"});
    const ZtvResult r =
        Ztv({"--now", "2027-03-27T12:00:00", "--file", t.program.PathOf("mine.ini")});
    // Exit 3 means no alarm goes off after --now, and standard output stays empty.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No alarm goes off after 2027-03-27T12:00:00 GMT.\n");
}

TEST_F(ZtvAlarms, AMessageCannotSplitTheLine) {
    // The NUL, the tab and the escape in the message each come out as a space, giving "Tea  now
    // [2J". Only the three separating tabs remain in the line. India's 10:00 is 04:30 GMT.
    t.Write("mine.ini", {QString("Alarm=India,10:00,daily,Tea") + QChar(0) + "\tnow\x1B[2J"});
    const ZtvResult r = Ztv(
        {"--now", "2027-03-27T12:00:00", "--count", "1", "--file", t.program.PathOf("mine.ini")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "2027-03-28T04:30\t2027-03-28T10:00\tIndia\tTea  now [2J\n");
}

TEST_F(ZtvAlarms, ArgumentsItCannotUse) {
    // Each of these exits 2 with no output: a --now without a time, a count of zero, and a place
    // given as a bare argument.
    for (const QStringList& args : {QStringList{"--now", "2027-03-27"}, QStringList{"--count", "0"},
                                    QStringList{"Denmark"}}) {
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
