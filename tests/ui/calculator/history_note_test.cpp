// The calculator's note under its live result, and the planner's under its cities, for a
// time outside the tables' period.
#include "support/modal_helper.h"
#include "support/reports_fixture.h"

#include "ui/calculator/frm_daily_planner.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/places/frm_search.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The report tables, made for 2005: New York still began saving on the first Sunday of April.
struct Made2005 : ReportsProgram {
    Made2005() {
        Write(QStringLiteral("zone-sources.tsv"),
              {QStringLiteral("# covers 2004-12-13 2005-12-13"),
               QStringLiteral("Norway, Oslo\tEurope/Oslo"),
               QStringLiteral("USA - New York, Eastern Time\tAmerica/New_York")});
    }
};

TEST(FrmEnterMyTime, AnotherYearsTimeGetsItsNoteUnderTheLiveResult) {
    Made2005 t;
    ASSERT_TRUE(t.loaded);
    QWidget main;
    QPointer<FrmEnterMyTime> window = FrmEnterMyTime::Open(t.program, &main);
    FrmEnterMyTime& w = *window;
    // 7 March 2005, inside the period: no note.
    EXPECT_TRUE(w.lblHistoryNote->isHidden());

    // Oslo 18:00 on 20 March 2010 is 17:00 GMT; entry 3, New York, had begun saving by then.
    w.txtYear->setText(QStringLiteral("2010"));
    w.txtDay->setText(QStringLiteral("20"));
    w.txtHour->setText(QStringLiteral("18"));
    w.txtMinute->setText(QStringLiteral("0"));
    EXPECT_FALSE(w.lblHistoryNote->isHidden());
    // The program's present is 2005: the note speaks of a time still to come.
    EXPECT_EQ(w.lblHistoryNote->text(),
              "On 20 March 2010 the clocks in USA - New York, New York will show 13:00, not "
              "12:00: the rules will be different then.");

    // With the zone history in use the report's times come from the zone: nothing to note.
    t.program.settings.useZoneHistory = true;
    w.txtMinute->setText(QStringLiteral("1"));
    EXPECT_TRUE(w.lblHistoryNote->isHidden());
    delete window.data();
}

TEST(FrmDailyPlanner, AnotherYearsDayGetsItsNoteUnderTheCities) {
    Made2005 t;
    ASSERT_TRUE(t.loaded);
    t.program.settings.useAllCities = true; // New York is a city of its zone
    t.program.settings.editorPath.clear();
    QWidget main;
    QPointer<FrmEnterMyTime> calculator = FrmEnterMyTime::Open(t.program, &main);
    bool ran = false;
    WhenModal([&](QDialog* dialog) {
        auto* p = qobject_cast<FrmDailyPlanner*>(dialog);
        ASSERT_NE(p, nullptr);
        WhenModal([](QDialog* search) {
            auto* s = qobject_cast<FrmSearch*>(search);
            ASSERT_NE(s, nullptr);
            s->txtSearchText->setText("York, New");
            QTest::mouseClick(s->cmdSearch, Qt::LeftButton);
            ASSERT_EQ(s->lstTimezones->count(), 1);
            s->lstTimezones->setCurrentRow(0);
            QTest::mouseClick(s->cmdSelect, Qt::LeftButton);
        });
        QTest::mouseClick(p->txtCity2, Qt::LeftButton);
        // 7 March 2005, inside the period: no note.
        EXPECT_TRUE(p->lblHistoryNote->isHidden());
        // Oslo's 20 March 2010 begins at 23:00 GMT the day before, when New York had begun
        // saving already.
        p->txtYear->setText(QStringLiteral("2010"));
        p->txtDay->setText(QStringLiteral("20"));
        EXPECT_FALSE(p->lblHistoryNote->isHidden());
        EXPECT_EQ(p->lblHistoryNote->text(),
                  "On 19 March 2010 the clocks in USA - New York, New York will show 19:00, "
                  "not 18:00: the rules will be different then.");
        ran = true;
        p->reject();
    });
    QTest::mouseClick(calculator->cmdDailyPlan, Qt::LeftButton);
    EXPECT_TRUE(ran);
    delete calculator.data();
}

} // namespace
} // namespace zentavo::test
