// The favorite lines of list files and TIMEZONE.INI: reading, writing, the list's edits and
// the lines found again after the tables load anew.
#include "support/favorites_fixture.h"
#include "support/file_size_limit.h"

#include "favorites/favorite_list.h"
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE here returns only from this helper, and the calling test goes on. The file is closed
// when f leaves scope, so the bytes are on disk before the reader opens the path.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The written file must match the stored two.lst byte for byte, and reading it back must give both
// names with the same lines.
TEST(FavoriteListFile, TwoFavoritesAreWrittenByteForByteAndReadBack) {
    FavoritesProgram t;
    ASSERT_TRUE(t.loaded);
    const FavoriteList list{t.Item("Mother", "Norway, Oslo"),
                            t.Item("Office", "USA - New York, New York")};
    const QString path = t.program.PathOf("mine.lst");
    ASSERT_TRUE(WriteFavoriteFile(path, list, t.program.lineTable));
    EXPECT_EQ(Bytes(path), Bytes(QStringLiteral(ZENTAVO_FIXTURES "/favorites/two.lst")));

    const std::optional<FavoriteList> read = ReadFavoriteFile(path, t.program.lineTable);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, "Mother");
    EXPECT_EQ((*read)[0].line, t.Line("Norway, Oslo"));
    EXPECT_EQ((*read)[1].name, "Office");
    EXPECT_EQ((*read)[1].line, t.Line("USA - New York, New York"));
}

// Each favorite gives a name line and a place line whose keys carry a three-digit slot number.
// Twelve favorites give 12 × 2 = 24 lines, running from Favorite001 to FavoriteCity012.
TEST(FavoriteListFile, TwelveFavoritesGiveTwentyFourLines) {
    FavoritesProgram t;
    FavoriteList list;
    for (int i = 1; i <= 12; ++i)
        list.push_back(t.Item(QStringLiteral("F%1").arg(i), "Japan, Tokyo"));
    const QStringList lines = FavoriteLines(list, t.program.lineTable);
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines.front(), "Favorite001=F1");
    EXPECT_EQ(lines[1], "FavoriteCity001=Japan, Tokyo");
    EXPECT_EQ(lines.back(), "FavoriteCity012=Japan, Tokyo");
}

TEST(FavoriteListFile, AFileWithOnlyTheFifthFavoriteGivesFiveWithFourEmpty) {
    FavoritesProgram t;
    const FavoriteList list = FavoritesFromLines(
        {"Favorite005=Anna", "FavoriteCity005=Norway, Bergen"}, t.program.lineTable);
    ASSERT_EQ(list.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(list[size_t(i)].name.isEmpty());
        EXPECT_EQ(list[size_t(i)].line, 0);
    }
    EXPECT_EQ(list[4].name, "Anna");
    EXPECT_EQ(list[4].line, t.Line("Norway, Bergen"));
    // Written back, every slot keeps its number.
    EXPECT_EQ(FavoriteLines(list, t.program.lineTable),
              (QStringList{"Favorite001=", "FavoriteCity001=", "Favorite002=", "FavoriteCity002=",
                           "Favorite003=", "FavoriteCity003=", "Favorite004=", "FavoriteCity004=",
                           "Favorite005=Anna", "FavoriteCity005=Norway, Bergen"}));
}

// The settings file holds the favorite lines among its other settings, and ReadFavoriteFile must
// pick out just those two pairs.
TEST(FavoriteListFile, TheSettingsFileGivesItsFavoriteLinesOnly) {
    FavoritesProgram t;
    ReadSettings(t.program);
    t.program.entry(1).name = QStringLiteral("Norway, Oslo");
    t.program.settings.favoriteList = {t.Item("Sister", "Japan, Tokyo"),
                                       t.Item("Brother", "Norway, Bergen")};
    ASSERT_TRUE(WriteSettings(t.program));

    const std::optional<FavoriteList> read =
        ReadFavoriteFile(t.program.PathOf(kSettingsFileName), t.program.lineTable);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].name, "Sister");
    EXPECT_EQ((*read)[0].line, t.Line("Japan, Tokyo"));
    EXPECT_EQ((*read)[1].name, "Brother");
    EXPECT_EQ((*read)[1].line, t.Line("Norway, Bergen"));

    // And the settings reader takes them the same way.
    ReadSettings(t.program);
    ASSERT_EQ(t.program.settings.favoriteList.size(), 2u);
    EXPECT_EQ(t.program.settings.favoriteList[1].line, t.Line("Norway, Bergen"));
}

TEST(FavoriteListFile, AnUnknownPlaceKeepsItsNameAndIsWrittenEmpty) {
    FavoritesProgram t;
    const FavoriteList list =
        FavoritesFromLines({"Favorite001=Bob", "FavoriteCity001=Atlantis", "Favorite002=Eve",
                            "FavoriteCity002=Japan, Tokyo"},
                           t.program.lineTable);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Bob");
    EXPECT_EQ(list[0].line, 0);
    EXPECT_EQ(FavoriteLines(list, t.program.lineTable)[1], "FavoriteCity001=");
    EXPECT_EQ(ReportableFavorites(list, t.program.lineTable), std::vector<int>{1});
}

