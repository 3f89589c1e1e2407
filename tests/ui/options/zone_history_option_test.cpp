// The General tab's UseZoneHistory box: shows the setting, sets it, and Save keeps it.
#include "options_fixture.h"

#include "settings/settings_file.h"

#include <QCheckBox>
#include <QPushButton>

namespace zentavo::test {
namespace {

// Runs once with the setting stored off and once on, each in a fresh window so nothing carries
// over between rounds.
TEST(FrmOptions, UseZoneHistoryBoxShowsAndSetsTheSetting) {
    for (const bool stored : {false, true}) {
        OptionsWindow w;
        // With no extra line the file has no UseZoneHistory entry, so the first round checks that
        // a missing entry shows unchecked.
        w.Start(stored ? QStringList{QStringLiteral("UseZoneHistory=1")} : QStringList{});
        FrmOptions* o = w.Open();
        ASSERT_NE(o, nullptr);
        QCheckBox* box = OptionsWindow::Find<QCheckBox>(o, QStringLiteral("chkUseZoneHistory"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(o->optionsTab->indexOf(box->parentWidget()), FrmOptions::kGeneralTab);
        EXPECT_EQ(box->isChecked(), stored);
        // The click changes the program's setting at once, before Save is pressed.
        OptionsWindow::Click(box);
        EXPECT_EQ(w.f.program.settings.useZoneHistory, !stored);
        OptionsWindow::Click(o->cmdSave);
        ASSERT_TRUE(WriteSettings(w.f.program));
        const QStringList lines = w.f.Read(QStringLiteral("TIMEZONE.INI"));
        // After a flip from on, no "UseZoneHistory=1" line may remain.
        EXPECT_EQ(lines.contains(QStringLiteral("UseZoneHistory=1")), !stored);
    }
}

} // namespace
} // namespace zentavo::test
