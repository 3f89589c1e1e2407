// The calculator's note under its live result for a time outside the tables' period.
#include "support/reports_fixture.h"

#include "ui/calculator/frm_enter_my_time.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

TEST(FrmEnterMyTime, AnotherYearsTimeGetsItsNoteUnderTheLiveResult) {
    ReportsProgram t;
    ASSERT_TRUE(t.loaded);
    if (!QTimeZone(QByteArrayLiteral("America/New_York")).isValid())
        GTEST_SKIP() << "the system's zone database lacks America/New_York";
    // The tables were made for 2005: New York still began saving on the first Sunday of April.
    t.Write(QStringLiteral("zone-sources.tsv"),
            {QStringLiteral("# covers 2004-12-13 2005-12-13"),
             QStringLiteral("Norway, Oslo\tEurope/Oslo"),
             QStringLiteral("USA - New York, Eastern Time\tAmerica/New_York")});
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
    EXPECT_EQ(w.lblHistoryNote->text(),
              "On 20 March 2010 the clocks in USA - New York, New York showed 13:00, not 12:00: "
              "the rules were different then.");

    // With the zone history in use the report's times come from the zone: nothing to note.
    t.program.settings.useZoneHistory = true;
    w.txtMinute->setText(QStringLiteral("1"));
    EXPECT_TRUE(w.lblHistoryNote->isHidden());
    delete window.data();
}

} // namespace
} // namespace zentavo::test
