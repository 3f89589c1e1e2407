// ztv holidays on the shipped tables, run as a user runs it: five countries and three German
// states against the official 2027 lists of their governments (fixtures/holidays), the
// output's order, the default period and the exit codes.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

ZtvResult Holidays(const QStringList& args) {
    return RunZtv(QStringList{"--folder", ZENTAVO_DATA, "holidays"} + args);
}

// Place -> official dates, in the fixture's order of places.
QList<QPair<QString, QSet<QString>>> OfficialLists() {
    QList<QPair<QString, QSet<QString>>> lists;
    const QStringList lines =
        zentavo::ReadLines(ZENTAVO_FIXTURES "/holidays/official-2027.tsv").value_or(QStringList{});
    for (const QString& line : lines) {
        if (line.startsWith('#') || line.isEmpty())
            continue;
        const QStringList f = line.split('\t');
        if (lists.isEmpty() || lists.back().first != f[0])
            lists.append({f[0], {}});
        lists.back().second.insert(f[1]);
    }
    return lists;
}

TEST(ZtvHolidays, OfficialListsOf2027) {
    const auto lists = OfficialLists();
    ASSERT_EQ(lists.size(), 8);
    QStringList places;
    for (const auto& l : lists)
        places.append(l.first);
    const ZtvResult r = Holidays(QStringList{"--year", "2027"} + places);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QMap<QString, QSet<QString>> workdaysOff; // public holidays from Monday to Friday
    QMap<QString, QSet<QString>> publicDays;
    QString previous;
    int previousOrder = -1;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('\t');
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        ASSERT_TRUE(f[3] == "public" || f[3] == "bank") << line.toStdString();
        EXPECT_FALSE(f[2].isEmpty());
        // By date, then by the place's order on the command line.
        const int order = static_cast<int>(places.indexOf(f[1]));
        ASSERT_GE(order, 0) << line.toStdString();
        EXPECT_TRUE(f[0] > previous || (f[0] == previous && order >= previousOrder))
            << line.toStdString();
        previous = f[0];
        previousOrder = order;
        if (f[3] != "public")
            continue;
        publicDays[f[1]].insert(f[0]);
        if (QDate::fromString(f[0], Qt::ISODate).dayOfWeek() <= 5)
            workdaysOff[f[1]].insert(f[0]);
    }
    // Every official day is a public holiday of the table; every public holiday on a working
    // day is an official one. A holiday on a weekend that is observed on a working day may
    // stand on both days in the table.
    for (const auto& [place, official] : lists) {
        for (const QString& day : official)
            EXPECT_TRUE(publicDays[place].contains(day)) << place.toStdString() << ' '
                                                         << day.toStdString();
        for (const QString& day : workdaysOff[place])
            EXPECT_TRUE(official.contains(day)) << place.toStdString() << ' '
                                                << day.toStdString();
    }
}

TEST(ZtvHolidays, OneDayForTwoPlacesInTheOrderGiven) {
    const ZtvResult r =
        Holidays({"--from", "2027-01-06", "--to", "2027-01-06", "Germany, Munich", "Germany",
                  "Poland"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "2027-01-06\tGermany, Munich\tEpiphany\tpublic\n"
                     "2027-01-06\tPoland\tEpiphany\tpublic\n");
}

TEST(ZtvHolidays, DefaultPeriodIsTheNextTwelveMonths) {
    // The computer's clock: any twelve months hold each of Germany's five national days of a
    // fixed date once (Easter's days move, so a year may have one Good Friday, none or two).
    const ZtvResult r = Holidays({"Germany"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QDate today = QDate::currentDate();
    QStringList fixed;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const QDate day = QDate::fromString(line.left(10), Qt::ISODate);
        EXPECT_GE(day, today);
        EXPECT_LT(day, today.addYears(1));
        const QString monthDay = line.mid(5, 5);
        if (QStringList{"01-01", "05-01", "10-03", "12-25", "12-26"}.contains(monthDay))
            fixed.append(monthDay);
    }
    fixed.sort();
    EXPECT_EQ(fixed, QStringList({"01-01", "05-01", "10-03", "12-25", "12-26"}));
}

TEST(ZtvHolidays, ExitCodes) {
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"--year", "2027", "Atlantis"}, 2, "Unknown place: Atlantis"},
        {{"--year", "2040", "Germany"}, 2, "Holidays are known for the years 2026 to 2036 only."},
        {{"--from", "2036-12-01", "--to", "2037-01-31", "Germany"}, 2, "2026 to 2036"},
        {{"--from", "2027-07-20", "--to", "2027-07-25", "Germany"}, 3,
         "No holiday from 2027-07-20 to 2027-07-25."},
        {{"--year", "2027", "Afghanistan"}, 3, "No holiday list for Afghanistan."},
        {{"--year", "2027", "--from", "2027-01-01", "Germany"}, 2, "either --year or"},
        {{"--from", "2027-01-01", "Germany"}, 2, "Give both --from and --to."},
        {{"--from", "2027-02-01", "--to", "2027-01-01", "Germany"}, 2, "must not end before"},
        {{"--from", "2027-02-30", "--to", "2027-03-01", "Germany"}, 2, "Not a date"},
        {{"--year", "27", "Germany"}, 2, "Not a year of four digits: 27"},
        {{"--year", "2027"}, 2, "Name at least one place."},
    };
    for (const auto& c : cases) {
        const ZtvResult r = Holidays(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
