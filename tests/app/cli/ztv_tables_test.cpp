// ztv tables, run as a user runs it: the refreshed tables land in the named folder and
// nowhere else.
#include "core/clock_text.h"
#include "core/text_file.h"
#include "history/zone_sources.h"
#include "refresh/transition_source.h"
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

class ZtvTablesTest : public ZtvFixture {
protected:
    void SetUp() override {
        CopyShipped({"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI", "zone-sources.tsv"});
    }
    // A new empty folder for each test, given to --out; the checks that it stays empty or holds
    // exactly two files depend on nothing else writing into it.
    QTemporaryDir out;
};

TEST_F(ZtvTablesTest, WritesTheShippedTablesAgainFromTheShippedVersion) {
    const ZoneSources shipped = ReadZoneSources(t.program.PathOf("zone-sources.tsv")).value();
    // The zone database ztv reads (TZDIR) is the one the tables were made from.
    ASSERT_EQ(SystemTransitionSource().Version(), shipped.version);
    // The shipped first covered date goes on as --from, so the rewritten TIMEZONE.INF can be
    // compared line for line with the shipped one.
    const QString from = IsoDateText(shipped.coverFrom.value());
    const QStringList before = t.Read("TIMEZONE.INF");
    const ZtvResult r = Ztv({"tables", "--out", out.path(), "--from", from});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "0\n");
    EXPECT_EQ(ReadLines(out.filePath("TIMEZONE.INF")).value(), before);
    EXPECT_EQ(ReadLines(out.filePath("zone-sources.tsv")).value(), t.Read("zone-sources.tsv"));
    // Only TIMEZONE.INF and zone-sources.tsv may be written; any other file fails this count.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
    // The program folder's own table is unchanged, so the refresh went to --out alone.
    EXPECT_EQ(t.Read("TIMEZONE.INF"), before);
}

TEST_F(ZtvTablesTest, RefusesUnusableFoldersAndDates) {
    // No --out, a folder that does not exist, the program's own folder, 30 February and a
    // day-first date are each usage errors: exit code 2, empty stdout, a message on stderr.
    for (const QStringList& args :
         {QStringList{"tables"}, QStringList{"tables", "--out", out.filePath("missing")},
          QStringList{"tables", "--out", t.program.folder},
          QStringList{"tables", "--out", out.path(), "--from", "2026-02-30"},
          QStringList{"tables", "--out", out.path(), "--from", "13.12.2026"}}) {
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(ZtvTablesTest, AFolderWithoutZoneSourcesIsATableError) {
    // Without zone-sources.tsv the run fails on the tables with code 1, not the usage code 2, and
    // names the missing file.
    QFile::remove(t.program.PathOf("zone-sources.tsv"));
    const ZtvResult r = Ztv({"tables", "--out", out.path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("zone-sources.tsv")) << r.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

} // namespace

namespace {

// Tables made from a newer database than this computer's are kept as they are.
TEST_F(ZtvTablesTest, RefusesADatabaseOlderThanTheTables) {
    const QString system = SystemTransitionSource().Version();
    ASSERT_FALSE(system.isEmpty()); // the tests' own copy of the database says its version
    QStringList sources = t.Read("zone-sources.tsv");
    ASSERT_TRUE(sources.front().startsWith("# tzdata "));
    // A version above the system's makes the system database the older one, which must exit with
    // code 2 and leave --out empty.
    sources.front() = QStringLiteral("# tzdata 9999a");
    t.Write("zone-sources.tsv", sources);
    const ZtvResult r = Ztv({"tables", "--out", out.path()});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, QStringLiteral("This computer's zone database (%1) is older than the tables "
                                    "(9999a); the tables were kept.\n")
                         .arg(system));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
