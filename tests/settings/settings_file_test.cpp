// TIMEZONE.INI: defaults, read rules, the written form, and writing whole or not at all.
#include "settings/settings_file.h"

#include "core/tables.h"
#include "support/file_size_limit.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace zentavo {
namespace {

using test::TestProgram;

// A file that cannot be opened gives empty bytes, so it compares equal to an empty file.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure, ASSERT_TRUE ends only this helper; the calling test carries on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program with the two fixture zones loaded, as at start-up before the settings.
struct SettingsProgram : TestProgram {
    // Copies the two fixture tables into the folder and loads them. Settings are not read, so each
    // test writes its TIMEZONE.INI first and then calls ReadSettings.
    SettingsProgram() {
        CopyFixture(QStringLiteral("settings/TIMEZONE.INF"));
        CopyFixture(QStringLiteral("settings/CITY.INF"));
        // A failed load is reported, but the object is still built.
        EXPECT_TRUE(LoadTables(program));
    }
    void Ini(const QStringList& lines) { Write(QStringLiteral("TIMEZONE.INI"), lines); }
    QString IniPath() const { return program.PathOf(QStringLiteral("TIMEZONE.INI")); }
    const Settings& s() const { return program.settings; }
};

// With no file, every setting keeps its default, the values derived from them are set, and no
// message is shown.
TEST(ReadSettings, MissingFileGivesTheDefaultsAndTheDerivedValues) {
    SettingsProgram t;
    ReadSettings(t.program);
    const Settings& s = t.s();
    EXPECT_EQ(s.timeFormat, "h.mm.ss on WWWW D. MMMM YYYY");
    EXPECT_FALSE(t.program.formatTokens.empty());
    EXPECT_EQ(s.firstDayOfWeek, "Mon");
    // Weekday numbers count Sunday as 1, so a week starting on Monday runs from 2 to 1.
    EXPECT_EQ(s.firstDayOfWeekNumber, 2);
    EXPECT_EQ(s.lastDayOfWeekNumber, 1);
    EXPECT_EQ(s.programVersion, "1.7");
    EXPECT_EQ(s.timezonetableVersion, "2005a1");
    // Without the key the countdown is 0, though a read value of 0 becomes 1.
    EXPECT_EQ(s.checkServerAt1, 0);
    EXPECT_TRUE(s.firstTime);
    EXPECT_TRUE(s.useAutomaticDownload);
    EXPECT_EQ(s.lastReportname, "TZREPORT.TXT");
    EXPECT_EQ(s.cityFontSize, 10.0f);
    EXPECT_EQ(s.timeFontSize, 9.0f);
    EXPECT_EQ(s.cityForeground, 16711680);
    EXPECT_EQ(s.timeBackground, 11927477);
    EXPECT_TRUE(s.city1Start.isEmpty());
    EXPECT_TRUE(s.timeServerList.empty());
    EXPECT_TRUE(s.favoriteList.empty());
    EXPECT_TRUE(t.program.entry(1).name.isEmpty());
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

// One file line (or a few) and what it must read as.
struct ReadCase {
    const char* name;
    QStringList lines;
    std::function<void(const Program&)> check;
};

class ReadRules : public testing::TestWithParam<ReadCase> {};

// Every case must also read without any message.
TEST_P(ReadRules, ReadAsTheRuleSays) {
    SettingsProgram t;
    t.Ini(GetParam().lines);
    ReadSettings(t.program);
    GetParam().check(t.program);
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

const Settings& S(const Program& p) {
    return p.settings;
}

// For the countdown only the first character counts, so 52 reads 5. 3 is kept, while 0, 7,
// negatives, letters and empty read 1. DstAlertDays reads negatives as 0 and anything over 366 as
// 366. An unknown am/pm type becomes a/p when the time format holds a/p, and AM/PM otherwise.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReadRules,
    testing::Values(
        ReadCase{"EmptyLiteralKeepsDefault",
                 {"Mon=", "Sunday=", "MayL=Mai"},
                 [](const Program& p) {
                     // An empty value leaves the default in place. MayL=Mai fills index 4, as
                     // months count from 0.
                     EXPECT_EQ(S(p).weekdayShort[0], "Mon");
                     EXPECT_EQ(S(p).weekdayLong[6], "Sunday");
                     EXPECT_EQ(S(p).monthLong[4], "Mai");
                 }},
        ReadCase{"EmptyTimeFormatIsEmpty",
                 {"TimeFormat="},
                 [](const Program& p) {
                     // An empty time format stays empty instead of falling back, and yields no
                     // format tokens.
                     EXPECT_EQ(S(p).timeFormat, "");
                     EXPECT_TRUE(p.formatTokens.empty());
                 }},
        ReadCase{"CountdownThree",
                 {"CheckServerAt1=3"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 3); }},
        ReadCase{"CountdownOnlyFirstCharacter",
                 {"CheckServerAt1=52"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 5); }},
        ReadCase{"CountdownZero",
                 {"CheckServerAt1=0"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 1); }},
        ReadCase{"CountdownSeven",
                 {"CheckServerAt1=7"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 1); }},
        ReadCase{"CountdownNegative",
                 {"CheckServerAt1=-1"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 1); }},
        ReadCase{"CountdownLetter",
                 {"CheckServerAt1=x"},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 1); }},
        ReadCase{"DstAlertDaysOff",
                 {"DstAlertDays=0"},
                 [](const Program& p) { EXPECT_EQ(S(p).dstAlertDays, 0); }},
        ReadCase{"DstAlertDaysThirty",
                 {"DstAlertDays=30"},
                 [](const Program& p) { EXPECT_EQ(S(p).dstAlertDays, 30); }},
        ReadCase{"DstAlertDaysNegativeIsOff",
                 {"DstAlertDays=-3"},
                 [](const Program& p) { EXPECT_EQ(S(p).dstAlertDays, 0); }},
        ReadCase{"DstAlertDaysBeyondAYear",
                 {"DstAlertDays=100000"},
                 [](const Program& p) { EXPECT_EQ(S(p).dstAlertDays, 366); }},
        ReadCase{"CountdownEmpty",
                 {"CheckServerAt1="},
                 [](const Program& p) { EXPECT_EQ(S(p).checkServerAt1, 1); }},
        ReadCase{"UnknownAmPmTypeWithApFormat",
                 {"LastAMPMtype=xx", "TimeFormat=h:mm a/p"},
                 [](const Program& p) { EXPECT_EQ(S(p).lastAmPmType, "a/p"); }},
        ReadCase{"UnknownAmPmTypeWithoutMarker",
                 {"LastAMPMtype=AM-PM", "TimeFormat=hh:mm"},
                 [](const Program& p) { EXPECT_EQ(S(p).lastAmPmType, "AM/PM"); }},
        ReadCase{"KnownAmPmTypeKept",
                 {"LastAMPMtype=a/p"},
                 [](const Program& p) { EXPECT_EQ(S(p).lastAmPmType, "a/p"); }},
        ReadCase{"StrictFlagWithTrailingSpace",
                 {"CityFontBold=1 ", "UseAMPM=1 ", "TimeFontItalic=1"},
                 [](const Program& p) {
                     // With a trailing space CityFontBold=1 reads false but UseAMPM=1 reads true,
                     // so each flag keeps its own rule.
                     EXPECT_FALSE(S(p).cityFontBold);
                     EXPECT_TRUE(S(p).useAmPm);
                     EXPECT_TRUE(S(p).timeFontItalic);
                 }},
        ReadCase{"EmptyFlagIsFalse",
                 {"FirstTime=", "UseAutomaticDownload=yes"},
                 [](const Program& p) {
                     // An empty flag, or yes instead of 1, reads false.
                     EXPECT_FALSE(S(p).firstTime);
                     EXPECT_FALSE(S(p).useAutomaticDownload);
                 }},
        ReadCase{"PlannerHours",
                 {"City1End=99", "City1Start=9.5", "City2Start=", "City2End=07"},
                 [](const Program& p) {
                     // Planner hours are stored as whole-number text: 99 is held to 24, 9.5 rounds
                     // to even 9, and 07 loses its zero. A present but empty value reads 7.
                     EXPECT_EQ(S(p).city1End, "24");
                     EXPECT_EQ(S(p).city1Start, "9");
                     EXPECT_EQ(S(p).city2Start, "7");
                     EXPECT_EQ(S(p).city2End, "7");
                 }},
        ReadCase{"PlannerHoursAbsent",
                 {"MyLocal=Denmark"},
                 [](const Program& p) {
                     // Keys absent from the file leave the planner hours empty.
                     EXPECT_TRUE(S(p).city1Start.isEmpty());
                     EXPECT_TRUE(S(p).city2End.isEmpty());
                 }},
        ReadCase{"ServersByTwoDigitIndex",
                 {"Server7=a", "Server007=b", "Server07=seven", "Server03=three", "Server00=z",
                  "ServerAB=z"},
                 [](const Program& p) {
                     // Only two-digit indexes count, so Server7, Server007, Server00 and ServerAB
                     // are skipped. The list grows to the highest index, 07 giving 7 slots, and
                     // unset slots stay empty.
                     ASSERT_EQ(S(p).timeServerList.size(), 7u);
                     EXPECT_EQ(S(p).timeServerList[6], "seven");
                     EXPECT_EQ(S(p).timeServerList[2], "three");
                     EXPECT_TRUE(S(p).timeServerList[0].isEmpty());
                 }},
        ReadCase{"FavoriteAtFive",
                 {"Favorite005=Anna", "FavoriteCity005=Copenhagen"},
                 [](const Program& p) {
                     // A three-digit index picks the favourite's slot, and the list grows to the
                     // highest index. The city name becomes a line number, 0 where a slot has
                     // none. Indexes 000, 301 and 999 are ignored.
                     ASSERT_EQ(S(p).favoriteList.size(), 5u);
                     EXPECT_EQ(S(p).favoriteList[4].name, "Anna");
                     EXPECT_EQ(p.lineTable[S(p).favoriteList[4].line].Name(),
                               QStringLiteral("Copenhagen"));
                     EXPECT_EQ(S(p).favoriteList[0].line, 0);
                 }},
        ReadCase{"FavoriteCityUnknown",
                 {"Favorite001=Bob", "FavoriteCity001=Atlantis"},
                 [](const Program& p) {
                     ASSERT_EQ(S(p).favoriteList.size(), 1u);
                     EXPECT_EQ(S(p).favoriteList[0].line, 0);
                 }},
        ReadCase{"FavoriteOutOfRange",
                 {"Favorite301=x", "Favorite000=y", "FavoriteCity999=z"},
                 [](const Program& p) { EXPECT_TRUE(S(p).favoriteList.empty()); }},
        ReadCase{"ExceptionCommas",
                 {"Exception=Australia, Sydney,0.5", "Exception=Denmark,2", "Exception=NoComma"},
                 [](const Program& p) {
                     // Each value is split at its last comma, so a name may hold commas. A value
                     // without a comma adds no exception.
                     ASSERT_EQ(S(p).dstException.size(), 2u);
                     EXPECT_EQ(S(p).dstException[0].name, "Australia, Sydney");
                     EXPECT_EQ(S(p).dstException[0].amountText, "0.5");
                     EXPECT_EQ(S(p).dstException[0].amount, 0.5);
                     EXPECT_EQ(S(p).dstException[1].name, "Denmark");
                     EXPECT_EQ(S(p).dstException[1].amount, 2.0);
                     // The loaded lines pick the amounts up.
                     const LineTable& lt = p.lineTable;
                     int found = 0;
                     for (int i = 1; i <= lt.CityCount(); ++i) {
                         if (lt[i].Name() == QStringLiteral("Australia, Sydney")) {
                             EXPECT_EQ(lt[i].dstAmount, 0.5);
                             ++found;
                         } else if (lt[i].Name() == QStringLiteral("Copenhagen")) {
                             EXPECT_EQ(lt[i].dstAmount, 1.0);
                             ++found;
                         }
                     }
                     EXPECT_EQ(found, 2);
                 }},
        ReadCase{"FirstDaySunday",
                 {"FirstDayOfWeek=Sunday"},
                 [](const Program& p) {
                     // Sunday as first day is stored short as Sun, with weekday numbers 1 to 7.
                     // Tue is not accepted, so Mon stays.
                     EXPECT_EQ(S(p).firstDayOfWeek, "Sun");
                     EXPECT_EQ(S(p).firstDayOfWeekNumber, 1);
                     EXPECT_EQ(S(p).lastDayOfWeekNumber, 7);
                 }},
        ReadCase{"FirstDayTuesdayIgnored",
                 {"FirstDayOfWeek=Tue"},
                 [](const Program& p) { EXPECT_EQ(S(p).firstDayOfWeek, "Mon"); }},
        ReadCase{"KeysInOtherCaseIgnored",
                 {"mylocal=Denmark", "USEAMPM=1", "mon=x"},
                 [](const Program& p) {
                     // Keys match only in their exact case, so other cases change nothing.
                     EXPECT_TRUE(p.entry(1).name.isEmpty());
                     EXPECT_FALSE(S(p).useAmPm);
                     EXPECT_EQ(S(p).weekdayShort[0], "Mon");
                 }},
        ReadCase{"LastLineWinsAndSpacesKept",
                 {"MyLocal=Denmark", "MyLocal= Copenhagen ", "Local7=Denmark"},
                 [](const Program& p) {
                     // For a repeated key the last line wins, and spaces around the value are
                     // kept. Local7 fills entry 9.
                     EXPECT_EQ(p.entry(1).name, " Copenhagen ");
                     EXPECT_EQ(p.entry(9).name, "Denmark");
                 }},
        ReadCase{"PositionsRoundHalfToEven",
                 {"MainTop=  2.5cm", "MainLeft=3.5", "MapTop=-7.5", "MapLeft=x"},
                 [](const Program& p) {
                     // Positions take the leading number, ignore a trailing unit and round halves
                     // to even: 2.5 gives 2, 3.5 gives 4, -7.5 gives -8. Letters give 0.
                     EXPECT_EQ(S(p).mainTop, 2);
                     EXPECT_EQ(S(p).mainLeft, 4);
                     EXPECT_EQ(S(p).mapTop, -8);
                     EXPECT_EQ(S(p).mapLeft, 0);
                 }},
        ReadCase{"WidePositionsBeyondSixteenBits",
                 {"MainLeft=40500", "MapLeft=-33000"},
                 [](const Program& p) {
                     // Positions are not held to 16 bits, unlike TextToInteger.
                     EXPECT_EQ(S(p).mainLeft, 40500);
                     EXPECT_EQ(S(p).mapLeft, -33000);
                 }},
        ReadCase{"ValuesOutOfRangeFallBack",
                 {"MainTop=99999999999999", "CityForeground=1e3", "CityBackground=4294967296",
                  "TimeForeground=-3000000000", "CityFontSize=1" + QString(45, QLatin1Char('0')),
                  "TimeFontSize=8.25pt"},
                 [](const Program& p) {
                     // A fourteen-digit position falls back to 0, and an oversized font size falls
                     // back to the default 10. 8.25pt reads as 8.25.
                     EXPECT_EQ(S(p).mainTop, 0);
                     EXPECT_EQ(S(p).cityForeground, 1); // the leading number is 1
                     EXPECT_EQ(S(p).cityBackground, 7798600);
                     EXPECT_EQ(S(p).timeForeground, 4194304);
                     EXPECT_EQ(S(p).cityFontSize, 10.0f);
                     EXPECT_EQ(S(p).timeFontSize, 8.25f);
                 }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Sixty exceptions are all read, and the last still changes Denmark's amount. Writing gives back
// the same Exception lines in the same order.
TEST(Settings, SixtyExceptionsSurviveAReadAndAWrite) {
    SettingsProgram t;
    QStringList lines;
    for (int i = 1; i <= 59; ++i)
        lines << QStringLiteral("Exception=Place%1,0.5").arg(i);
    lines << QStringLiteral("Exception=Denmark,0.5"); // the sixtieth still takes effect
    t.Ini(lines);
    ReadSettings(t.program);
    ASSERT_EQ(t.s().dstException.size(), 60u);
    const LineTable& table = t.program.lineTable;
    EXPECT_EQ(table[FindLineByName(table, u"Denmark")].dstAmount, 0.5);
    ASSERT_TRUE(WriteSettings(t.program));
    const QStringList written = t.Read(QStringLiteral("TIMEZONE.INI"));
    EXPECT_EQ(written.filter(QStringLiteral("Exception=")), lines);
}

// About 70000 bytes from a fixed formula come first, then lines of odd forms. The read must carry
// on to the last line.
TEST(ReadSettings, JunkReadsWithoutHarm) {
    SettingsProgram t;
    QByteArray junk;
    for (int i = 0; i < 70000; ++i)
        junk += char((i * 131 + 7) & 0xFF);
    // A two-million-character MyLocal is kept whole, and a key without '=' does not stop the read.
    junk += "\r\nMyLocal=" + QByteArray(2'000'000, 'x') + "\r\nServer01=\r\nCheckServerAt1";
    // Exception=, gives one exception with amount 0, and a non-numeric planner start reads 7, as
    // an empty one does.
    junk += "\r\nFavorite1=\r\nFavoriteCity=\r\nException=,\r\nCity1Start=\x81\r\nUseAMPM=1";
    WriteBytes(t.IniPath(), junk);
    ReadSettings(t.program);
    EXPECT_EQ(t.program.entry(1).name.size(), 2'000'000);
    EXPECT_TRUE(t.s().useAmPm);
    EXPECT_EQ(t.s().city1Start, "7");
    ASSERT_EQ(t.s().dstException.size(), 1u);
    EXPECT_EQ(t.s().dstException[0].amount, 0.0);
    ASSERT_EQ(t.s().timeServerList.size(), 1u);
    EXPECT_EQ(t.s().programVersion, "1.7");
}

// A folder named TIMEZONE.INI is read as no file, so the defaults stay.
TEST(ReadSettings, FolderInsteadOfFileKeepsDefaults) {
    SettingsProgram t;
    ASSERT_TRUE(QDir(t.program.folder).mkdir(QStringLiteral("TIMEZONE.INI")));
    ReadSettings(t.program);
    EXPECT_EQ(t.s().timeFormat, "h.mm.ss on WWWW D. MMMM YYYY");
    EXPECT_EQ(t.s().programVersion, "1.7");
}

// Reading a full file and writing it anew gives the same bytes. This includes wide positions,
// non-ASCII weekday and favourite names and fractional font sizes.
TEST(WriteSettings, FullFileRoundTripsByteForByte) {
    SettingsProgram t;
    t.CopyFixture(QStringLiteral("settings/full.ini"), QStringLiteral("TIMEZONE.INI"));
    const QByteArray before = Bytes(t.IniPath());
    ReadSettings(t.program);
    EXPECT_EQ(t.s().mainLeft, 40500);
    EXPECT_EQ(t.s().weekdayShort[5], QStringLiteral("l\u00f8r"));
    EXPECT_EQ(t.s().favoriteList[2].name, QStringLiteral("Bob \u20ac"));
    EXPECT_EQ(t.s().cityFontSize, 8.25f);
    EXPECT_EQ(t.s().dstAlertDays, 3);
    ASSERT_TRUE(QFile::remove(t.IniPath()));
    EXPECT_TRUE(WriteSettings(t.program));
    EXPECT_EQ(Bytes(t.IniPath()), before);
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

TEST(WriteSettings, LabelsFollowTheLastLineAndRoundTrip) {
    SettingsProgram t;
    t.CopyFixture(QStringLiteral("settings/full.ini"), QStringLiteral("TIMEZONE.INI"));
    // Windows-1252: "B\xFCro \x80" is "Büro €".
    const QByteArray before = Bytes(t.IniPath()) + "Label1=Mum\r\nLabel9=B\xFCro \x80\r\n";
    WriteBytes(t.IniPath(), before);
    ReadSettings(t.program);
    EXPECT_EQ(t.program.entry(1).label, QStringLiteral("Mum"));
    EXPECT_EQ(t.program.entry(9).label, QStringLiteral("B\u00fcro \u20ac"));
    for (int e = 2; e <= 8; ++e)
        EXPECT_EQ(t.program.entry(e).label, QString()) << e;
    ASSERT_TRUE(QFile::remove(t.IniPath()));
    EXPECT_TRUE(WriteSettings(t.program));
    // Written back, the labels keep that place and encoding, so the bytes match.
    EXPECT_EQ(Bytes(t.IniPath()), before);

    // Cleared, they leave no line behind: the file is the older one again.
    t.program.entry(1).label.clear();
    t.program.entry(9).label.clear();
    // With the labels cleared no Label line is written, and the file equals the full fixture
    // again.
    EXPECT_TRUE(WriteSettings(t.program));
    t.CopyFixture(QStringLiteral("settings/full.ini"), QStringLiteral("older.ini"));
    EXPECT_EQ(Bytes(t.IniPath()), Bytes(t.program.PathOf(QStringLiteral("older.ini"))));
}

TEST(WriteSettings, DefaultsInTheWrittenOrder) {
    SettingsProgram t;
    ReadSettings(t.program);
    const QStringList lines = SettingsLines(t.program);
    // Defaults are written as 80 lines in a fixed order, and these checks pin several lines to
    // their places.
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines[0], "MyLocal=");
    EXPECT_EQ(lines[7], "Local7=");
    EXPECT_EQ(lines[13], "CheckServerAt1=0");
    EXPECT_EQ(lines[14], "Mon=Mon");
    EXPECT_EQ(lines[32], "MayS=May");
    EXPECT_EQ(lines[44], "MayL=May");
    EXPECT_EQ(lines[52], "TimeFormat=h.mm.ss on WWWW D. MMMM YYYY");
    EXPECT_EQ(lines[56], "MapLeft=0");
    EXPECT_EQ(lines[57], "FirstDayOfWeek=Mon");
    EXPECT_EQ(lines[58], "CityFontName=Comic Sans MS");
    EXPECT_EQ(lines[59], "CityFontSize=10");
    EXPECT_EQ(lines[60], "CityFontBold=1");
    EXPECT_EQ(lines[62], "CityForeground=16711680");
    EXPECT_EQ(lines[65], "TimeFontSize=9");
    EXPECT_EQ(lines[70], "LastReportname=TZREPORT.TXT");
    EXPECT_EQ(lines[71], "UseAutomaticDownload=1");
    EXPECT_EQ(lines[73], "FirstTime=1");
    EXPECT_EQ(lines[75], "City1Start=");
    EXPECT_EQ(lines[78], "City2End=");
    EXPECT_EQ(lines[79], "DstAlertDays=7"); // after the last line older files know
}

TEST(WriteSettings, ServersCloseUpGapsAndFavoritesKeepTheirSlots) {
    SettingsProgram t;
    t.Ini({"Server07=seven", "Server03=three", "Favorite005=Anna", "FavoriteCity005=Denmark",
           "Favorite001=Bob", "FavoriteCity001=Atlantis", "EditorPath=  /usr/bin/ed  ",
           "City1Start=08"});
    ReadSettings(t.program);
    // After the read the list has 7 slots with text only at 03 and 07. A twelfth slot is then
    // added.
    t.program.settings.timeServerList.resize(12);
    t.program.settings.timeServerList[11] = QStringLiteral("twelve");
    ASSERT_TRUE(WriteSettings(t.program));
    const QStringList lines = t.Read(QStringLiteral("TIMEZONE.INI"));
    const QStringList tail = lines.mid(lines.indexOf(QStringLiteral("City2End=")) + 1);
    // Servers drop empty slots and are renumbered from 01: three, seven, twelve. Favourites keep
    // their slots, every slot up to 5 is written even when empty, and the unknown city is written
    // empty.
    EXPECT_EQ(tail,
              (QStringList{"Server01=three", "Server02=seven", "Server03=twelve", "Favorite001=Bob",
                           "FavoriteCity001=", "Favorite002=", "FavoriteCity002=", "Favorite003=",
                           "FavoriteCity003=", "Favorite004=", "FavoriteCity004=",
                           "Favorite005=Anna", "FavoriteCity005=Denmark", "DstAlertDays=7"}));
    // Spaces around the editor path are gone in the written file, and City1Start 08 is written as
    // 8.
    EXPECT_TRUE(lines.contains(QStringLiteral("EditorPath=/usr/bin/ed")));
    EXPECT_TRUE(lines.contains(QStringLiteral("City1Start=8")));
}

TEST(WriteSettings, ServerNumbersPastNine) {
    SettingsProgram t;
    ReadSettings(t.program);
    for (int i = 1; i <= 10; ++i)
        t.program.settings.timeServerList.push_back(QStringLiteral("s%1").arg(i));
    const QStringList lines = SettingsLines(t.program);
    // Server numbers keep two digits past nine: 09 and 10.
    EXPECT_TRUE(lines.contains(QStringLiteral("Server09=s9")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Server10=s10")));
}

TEST(WriteSettings, FontSizesInShortestForm) {
    SettingsProgram t;
    ReadSettings(t.program);
    t.program.settings.cityFontSize = 8.25f;
    t.program.settings.timeFontSize = 12345678.0f;
    const QStringList lines = SettingsLines(t.program);
    // Font sizes are written without trailing zeros or an exponent: 8.25 and 12345678.
    EXPECT_TRUE(lines.contains(QStringLiteral("CityFontSize=8.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TimeFontSize=12345678")));
}

TEST(WriteSettings, WidePositionIsWrittenNotAFailure) {
    SettingsProgram t;
    ReadSettings(t.program);
    t.program.settings.mainLeft = 2560 * 15; // a window on the right of a wide screen
    t.program.settings.mainTop = -40000;
    // A wide or negative position is written and read back unchanged: 2560 times 15 is 38400.
    ASSERT_TRUE(WriteSettings(t.program));
    EXPECT_TRUE(t.messages.informed.isEmpty());
    SettingsProgram again;
    QFile::copy(t.IniPath(), again.IniPath());
    ReadSettings(again.program);
    EXPECT_EQ(again.s().mainLeft, 38400);
    EXPECT_EQ(again.s().mainTop, -40000);
}

TEST(WriteSettings, FullDiskKeepsTheOldFileWhole) {
    SettingsProgram t;
    t.CopyFixture(QStringLiteral("settings/full.ini"), QStringLiteral("TIMEZONE.INI"));
    const QByteArray before = Bytes(t.IniPath());
    ReadSettings(t.program);
    t.program.settings.timeFormat = QStringLiteral("hh:mm");
    // It starts true, so the check below passes only if the call ran and returned false.
    bool written = true;
    {
        // The limit holds only inside this block, so the checks after it can read the files.
        test::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        written = WriteSettings(t.program);
    }
    EXPECT_FALSE(written);
    // The old file stays byte for byte, and one message gives a number and the reason in
    // parentheses. Only one file whose name contains TIMEZONE.INI remains in the folder.
    EXPECT_EQ(Bytes(t.IniPath()), before);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(
        t.messages.informed[0].startsWith(QStringLiteral("Error while saving Timezone.ini : ")));
    // The code, and the reason the writer knows.
    static const QRegularExpression codeAndReason(
        QStringLiteral("^Error while saving Timezone.ini : \\d+ \\(.+\\)$"));
    EXPECT_TRUE(codeAndReason.match(t.messages.informed[0]).hasMatch())
        << t.messages.informed[0].toStdString();
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(t.program.folder).entryList(QDir::Files).filter(QStringLiteral("TIMEZONE.INI")),
              QStringList{QStringLiteral("TIMEZONE.INI")});
}

TEST(WriteSettings, FolderUnderARegularFileFails) {
    SettingsProgram t;
    ReadSettings(t.program);
    t.Write(QStringLiteral("plain"), {QStringLiteral("x")});
    // The folder path passes through a regular file, so the settings file cannot be made there.
    // The write fails with one message.
    t.program.folder = t.program.PathOf(QStringLiteral("plain/sub"));
    EXPECT_FALSE(WriteSettings(t.program));
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(
        t.messages.informed[0].startsWith(QStringLiteral("Error while saving Timezone.ini : ")));
}

} // namespace
} // namespace zentavo