// One malformed file. expected holds one name and place pair per slot, and an empty place stands
// for a slot whose line did not resolve.
struct BadContent {
    const char* name;
    QByteArray bytes;
    std::vector<std::pair<QString, QString>> expected; // name and place of each slot
};

class FavoriteListBadContent : public testing::TestWithParam<BadContent> {};

// However bad the bytes, the file must still open and give exactly the expected slots.
TEST_P(FavoriteListBadContent, OpensAndTakesOnlyTheValidLines) {
    FavoritesProgram t;
    const QString path = t.program.PathOf("bad.lst");
    WriteBytes(path, GetParam().bytes);
    const std::optional<FavoriteList> list = ReadFavoriteFile(path, t.program.lineTable);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), GetParam().expected.size());
    for (size_t i = 0; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i].name, GetParam().expected[i].first) << i;
        EXPECT_EQ(FavoritePlaceName(t.program.lineTable, (*list)[i].line),
                  GetParam().expected[i].second)
            << i;
    }
}

// 131 is odd and so coprime to 256, so every 256 steps cover each byte value once. The 4096 bytes
// hold every value, NUL, CR and LF among them, 16 times each. The valid line after them must still
// be found.
QByteArray Binary() {
    QByteArray b;
    for (int i = 0; i < 4096; ++i)
        b.append(char((i * 131 + 7) % 256));
    return b + "\r\nFavorite001=Kept\r\n";
}

// The 10 MiB name is kept whole, while the place value is no known place. Keys 000, 301, 999,
// letters, a minus sign and one digit are all dropped, so only 003 counts and makes three slots. A
// later duplicate key overwrites the earlier one. NUL, DEL, ESC and 0x81 inside a value each
// become a space, so "\x7f\x1b[1mbold\x81" reads as "  [1mbold ". A key with a NUL in it is
// dropped. The order of the lines in the file does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, FavoriteListBadContent,
    testing::Values(
        BadContent{"Binary", Binary(), {{"Kept", ""}}},
        BadContent{"TenMegabyteLine",
                   "Favorite002=" + QByteArray(10 * 1024 * 1024, 'x') +
                       "\r\nFavoriteCity002=" + QByteArray(10 * 1024 * 1024, 'y') + "\n",
                   {{"", ""}, {QString(10 * 1024 * 1024, QLatin1Char('x')), ""}}},
        BadContent{"IndicesOutOfRange",
                   "Favorite000=zero\r\nFavorite301=over\r\nFavoriteabc=letters\r\n"
                   "Favorite-01=minus\r\nFavoriteCity999=Japan, Tokyo\r\nFavorite1=short\r\n"
                   "Favorite003=three\r\n",
                   {{"", ""}, {"", ""}, {"three", ""}}},
        BadContent{"DuplicatesTakeTheLast",
                   "Favorite001=first\r\nFavoriteCity001=Japan, Tokyo\r\nFavorite001=second\r\n"
                   "FavoriteCity001=Norway, Oslo\r\n",
                   {{"second", "Norway, Oslo"}}},
        BadContent{"NulBytes",
                   QByteArray("Favorite001=a|b\r\nFavorite|02=x\r\nFavoriteCity001=Japan, "
                              "Tokyo|\r\n")
                       .replace('|', '\0'),
                   {{"a b", ""}}},
        // Control characters would break the list's columns: each is read as a blank.
        BadContent{"ControlCharacters",
                   "Favorite002=tab\there\r\nFavorite001=\x7f\x1b[1mbold\x81\r\n",
                   {{"  [1mbold ", ""}, {"tab here", ""}}},
        BadContent{"TheLastIndex", "Favorite300=last\r\n",
                   [] {
                       // Only slot 300 is named, and 299 empty slots come before it, showing 300
                       // is the highest number accepted.
                       std::vector<std::pair<QString, QString>> v(300);
                       v.back().first = QStringLiteral("last");
                       return v;
                   }()}),
    [](const testing::TestParamInfo<BadContent>& info) { return info.param.name; });

// Both a missing path and a folder with a .lst name give no list at all, rather than an empty one.
TEST(FavoriteListFile, AMissingOrUnreadableFileGivesNothing) {
    FavoritesProgram t;
    EXPECT_FALSE(ReadFavoriteFile(t.program.PathOf("none.lst"), t.program.lineTable));
    QDir(t.program.folder).mkdir("folder.lst");
    EXPECT_FALSE(ReadFavoriteFile(t.program.PathOf("folder.lst"), t.program.lineTable));
}

