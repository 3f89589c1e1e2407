// Entry 1 in another zone than the computer: the clocks still run on the computer's GMT, and a
// notice that blocks nothing offers the place that matches the computer.
#include "support/main_fixture.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/time_travel.h"
#include "ui/main/zone_notice.h"
#include "ui/msgbox/control_names.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

SystemZoneValues Zone(const char* id, int bias, bool europeanSummer) {
    SystemZoneValues v;
    v.zoneId = QString::fromLatin1(id);
    v.bias = bias;
    v.activeTimeBias = bias;
    if (europeanSummer) {
        v.daylightStart = SystemTimeRule{0, 3, 0, 5, 2, 0, 0, 0};
        v.standardStart = SystemTimeRule{0, 10, 0, 5, 3, 0, 0, 0};
    } else {
        v.daylightStart = v.standardStart = SystemTimeRule{};
    }
    return v;
}

struct ZoneNoticeTest : ::testing::Test {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    void Start() {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("Local1=Japan"),
                 QStringLiteral("FirstTime=0")});
        window = std::make_unique<FrmTimeZone>(f.program);
        ASSERT_TRUE(window->Load());
        window->StartTick();
    }
    QString TimeText(int k) const {
        return window->findChild<QLabel*>(Indexed("lblTime", k))->text();
    }
    QMessageBox* Notice() const { return window->zoneNotice->Box(); }
};

TEST_F(ZoneNoticeTest, AComputerOnUtcKeepsEveryClockRightAndOffersAPlace) {
    // The computer is set to UTC: its own wall clock shows GMT.
    f.clock.Set(MakeLocal(2025, 7, 1, 12, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
    f.zone.values = Zone("Etc/UTC", 0, false);
    Start();
    EXPECT_EQ(TimeText(0), "14.30.00 on Tuesday 1. July 2025");
    EXPECT_EQ(TimeText(1), "12.30.00 on Tuesday 1. July 2025");
    EXPECT_EQ(TimeText(2), "21.30.00 on Tuesday 1. July 2025");

    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->isVisible());
    EXPECT_FALSE(Notice()->isModal());
    EXPECT_EQ(Notice()->text(), "This computer's time zone does not match Entry 1 'Copenhagen'. "
                                "The City 'Iceland' matches it and could be selected for Entry 1.");
    // The clocks run on while it is open.
    f.clock.Set(MakeLocal(2025, 7, 1, 12, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
    window->RefreshEntries();
    EXPECT_EQ(TimeText(0), "14.30.01 on Tuesday 1. July 2025");

    QTest::mouseClick(Notice()->findChild<QPushButton*>("cmdChange"), Qt::LeftButton);
    EXPECT_EQ(f.program.entry(1).name, "Iceland");
    EXPECT_EQ(TimeText(0), "12.30.01 on Tuesday 1. July 2025");
    EXPECT_EQ(TimeText(2), "21.30.01 on Tuesday 1. July 2025");
    QTest::qWait(0); // the closed box is deleted
    EXPECT_EQ(Notice(), nullptr);

    // The same zone a minute later: nothing to say, the user has chosen.
    window->zoneNotice->LookIfZoneChanged();
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(ZoneNoticeTest, TimeTravelStartsFromTheComputersGmt) {
    // The computer is set to New York's zone in summer: its wall clock is four hours behind GMT.
    f.clock.Set(MakeLocal(2025, 7, 1, 8, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
    Start();
    window->timeTravel->Begin();
    EXPECT_EQ(window->findChild<QLabel*>("lblTravelGmt")->text(), "GMT 2025-07-01 12:30:00");
    EXPECT_EQ(TimeText(0), "14.30.00 on Tuesday 1. July 2025");
}

TEST_F(ZoneNoticeTest, ATravellersComputerChangingZoneBringsTheNotice) {
    f.zone.values = Zone("Europe/Copenhagen", -60, true);
    Start();
    EXPECT_EQ(Notice(), nullptr) << "the computer and entry 1 agree";

    // The laptop arrives in Japan and its zone follows; entry 1 stays Copenhagen, right.
    f.zone.values = Zone("Asia/Tokyo", -540, false);
    f.clock.Set(MakeLocal(2025, 7, 1, 21, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
    window->RefreshEntries();
    EXPECT_EQ(TimeText(0), "14.30.00 on Tuesday 1. July 2025");
    window->zoneNotice->LookIfZoneChanged();
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->text().contains("The City 'Japan' matches it"));

    // Keep: the entry stays, and the notice does not come back for the same zone.
    QTest::mouseClick(Notice()->findChild<QPushButton*>("cmdKeep"), Qt::LeftButton);
    EXPECT_EQ(f.program.entry(1).name, "Copenhagen");
    window->zoneNotice->LookIfZoneChanged();
    QTest::qWait(0);
    EXPECT_EQ(Notice(), nullptr);
}

} // namespace
} // namespace zentavo::test
