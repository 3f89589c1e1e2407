/*
 * Checks SeedProgramFolder, which fills a user's folder from a shipped one. A first run copies
 * every file, nested folders included. Later runs leave the user's tables alone while the shipped
 * TimezonetableVersion is the same. Once that version is newer, they copy the tables again and
 * write the new version into the user's settings, keeping the user's other settings.
 */
#include "core/program_folder.h"
#include "support/test_program.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

TEST(SeedProgramFolder, CopiesWhatIsMissingAndNewerTables) {
    QTemporaryDir shipped, user;
    // Makes the file's folder first, so nested names like WorldMap/Cities.shp can be written.
    auto write = [](const QString& folder, const QString& name, const QStringList& lines) {
        QDir().mkpath(QFileInfo(folder + "/" + name).absolutePath());
        WriteLines(folder + "/" + name, lines);
    };
    // A missing file reads as <missing>, so it fails the comparison visibly instead of matching an
    // empty list.
    auto read = [](const QString& folder, const QString& name) {
        return ReadLines(folder + "/" + name).value_or(QStringList{"<missing>"});
    };
    write(shipped.path(), "TIMEZONE.INF", {"zones 2026f"});
    write(shipped.path(), "WorldMap/Cities.shp", {"map"});
    write(shipped.path(), "TIMEZONE.INI",
          {"MyLocal=Mexico, Mexico City", "TimezonetableVersion=2026f"});

    // A first start gets everything.
    SeedProgramFolder(shipped.path(), user.path());
    EXPECT_EQ(read(user.path(), "WorldMap/Cities.shp"), QStringList{"map"});
    EXPECT_EQ(read(user.path(), "TIMEZONE.INF"), QStringList{"zones 2026f"});

    // The user's own settings and tables stay while the shipped ones are not newer.
    write(user.path(), "TIMEZONE.INI", {"MyLocal=Denmark", "TimezonetableVersion=2026f"});
    write(user.path(), "TIMEZONE.INF", {"zones re-sorted by the program"});
    SeedProgramFolder(shipped.path(), user.path());
    EXPECT_EQ(read(user.path(), "TIMEZONE.INF"), QStringList{"zones re-sorted by the program"});

    // Newer shipped tables replace the user's, and the settings record their version.
    write(shipped.path(), "TIMEZONE.INF", {"zones 2027a"});
    write(shipped.path(), "TIMEZONE.INI",
          {"MyLocal=Mexico, Mexico City", "TimezonetableVersion=2027a"});
    SeedProgramFolder(shipped.path(), user.path());
    EXPECT_EQ(read(user.path(), "TIMEZONE.INF"), QStringList{"zones 2027a"});
    // MyLocal keeps the user's Denmark; only the version line follows the shipped file.
    EXPECT_EQ(read(user.path(), "TIMEZONE.INI"),
              (QStringList{"MyLocal=Denmark", "TimezonetableVersion=2027a"}));
}

} // namespace
