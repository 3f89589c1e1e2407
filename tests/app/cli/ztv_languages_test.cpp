// ztv languages and ztv literals, run as a user runs them.
#include "support/ztv_runner.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

// Runs ztv languages and expects exit 0 with at least 100 lines. Each line is a number, a tab,
// then a name that ends in the number in brackets. The names, with the number part cut off, must
// already be in sorted order.
TEST(ZtvLanguages, OneLinePerLanguageInTheListsOrder) {
    const ZtvResult r = RunZtv({"languages"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so only real lines are counted
    // and checked.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(lines.size(), 100);
    EXPECT_TRUE(lines.contains(QStringLiteral("1030\tDanish (Denmark)  (1030)")));
    QStringList entries;
    // section(tab, 1) keeps everything after the first tab, e.g. "Danish (Denmark)  (1030)". So
    // the order is checked on the names, not on the numbers in front of them.
    for (const QString& line : lines)
        entries.append(line.section(QLatin1Char('\t'), 1));
    QStringList sorted = entries;
    sorted.sort();
    EXPECT_EQ(entries, sorted);
    // Any argument after languages is refused with usage exit code 2.
    EXPECT_EQ(RunZtv({"languages", "extra"}).code, 2);
}

TEST(ZtvLanguages, NamesOfALanguage) {
    ZtvResult r = RunZtv({"literals", "1030"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // For 1030 the whole output is compared. There are four lines, each a label followed by
    // tab-separated names: seven for weekdays and twelve for months.
    EXPECT_EQ(r.out,
              "WeekdayLong\tmandag\ttirsdag\tonsdag\ttorsdag\tfredag\tlørdag\tsøndag\n"
              "WeekdayShort\tman.\ttirs.\tons.\ttors.\tfre.\tlør.\tsøn.\n"
              "MonthLong\tjanuar\tfebruar\tmarts\tapril\tmaj\tjuni\tjuli\taugust\tseptember\t"
              "oktober\tnovember\tdecember\n"
              "MonthShort\tjan.\tfeb.\tmar.\tapr.\tmaj\tjun.\tjul.\taug.\tsep.\tokt.\tnov.\t"
              "dec.\n");
    // For 1031 only samples are checked: the start of the first line, and one month name holding a
    // non-ASCII letter.
    r = RunZtv({"literals", "1031"});
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("WeekdayLong\tMontag\t"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tMärz\t")));
}

TEST(ZtvLanguages, UnusableNumbersAndNamesOutsideTheCodePage) {
    // A number that is refused, numbers out of range, a name instead of a number, and the empty
    // string all give exit 2, nothing on standard output and a message on standard error.
    for (const char* bad : {"1041", "999", "10001", "Danish", ""}) {
        const ZtvResult r = RunZtv({"literals", bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_TRUE(r.out.isEmpty()) << bad;
        EXPECT_FALSE(r.err.isEmpty()) << bad;
    }
    // The refusal of 1041 is the code-page case named in the test; its message says the names
    // cannot be held.
    EXPECT_TRUE(RunZtv({"literals", "1041"}).err.contains(QStringLiteral("cannot hold")));
}

} // namespace
