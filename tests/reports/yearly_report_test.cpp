// The yearly daylight-saving report: the worked example byte for byte, and the order of
// the changes worldwide.
#include "support/reports_fixture.h"

#include "reports/report_file.h"
#include "reports/yearly_report.h"
#include "support/shipped_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

TEST(YearlyReport, WorkedExampleByteForByte) {
    ReportsProgram t(QStringLiteral("reports_yearly"));
    ASSERT_TRUE(t.loaded);
    const std::optional<ReportLines> r = YearlyReport(t.program, QStringLiteral(" 2005 "));
    ASSERT_TRUE(r);
    ASSERT_TRUE(WriteReportFiles(t.program, r->report, &r->sortLines));
    EXPECT_EQ(t.FolderBytes(kReportFileName), t.Golden("yearly.txt"));
    EXPECT_EQ(r->sortLines, (QStringList{"2005-03-27 01.00.00:12", "2005-10-30 01.00.00:22"}));
    EXPECT_FALSE(YearlyReport(t.program, QStringLiteral("20x5")));
}

TEST(YearlyReport, ChangesInGmtOrderWithEntryOnesTime) {
    ReportsProgram t;
    ASSERT_TRUE(t.loaded);
    const std::optional<ReportLines> r = YearlyReport(t.program, QStringLiteral("5"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->report.front(), "Yearly DST changes Report for Year 5");
    QStringList heads;
    for (const QString& l : r->report)
        if (l.startsWith(QLatin1Char('(')))
            heads.append(l);
    // Southern places leave before they enter; places that change at the same GMT moment
    // (Oslo and London) stand in table order; the place with an unusable end rule is missing.
    EXPECT_EQ(heads, (QStringList{
                         "(1) Chile, Santiago (GMT-4) \u00AE is leaving DST",
                         "(2) Norway, Oslo (GMT+1) \u00AE is entering DST",
                         "(3) United Kingdom, London (GMT0) \u00AE is entering DST",
                         "(4) Australia, Lord Howe Island (GMT+10.5) \u00AE is leaving DST",
                         "(5) Australia, Sydney (GMT+10) \u00AE is leaving DST",
                         "(6) USA - New York, Eastern Time (GMT-5) \u00AE is entering DST",
                         "(7) Australia, Lord Howe Island (GMT+10.5) \u00AE is entering DST",
                         "(8) Australia, Sydney (GMT+10) \u00AE is entering DST",
                         "(9) Chile, Santiago (GMT-4) \u00AE is entering DST",
                         "(10) Norway, Oslo (GMT+1) \u00AE is leaving DST",
                         "(11) United Kingdom, London (GMT0) \u00AE is leaving DST",
                         "(12) USA - New York, Eastern Time (GMT-5) \u00AE is leaving DST",
                     }));
    // Entry 1 (Oslo) is in daylight saving from its own change on.
    const QString osloDst = "Norway, Oslo (GMT+1) \u00AE - Daylight Saving is active";
    const int oslo = r->report.indexOf(heads[1]);
    EXPECT_EQ(r->report.mid(oslo, 10),
              (QStringList{heads[1], "2.00.00 on Sunday 27. March 2005", osloDst,
                           "3.00.00 on Sunday 27. March 2005", "", heads[2],
                           "1.00.00 on Sunday 27. March 2005", osloDst,
                           "3.00.00 on Sunday 27. March 2005", ""}));
    // Lord Howe leaves its half hour of saving at 2:00 local, 15:00 GMT.
    const int howe = r->report.indexOf(heads[3]);
    EXPECT_EQ(r->report.at(howe + 1), "2.00.00 on Sunday 3. April 2005");
    EXPECT_EQ(r->report.at(howe + 3), "17.00.00 on Saturday 2. April 2005");
}

TEST(YearlyReport, EntryOneWithoutAPlaceShowsGmt) {
    ReportsProgram t(QStringLiteral("reports_yearly"));
    t.SetEntry(1, QStringLiteral("Atlantis"));
    ComputeOwnPlaceNow(t.program);
    const std::optional<ReportLines> r = YearlyReport(t.program, QStringLiteral("2005"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->report.mid(4, 4), (QStringList{"(1) Norway, Oslo (GMT+1) \u00AE is entering DST",
                                                "2.00.00 on Sunday 27. March 2005", "GMT (UTC)",
                                                "1.00.00 on Sunday 27. March 2005"}));
}

// With the zone history, the years before the tables follow the zone files, daylight saving
// included where a zone's daylight clock equals the standard time before it.
TEST(YearlyReport, DaylightSavingWhereTheZoneFilesSaySo) {
    ShippedProgram t;
    ASSERT_TRUE(t.loaded);
    t.program.settings.useZoneHistory = true;
    // The dates each place's lines give for a year: "entering 31 March", "leaving 29 September".
    auto datesOf = [&](const char* place, int year) {
        const std::optional<ReportLines> r = YearlyReport(t.program, QString::number(year));
        EXPECT_TRUE(r);
        QStringList found;
        for (qsizetype i = 0; r && i + 1 < r->report.size(); ++i) {
            const QString& head = r->report[i];
            if (!head.startsWith(QLatin1Char('(')) || !head.contains(QLatin1String(place)))
                continue;
            const QString& when = r->report[i + 1];
            found << (head.endsWith(QStringLiteral("entering DST")) ? QStringLiteral("entering ")
                                                                    : QStringLiteral("leaving ")) +
                         when.section(QLatin1Char(' '), 3, 4);
        }
        return found;
    };
    EXPECT_EQ(datesOf("Russia, Moscow Time", 1991), QStringList{"leaving 29. September"});
    EXPECT_EQ(datesOf("Moldova", 1990),
              (QStringList{"entering 25. March", "leaving 30. September"}));
    // Lisbon went from CET to WEST on 31 March 1996 without moving its clock.
    EXPECT_EQ(datesOf("Portugal, Mainland", 1996), QStringList{"leaving 27. October"});
}

} // namespace
} // namespace zentavo::test
