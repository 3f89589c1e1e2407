// The Time Calculator window: its defaults, the live result, the checks with their focus,
// picking places through Search City, Cancel and the close box.
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "support/reports_fixture.h"

#include "reports/report_file.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/main/frm_time_zone.h"
#include "ui/places/frm_search.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Opens the calculator under a local main widget with the editor path cleared; the destructor
// deletes the window unless it was already destroyed.
struct Calculator : ReportsProgram {
    Calculator() {
        program.settings.editorPath.clear();
        window = FrmEnterMyTime::Open(program, &main);
    }
    ~Calculator() { delete window.data(); }
    // Picks a place in the Search City window that the click opens.
    void PickWith(QLineEdit* box, const QString& text) {
        WhenModal([text](QDialog* dialog) {
            auto* search = qobject_cast<FrmSearch*>(dialog);
            ASSERT_NE(search, nullptr);
            search->txtSearchText->setText(text);
            QTest::mouseClick(search->cmdSearch, Qt::LeftButton);
            ASSERT_GT(search->lstTimezones->count(), 0);
            search->lstTimezones->setCurrentRow(0);
            QTest::mouseClick(search->cmdSelect, Qt::LeftButton);
        });
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QWidget main;
    QPointer<FrmEnterMyTime> window;
};

TEST(FrmEnterMyTime, OpensWithThePresentTimeAndEntryOne) {
    Calculator t;
    ASSERT_TRUE(t.loaded);
    FrmEnterMyTime& w = *t.window;
    EXPECT_EQ(w.windowTitle(), "Time Calculator");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.txtHour->text(), "9");
    EXPECT_EQ(w.txtMinute->text(), "12");
    EXPECT_EQ(w.txtDay->text(), "7");
    EXPECT_EQ(w.cmbMonth->currentText(), "March");
    EXPECT_EQ(w.cmbMonth->count(), 12);
    EXPECT_EQ(w.txtYear->text(), "2005");
    EXPECT_EQ(w.txtFixedCity->text(), "Norway, Oslo");
    EXPECT_EQ(w.txtSingleCity->text(), "");
    EXPECT_TRUE(w.optOutput[1]->isChecked());
    EXPECT_TRUE(w.optSortOrder[3]->isChecked());
    EXPECT_FALSE(w.chkDSTactive->isChecked());
    EXPECT_FALSE(w.chkShowDST->isChecked());
    EXPECT_EQ(w.lblResultDate1->text(), "9.12.00 on Monday 7. March 2005");
    EXPECT_EQ(w.findChild<QRadioButton*>("optSortOrder(6)")->text(), "ISO 3-letter country code");
    // Open on an existing calculator hands back that same window instead of making a second one.
    EXPECT_TRUE(t.program.calculatorOpen);
    EXPECT_EQ(FrmEnterMyTime::Open(t.program, &t.main), t.window.data());
}

// Worked cases: 31 February 2005 rolls three days into March, day 0 of March gives 28 February,
// hour 24 or an unknown month empties the result, and hour -1 on the 7th gives 23.12 on the 6th.
TEST(FrmEnterMyTime, LiveResultRollsDaysOverAndEmptiesOnBadInput) {
    Calculator t;
    FrmEnterMyTime& w = *t.window;
    w.txtDay->setText("31");
    w.cmbMonth->setCurrentText("February");
    EXPECT_EQ(w.lblResultDate1->text(), "9.12.00 on Thursday 3. March 2005");
    w.cmbMonth->setCurrentText("March");
    w.txtDay->setText("0");
    EXPECT_EQ(w.lblResultDate1->text(), "9.12.00 on Monday 28. February 2005");
    w.cmbMonth->setCurrentText("Marc");
    EXPECT_EQ(w.lblResultDate1->text(), "");
    w.cmbMonth->setCurrentText("March");
    w.txtHour->setText("24");
    EXPECT_EQ(w.lblResultDate1->text(), "");
    w.txtHour->setText("-1");
    w.txtDay->setText("7");
    EXPECT_EQ(w.lblResultDate1->text(), "23.12.00 on Sunday 6. March 2005");
    // A one-digit year 5 is read as 2005 and the two-digit 45 as 1945.
    w.txtYear->setText("5");
    EXPECT_EQ(w.lblResultDate1->text(), "23.12.00 on Sunday 6. March 2005");
    w.txtYear->setText("45");
    EXPECT_EQ(w.lblResultDate1->text(), "23.12.00 on Tuesday 6. March 1945");
}

