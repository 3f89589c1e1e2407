// Time travel on the main window: the wheel over the rows, the bar, and the ways back.
#include "clock/entries.h"
#include "support/main_fixture.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/time_travel.h"
#include "ui/msgbox/control_names.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeZone>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

// Start writes TIMEZONE.INI and only then loads the window. So the clock and zone must be set
// before Start, as in the autumn test.
struct TimeTravelTest : ::testing::Test {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    void Start() {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("Local1=Australia, Sydney"),
                 QStringLiteral("Local2=United States, New York"), QStringLiteral("Local3=India"),
                 QStringLiteral("Local4=Nepal"), QStringLiteral("Local5=Berlin"),
                 QStringLiteral("Local6=Norway"), QStringLiteral("Local7=Japan"),
                 QStringLiteral("FirstTime=0")});
        window = std::make_unique<FrmTimeZone>(f.program);
        ASSERT_TRUE(window->Load());
    }
    // Find returns null when the widget is missing, but first records a failure that names it.
    template <class W> W* Find(const QString& name) const {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString TimeText(int k) const { return Find<QLabel>(Indexed("lblTime", k))->text(); }
    bool Dst(int k) const { return Find<QCheckBox>(Indexed("chkDST", k))->isChecked(); }
    // Nine rows: Copenhagen (MyLocal), the GMT row, then Local1 to Local7 in order.
    QStringList Times() const {
        QStringList times;
        for (int k = 0; k < 9; ++k)
            times.append(TimeText(k));
        return times;
    }
    // One notch of the wheel (forward when notches > 0) over a widget of the rows.
    void Wheel(const QString& over, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = Find<QWidget>(over);
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        // 120 is one wheel notch in Qt's angle delta. The event is sent straight to the widget at
        // its centre, so no real mouse is needed.
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    }
    // Dereferences timeTravel, which the window is expected to have made in Load.
    TimeTravel& Travel() const { return *window->timeTravel; }
};

// The rows at the fixture's present of 14:30 local and 12:30 GMT on 1 July 2025. Examples:
// Copenhagen at UTC+2 shows 14.30, India at +5:30 shows 18.00, Nepal at +5:45 shows 18.15.
const QStringList kSummerNow{"14.30.00 on Tuesday 1. July 2025", "12.30.00 on Tuesday 1. July 2025",
                             "22.30.00 on Tuesday 1. July 2025", "8.30.00 on Tuesday 1. July 2025",
                             "18.00.00 on Tuesday 1. July 2025", "18.15.00 on Tuesday 1. July 2025",
                             "14.30.00 on Tuesday 1. July 2025", "14.30.00 on Tuesday 1. July 2025",
                             "21.30.00 on Tuesday 1. July 2025"};

