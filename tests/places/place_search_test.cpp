// The Select City list, the two-pass search, LCaseNoAccent and the name inside a list line.
#include "support/places_fixture.h"

#include "places/place_search.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// A list line is the name, then "[CODE]" when there is one, two blanks, "(GMT…)" and, on some
// lines, a trailing mark.
const QString kBogota = QStringLiteral("Bogot\u00E1 [COL]  (GMT-5)");
const QString kCote = QStringLiteral("C\u00F4te d\u00B4Ivoire [CIV]  (GMT+0)");
const QString kDenmark = QStringLiteral("Denmark [DNK]  (GMT+1) \u00AE");
const QString kCopenhagen = QStringLiteral("Copenhagen [DNK]  (GMT+1) \u00AE");
const QString kMedellin = QStringLiteral("Medell\u00EDn [COL]  (GMT-5)");
const QString kNepal = QStringLiteral("Nepal [NPL]  (GMT+5.75)");
const QString kKathmandu = QStringLiteral("Kathmandu [NPL]  (GMT+5.75)");
const QString kNoCode = QStringLiteral("No Code Land  (GMT+1)");

// The messages are compared whole, so any change to the hint's wording must be made here too.
const QString kAccentHint = QStringLiteral(
    "\r\rYou might want to search it with 'Search accents' checked "
    "so that for instance 'Bogot\u00E1' will be found when searching for 'Bogota'. If you know "
    "where "
    "where the accents should be, searching for 'Bogot\u00E1' directly is much quicker, instead "
    "of "
    "using the checkbox. Direct lookup without checkbox takes 1-2 seconds, while with checkbox "
    "can take up to 30 seconds. If you know that you are looking for 'S\u00E3o Bernardo' then "
    "searching "
    "'o bernardo' is much quicker, especially if you don't know how to type the letter "
    "'\u00E3'.");
const QString kNotCaseSensitive = QStringLiteral("\rNote that Search is not case sensitive.");

// Every not-found message begins with this text, which includes a closing blank. The notes below
// are appended in the order the search cases show.
QString NotFound(const QString& text) {
    return QStringLiteral("No countries or cities found with text '") + text +
           QStringLiteral("'. ");
}

// By default the list holds only zone lines in sorted order. With all cities it holds one line per
// city, also sorted.
TEST(SelectCityList, ZonesOnlyUnlessAllCitiesAreUsed) {
    PlacesProgram t;
    ASSERT_TRUE(t.loaded);
    const QStringList zones = SelectCityList(t.program);
    EXPECT_EQ(zones,
              (QStringList{QStringLiteral("Australia, Lord Howe Island [AUS]  (GMT+10.5) \u00AE"),
                           QStringLiteral("Australia, New South Wales [AUS]  (GMT+10) \u00AE"),
                           QStringLiteral("Colombia [COL]  (GMT-5)"), kCote, kDenmark, kNepal,
                           kNoCode, QStringLiteral("Pakistan [PAK]  (GMT+5)")}));

    t.program.settings.useAllCities = true;
    const QStringList all = SelectCityList(t.program);
    EXPECT_EQ(all.size(), t.program.lineTable.CityCount());
    EXPECT_TRUE(all.contains(kBogota));
    EXPECT_TRUE(all.contains(QStringLiteral("Australia, Sydney [AUS]  (GMT+10) \u00AE")));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

// The name stops before the code or the "(GMT" part, whichever comes first, and drops the blanks.
// The map text stops only at "[" and keeps the blank before it. A line without a code therefore
// keeps its whole text, and a line starting with "[" gives nothing.
TEST(PlaceNameFromListItem, CutsBeforeTheOffsetAndTheCode) {
    const struct {
        QString item, name, mapText;
    } cases[] = {
        {kDenmark, QStringLiteral("Denmark"), QStringLiteral("Denmark ")},
        {kNoCode, QStringLiteral("No Code Land"), kNoCode},
        {QStringLiteral("Australia, Sydney [AUS]  (GMT+10) \u00AE"),
         QStringLiteral("Australia, Sydney"), QStringLiteral("Australia, Sydney ")},
        {QStringLiteral("no offset at all"), QStringLiteral("no offset at all"),
         QStringLiteral("no offset at all")},
        {QStringLiteral("(GMT+1) [X]"), QString(), QStringLiteral("(GMT+1) ")},
        {QStringLiteral("[X]  (GMT+1)"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceNameFromListItem(c.item), c.name) << c.item.toStdString();
        EXPECT_EQ(MapTextFromListItem(c.item), c.mapText) << c.item.toStdString();
    }
}

TEST(LineFromListItem, ANameNoLongerInTheTablesIsNoChoice) {
    PlacesProgram t;
    EXPECT_EQ(LineFromListItem(t.program, kDenmark), t.Line(QStringLiteral("Denmark")));
    EXPECT_EQ(LineFromListItem(t.program, QStringLiteral("Atlantis [ATL]  (GMT+1)")), 0);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].contains(QStringLiteral("'Atlantis'")));
}