TEST(FrmEnterMyTime, ChecksShowTheirMessageAndSelectTheFieldAtFault) {
    struct Case {
        std::function<void(Calculator&)> change;
        QString message;
        const char* focus;
    };
    const Case cases[] = {
        {[](Calculator& t) { t.window->txtHour->setText("x"); }, "Hour be must numerical",
         "txtHour"},
        {[](Calculator& t) { t.window->txtHour->setText("24"); }, "Hour must be less than 24",
         "txtHour"},
        {[](Calculator& t) { t.window->txtMinute->setText("1e"); }, "Minute must be numerical",
         "txtMinute"},
        {[](Calculator& t) { t.window->txtMinute->setText("60"); }, "Minute must be less than 60",
         "txtMinute"},
        {[](Calculator& t) { t.window->txtYear->setText("-0x"); }, "Year must be numerical",
         "txtYear"},
        {[](Calculator& t) { t.window->txtDay->setText("\x01"); }, "Day of month must be numerical",
         "txtDay"},
        {[](Calculator& t) { t.window->txtDay->setText("32"); },
         "Day of month must be less than or equal 31", "txtDay"},
        {[](Calculator& t) { t.window->cmbMonth->setCurrentText("Marc"); }, kMonthNotKnown,
         "cmbMonth"},
        {[](Calculator& t) {
             // An unknown place is stored as entry 1, and the window is closed, destroyed and
             // reopened so that the new window starts from the changed entry.
             t.SetEntry(1, "Atlantis");
             t.window->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             t.window = FrmEnterMyTime::Open(t.program, &t.main);
         },
         "Please select City by clicking in the box below", "txtFixedCity"},
        {[](Calculator& t) { t.window->optOutput[0]->setChecked(true); },
         "You selected to show time for a Single City, but you didn't select the Single City. "
         "Please click on the box below 'Single City' to select the city.",
         "txtSingleCity"},
    };
    // Every case gets its own fresh calculator, so no change carries into the next case.
    for (const Case& c : cases) {
        Calculator t;
        c.change(t);
        QTest::mouseClick(t.window->cmdGenerateReport, Qt::LeftButton);
        ASSERT_EQ(t.messages.informed, QStringList{c.message});
        QWidget* focus = t.window->focusWidget();
        ASSERT_NE(focus, nullptr);
        // An editable combo box gives focus to its inner line edit, a child of the combo, so that
        // child counts as the combo.
        if (focus->parentWidget() == t.window->cmbMonth)
            focus = t.window->cmbMonth;
        EXPECT_EQ(focus->objectName(), c.focus) << c.message.toStdString();
        // Read-only boxes are skipped; every other box at fault must have its whole text selected.
        if (auto* box = qobject_cast<QLineEdit*>(focus); box && !box->isReadOnly()) {
            EXPECT_EQ(box->selectedText(), box->text());
        }
        EXPECT_FALSE(ReportExists(t.program));
    }
}