TEST_F(TimeTravelTest, TheWheelMovesEveryRowByItsStep) {
    Start();
    window->StopClocks();
    ASSERT_EQ(Times(), kSummerNow);
    const QSize home = window->size();

    struct Step {
        const char* over;
        int notches;
        Qt::KeyboardModifiers mods;
        QStringList times;
        const char* offset;
    };
    // The offsets add up: a plain notch is +15 min, Shift +1 h, and Ctrl with a backward notch is
    // -1 day. That gives 15 min, then 1 h 15 min, then 1 h 15 min - 24 h = -22 h 45 min.
    const Step steps[] = {
        {"lblTime(3)",
         1,
         Qt::NoModifier,
         {"14.45.00 on Tuesday 1. July 2025", "12.45.00 on Tuesday 1. July 2025",
          "22.45.00 on Tuesday 1. July 2025", "8.45.00 on Tuesday 1. July 2025",
          "18.15.00 on Tuesday 1. July 2025", "18.30.00 on Tuesday 1. July 2025",
          "14.45.00 on Tuesday 1. July 2025", "14.45.00 on Tuesday 1. July 2025",
          "21.45.00 on Tuesday 1. July 2025"},
         "+15 min from now"},
        {"lblCity(0)",
         1,
         Qt::ShiftModifier,
         {"15.45.00 on Tuesday 1. July 2025", "13.45.00 on Tuesday 1. July 2025",
          "23.45.00 on Tuesday 1. July 2025", "9.45.00 on Tuesday 1. July 2025",
          "19.15.00 on Tuesday 1. July 2025", "19.30.00 on Tuesday 1. July 2025",
          "15.45.00 on Tuesday 1. July 2025", "15.45.00 on Tuesday 1. July 2025",
          "22.45.00 on Tuesday 1. July 2025"},
         "+1 h 15 min from now"},
        {"lblNum(8)",
         -1,
         Qt::ControlModifier,
         {"15.45.00 on Monday 30. June 2025", "13.45.00 on Monday 30. June 2025",
          "23.45.00 on Monday 30. June 2025", "9.45.00 on Monday 30. June 2025",
          "19.15.00 on Monday 30. June 2025", "19.30.00 on Monday 30. June 2025",
          "15.45.00 on Monday 30. June 2025", "15.45.00 on Monday 30. June 2025",
          "22.45.00 on Monday 30. June 2025"},
         "-22 h 45 min from now"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offset);
        Wheel(QString::fromLatin1(s.over), s.notches, s.mods);
        EXPECT_EQ(Times(), s.times);
        EXPECT_TRUE(Travel().isVisible());
        EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), QString::fromLatin1(s.offset));
    }
    // 12:30 GMT + 1 h 15 min - 24 h gives 13:45 on 30 June.
    EXPECT_EQ(Find<QLabel>("lblTravelGmt")->text(), "GMT 2025-06-30 13:45:00");
    // The slider counts quarter hours: -22 h 45 min is -1365 min, and -1365 / 15 = -91.
    EXPECT_EQ(Find<QSlider>("sldTravel")->value(), -91);
    EXPECT_EQ(Find<QDateEdit>("dtpTravel")->date(), QDate(2025, 6, 30));
    EXPECT_EQ(window->windowTitle(), "Zentavo") << "the caption stays";
    // The window grows by the bar's height; pressing Now must bring it back to home (checked
    // below).
    EXPECT_GT(window->height(), home.height()) << "the bar adds its height";

    // The seconds stand still while the clock runs on; Now comes back to the present.
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 9), MakeGmt(2025, 7, 1, 12, 30, 9));
    // Nine seconds pass on the clock, but a row that is travelling keeps the chosen instant, so
    // the GMT row still shows 13.45.00.
    window->RefreshEntries();
    EXPECT_EQ(TimeText(1), "13.45.00 on Monday 30. June 2025");
    QTest::mouseClick(Find<QPushButton>("cmdNow"), Qt::LeftButton);
    EXPECT_FALSE(Travel().Active());
    EXPECT_FALSE(Travel().isVisible());
    EXPECT_EQ(window->size(), home);
    // Now shows the present clock, seconds included.
    EXPECT_EQ(TimeText(0), "14.30.09 on Tuesday 1. July 2025");
    EXPECT_EQ(TimeText(1), "12.30.09 on Tuesday 1. July 2025");
}

