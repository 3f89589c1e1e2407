// The General tab's days for the change alerts: shown from the settings, typed by the user,
// saved with the settings and read back at the next start.
#include "options_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace zentavo::test {
namespace {

TEST_F(OptionsTest, DstAlertDaysOnTheGeneralTab) {
    // Sydney changes on 5 October 2025; the present is 1 July 2025.
    Start({QStringLiteral("DstAlertDays=0")});
    FrmOptions* o = Open();
    ASSERT_NE(o, nullptr);
    QSpinBox* box = Find<QSpinBox>(o, QStringLiteral("txtDstAlertDays"));
    ASSERT_EQ(box, o->txtDstAlertDays);
    EXPECT_EQ(o->optionsTab->indexOf(box->parentWidget()), FrmOptions::kGeneralTab);
    EXPECT_EQ(box->text(), QStringLiteral("Off"));
    EXPECT_EQ(box->minimum(), 0);
    EXPECT_EQ(Find<QLabel>(o, QStringLiteral("lblDstAlertDays"))->buddy(), box);

    o->optionsTab->setCurrentIndex(FrmOptions::kGeneralTab);
    box->setFocus();
    Type(box, QStringLiteral("100"));
    EXPECT_EQ(f.program.settings.dstAlertDays, 100);
    Click(o->cmdSave);
    // The next tick tells the coming change in the rows.
    window->RefreshEntries();
    // The row's tooltip: the difference to row 1, then the coming change.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblCity(2)"))->toolTip(),
              QStringLiteral("8 hours ahead of you\n"
                             "Clocks go forward 1 hour on Sunday 5 October at 02:00 (in 96 days)"));
    window->close();
    EXPECT_TRUE(
        f.Read(QStringLiteral("TIMEZONE.INI")).contains(QStringLiteral("DstAlertDays=100")));

    Program again(f.program.folder, f.messages, f.clock, f.zone);
    FrmTimeZone second(again);
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(again.settings.dstAlertDays, 100);
    second.close();
}

} // namespace
} // namespace zentavo::test
