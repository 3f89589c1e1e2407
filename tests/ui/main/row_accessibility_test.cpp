// The main window's rows as a screen reader meets them: one text a row, changed when a
// minute turns, not with every second; flags and daylight-saving boxes named by their place.
#include "support/main_fixture.h"
#include "ui/main/frm_time_zone.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

TEST(MainWindowRows, OneTextARowToldOnceAMinute) {
    MainFixture f;
    f.Write(QStringLiteral("TIMEZONE.INI"),
            {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("Local1=Japan"),
             QStringLiteral("FirstTime=0")});
    FrmTimeZone window(f.program);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.lblCity[0]->accessibleName(),
              QStringLiteral("Copenhagen, 14.30, Tuesday 1 July 2025, daylight saving"));
    // Every row after the first says how far it is from row 1, and so does its tooltip.
    EXPECT_EQ(window.lblCity[2]->accessibleName(),
              QStringLiteral("Japan, 21.30, Tuesday 1 July 2025, 7 hours ahead of you"));
    EXPECT_EQ(window.lblCity[2]->toolTip(), QStringLiteral("7 hours ahead of you"));
    EXPECT_EQ(window.lblTime[2]->toolTip(), QStringLiteral("7 hours ahead of you"));
    EXPECT_EQ(window.lblCity[0]->toolTip(), QString());
    EXPECT_EQ(window.picFlag[2]->accessibleName(), QStringLiteral("Japan"));
    EXPECT_EQ(window.lblCity[3]->accessibleName(), QStringLiteral("No place"));
    EXPECT_EQ(window.chkDST[0]->accessibleName(), QStringLiteral("Daylight saving in Copenhagen"));

    // A screen reader is told of a row when its name changes: never within the minute.
    auto names = [&window] {
        QStringList texts;
        for (QLabel* city : window.lblCity)
            texts.append(city->accessibleName());
        return texts;
    };
    const QStringList atTheMinute = names();
    for (int second = 1; second < 60; ++second) {
        f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, second), MakeGmt(2025, 7, 1, 12, 30, second));
        window.RefreshEntries();
        ASSERT_EQ(names(), atTheMinute) << second;
    }
    EXPECT_EQ(window.lblTime[0]->text(), QStringLiteral("14.30.59 on Tuesday 1. July 2025"));

    f.clock.Set(MakeLocal(2025, 7, 1, 14, 31, 0), MakeGmt(2025, 7, 1, 12, 31, 0));
    window.RefreshEntries();
    EXPECT_EQ(window.lblCity[2]->accessibleName(),
              QStringLiteral("Japan, 21.31, Tuesday 1 July 2025, 7 hours ahead of you"));
}

} // namespace
} // namespace zentavo::test