// One quarter of an hour across Denmark's autumn change: the Danish and Norwegian rows go
// from 2.45 in daylight time to 2.00 in standard time, the others on by a quarter.
TEST_F(TimeTravelTest, OneStepAcrossDenmarksAutumnChange) {
    // The fixture's present is 00:45 GMT on 31 October 2027, in daylight time. The clock is set
    // before Start because the window reads it as it loads.
    f.clock.Set(MakeLocal(2027, 10, 31, 2, 45, 0), MakeGmt(2027, 10, 31, 0, 45, 0));
    f.zone.dst = true;
    Start();
    window->StopClocks();
    const int danish[] = {0, 6, 7}; // Copenhagen, Berlin, Norway
    for (int k : danish) {
        EXPECT_EQ(TimeText(k), "2.45.00 on Sunday 31. October 2027");
        EXPECT_TRUE(Dst(k));
    }
    // One notch takes GMT to 01:00, the moment the European change happens. The Danish rows fall
    // to 2.00 at UTC+1 and lose daylight saving. New York stays at UTC-4 (21.00 the day before),
    // and Nepal at +5:45 shows 6.45.
    Wheel("lblTime(4)", 1);
    for (int k : danish) {
        SCOPED_TRACE(k);
        EXPECT_EQ(TimeText(k), "2.00.00 on Sunday 31. October 2027");
        EXPECT_FALSE(Dst(k));
    }
    EXPECT_EQ(TimeText(1), "1.00.00 on Sunday 31. October 2027");
    EXPECT_EQ(TimeText(3), "21.00.00 on Saturday 30. October 2027");
    EXPECT_TRUE(Dst(3));
    EXPECT_EQ(TimeText(5), "6.45.00 on Sunday 31. October 2027");

    // One notch back gives 2.45 in daylight time again, not 1.45. So each row's time comes from
    // the GMT instant, not from the local time minus a quarter.
    Wheel("lblTime(4)", -1);
    for (int k : danish) {
        EXPECT_EQ(TimeText(k), "2.45.00 on Sunday 31. October 2027");
        EXPECT_TRUE(Dst(k));
    }
    // Crossing the change in either direction must show no message.
    EXPECT_EQ(f.messages.informed, QStringList());
}

// The menu item shows the bar at the present; the slider and the date move the clocks;
// Esc and Run clocks come back; nothing reaches the settings.
// A date outside the tables' covered period: the rule's time with a note in the bar, or with
// UseZoneHistory the zone's time, offset and name without one.
TEST_F(TimeTravelTest, AnotherYearFollowsTheSettingAndNotesInTheBar) {
    // The UseZoneHistory pass needs the system zone database to know this zone.
    ASSERT_TRUE(QTimeZone(QByteArrayLiteral("America/New_York")).isValid());
    // The sources cover only 2025, so 2005 lies outside the tables' period. The file maps the New
    // York row to its zone.
    f.Write(QStringLiteral("zone-sources.tsv"),
            {QStringLiteral("# tzdata 2025a"), QStringLiteral("# covers 2025-01-01 2026-01-01"),
             QStringLiteral("United States, New York\tAmerica/New_York")});
    // Each pass loads a new window and destroys it at the end, so neither pass sees the other's
    // travel.
    for (const bool useZoneHistory : {false, true}) {
        SCOPED_TRACE(useZoneHistory);
        Start();
        window->StopClocks();
        f.program.settings.useZoneHistory = useZoneHistory;
        window->mnuTimeTravel->trigger();
        // Changing only the date keeps 12:30 GMT. In 2005 daylight time in New York began on 3
        // April, so the zone shows 7.30 standard time. Today's rule (March) gives 8.30 with
        // daylight saving, hence the note.
        Find<QDateEdit>("dtpTravel")->setDate(QDate(2005, 4, 1)); // 12:30 GMT
        const QLabel* note = Find<QLabel>("lblTravelNote");
        if (useZoneHistory) {
            EXPECT_EQ(TimeText(3), "7.30.00 on Friday 1. April 2005");
            EXPECT_FALSE(Dst(3));
            EXPECT_TRUE(note->isHidden());
        } else {
            EXPECT_EQ(TimeText(3), "8.30.00 on Friday 1. April 2005");
            EXPECT_TRUE(Dst(3));
            EXPECT_FALSE(note->isHidden());
            EXPECT_EQ(note->text(), "On 1 April 2005 the clocks in United States, New York showed "
                                    "07:30, not 08:30: the rules were different then.");
        }
        // Back inside the period: no note.
        Find<QDateEdit>("dtpTravel")->setDate(QDate(2025, 7, 3));
        // A date back inside the covered period hides the note again.
        EXPECT_TRUE(note->isHidden());
        window->close();
        window.reset();
    }
}

