// The calculator report: the worked example byte for byte, and the seven orders.
#include "support/reports_fixture.h"

#include "reports/calculator_report.h"
#include "reports/report_file.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The fixture's requests enter 14:30 on 7 March 2005 in Oslo.
struct Calculator : ReportsProgram {
    CalculatorRequest Request(CalculatorOutput output, SortOrder order) {
        CalculatorRequest r;
        r.entered = MakeLocal(2005, 3, 7, 14, 30);
        r.fixedLine = Line("Norway, Oslo");
        r.output = output;
        r.order = order;
        return r;
    }
    // Names beyond the list set an empty name, so every entry from 3 to 9 is rewritten. The (n) in
    // each head is the entry's number: the third name lands in entry 5.
    void Entries(const QStringList& names) { // entries 3 to 9
        for (int i = 0; i < 7; ++i)
            SetEntry(i + 3, i < names.size() ? names[i] : QString());
    }
    // The lines that start a place ("(n) ..."), in report order.
    ReportLines CalculatorReport(CalculatorOutput output, SortOrder order) {
        // The call is qualified to reach the free function, not this member of the same name.
        return zentavo::CalculatorReport(program, Request(output, order));
    }
    static QStringList Heads(const QStringList& report) {
        QStringList heads;
        for (const QString& l : report)
            if (l.startsWith(QLatin1Char('(')))
                heads.append(l);
        return heads;
    }
};

TEST(CalculatorReport, MainWindowWorkedExampleByteForByte) {
    Calculator t;
    ASSERT_TRUE(t.loaded);
    t.Entries({"USA - New York, New York"});
    const ReportLines r =
        t.CalculatorReport(CalculatorOutput::MainWindow, SortOrder::OriginalOrder);
    // Both the report and its sort lines are written into the program folder. They are compared
    // there byte for byte with a golden file and the expected sort file.
    ASSERT_TRUE(WriteReportFiles(t.program, r.report, &r.sortLines));
    EXPECT_EQ(t.FolderBytes(kReportFileName), t.Golden("calculator_main.txt"));
    // In original order each sort key is the entry number in four digits, and each line ends in CR
    // LF.
    EXPECT_EQ(t.FolderBytes(kSortFileName), QByteArray("0001:0001\r\n0002:0002\r\n0003:0003\r\n"));
}

TEST(CalculatorReport, MainWindowOrders) {
    struct Case {
        SortOrder order;
        QStringList entries;
        QStringList heads;
    };
    // In these cases ® stands on places with daylight rules. Reykjavik, New Delhi and GMT (UTC)
    // have none.
    const QString oslo = "(1) Norway, Oslo (GMT+1) \u00AE";
    const Case cases[] = {
        // GMT (UTC) among the offset-0 places, in entry order.
        {SortOrder::GmtOffset,
         {"United Kingdom, London", "Iceland, Reykjavik", "USA - New York, New York"},
         {"(5) USA - New York, New York (GMT-5) \u00AE", "(2) GMT (UTC)",
          "(3) United Kingdom, London (GMT0) \u00AE", "(4) Iceland, Reykjavik (GMT0)", oslo}},
        // By character code: "GMT (UTC)" after "Chile" and before "Iceland".
        {SortOrder::Country,
         {"United Kingdom, London", "Iceland, Reykjavik", "Chile, Santiago"},
         {"(5) Chile, Santiago (GMT-4) \u00AE - Daylight Saving is active", "(2) GMT (UTC)",
          "(4) Iceland, Reykjavik (GMT0)", oslo, "(3) United Kingdom, London (GMT0) \u00AE"}},
        {SortOrder::City,
         {"United Kingdom, London", "USA - New York, New York"},
         {"(2) GMT (UTC)", "(3) United Kingdom, London (GMT0) \u00AE",
          "(4) USA - New York, New York (GMT-5) \u00AE", oslo}},
        // Places without daylight saving first, in writing order; an unusable end rule
        // counts as none.
        {SortOrder::DstStartDate,
         {"USA - New York, New York", "India, New Delhi", "Nowhere, Broken Rules"},
         {"(2) GMT (UTC)", "(4) India, New Delhi (GMT+5.5)",
          "(5) Nowhere, Broken Rules (GMT+2) \u00AE", oslo,
          "(3) USA - New York, New York (GMT-5) \u00AE"}},
        {SortOrder::DstEndDate,
         {"USA - New York, New York", "Chile, Santiago"},
         {"(2) GMT (UTC)", "(4) Chile, Santiago (GMT-4) \u00AE - Daylight Saving is active",
          "(3) USA - New York, New York (GMT-5) \u00AE", oslo}},
        // ISO codes: GMT (UTC) sorts as GBR before London and shows none.
        {SortOrder::IsoCode,
         {"USA - New York, New York", "United Kingdom, London"},
         {"(2) GMT (UTC)", "(4) United Kingdom, London (GMT0) \u00AE (GBR)", oslo + " (NOR)",
          "(3) USA - New York, New York (GMT-5) \u00AE (USA)"}},
        // A removed entry and one whose place the tables lack give no block.
        {SortOrder::OriginalOrder,
         {"", "Atlantis", "India, New Delhi"},
         {oslo, "(2) GMT (UTC)", "(5) India, New Delhi (GMT+5.5)"}},
    };
    // Each case gets a fresh Calculator so the entries of one case do not carry into the next. The
    // order, cast to int, names the case that fails.
    for (const Case& c : cases) {
        Calculator t;
        t.Entries(c.entries);
        const ReportLines r = t.CalculatorReport(CalculatorOutput::MainWindow, c.order);
        EXPECT_EQ(Calculator::Heads(r.report), c.heads) << static_cast<int>(c.order);
    }
}