TEST(FrmEnterMyTime, PickingASingleCitySelectsSingleCity) {
    Calculator t;
    FrmEnterMyTime& w = *t.window;
    // Dismissing Search City leaves the single city empty and the output choice unchanged.
    WhenModal([](QDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(w.txtSingleCity, Qt::LeftButton);
    EXPECT_EQ(w.txtSingleCity->text(), "");
    EXPECT_TRUE(w.optOutput[1]->isChecked());

    t.PickWith(w.txtSingleCity, "Reykjavik");
    EXPECT_EQ(w.txtSingleCity->text(), "Iceland, Reykjavik");
    // Picking a single city also switches the output choice to Single City.
    EXPECT_TRUE(w.optOutput[0]->isChecked());
    EXPECT_EQ(w.SingleCityLine(), t.Line("Iceland, Reykjavik"));
    t.PickWith(w.txtFixedCity, "Delhi");
    EXPECT_EQ(w.txtFixedCity->text(), "India, New Delhi");

    w.txtHour->setText("14");
    w.txtMinute->setText("30");
    QTest::mouseClick(w.cmdGenerateReport, Qt::LeftButton);
    EXPECT_TRUE(t.messages.informed.isEmpty()) << t.messages.informed.join('|').toStdString();
    // The first three report lines are skipped; 14.30 at GMT+5.5 is 9.00 GMT, so Reykjavik at GMT0
    // shows 9.00.00.
    EXPECT_EQ(t.Read(kReportFileName).mid(3), (QStringList{
                                                  "When it is 14.30.00 on Monday 7. March 2005",
                                                  "in India, New Delhi (GMT+5.5)",
                                                  "",
                                                  "then it is 9.00.00 on Monday 7. March 2005",
                                                  "in Iceland, Reykjavik (GMT0)",
                                              }));
}

TEST(FrmEnterMyTime, PlacesAreFoundAgainByNameAfterATableLoad) {
    Calculator t;
    t.PickWith(t.window->txtSingleCity, "Reykjavik");
    const int osloBefore = t.window->FixedCityLine();
    // New tables without Iceland: Oslo moves up one line, Reykjavik is gone.
    QStringList zones = t.Read("TIMEZONE.INF"), cities = t.Read("CITY.INF");
    // Reykjavik is removed from both tables before they are reloaded.
    zones.removeIf([](const QString& l) { return l.endsWith("Iceland, Reykjavik"); });
    cities.removeAll("@ Iceland, Reykjavik");
    t.Write("TIMEZONE.INF", zones);
    t.Write("CITY.INF", cities);
    ASSERT_TRUE(LoadTables(t.program));
    // The fixed city is found again by its name, so its line index follows Oslo to the new line.
    EXPECT_EQ(t.window->FixedCityLine(), osloBefore - 1);
    EXPECT_EQ(t.window->FixedCityLine(), t.Line("Norway, Oslo"));
    EXPECT_EQ(t.window->SingleCityLine(), 0);
    t.window->hide();
    // Reopening the hidden window shows the lost single city as an empty box.
    FrmEnterMyTime::Open(t.program, &t.main);
    EXPECT_EQ(t.window->txtSingleCity->text(), "");
    QTest::mouseClick(t.window->cmdGenerateReport, Qt::LeftButton);
    ASSERT_EQ(t.messages.informed.size(), 1);
    // The output choice is still Single City, so the report is refused for lack of that city.
    EXPECT_TRUE(t.messages.informed[0].startsWith("You selected to show time for a Single City"));
}

TEST(FrmEnterMyTime, CancelKeepsTheInputsAndTheCloseBoxUnloads) {
    Calculator t;
    t.window->txtHour->setText("5");
    QTest::mouseClick(t.window->cmdCancel, Qt::LeftButton);
    // Cancel only hides the window and clears calculatorOpen.
    EXPECT_FALSE(t.window->isVisible());
    EXPECT_FALSE(t.program.calculatorOpen);
    FrmEnterMyTime* again = FrmEnterMyTime::Open(t.program, &t.main);
    // The hidden window is reused with the typed hour kept.
    EXPECT_EQ(again, t.window.data());
    EXPECT_EQ(again->txtHour->text(), "5");
    EXPECT_FALSE(t.program.calculatorOpen); // set only by loading

    // Closing the window destroys it once the deferred delete is processed, which nulls the
    // QPointer.
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.window.isNull());
    t.window = FrmEnterMyTime::Open(t.program, &t.main);
    // A window made from scratch starts again from the default hour 9 and sets calculatorOpen.
    EXPECT_EQ(t.window->txtHour->text(), "9");
    EXPECT_TRUE(t.program.calculatorOpen);
}

TEST(FrmEnterMyTime, YearlyReportNeedsAYearAndManageFavoritesUsesItsHook) {
    Calculator t;
    t.window->txtYear->setText("x");
    // The yearly report checks the year first, with the same message and focus as Generate Report.
    QTest::mouseClick(t.window->cmdYearlyReport, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed, QStringList{"Year must be numerical"});
    EXPECT_EQ(t.window->focusWidget(), t.window->txtYear);
    t.window->txtYear->setText("2005");
    QTest::mouseClick(t.window->cmdYearlyReport, Qt::LeftButton);
    // A good year writes both the report file and a sort file.
    EXPECT_EQ(t.Read(kReportFileName).front(), "Yearly DST changes Report for Year 2005");
    EXPECT_FALSE(t.Read(kSortFileName).isEmpty());

    // Manage Favorites opens the favorites window over the calculator.
    QTest::mouseClick(t.window->cmdManageFavorites, Qt::LeftButton);
    QWidget* favorites = nullptr;
    // The favorites window is looked up among the top-level widgets by its object name and
    // visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmFavorites") && w->isVisible())
            favorites = w;
    ASSERT_NE(favorites, nullptr);
    favorites->close();
}

TEST(FrmEnterMyTime, TheMainWindowMenuOpensItAndSavesReports) {
    MainFixture f;
    f.Write("TIMEZONE.INI", {"MyLocal=Copenhagen", "FirstTime=0"});
    FrmTimeZone main(f.program);
    ASSERT_TRUE(main.Load());
    ASSERT_TRUE(main.mnuTimeCalculator->isEnabled());
    ASSERT_TRUE(main.mnuSaveAs->isEnabled());
    main.mnuSaveAs->trigger();
    // Save As before any report only shows the no-report message.
    EXPECT_EQ(f.messages.informed, QStringList{kNoReportYet});

    main.mnuTimeCalculator->trigger();
    // The menu makes the calculator a child of the main window, under the object name
    // frmEnterMyTime.
    auto* calculator = main.findChild<FrmEnterMyTime*>("frmEnterMyTime");
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    // The fixed city comes from MyLocal in TIMEZONE.INI.
    EXPECT_EQ(calculator->txtFixedCity->text(), "Copenhagen");
    EXPECT_EQ(calculator->txtHour->text(), "14");
    EXPECT_EQ(calculator->lblResultDate1->text(), "14.30.00 on Tuesday 1. July 2025");
    main.mnuTimeCalculator->trigger();
    // A second trigger of the menu item makes no second calculator.
    EXPECT_EQ(main.findChildren<FrmEnterMyTime*>().size(), 1);
}

// The fixed place's skipped and repeated hours get their note under the live result; the
// Daylight Saving box picks the reading of a repeated time; an ordinary time has none.
TEST(FrmEnterMyTime, TellsTheSkippedAndRepeatedHourOfTheFixedPlace) {
    MainFixture f;
    f.LoadWithEntries({"Denmark", "", "", "", "", "", "", "", ""});
    QWidget main;
    QPointer<FrmEnterMyTime> w = FrmEnterMyTime::Open(f.program, &main);
    ASSERT_EQ(w->txtFixedCity->text(), "Denmark");
    auto enter = [&](const char* hour, const char* minute, const char* day, const char* month) {
        w->txtHour->setText(QString::fromLatin1(hour));
        w->txtMinute->setText(QString::fromLatin1(minute));
        w->txtDay->setText(QString::fromLatin1(day));
        w->cmbMonth->setCurrentText(QString::fromLatin1(month));
        w->txtYear->setText(QStringLiteral("2027"));
    };
    // This is inside the hour skipped on the spring change day, so the note says the time does not
    // exist.
    enter("2", "30", "28", "March");
    EXPECT_FALSE(w->lblDstEdge->isHidden());
    EXPECT_EQ(w->lblDstEdge->text(),
              "02:30 does not exist in Denmark on 28.03.2027: clocks go from 02:00 to 03:00. "
              "Reports read it as 00:30 GMT.");
    EXPECT_EQ(w->lblResultDate1->text(), "2.30.00 on Sunday 28. March 2027");

    // On the autumn change day this time happens twice; with Daylight Saving unticked the later,
    // standard-time reading is used.
    enter("2", "30", "31", "October");
    EXPECT_EQ(w->lblDstEdge->text(),
              "02:30 happens twice in Denmark on 31.10.2027: shown as the second, 01:30 GMT "
              "(standard time); tick Daylight Saving for 00:30 GMT.");
    // Ticking Daylight Saving switches the note to the earlier, daylight-time reading.
    QTest::mouseClick(w->chkDSTactive, Qt::LeftButton);
    EXPECT_EQ(w->lblDstEdge->text(),
              "02:30 happens twice in Denmark on 31.10.2027: shown as the first, 00:30 GMT "
              "(daylight time); untick Daylight Saving for 01:30 GMT.");

    // An ordinary noon time hides the note and clears its text.
    enter("12", "0", "31", "October");
    EXPECT_TRUE(w->lblDstEdge->isHidden());
    EXPECT_EQ(w->lblDstEdge->text(), "");
    delete w.data();
}

} // namespace
} // namespace zentavo::test