TEST_F(TimeTravelTest, MenuBarSliderDateAndTheWaysBack) {
    Start();
    window->StopClocks();
    ASSERT_NE(window->mnuTimeTravel, nullptr);
    EXPECT_EQ(window->mnuTimeTravel->text(), "Time Tra&vel");
    const QList<QAction*> actions = window->mnuTimezoneInfo->actions();
    EXPECT_GT(actions.indexOf(window->mnuTimeTravel), actions.indexOf(window->mnuAbout));

    window->mnuTimeTravel->trigger();
    EXPECT_TRUE(Travel().isVisible());
    EXPECT_EQ(Times(), kSummerNow);
    EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), "Now");
    // 288 quarter hours is 72 hours, so the slider reaches three days either way.
    EXPECT_EQ(Find<QSlider>("sldTravel")->minimum(), -288);
    EXPECT_EQ(Find<QSlider>("sldTravel")->maximum(), 288);
    // The arrow keys travel at once: the slider has the focus.
    EXPECT_EQ(window->focusWidget(), Find<QSlider>("sldTravel"));

    // Eight quarters is 2 hours: 14.30 becomes 16.30.
    Find<QSlider>("sldTravel")->setValue(8);
    EXPECT_EQ(TimeText(0), "16.30.00 on Tuesday 1. July 2025");
    // The date changes while the 2-hour slider offset is kept, giving 16.30 on 3 July, that is +2
    // days 2 h.
    Find<QDateEdit>("dtpTravel")->setDate(QDate(2025, 7, 3));
    EXPECT_EQ(TimeText(0), "16.30.00 on Thursday 3. July 2025");
    EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), "+2 days 2 h from now");

    // Escape is only delivered once the window is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(Travel().Active());
    EXPECT_EQ(Times(), kSummerNow);

    // Two notches is 30 minutes: 14.30 becomes 15.00.
    Wheel("lblTime(2)", 2);
    EXPECT_EQ(TimeText(0), "15.00.00 on Tuesday 1. July 2025");
    QTest::mouseClick(Find<QPushButton>("cmdRunClock"), Qt::LeftButton);
    EXPECT_FALSE(Travel().Active());
    EXPECT_EQ(Times(), kSummerNow);

    Wheel("lblTime(2)", 1);
    // The window shuts down while still travelling; the file written then must not hold any travel
    // key.
    window->Shutdown();
    const QString ini = f.Read(QStringLiteral("TIMEZONE.INI")).join(QLatin1Char('\n'));
    EXPECT_FALSE(ini.contains(QStringLiteral("Trav"), Qt::CaseInsensitive));
}

TEST_F(TimeTravelTest, AtNowTheClocksRun) {
    Start();
    // The tick is started here, so the clocks advance while the bar is at Now.
    window->StartTick(); // the clocks run, and the start's own tick will not come later
    window->mnuTimeTravel->trigger();
    EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), "Now");
    EXPECT_EQ(TimeText(0), "14.30.00 on Tuesday 1. July 2025");
    // "Now" is the present: the next second of the computer's clock shows.
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
    // qWaitFor lets the event loop run for up to 5 seconds, so the tick can show the new second.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return TimeText(0) == "14.30.01 on Tuesday 1. July 2025"; }, 5000))
        << TimeText(0).toStdString();
    EXPECT_EQ(Find<QLabel>("lblTravelGmt")->text(), TravelGmtText(MakeGmt(2025, 7, 1, 12, 30, 1)));
    // Two hours ahead from the second the rows showed; back at Now, the present again.
    Find<QSlider>("sldTravel")->setValue(8);
    EXPECT_EQ(TimeText(0), "16.30.01 on Tuesday 1. July 2025");
    EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), "+2 h from now");
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 2), MakeGmt(2025, 7, 1, 12, 30, 2));
    // Back to 0, travel stays active but shows the present, already 14.30.02.
    Find<QSlider>("sldTravel")->setValue(0);
    EXPECT_TRUE(Travel().Active());
    EXPECT_EQ(Find<QLabel>("lblTravelOffset")->text(), "Now");
    EXPECT_EQ(TimeText(0), "14.30.02 on Tuesday 1. July 2025");
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 3), MakeGmt(2025, 7, 1, 12, 30, 3));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return TimeText(0) == "14.30.03 on Tuesday 1. July 2025"; }, 5000))
        << TimeText(0).toStdString();
    // Stops the tick started above.
    window->StopClocks();
}

} // namespace
} // namespace zentavo::test