// Forty favorites with long names make output far above the 64-byte cap below. Each failure must
// leave old.lst byte-identical.
TEST(FavoriteListFile, AReadOnlyOrFullTargetKeepsTheOldFileWhole) {
    FavoritesProgram t;
    const QString path = t.program.PathOf("old.lst");
    QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/favorites/two.lst"), path);
    const QByteArray before = Bytes(path);
    const FavoriteList list(40, t.Item("Someone with a long name", "Japan, Tokyo"));

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QString reason;
    EXPECT_FALSE(WriteFavoriteFile(path, list, t.program.lineTable, &reason));
    EXPECT_EQ(reason, "there is no permission to write " + path);
    EXPECT_EQ(Bytes(path), before);

    // Write permission is given back, so the next failure can only come from the size cap.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool written = true;
    {
        // The cap is held only inside this block, so the write to a missing folder after it fails
        // for that reason alone.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        written = WriteFavoriteFile(path, list, t.program.lineTable, &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "file too large"); // the system's own words
    const QString elsewhere = t.program.PathOf("gone/new.lst");
    EXPECT_FALSE(WriteFavoriteFile(elsewhere, list, t.program.lineTable, &reason));
    EXPECT_EQ(reason, "the folder " + t.program.PathOf("gone") + " does not exist");
    EXPECT_EQ(Bytes(path), before);
    // Only old.lst is left, so none of the failed writes left a temporary or partial file behind.
    EXPECT_EQ(QDir(t.program.folder).entryList(QDir::Files).filter("lst"), QStringList{"old.lst"});
}

// Favorites hold line numbers. After the tables load again, each line must be found anew by its
// place name. Atlantis stays 0 because it never resolved.
TEST(FavoriteListFile, ANewTableLoadFindsThePlacesAgainByName) {
    FavoritesProgram t;
    t.program.settings.favoriteList = {t.Item("A", "Norway, Oslo"), t.Item("B", "Atlantis"),
                                       t.Item("C", "USA - New York, New York")};
    // The line is taken before the reload so the shift by one can be checked.
    const int osloBefore = t.Line("Norway, Oslo");
    // A new city sorted before the others moves every line down by one.
    t.Write("CITY.INF", {"@ Japan", "Japan, Osaka", "Japan, Tokyo", "@ Norway", "Norway, Bergen",
                         "Norway, Oslo", "@ USA - New York, Eastern Time", "New York"});
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_EQ(t.Line("Norway, Oslo"), osloBefore + 1);
    const FavoriteList& list = t.program.settings.favoriteList;
    EXPECT_EQ(list[0].line, t.Line("Norway, Oslo"));
    EXPECT_EQ(list[1].line, 0);
    EXPECT_EQ(list[2].line, t.Line("USA - New York, New York"));
}

// Ë and € pass, while Ω and a line break are refused.
TEST(FavoriteListFile, NamesAFileCannotHoldAreRefused) {
    EXPECT_TRUE(FavoriteNameStorable(QStringLiteral("\u00CBdith \u20AC")));
    EXPECT_FALSE(FavoriteNameStorable(QStringLiteral("\u03A9mega")));
    EXPECT_FALSE(FavoriteNameStorable(QStringLiteral("two\nlines")));
}

// run makes one edit and returns its result. Insert returns the new item's index. Remove returns
// the index that follows in the shorter list, or -1 once the list is empty. Move returns whether
// anything moved.
struct Edit {
    const char* name;
    std::function<int(FavoriteList&)> run;
    int result;
    QString order;
};

class FavoriteListEdit : public testing::TestWithParam<Edit> {};

TEST_P(FavoriteListEdit, KeepsTheOrder) {
    FavoriteList list;
    for (const char* n : {"a", "b", "c", "d", "e"})
        list.push_back(FavoriteItem{QString::fromLatin1(n), 0});
    EXPECT_EQ(GetParam().run(list), GetParam().result);
    QString order;
    for (const FavoriteItem& f : list)
        order += f.name;
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FavoriteListEdit,
    testing::Values(
        Edit{"InsertAfterTheThird",
             [](FavoriteList& l) {
                 // Inserting after index 2 puts X at index 3.
                 return InsertFavorite(l, 2, {"X", 0});
             },
             3, "abcXde"},
        Edit{"InsertWithoutSelection",
             [](FavoriteList& l) {
                 // A selection of -1 appends, so X lands at index 5.
                 return InsertFavorite(l, -1, {"X", 0});
             },
             5, "abcdeX"},
        Edit{"RemoveTheSecond", [](FavoriteList& l) { return RemoveFavorite(l, 1); }, 1, "acde"},
        Edit{"RemoveTheLast", [](FavoriteList& l) { return RemoveFavorite(l, 4); }, 3, "abcd"},
        Edit{"RemoveTheOnly",
             [](FavoriteList& l) {
                 // Only "a" is left, so removing it empties the list.
                 l.resize(1);
                 return RemoveFavorite(l, 0);
             },
             -1, ""},
        Edit{"MoveUp", [](FavoriteList& l) { return int(MoveFavorite(l, 2, -1)); }, 1, "acbde"},
        Edit{"MoveTheFirstUp", [](FavoriteList& l) { return int(MoveFavorite(l, 0, -1)); }, 0,
             "abcde"},
        Edit{"MoveTheLastDown", [](FavoriteList& l) { return int(MoveFavorite(l, 4, 1)); }, 0,
             "abcde"}),
    [](const testing::TestParamInfo<Edit>& info) { return info.param.name; });

} // namespace
} // namespace zentavo::test