// Accented vowels and ý, ÿ, Ÿ, ç and ñ fold to plain small letters. Ç and Ñ only become small
// letters. An apostrophe becomes the acute sign ´. Digits, blanks and colons stay as they are.
TEST(LCaseNoAccent, FoldsAsTheTableSays) {
    const struct {
        QString text, folded;
    } cases[] = {
        {QStringLiteral("BOGOT\u00C1"), QStringLiteral("bogota")},
        {QStringLiteral("\u00E1\u00E0\u00E2\u00E3\u00E4\u00E5\u00E6\u00C1\u00C0\u00C2\u00C3\u00C4"
                        "\u00C5\u00C6"),
         QStringLiteral("aaaaaaaaaaaaaa")},
        {QStringLiteral("\u00E9\u00E8\u00EA\u00EB\u00C9\u00C8\u00CA\u00CB"),
         QStringLiteral("eeeeeeee")},
        {QStringLiteral("\u00ED\u00EC\u00EE\u00EF\u00CD\u00CC\u00CE\u00CF"),
         QStringLiteral("iiiiiiii")},
        {QStringLiteral("\u00F3\u00F2\u00F4\u00F5\u00F6\u00F8\u00D3\u00D2\u00D4\u00D5\u00D6\u00D8"),
         QStringLiteral("oooooooooooo")},
        {QStringLiteral("\u00FA\u00F9\u00FB\u00FC\u00DA\u00D9\u00DB\u00DC"),
         QStringLiteral("uuuuuuuu")},
        {QStringLiteral("\u00FD\u00FF\u00DD\u0178"), QStringLiteral("yyyy")},
        {QStringLiteral("\u00E7\u00F1"), QStringLiteral("cn")},
        // Capital C and N with their marks only become small letters; ß, ð, þ stay.
        {QStringLiteral("\u00C7\u00D1\u00DF\u00F0\u00FE"),
         QStringLiteral("\u00E7\u00F1\u00DF\u00F0\u00FE")},
        {QStringLiteral("C\u00F4te d'Ivoire"), QStringLiteral("cote d\u00B4ivoire")},
        {QStringLiteral("S\u00E3o Paulo 12:00"), QStringLiteral("sao paulo 12:00")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LCaseNoAccent(c.text), c.folded) << c.text.toStdString();
}

struct SearchCase {
    const char* what;
    QString text;
    bool accents;
    bool allCities;
    QStringList found;
    QString message; // when nothing is found
};

// The message starts as "stale" to show that each call overwrites it: it is empty when something
// is found. A line matches on any piece of it: code, offset or rule. The accent hint appears
// whenever the box is unchecked. The case note appears for capitals, or for an apostrophe that the
// accent pass folded.
TEST(SearchPlaces, FindsByAnyPieceOfTheLine) {
    PlacesProgram t;
    ASSERT_TRUE(t.loaded);
    const SearchCase cases[] = {
        {"the ISO code", QStringLiteral("dnk"), false, false, {kDenmark}, {}},
        {"the code in every city", QStringLiteral("DNK"), false, true, {kCopenhagen, kDenmark}, {}},
        {"a piece of an offset", QStringLiteral("+5.75"), false, true, {kKathmandu, kNepal}, {}},
        {"a rule", QStringLiteral("lastsunmar"), false, false, {kDenmark}, {}},
        {"cities are skipped unless all are used",
         QStringLiteral("copenhagen"),
         false,
         false,
         {},
         NotFound(QStringLiteral("copenhagen")) + kAccentHint},
        {"accents typed find directly", QStringLiteral("Bogot\u00E1"), false, true, {kBogota}, {}},
        {"no accent pass without the box",
         QStringLiteral("bogota"),
         false,
         true,
         {},
         NotFound(QStringLiteral("bogota")) + kAccentHint},
        {"the accent pass", QStringLiteral("bogota"), true, true, {kBogota}, {}},
        {"the accent pass with capitals", QStringLiteral("BOGOTA"), true, true, {kBogota}, {}},
        // The plain pass finds the accented name, so Medellin Sur is never folded in.
        {"a plain find is not folded",
         QStringLiteral("medell\u00EDn"),
         true,
         true,
         {kMedellin},
         {}},
        {"an apostrophe meets the acute sign",
         QStringLiteral("d'ivoire"),
         true,
         false,
         {kCote},
         {}},
        {"an apostrophe without the box",
         QStringLiteral("d'ivoire"),
         false,
         false,
         {},
         NotFound(QStringLiteral("d'ivoire")) + kAccentHint},
        {"capitals are noted",
         QStringLiteral("Atlantis"),
         true,
         true,
         {},
         NotFound(QStringLiteral("Atlantis")) + kNotCaseSensitive},
        {"capitals and the hint",
         QStringLiteral("Atlantis"),
         false,
         true,
         {},
         NotFound(QStringLiteral("Atlantis")) + kNotCaseSensitive + kAccentHint},
        {"an apostrophe the accent pass folded is noted",
         QStringLiteral("o'x"),
         true,
         true,
         {},
         NotFound(QStringLiteral("o'x")) + kNotCaseSensitive},
        {"lower case alone is not noted",
         QStringLiteral("atlantis"),
         true,
         true,
         {},
         NotFound(QStringLiteral("atlantis"))},
    };
    for (const SearchCase& c : cases) {
        QString message = QStringLiteral("stale");
        EXPECT_EQ(SearchPlaces(t.program, c.text, c.accents, c.allCities, &message), c.found)
            << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// Empty text, or blanks alone, gives the same list as Select City, with or without all cities and
// the accent pass.
TEST(SearchPlaces, EmptyTextListsEveryLine) {
    PlacesProgram t;
    EXPECT_EQ(SearchPlaces(t.program, QString(), false, false), SelectCityList(t.program));
    // Blanks are in every line, so often that the search takes another way to find them.
    EXPECT_EQ(SearchPlaces(t.program, QStringLiteral("   "), false, false),
              SelectCityList(t.program));
    t.program.settings.useAllCities = true;
    EXPECT_EQ(SearchPlaces(t.program, QString(), true, true), SelectCityList(t.program));
}

// Before reloading, "danmark" is not found even with the accent pass. After the two files are
// rewritten and LoadTables succeeds, only the new name is found in either pass.
TEST(SearchPlaces, ANewLoadIsSearchedNotTheOldCopies) {
    PlacesProgram t;
    EXPECT_EQ(SearchPlaces(t.program, QStringLiteral("denmark"), false, false),
              QStringList{kDenmark});
    EXPECT_EQ(SearchPlaces(t.program, QStringLiteral("danmark"), true, false), QStringList{});

    QStringList zones = t.Read(QStringLiteral("TIMEZONE.INF"));
    QStringList cities = t.Read(QStringLiteral("CITY.INF"));
    zones.replaceInStrings(QStringLiteral("Denmark"), QStringLiteral("Danmark"));
    cities.replaceInStrings(QStringLiteral("Denmark"), QStringLiteral("Danmark"));
    t.Write(QStringLiteral("TIMEZONE.INF"), zones);
    t.Write(QStringLiteral("CITY.INF"), cities);
    ASSERT_TRUE(LoadTables(t.program));

    EXPECT_EQ(SearchPlaces(t.program, QStringLiteral("denmark"), true, false), QStringList{});
    EXPECT_EQ(SearchPlaces(t.program, QStringLiteral("danmark"), true, false),
              QStringList{QStringLiteral("Danmark [DNK]  (GMT+1) \u00AE")});
}

// Letters beyond Latin-1 that the tables can hold, and keys the accent pass can only find by
// folding every letter of them.
TEST(SearchPlaces, EveryLetterOfTheCodePage) {
    // The lines go in after "@ Colombia", so they take Colombia's code and offset. The second
    // insert at the same index lands before the first.
    PlacesProgram t;
    QStringList cities = t.Read(QStringLiteral("CITY.INF"));
    const qsizetype colombia = cities.indexOf(QStringLiteral("@ Colombia"));
    ASSERT_GE(colombia, 0);
    cities.insert(colombia + 1, QStringLiteral("\u0160ibenik \u0152uvre"));
    cities.insert(colombia + 1, QStringLiteral("\u0178pres S\u00E3o Paulo"));
    t.Write(QStringLiteral("CITY.INF"), cities);
    ASSERT_TRUE(LoadTables(t.program));
    const QString sibenik = QStringLiteral("\u0160ibenik \u0152uvre [COL]  (GMT-5)");
    const QString ypres = QStringLiteral("\u0178pres S\u00E3o Paulo [COL]  (GMT-5)");
    const struct {
        const char* what;
        QString text;
        bool accents;
        QStringList found;
    } cases[] = {
        {"capitals beyond Latin-1 lower-cased", QStringLiteral("\u0161ibenik \u0153"), false,
         {sibenik}},
        {"typed in capitals", QStringLiteral("\u0160IBENIK"), false, {sibenik}},
        {"\u0178 lower-cases to \u00FF", QStringLiteral("\u00FFpres"), false, {ypres}},
        {"\u0178 folds to y", QStringLiteral("ypres"), true, {ypres}},
        {"letters that are not folded stay apart", QStringLiteral("sibenik"), true, {}},
        {"a key of folded vowels only", QStringLiteral("ao"), true, {ypres}},
        {"the same key without folding", QStringLiteral("ao"), false, {}},
        {"folded and plain letters together", QStringLiteral("sao paulo"), true, {ypres}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchPlaces(t.program, c.text, c.accents, true), c.found) << c.what;
}

// Each text, with either pass, must find nothing and still produce a message that starts with the
// not-found text and quotes the text unchanged. The texts include very long ones, control
// characters, NUL, U+FFFF, a character outside the BMP, and format markers.
TEST(SearchPlaces, AnyTextSearchesAndReports) {
    PlacesProgram t;
    const QString texts[] = {
        QString(10000, QLatin1Char('x')), QString(10000, QChar(0x00E9)),    QStringLiteral("'''"),
        QStringLiteral("\x01\t\n\r\x1b"), QString(QChar(0xFFFF)),
        QStringLiteral("a\uFFFF+1"), // a line's end and the start of the next
        QStringLiteral("\U0001F30D"),     QStringLiteral("%1 %2 <b>&amp;"), QString(1, QChar(0)),
    };
    for (const QString& text : texts) {
        for (const bool accents : {false, true}) {
            QString message;
            EXPECT_TRUE(SearchPlaces(t.program, text, accents, true, &message).isEmpty());
            EXPECT_TRUE(message.startsWith(NotFound(text))) << text.size();
        }
    }
}

} // namespace
} // namespace zentavo::test
