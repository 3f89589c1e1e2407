// The place the system-zone check offers: the line made from the computer's own IANA zone
// when the tables have one, otherwise the first line whose offset and rules match.
#include "core/local_time.h"
#include "core/tables.h"
#include "platform/system_zone.h"
#include "settings/settings_file.h"
#include "support/test_program.h"
#include "wincheck/windows_check.h"

#include <gtest/gtest.h>

namespace zentavo {
namespace {

SystemTimeRule LastSunday(int month, int hour) {
    SystemTimeRule r;
    r.month = month;
    r.occurrence = 5;
    r.hour = hour;
    return r;
}

// The shipped tables, read where they lie, in January 2027 with Japan as the own place.
struct ShippedProgram : test::TestProgram {
    ShippedProgram() {
        program.folder = QStringLiteral(ZENTAVO_DATA);
        program.tablesReadOnly = true;
        clock.Set(MakeLocal(2027, 1, 15, 12), MakeGmt(2027, 1, 15, 12));
        program.noDstDate = clock.reading.local;
        EXPECT_TRUE(LoadTables(program));
        program.settings.firstTime = false;
        program.entry(1).name = QStringLiteral("Japan");
        ResolveEntries(program);
    }
};

TEST(SystemZoneSuggestion, TheLineOfTheOwnZoneBeatsTheFirstMatch) {
    ShippedProgram p;
    // British time as the system gives it: GMT, summer time from the last Sunday of March
    // 01:00 to the last Sunday of October 02:00.
    SystemZoneValues london;
    london.bias = 0;
    london.activeTimeBias = 0;
    london.daylightStart = LastSunday(3, 1);
    london.standardStart = LastSunday(10, 2);
    const std::optional<QString> firstMatch =
        FindZoneForWindows(p.program, 0, WindowsRuleDate(*london.daylightStart, 2027),
                           WindowsRuleDate(*london.standardStart, 2027), 2027);
    ASSERT_TRUE(firstMatch.has_value());
    ASSERT_NE(*firstMatch, "United Kingdom"); // several lines share the British rules

    struct Case {
        const char* zoneId;
        QString offered;
    };
    const Case cases[] = {
        {"Europe/London", QStringLiteral("United Kingdom")},
        {"GB", QStringLiteral("United Kingdom")}, // a link of the database
        {"UTC", *firstMatch},                     // made into no line: the first match
        {"Atlantis/Nowhere", *firstMatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoneId);
        SystemZoneValues v = london;
        v.zoneId = QString::fromLatin1(c.zoneId);
        const QString text = CheckWindowsZoneText(p.program, v);
        EXPECT_TRUE(text.contains(QStringLiteral("The City '") + c.offered +
                                  QStringLiteral("' could be selected for Entry 1")))
            << text.toStdString();
    }
}

TEST(SystemZoneSuggestion, TheSystemZoneGivesItsName) {
    const QtSystemZone zone(QTimeZone("Europe/London"));
    const std::optional<SystemZoneValues> v = zone.ValuesAt(MakeGmt(2027, 1, 15));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->zoneId, "Europe/London");
}

TEST(SystemZoneSuggestion, NoZoneSourcesFallsBackToTheFirstMatch) {
    test::TestProgram t;
    t.Write("TIMEZONE.INF",
            {test::ZoneLine("+0", "LastSunMar 1.00", "LastSunOct 2.00", "FRO", "Faroe Islands"),
             test::ZoneLine("+0", "LastSunMar 1.00", "LastSunOct 2.00", "GBR", "United Kingdom")});
    t.Write("CITY.INF", {"@ Faroe Islands", "@ United Kingdom"});
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_EQ(LineForSystemZone(t.program, QStringLiteral("Europe/London")), std::nullopt);
    t.Write("zone-sources.tsv", {"Faroe Islands\tAtlantic/Faroe", "United Kingdom\tEurope/London"});
    EXPECT_EQ(LineForSystemZone(t.program, QStringLiteral("Europe/London")), "United Kingdom");
    EXPECT_EQ(LineForSystemZone(t.program, QString()), std::nullopt);
}

} // namespace
} // namespace zentavo
