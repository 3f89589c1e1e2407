// Refreshing the tables from a zone database: from the system's own database the shipped
// TIMEZONE.INF comes out again; from a database whose laws changed, the lines change, the
// closing message tells which, and a refresh that fails leaves the live tables alone.
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "refresh/table_refresh.h"
#include "refresh/zone_sources.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

const QString kData = QStringLiteral(ZENTAVO_DATA);

ZoneSources ShippedSources() {
    return ReadZoneSources(kData + QStringLiteral("/zone-sources.tsv")).value_or(ZoneSources{});
}

TEST(RefreshFromSystem, GivesTheShippedTableForTheShippedVersionAndPeriod) {
    const ZoneSources shipped = ShippedSources();
    ASSERT_FALSE(shipped.version.isEmpty());
    ASSERT_TRUE(shipped.coverFrom.has_value());
    const SystemTransitionSource system;
    if (system.Version() != shipped.version)
        GTEST_SKIP() << "the system's tzdata is " << system.Version().toStdString()
                     << ", the shipped tables are made from " << shipped.version.toStdString();
    // The shipped settings give the two lines whose daylight saving is not an hour.
    RecordingMessages messages;
    FixedClock clock;
    FakeSystemZone zone;
    Program shippedProgram(kData, messages, clock, zone);
    ReadSettings(shippedProgram);
    const TableRefresh r =
        RefreshFolderTables(kData, system, *shipped.coverFrom, [&](const QString& name) {
            return DstAmountSeconds(shippedProgram, name);
        });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QStringList expected = ReadLines(kData + QStringLiteral("/TIMEZONE.INF")).value();
    ASSERT_EQ(r.zoneLines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r.zoneLines[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(r.changed.isEmpty()) << r.changed.join(", ").toStdString();
    EXPECT_TRUE(r.kept.isEmpty()) << r.kept.join(", ").toStdString();
    EXPECT_EQ(r.sourceLines, ReadLines(kData + QStringLiteral("/zone-sources.tsv")).value());
}

} // namespace
