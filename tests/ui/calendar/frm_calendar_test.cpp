// The Calendar window: what the two panels show, the navigation buttons, and opening it from
// the main window's menu.
#include "options/readable_colour.h"
#include "support/shipped_program.h"
#include "support/test_program.h"

#include "ui/calendar/frm_calendar.h"
#include "ui/main/frm_time_zone.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct Calendar : TestProgram {
    Calendar() : main(program) {
        clock.Set(MakeLocal(2005, 1, 31, 10), MakeGmt(2005, 1, 31, 9));
        main.move(100, 80);
    }
    FrmCalendar* Open() {
        main.mnuCalendar->trigger();
        return main.findChild<FrmCalendar*>();
    }
    FrmTimeZone main;
};

QColor TextColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// Today's red, made as dark as the window's background needs for a contrast of 4.5:1.
QColor TodayRed(const QWidget* window) {
    return ReadableColour(Qt::red, window->palette().color(QPalette::Window));
}

TEST(FrmCalendar, OpensFromTheMenuOnThePresentMonth) {
    Calendar t;
    ASSERT_TRUE(t.main.mnuCalendar->isEnabled());
    FrmCalendar* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(t.program.calendarOpen);
    EXPECT_EQ(w->objectName(), "frmCalendar");
    EXPECT_EQ(w->windowTitle(), "Calendar");
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    for (QToolButton* b : {w->YearPrev, w->MonthPrev, w->ReturnCurrent, w->MonthNext, w->YearNext})
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->objectName().toStdString();

    EXPECT_EQ(w->lblMonthA->text(), "January  2005");
    EXPECT_EQ(w->lblMonthB->text(), "February  2005");
    EXPECT_EQ(w->WA[0]->text(), "Mon");
    EXPECT_EQ(w->WB[6]->text(), "Sun");
    EXPECT_EQ(w->ZA[0]->text(), "53");
    EXPECT_EQ(w->ZA[1]->text(), "1");
    // 27 December 2004 opens the left panel in the regular face; 31 January is today.
    EXPECT_EQ(w->XA[0]->text(), "27");
    EXPECT_FALSE(w->XA[0]->font().bold());
    EXPECT_EQ(TextColour(w->XA[0]), QColor(Qt::black));
    EXPECT_EQ(w->XA[6]->text(), "2");
    EXPECT_TRUE(w->XA[6]->font().bold());
    EXPECT_EQ(w->XA[6]->font().pointSizeF(), 11);
    EXPECT_EQ(TextColour(w->XA[6]), QColor(Qt::blue));
    EXPECT_EQ(w->XA[35]->text(), "31");
    EXPECT_EQ(TextColour(w->XA[35]), TodayRed(w));
    // The same day on the right belongs to another month: not red.
    EXPECT_EQ(w->XB[0]->text(), "31");
    EXPECT_EQ(TextColour(w->XB[0]), QColor(Qt::black));
    EXPECT_EQ(w->ZB[5]->text(), "10");
    for (const char* name : {"XA(41)", "ZB(0)", "WA(3)", "Line1", "Line30", "frameA", "YearNext"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;

    // Centred over the main window.
    EXPECT_LE(std::abs(w->frameGeometry().center().x() - t.main.frameGeometry().center().x()), 2);
    w->reject();
    EXPECT_FALSE(t.program.calendarOpen);
}

TEST(FrmCalendar, MarksTheHolidaysOfTheChosenPlace) {
    // Munich (Bavaria) keeps Epiphany, 6 January; Berlin does not. The user's own place comes
    // first and is chosen; GMT (row 2) is no place to choose.
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    p.clock.Set(MakeLocal(2027, 1, 4, 10), MakeGmt(2027, 1, 4, 9));
    const struct {
        int entry;
        const char* place;
    } rows[] = {{1, "Germany, Munich"}, {3, "Germany, Berlin"}, {4, "Germany, Munich"}};
    for (Entry& e : p.program.entries)
        e = Entry{};
    for (const auto& r : rows) {
        p.program.entry(r.entry).name = r.place;
        p.program.entry(r.entry).line = p.Line(r.place);
    }
    FrmCalendar w(p.program);
    w.Draw();
    w.show();
    ASSERT_EQ(w.cboHolidays->count(), 2);
    EXPECT_EQ(w.cboHolidays->currentText(), "Germany, Munich");
    EXPECT_EQ(w.cboHolidays->itemText(1), "Germany, Berlin");
    EXPECT_EQ(w.lblHolidays->buddy(), w.cboHolidays);

    // January 2027 starts on Friday: the left panel's cell 4 is the 1st, cell 9 the 6th.
    QLabel* newYear = w.XA[4];
    QLabel* epiphany = w.XA[9];
    QLabel* plain = w.XA[10];
    ASSERT_EQ(newYear->text(), "1");
    ASSERT_EQ(epiphany->text(), "6");
    EXPECT_EQ(epiphany->toolTip(), "Epiphany");
    EXPECT_EQ(epiphany->accessibleName(), "2027-01-06: Epiphany");
    EXPECT_TRUE(epiphany->font().underline());
    EXPECT_TRUE(epiphany->font().bold()); // still a day of the month
    EXPECT_EQ(epiphany->frameShape(), QFrame::Box);
    EXPECT_TRUE(newYear->font().underline());
    EXPECT_EQ(plain->toolTip(), "");
    EXPECT_FALSE(plain->font().underline());
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    // Another place: Berlin has New Year but no Epiphany.
    w.cboHolidays->setCurrentIndex(1);
    w.cboHolidays->activated(1);
    EXPECT_EQ(epiphany->toolTip(), "");
    EXPECT_FALSE(epiphany->font().underline());
    EXPECT_EQ(epiphany->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(newYear->font().underline());
    // The choice stays as the months move; Christmas Eve is a bank holiday only.
    for (int i = 0; i < 11; ++i)
        QTest::mouseClick(w.MonthNext, Qt::LeftButton);
    EXPECT_EQ(w.cboHolidays->currentText(), "Germany, Berlin");
    ASSERT_EQ(w.lblMonthA->text(), "December  2027");
    QLabel* christmasEve = w.XA[25]; // December 2027 starts on Wednesday
    ASSERT_EQ(christmasEve->text(), "24");
    EXPECT_EQ(christmasEve->toolTip(), "Christmas Eve (bank holiday)");
}

TEST(FrmCalendar, MonthNextTwiceFromTheLastOfJanuary) {
    Calendar t;
    FrmCalendar* w = t.Open();
    ASSERT_NE(w, nullptr);
    QLabel* const firstCell = w->XA[0];
    QTest::mouseClick(w->MonthNext, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthA->text(), "February  2005");
    EXPECT_EQ(w->lblMonthB->text(), "March  2005");
    QTest::mouseClick(w->MonthNext, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthA->text(), "March  2005");
    EXPECT_EQ(w->lblMonthB->text(), "April  2005");
    // The last button used keeps its border; the labels are the same ones, redrawn.
    EXPECT_FALSE(w->MonthNext->autoRaise());
    EXPECT_TRUE(w->YearPrev->autoRaise());
    EXPECT_EQ(w->XA[0], firstCell);
    EXPECT_EQ(w->findChild<QLabel*>("XA(0)"), firstCell);

    QTest::mouseClick(w->YearPrev, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthA->text(), "March  2004");
    EXPECT_FALSE(w->YearPrev->autoRaise());
    EXPECT_TRUE(w->MonthNext->autoRaise());
    // No red day away from today's month.
    for (QLabel* cell : w->XA)
        EXPECT_NE(TextColour(cell), TodayRed(w)) << cell->objectName().toStdString();

    // The menu item raises the open window as it stands.
    t.main.mnuCalendar->trigger();
    EXPECT_EQ(w->lblMonthA->text(), "March  2004");
    // Today moves on with the clock at the next click.
    t.clock.Set(MakeLocal(2005, 2, 1, 10), MakeGmt(2005, 2, 1, 9));
    QTest::mouseClick(w->ReturnCurrent, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthA->text(), "February  2005");
    EXPECT_EQ(w->XA[1]->text(), "1");
    EXPECT_EQ(TextColour(w->XA[1]), TodayRed(w));

    // Closed and opened again: the present month.
    QTest::mouseClick(w->MonthNext, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthA->text(), "March  2005");
    w->reject();
    EXPECT_EQ(t.Open(), w);
    EXPECT_EQ(w->lblMonthA->text(), "February  2005");
    w->reject();
}

TEST(FrmCalendar, February2010WithMondayAndSundayWeeks) {
    Calendar t;
    t.clock.Set(MakeLocal(2010, 2, 10, 10), MakeGmt(2010, 2, 10, 9));
    FrmCalendar* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->XA[0]->text(), "1");
    EXPECT_EQ(w->ZA[4]->text(), "9");
    EXPECT_EQ(w->XA[28]->text(), "1"); // the fifth row holds only March days
    EXPECT_EQ(w->ZA[5]->text(), "");
    for (int c = 35; c < 42; ++c)
        EXPECT_EQ(w->XA[size_t(c)]->text(), "") << c;

    // The same month on the right shows six rows.
    QTest::mouseClick(w->MonthPrev, Qt::LeftButton);
    EXPECT_EQ(w->lblMonthB->text(), "February  2010");
    EXPECT_EQ(w->ZB[5]->text(), "10");
    EXPECT_EQ(w->XB[35]->text(), "8");
    w->reject();

    t.program.settings.firstDayOfWeek = QStringLiteral("Sun");
    w = t.Open();
    EXPECT_EQ(w->WA[0]->text(), "Sun");
    EXPECT_EQ(w->WA[1]->text(), "Mon");
    EXPECT_EQ(w->XA[0]->text(), "31");
    EXPECT_EQ(w->XA[1]->text(), "1");
    w->reject();
}

} // namespace
} // namespace zentavo::test
