// The holiday table: what a place observes, the period's bounds, bank against public days,
// damaged files named by line, and the table read at its first use only.
#include "holidays/holiday_table.h"

#include "core/clock_text.h"
#include "core/tables.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

// Germany with Bavaria's list for Munich; Berlin's region has no list of its own here, so
// Berlin follows the country's.
const QStringList kTable = {
    "# date-holidays 3.39.2",
    "# covers 2027 2028",
    "@\tGermany, Munich\tBY",
    "@\tGermany, Berlin\tBE",
    "DEU\t\t2027-01-01\tpublic\tNew Year's Day",
    "DEU\t\t2027-12-24\tbank\tChristmas Eve",
    "DEU\t\t2027-12-25\tpublic\tChristmas Day",
    "DEU\tBY\t2027-01-01\tpublic\tNew Year's Day",
    "DEU\tBY\t2027-01-06\tpublic\tEpiphany",
    "DEU\tBY\t2027-12-25\tpublic\tChristmas Day",
};

// A Germany zone with Berlin and Munich, and the holiday file written next to the tables before
// loading.
class HolidayTableTest : public testing::Test {
protected:
    void SetUp() override {
        t.Write(QStringLiteral("TIMEZONE.INF"),
                {ZoneLine("+1", "LastSunMar 2.00", "LastSunOct 3.00", "DEU", "Germany")});
        t.Write(QStringLiteral("CITY.INF"), {"@ Germany", "Germany, Berlin", "Germany, Munich"});
        t.Write(QStringLiteral("holidays.tsv"), kTable);
        t.program.tablesReadOnly = true;
        ASSERT_TRUE(LoadTables(t.program));
    }
    int Line(const char* name) const {
        return FindLineByName(t.program.lineTable, QString::fromUtf8(name));
    }
    TestProgram t;
};

// Renders each holiday as "date type name", so a failed comparison shows the whole list.
QStringList Names(const std::vector<Holiday>& days) {
    QStringList names;
    for (const Holiday& h : days)
        names.append(IsoDateText(year_month_day{h.date}) + ' ' +
                     HolidayTypeText(h.type) + ' ' + h.name.toString());
    return names;
}

// LoadTables leaves holidayTable null; HolidaysOf reads the file on its first call and returns the
// same pointer afterwards.
TEST_F(HolidayTableTest, ReadAtFirstUseNotAtStart) {
    EXPECT_EQ(t.program.holidayTable, nullptr);
    QString error;
    const auto table = HolidaysOf(t.program, &error);
    ASSERT_NE(table, nullptr) << error.toStdString();
    EXPECT_EQ(HolidaysOf(t.program, &error), table); // kept
    EXPECT_EQ(table->FirstYear(), 2027);
    EXPECT_EQ(table->LastYear(), 2028);
    // Covers includes the last year of the "# covers" line and nothing after it.
    EXPECT_TRUE(table->Covers(2028y));
    EXPECT_FALSE(table->Covers(2029y));
}

TEST_F(HolidayTableTest, EachPlaceFollowsItsList) {
    const auto table = HolidaysOf(t.program, nullptr);
    ASSERT_NE(table, nullptr);
    // Both ends inclusive, so Christmas Day counts.
    const local_days from{2027y / January / 1}, to{2027y / December / 25};
    const struct {
        const char* place;
        QStringList days;
    } cases[] = {
        {"Germany, Munich",
         {"2027-01-01 public New Year's Day", "2027-01-06 public Epiphany",
          "2027-12-25 public Christmas Day"}},
        // A region named in the table without a list of its own: the country's.
        {"Germany, Berlin",
         {"2027-01-01 public New Year's Day", "2027-12-24 bank Christmas Eve",
          "2027-12-25 public Christmas Day"}},
        {"Germany",
         {"2027-01-01 public New Year's Day", "2027-12-24 bank Christmas Eve",
          "2027-12-25 public Christmas Day"}},
    };
    for (const auto& c : cases) {
        // Munich gets only the BY rows, not the country's Christmas Eve, so a region's list
        // replaces the country's; Berlin's BE has no rows, so Berlin falls back to the country's.
        const HolidayList list = PlaceHolidayList(t.program, *table, Line(c.place));
        EXPECT_EQ(Names(table->Between(list, from, to)), c.days) << c.place;
    }
    // Both ends of the period count; a day after the last is not in it.
    const HolidayList germany = PlaceHolidayList(t.program, *table, Line("Germany"));
    // A one-day range returns that day: both bounds count.
    EXPECT_EQ(table->Between(germany, local_days{2027y / December / 24},
                             local_days{2027y / December / 24})
                  .size(),
              1u);
    // 2 to 21 January is empty for Germany, because Epiphany exists only in the BY list.
    EXPECT_TRUE(table->Between(germany, local_days{2027y / January / 2}, from + days{20}).empty());
    EXPECT_TRUE(table->IsPublicHoliday(germany, local_days{2027y / December / 25}));
    // A bank day is listed by Between but is not a public holiday.
    EXPECT_FALSE(table->IsPublicHoliday(germany, local_days{2027y / December / 24})); // bank
    EXPECT_FALSE(table->IsPublicHoliday(germany, local_days{2027y / December / 26}));
    // Country codes are three letters, as the two-letter case in the parse test shows.
    EXPECT_TRUE(table->HasCountry(u"DEU"));
    EXPECT_FALSE(table->HasCountry(u"AFG"));
}