TEST(CalculatorReport, TheRowsLabelsStandBesideTheirPlaces) {
    Calculator t;
    t.Entries({"Chile, Santiago", "India, New Delhi"});
    // Labels are set on entries 1 and 3 only. An entry without a label prints its head as before.
    t.program.entry(1).label = QStringLiteral("Home");
    t.program.entry(3).label = QStringLiteral("Mum");
    const ReportLines r =
        t.CalculatorReport(CalculatorOutput::MainWindow, SortOrder::OriginalOrder);
    EXPECT_EQ(Calculator::Heads(r.report),
              (QStringList{"(1) Home \u2014 Norway, Oslo (GMT+1) \u00AE", "(2) GMT (UTC)",
                           "(3) Mum \u2014 Chile, Santiago (GMT-4) \u00AE - Daylight Saving is "
                           "active",
                           "(4) India, New Delhi (GMT+5.5)"}));
}

TEST(CalculatorReport, FavoritesAreNumberedInSortedOrder) {
    Calculator t;
    // The third favorite names a place the tables lack, and it gives no block in the report.
    ASSERT_EQ(t.program.settings.favoriteList.size(), 3u); // the third names a lost place
    const ReportLines r = t.CalculatorReport(CalculatorOutput::Favorites, SortOrder::Country);
    // An index above 0 proves the favorites section exists and comes after the report's opening
    // lines.
    const int at = r.report.indexOf("Time for Favorite cities when fixed city has the time above:");
    ASSERT_GT(at, 0);
    // The blocks are numbered in sorted order: Norway before USA. New York's 8.30 is Oslo's 14.30
    // at GMT+1, which is 13.30 GMT, minus five hours.
    EXPECT_EQ(r.report.mid(at), (QStringList{
                                    "Time for Favorite cities when fixed city has the time above:",
                                    "",
                                    "(1) Home",
                                    "Norway, Oslo (GMT+1) \u00AE",
                                    "14.30.00 on Monday 7. March 2005",
                                    "",
                                    "(2) Office",
                                    "USA - New York, New York (GMT-5) \u00AE",
                                    "8.30.00 on Monday 7. March 2005",
                                    "",
                                }));
    // The number after the colon keeps each favorite's place in the settings. Oslo is the second
    // favorite and New York the first, though Oslo is printed as (1).
    EXPECT_EQ(r.sortLines, (QStringList{"Norway, Oslo:0002", "USA - New York, New York:0001"}));
}

TEST(CalculatorReport, SingleCityWithDaylightSavingLines) {
    Calculator t;
    t.program.settings.timeFormat = "hh:mm DD.MM.YYYY";
    ParseTimeFormat(t.program);
    CalculatorRequest r = t.Request(CalculatorOutput::SingleCity, SortOrder::IsoCode);
    r.fixedLine = t.Line("Australia, Lord Howe Island");
    r.singleLine = t.Line("USA - New York, New York");
    r.showDst = true;
    // Lord Howe is in summer time in March, so 14:30 is at GMT+11, which is 03:30 GMT. At GMT-5
    // that is 22:30 the day before. For the southern zone, DST end (April) comes before DST start
    // (October).
    EXPECT_EQ(CalculatorReport(t.program, r).report,
              (QStringList{"Time Calculator Report", "Report was generated : 09:12 07.03.2005", "",
                           "When it is 14:30 07.03.2005",
                           "in Australia, Lord Howe Island (GMT+10.5) \u00AE - Daylight Saving "
                           "is active",
                           "DST start : 02:00 02.10.2005", "DST end   : 02:00 03.04.2005", "",
                           "then it is 22:30 06.03.2005",
                           "in USA - New York, New York (GMT-5) \u00AE (USA)",
                           "DST start : 02:00 03.04.2005", "DST end   : 02:00 30.10.2005"}));
}

