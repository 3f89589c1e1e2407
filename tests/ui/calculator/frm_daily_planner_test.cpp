// The Daily Planner window: the hour boxes and their bars, its checks, Cancel.
#include "support/modal_helper.h"
#include "support/reports_fixture.h"

#include "reports/report_file.h"
#include "ui/calculator/frm_daily_planner.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/places/frm_search.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct Planner : ReportsProgram {
    Planner() {
        // With no editor path set, a generated report is not handed to an outside editor program.
        program.settings.editorPath.clear();
        calculator = FrmEnterMyTime::Open(program, &main);
    }
    // If the calculator window was already destroyed, the QPointer reads null and the delete does
    // nothing.
    ~Planner() { delete calculator.data(); }
    // Runs the action inside the planner that the calculator opens modally.
    void InPlanner(std::function<void(FrmDailyPlanner&)> action) {
        // Set only at the end of the handler, so the check after the click fails if the planner
        // never opened modally or the action stopped early.
        bool ran = false;
        // The handler is registered before the click because the click only returns after the
        // modal planner has run and closed.
        WhenModal([&](QDialog* dialog) {
            auto* planner = qobject_cast<FrmDailyPlanner*>(dialog);
            // An ASSERT failing here returns from the lambda alone, which leaves ran false so the
            // outer test also reports it.
            ASSERT_NE(planner, nullptr);
            action(*planner);
            ran = true;
        });
        QTest::mouseClick(calculator->cmdDailyPlan, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    QWidget main;
    QPointer<FrmEnterMyTime> calculator;
};

// The hour boxes show the settings' text as it is, while each bar keeps to 0-24 and takes no
// notice of typing.
TEST(FrmDailyPlanner, BarsFollowTheirOwnStepsNotTyping) {
    Planner t;
    ASSERT_TRUE(t.loaded);
    // 99 is outside 0-24: the box later shows "99" while its bar is held at its maximum of 24.
    t.program.settings.city2End = "99"; // only by editing the settings file
    t.InPlanner([&](FrmDailyPlanner& p) {
        EXPECT_EQ(p.windowTitle(), "Daily Planner");
        EXPECT_EQ(p.txtCity1->text(), "Norway, Oslo");
        EXPECT_EQ(p.txtCity2->text(), "");
        EXPECT_EQ(p.txtDay->text(), "7");
        EXPECT_EQ(p.cmbMonth->currentText(), "March");
        EXPECT_EQ(p.txtYear->text(), "2005");
        EXPECT_EQ(p.txtCity1Start->text(), "8");
        EXPECT_EQ(p.VscrollCity1Start->value(), 8);
        EXPECT_EQ(p.txtCity2End->text(), "99");
        EXPECT_EQ(p.VScrollCity2End->value(), 24);
        EXPECT_EQ(p.findChild<QScrollBar*>("VScrollCity1End")->maximum(), 24);

        p.txtCity1Start->selectAll();
        QTest::keyClicks(p.txtCity1Start, "12");
        EXPECT_EQ(p.txtCity1Start->text(), "12");
        EXPECT_EQ(p.VscrollCity1Start->value(), 8);
        // One step on the bar moves it from 8 to 9 and writes 9 into the box, replacing the typed
        // 12.
        p.VscrollCity1Start->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(p.txtCity1Start->text(), "9");

        // The second city box is still empty, so Generate Report stops with a message.
        QTest::mouseClick(p.cmdGenerateReport, Qt::LeftButton);
        EXPECT_EQ(t.messages.informed, QStringList{"You must choose the cities first"});
        QTest::mouseClick(p.cmdCancel, Qt::LeftButton);
    });
    // Cancel stored the box texts: 9 came from the bar step, and city2End kept the typed 99 rather
    // than the bar's 24.
    EXPECT_EQ(t.program.settings.city1Start, "9");
    EXPECT_EQ(t.program.settings.city2End, "99");
}

TEST(FrmDailyPlanner, ChecksFocusTheBoxAndAGoodPlanIsWritten) {
    Planner t;
    t.program.settings.useAllCities = true; // New York is a city of its zone
    t.InPlanner([&](FrmDailyPlanner& p) {
        // This nested handler answers the Search City window opened by the click on txtCity2,
        // while the planner itself is still modal.
        WhenModal([](QDialog* dialog) {
            auto* search = qobject_cast<FrmSearch*>(dialog);
            ASSERT_NE(search, nullptr);
            search->txtSearchText->setText("York, New");
            QTest::mouseClick(search->cmdSearch, Qt::LeftButton);
            ASSERT_EQ(search->lstTimezones->count(), 1);
            search->lstTimezones->setCurrentRow(0);
            QTest::mouseClick(search->cmdSelect, Qt::LeftButton);
        });
        QTest::mouseClick(p.txtCity2, Qt::LeftButton);
        ASSERT_EQ(p.City2Line(), t.Line("USA - New York, New York"));

        // Each case gives a box, a bad text and the message it must raise; 29 only fails once the
        // month is February, because 2005 is not a leap year.
        const std::tuple<QLineEdit*, QString, QString> cases[] = {
            {p.txtCity1End, "x", "The End of City1 is not numeric"},
            {p.txtCity2Start, "25", "The Start of City2 is not 0-24"},
            {p.txtDay, "29", kDayBeyondMonth},
        };
        for (const auto& [box, text, message] : cases) {
            // The old text is put back after each case so the next case, and the final Generate
            // Report, start from valid input.
            const QString old = box->text();
            if (box == p.txtDay)
                p.cmbMonth->setCurrentText("February");
            box->setText(text);
            t.messages.informed.clear();
            QTest::mouseClick(p.cmdGenerateReport, Qt::LeftButton);
            EXPECT_EQ(t.messages.informed, QStringList{message});
            // A failed check must put focus in the box at fault and select all of its text.
            EXPECT_EQ(p.focusWidget(), box) << message.toStdString();
            EXPECT_EQ(box->selectedText(), text);
            box->setText(old);
            p.cmbMonth->setCurrentText("March");
        }
        // None of the failing checks may leave a report file.
        EXPECT_FALSE(ReportExists(t.program));
        t.messages.informed.clear();
        QTest::mouseClick(p.cmdGenerateReport, Qt::LeftButton);
        EXPECT_TRUE(t.messages.informed.isEmpty());
        p.reject();
    });
    // The written report is compared byte for byte with the golden file.
    EXPECT_EQ(ReportsProgram::Bytes(t.program.PathOf(kReportFileName)), t.Golden("planner.txt"));
}

} // namespace
} // namespace zentavo::test