TEST(HolidayTableParse, DamagedTablesNameTheLine) {
    const struct {
        QString text;
        QString error;
    } cases[] = {
        {"DEU\t\t2027-01-01\tpublic\tNew Year\r\n", "line 1: the line \"# covers FIRST LAST\""},
        {"# covers 2027\r\n", "line 1: the covered years"},
        {"# covers 2028 2027\r\n", "line 1: the covered years"},
        {"# covers 2027 2027\r\nDEU\t\t2027-02-30\tpublic\tX\r\n", "line 2: not a date"},
        {"# covers 2027 2027\r\nDEU\t\t2027-01-01\tpublic\r\n", "line 2: expected five fields"},
        {"# covers 2027 2027\r\nDE\t\t2027-01-01\tpublic\tX\r\n", "line 2: the country code"},
        {"# covers 2027 2027\r\nDEU\t\t2027-01-01\toptional\tX\r\n", "line 2: the type"},
        {"# covers 2027 2027\r\nDEU\t\t2027-01-01\tbank\t\r\n", "line 2: the holiday has no"},
        {"# covers 2027 2027\r\n@\tGermany, Munich\r\n", "line 2: a city line needs"},
    };
    // The covers line must come first, with first not after last; each row needs five fields, a
    // real calendar date, a three-letter country, type public or bank, and a name; a city line
    // needs a region.
    for (const auto& c : cases) {
        HolidayTable table;
        QString error;
        EXPECT_FALSE(table.Parse(c.text, &error)) << c.text.toStdString();
        EXPECT_TRUE(error.startsWith("holidays.tsv " + c.error)) << error.toStdString();
        // A failed parse leaves no covered years behind.
        EXPECT_FALSE(table.Covers(2027y));
    }
}

TEST(HolidayTableParse, RowsOutOfOrderAreSortedByDate) {
    HolidayTable table;
    ASSERT_TRUE(table.Parse("# covers 2027 2027\r\n"
                            "DEU\t\t2027-12-25\tpublic\tChristmas Day\r\n"
                            "FRA\t\t2027-07-14\tpublic\tBastille Day\r\n"
                            "DEU\t\t2027-01-01\tpublic\tNew Year's Day\r\n",
                            nullptr));
    // A list with the country and no region gives the country's rows only, in date order, without
    // the FRA row.
    EXPECT_EQ(Names(table.Between(HolidayList{u"DEU", {}}, local_days{2027y / January / 1},
                                  local_days{2027y / December / 31})),
              QStringList({"2027-01-01 public New Year's Day", "2027-12-25 public Christmas Day"}));
}

TEST_F(HolidayTableTest, MissingOrDamagedFileIsNamed) {
    QFile::remove(t.program.PathOf("holidays.tsv"));
    QString error;
    EXPECT_EQ(HolidaysOf(t.program, &error), nullptr);
    EXPECT_TRUE(error.contains("holidays.tsv is missing")) << error.toStdString();
    t.Write(QStringLiteral("holidays.tsv"), {"# covers 2027 2027", "DEU\t\tsoon\tpublic\tX"});
    EXPECT_EQ(HolidaysOf(t.program, &error), nullptr);
    EXPECT_TRUE(error.contains("holidays.tsv line 2: not a date")) << error.toStdString();
}

} // namespace