TEST(CalculatorReport, RepeatedHourOfTheFixedCityFollowsTheDaylightBox) {
    Calculator t;
    CalculatorRequest r = t.Request(CalculatorOutput::SingleCity, SortOrder::OriginalOrder);
    r.entered = MakeLocal(2005, 10, 30, 2, 30); // Oslo's repeated hour
    r.singleLine = t.Line("Iceland, Reykjavik");
    EXPECT_EQ(CalculatorReport(t.program, r).report.at(6),
              "then it is 1.30.00 on Sunday 30. October 2005");
    r.dstActive = true;
    EXPECT_EQ(CalculatorReport(t.program, r).report.at(6),
              "then it is 0.30.00 on Sunday 30. October 2005");
}

// Line numbers count the city lines as well as the zone lines: 1 + 2000 + 1 + 9000 + 1 = 11003 for
// Gamma.
TEST(CalculatorReport, AllCountriesKeepTableOrderPastTenThousandLines) {
    TestProgram t;
    // Alpha at 1, then 2,000 cities, Beta at 2,002, 9,000 cities, Gamma at 11,003.
    QStringList city = {"@ Alpha, Zone"};
    for (int i = 0; i < 2000; ++i)
        city.append(QStringLiteral("c%1").arg(i, 5, 10, QLatin1Char('0')));
    city.append("@ Beta, Zone");
    for (int i = 0; i < 9000; ++i)
        city.append(QStringLiteral("c%1").arg(i, 5, 10, QLatin1Char('0')));
    city.append("@ Gamma, Zone");
    t.Write("TIMEZONE.INF", {ZoneLine("+1", "", "", "AAA", "Alpha, Zone"),
                             ZoneLine("+2", "", "", "BBB", "Beta, Zone"),
                             ZoneLine("+3", "", "", "CCC", "Gamma, Zone")});
    t.Write("CITY.INF", city);
    ASSERT_TRUE(LoadTables(t.program));
    ASSERT_EQ(FindLineByName(t.program.lineTable, QStringLiteral("Gamma, Zone")), 11003);
    CalculatorRequest r;
    r.entered = MakeLocal(2005, 3, 7, 12, 0);
    r.fixedLine = 1;
    r.output = CalculatorOutput::AllCountries;
    r.order = SortOrder::OriginalOrder;
    const ReportLines report = CalculatorReport(t.program, r);
    // Past 9999 lines the keys are five digits wide, against four above. Every key then has the
    // same width, so ordering by text still keeps table order.
    EXPECT_EQ(report.sortLines, (QStringList{"00001:00001", "02002:02002", "11003:11003"}));
    EXPECT_EQ(Calculator::Heads(report.report),
              (QStringList{"(1) Alpha, Zone (GMT+1)", "(2) Beta, Zone (GMT+2)",
                           "(3) Gamma, Zone (GMT+3)"}));
}

// The 7 given to MakeSortLine comes back after the colon of each key. The year 2005 picks the
// daylight dates.
TEST(MakeSortLine, KeysOfEveryOrder) {
    Calculator t;
    const int york = t.Line("USA - New York, New York");
    const int howe = t.Line("Australia, Lord Howe Island");
    // The GMT key is the offset plus 20, so negative offsets sort as text. New York's -5 gives
    // 15.00, and Lord Howe's +10.5 gives 30.50. The City key is the part after the comma. Nepal,
    // with no end date, gives "###".
    const std::tuple<int, SortOrder, const char*> cases[] = {
        {york, SortOrder::Country, "USA - New York, New York:0007"},
        {york, SortOrder::City, "New York:0007"},
        {york, SortOrder::GmtOffset, "15.00:0007"},
        {howe, SortOrder::GmtOffset, "30.50:0007"},
        {york, SortOrder::OriginalOrder, "0007:0007"},
        {york, SortOrder::DstStartDate, "2005-04-03 02.00.00:0007"},
        {howe, SortOrder::DstEndDate, "2005-04-03 02.00.00:0007"},
        {t.Line("Nepal, Kathmandu"), SortOrder::DstEndDate, "###:0007"},
        {york, SortOrder::IsoCode, "USA:0007"},
    };
    for (const auto& [line, order, expected] : cases)
        EXPECT_EQ(MakeSortLine(t.program, line, 7, 2005, order), expected);
}

} // namespace
} // namespace zentavo::test
