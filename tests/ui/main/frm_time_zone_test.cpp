// The main window driven as a user drives it: by its controls' names, offscreen.
#include "clock/entries.h"
#include "platform/unzip_flag.h"
#include "settings/settings_file.h"
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "ui/main/frm_time_zone.h"
#include "ui/msgbox/control_names.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

// Every row's expected time text ends with this date, because the fixture's clock stands on
// Tuesday 1 July 2025 at 12:30 GMT.
const QString kDay = QStringLiteral(" on Tuesday 1. July 2025");

// Each test builds its own window on the fixture's program. Tests that loop close and reset the
// window so that Start can build a fresh one against newly written files.
struct MainWindowTest : ::testing::Test {
    MainFixture f;
    // The pointer is null until Start runs, and Find and the text helpers dereference it, so every
    // test calls Start before looking at controls.
    std::unique_ptr<FrmTimeZone> window;

    // Writes TIMEZONE.INI from "key=value" lines.
    void Settings(QStringList lines) { f.Write(QStringLiteral("TIMEZONE.INI"), lines); }

    // A returning user with the nine places of the fixture.
    void ReturningUser(QStringList extra = {}) {
        // Row 0 is MyLocal, row 1 is the fixed GMT row, and Local1 to Local7 fill rows 2 to 8. So
        // Sydney is row 2, New York row 3, Berlin row 6, Norway row 7 and the unknown Atlantis row
        // 8.
        QStringList lines{QStringLiteral("MyLocal=Copenhagen"),
                          QStringLiteral("Local1=Australia, Sydney"),
                          QStringLiteral("Local2=United States, New York"),
                          QStringLiteral("Local3=India"),
                          QStringLiteral("Local4=Nepal"),
                          QStringLiteral("Local5=Berlin"),
                          QStringLiteral("Local6=Norway"),
                          QStringLiteral("Local7=Atlantis"),
                          QStringLiteral("FirstTime=0")};
        // The extra lines follow the base lines, so a test can add keys or give a LocalN key a
        // second time.
        Settings(lines + extra);
    }

    // The result is Load's. It is false when the zone tables cannot be read, and the window object
    // still exists then, so a test can check that it stayed hidden.
    bool Start() {
        window = std::make_unique<FrmTimeZone>(f.program);
        return window->Load();
    }

    // EXPECT rather than ASSERT: a missing control is reported with its name, the test goes on,
    // and null is returned.
    template <class W> W* Find(const QString& name) const {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Rows are addressed by their control name plus the row index, 0 to 8.
    QString TimeText(int k) const { return Find<QLabel>(Indexed("lblTime", k))->text(); }
    QString CityText(int k) const { return Find<QLabel>(Indexed("lblCity", k))->text(); }
    // QTest::mouseClick presses and releases the left button at the centre of the widget, so the
    // widget's own click handling runs just as it does for a user.
    void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    // The file's lines are joined with '\n', so contains() can match a whole key=value line and
    // startsWith() can check the order of keys.
    QString Ini() const { return f.Read(QStringLiteral("TIMEZONE.INI")).join(QLatin1Char('\n')); }
    // ShutdownTest deletes the file and uses this check to tell whether a later shutdown wrote the
    // file again.
    bool IniExists() const {
        return QFile::exists(f.program.PathOf(QStringLiteral("TIMEZONE.INI")));
    }
};

// Worked offsets against 12:30 GMT: Copenhagen is GMT+1 with daylight saving, giving 14.30. New
// York in row 3 is GMT-5 with daylight saving, giving 8.30, so its box is ticked. Sydney in row 2
// has no daylight saving in July, so its box is clear. The GMT row has no box at all.
TEST_F(MainWindowTest, ShowsNineRowsAfterStartUp) {
    ReturningUser();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), QStringLiteral("frmTimeZone"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zentavo"));
    // The window has a fixed size and no maximize button. The program-run test finds the real
    // window on the X display by this same 472 by 468 size.
    EXPECT_EQ(window->size(), QSize(472, 468));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(CityText(0), QStringLiteral("Copenhagen (GMT+1) \u00AE"));
    EXPECT_EQ(TimeText(0), QStringLiteral("14.30.00") + kDay);
    EXPECT_EQ(CityText(1), QStringLiteral("GMT (UTC)"));
    EXPECT_EQ(TimeText(1), QStringLiteral("12.30.00") + kDay);
    EXPECT_EQ(TimeText(3), QStringLiteral("8.30.00") + kDay);
    EXPECT_TRUE(Find<QCheckBox>(Indexed("chkDST", 3))->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(Indexed("chkDST", 2))->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Indexed("chkDST", 1))->isHidden());
    EXPECT_EQ(Find<QLabel>(QStringLiteral("lblMyDST"))->text(),
              QStringLiteral("Daylight Saving active:"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdRunClock"))->text(),
              QStringLiteral("R&un clocks"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("cmdStopClocks"))->text(),
              QStringLiteral("St&op Clocks"));
    // The row numbers run from 1 to 9. These are the numbers that entryReplace takes and that the
    // select-city title shows.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Find<QLabel>(Indexed("lblNum", k))->text(), QString::number(k + 1));

    // The fonts and colours of the settings (defaults: blue on light green).
    const QLabel* city = Find<QLabel>(Indexed("lblCity", 4));
    // The colour is read from the label's palette, so the settings must reach it through the
    // palette and not through a style sheet.
    EXPECT_EQ(city->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(city->palette().color(QPalette::Window), QColor(0x48, 0xFF, 0x76));
    EXPECT_EQ(city->font().pointSizeF(), 10.0);
    EXPECT_TRUE(city->font().bold());
}

// Each of the four controls in the GMT row must give exactly one refusal. Clearing the list before
// each click lets every control be checked on its own.
TEST_F(MainWindowTest, GmtRowCannotBeChanged) {
    ReturningUser();
    ASSERT_TRUE(Start());
    for (const char* part : {"lblNum", "lblCity", "lblTime", "picFlag"}) {
        SCOPED_TRACE(part);
        f.messages.informed.clear();
        Click(Indexed(part, 1));
        EXPECT_EQ(f.messages.informed,
                  QStringList{QStringLiteral("Sorry, you can't change the GMT/UTC time entry")});
    }
    EXPECT_EQ(CityText(1), QStringLiteral("GMT (UTC)"));
}

// With 12-hour clocks, 14:30 becomes "2.30.00 PM" and 8:30 becomes "8.30.00 AM". The hour has no
// leading zero because of the "h" in the format.
TEST_F(MainWindowTest, UseAmPmTurnsTheClocksToTwelveHours) {
    ReturningUser();
    ASSERT_TRUE(Start());
    Click(QStringLiteral("chkUseAMPM"));
    EXPECT_EQ(f.program.settings.timeFormat, QStringLiteral("h.mm.ss AM/PM on WWWW D. MMMM YYYY"));
    Click(QStringLiteral("cmdRunClock"));
    EXPECT_EQ(TimeText(0), QStringLiteral("2.30.00 PM") + kDay);
    EXPECT_EQ(TimeText(3), QStringLiteral("8.30.00 AM") + kDay);

    // The label applies the box again as it stands.
    Click(QStringLiteral("lblUseAMPM"));
    // Clicking the label does not toggle the box. It applies the box's current state again, so the
    // format is unchanged.
    EXPECT_EQ(f.program.settings.timeFormat, QStringLiteral("h.mm.ss AM/PM on WWWW D. MMMM YYYY"));

    Click(QStringLiteral("chkUseAMPM"));
    // RefreshEntries redraws the rows without running the clocks, so the 24-hour text appears
    // straight after the box is cleared.
    window->RefreshEntries();
    EXPECT_EQ(f.program.settings.timeFormat, QStringLiteral("h.mm.ss on WWWW D. MMMM YYYY"));
    EXPECT_EQ(TimeText(0), QStringLiteral("14.30.00") + kDay);
    window->close();
    // Closing the window writes the settings, and the cleared box is saved as 0.
    EXPECT_TRUE(Ini().contains(QStringLiteral("UseAMPM=0")));
}

// Saved boxes are applied at load. UseAllCities=1 marks the city list as stale so that it is built
// again.
TEST_F(MainWindowTest, SavedBoxesAreTickedAtStartUp) {
    ReturningUser({QStringLiteral("UseAMPM=1"), QStringLiteral("UseAllCities=1")});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("chkUseAMPM"))->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("chkUseAllCities"))->isChecked());
    EXPECT_EQ(f.program.settings.timeFormat, QStringLiteral("h.mm.ss AM/PM on WWWW D. MMMM YYYY"));
    EXPECT_TRUE(f.program.cityListStale);
    EXPECT_EQ(TimeText(0), QStringLiteral("2.30.00 PM") + kDay);
}

// An unknown place keeps the name as written but shows no time, no flag and no daylight saving. On
// close the name is written back unchanged, so it is not lost.
TEST_F(MainWindowTest, UnknownPlaceAsksForAChoice) {
    ReturningUser();
    ASSERT_TRUE(Start());
    EXPECT_EQ(CityText(8), QStringLiteral("Atlantis"));
    EXPECT_EQ(TimeText(8), QStringLiteral("***  Unknown entry, please reselect  ***"));
    EXPECT_TRUE(Find<QLabel>(Indexed("picFlag", 8))->isHidden());
    EXPECT_FALSE(Find<QCheckBox>(Indexed("chkDST", 8))->isChecked());
    window->close();
    EXPECT_TRUE(Ini().contains(QStringLiteral("Local7=Atlantis")));
}

// Stop must leave no active QTimer at all. After the clock moves on by 5 seconds and events are
// processed, row 0 still shows 14.30.00.
TEST_F(MainWindowTest, StopFreezesAndRunResumesAtOnce) {
    ReturningUser();
    ASSERT_TRUE(Start());
    window->StartTick();
    EXPECT_TRUE(window->ClocksRunning());

    Click(QStringLiteral("cmdStopClocks"));
    EXPECT_FALSE(window->ClocksRunning());
    for (const QTimer* timer : window->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << "nothing is left to repaint the rows";
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 5), MakeGmt(2025, 7, 1, 12, 30, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(TimeText(0), QStringLiteral("14.30.00") + kDay);

    // Run redraws at once, before any timer fires. Row 0 shows 14.30.05 and Sydney 22.30.05.
    Click(QStringLiteral("cmdRunClock"));
    EXPECT_TRUE(window->ClocksRunning());
    EXPECT_EQ(TimeText(0), QStringLiteral("14.30.05") + kDay);
    EXPECT_EQ(TimeText(2), QStringLiteral("22.30.05") + kDay);
    bool armed = false;
    // The next tick must be a precise single-shot timer due within one second. The extra 5 ms
    // allows for the time spent between arming it and this check.
    for (const QTimer* timer : window->findChildren<QTimer*>())
        if (timer->isActive() && timer->timerType() == Qt::PreciseTimer && timer->isSingleShot() &&
            timer->remainingTime() <= 1000 + 5)
            armed = true;
    EXPECT_TRUE(armed) << "the next refresh waits for the next second";
}

// With no settings file every row starts empty, the GMT row included. The welcome and the zone
// check come with the first StartTick, not with Load.
TEST_F(MainWindowTest, FirstStartWelcomesAndChecksTheSystemZone) {
    ASSERT_TRUE(Start()); // no TIMEZONE.INI
    for (int k : {0, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(CityText(k), QString());
        EXPECT_EQ(TimeText(k), QString());
    }
    EXPECT_EQ(TimeText(1), QString());

    window->StartTick();
    ASSERT_FALSE(f.messages.informed.isEmpty());
    EXPECT_TRUE(f.messages.informed.first().startsWith(
        QStringLiteral("Welcome to Zentavo!\r\rYour first action should be to select your city for "
                       "Entry 1 in the Main Window. ")));
    // The welcome clears firstTime, so the file written on close holds FirstTime=0 and the next
    // start skips the welcome.
    EXPECT_FALSE(f.program.settings.firstTime);
    EXPECT_TRUE(window->ClocksRunning());

    // Chosen from the menu, the check starts without the welcome.
    f.messages.informed.clear();
    // When chosen from the menu, the check gives exactly one message and no welcome.
    window->mnuCheckWindowsSettings->trigger();
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed.first().startsWith(
        QStringLiteral("Your Windows Time Zone Information corresponds to:")));

    window->close();
    EXPECT_TRUE(Ini().contains(QStringLiteral("FirstTime=0")));
    // After a first start the countdown to the next server check is saved as -1.
    EXPECT_TRUE(Ini().contains(QStringLiteral("CheckServerAt1=-1")));
}

// The saved countdown of 3 drops by one per run, to 2. The position keys are divided by 15:
// MainLeft 3000 gives x 200 and MainTop 1500 gives y 100. Both keys are written back as read.
TEST_F(MainWindowTest, UpdateCountdownAndPositionSurviveTheRun) {
    ReturningUser({QStringLiteral("CheckServerAt1=3"), QStringLiteral("MainTop=1500"),
                   QStringLiteral("MainLeft=3000")});
    ASSERT_TRUE(Start());
    EXPECT_EQ(window->pos(), QPoint(200, 100));
    f.messages.informed.clear();
    window->StartTick();
    EXPECT_TRUE(f.messages.informed.isEmpty()) << "no check on a later start";
    window->close();
    const QString ini = Ini();
    EXPECT_TRUE(ini.contains(QStringLiteral("CheckServerAt1=2")));
    EXPECT_TRUE(ini.contains(QStringLiteral("MainTop=1500")));
    EXPECT_TRUE(ini.contains(QStringLiteral("MainLeft=3000")));
}

// The three ways the program ends each write the settings, once.
class ShutdownTest : public MainWindowTest,
                     public ::testing::WithParamInterface<std::function<void(FrmTimeZone&)>> {};

// The close box of the window.
void CloseBox(FrmTimeZone& w) {
    w.close();
}
// The Exit item of the menu bar.
void ExitItem(FrmTimeZone& w) {
    w.mnuExit->trigger();
}
// Stands for the end of a session: a quit is queued for the event loop, and exec returns once that
// quit has run. The window receives no direct call.
void SessionEnd(FrmTimeZone&) {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Starts from a countdown of 4. StartTick alone must not write 3, because the file is written only
// at shutdown.
TEST_P(ShutdownTest, WritesTheSettingsOnce) {
    ReturningUser({QStringLiteral("CheckServerAt1=4")});
    ASSERT_TRUE(Start());
    window->StartTick();
    EXPECT_FALSE(IniExists() && Ini().contains(QStringLiteral("CheckServerAt1=3")));

    GetParam()(*window);
    EXPECT_TRUE(window->IsShutDown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->ClocksRunning());
    ASSERT_TRUE(IniExists());
    // Key order is kept: MyLocal comes first, followed by the LocalN keys.
    EXPECT_TRUE(Ini().contains(QStringLiteral("CheckServerAt1=3")));
    EXPECT_TRUE(Ini().startsWith(QStringLiteral("MyLocal=Copenhagen\nLocal1=Australia, Sydney")));

    // With the file gone, any of the three ways run again would write it anew. Its absence after
    // all three shows that the settings are written only once per run.
    QFile::remove(f.program.PathOf(QStringLiteral("TIMEZONE.INI")));
    for (auto again : {CloseBox, ExitItem, SessionEnd})
        again(*window);
    EXPECT_FALSE(IniExists()) << "the settings were written a second time";
}

// Each way of ending is run as its own test on a fresh window.
INSTANTIATE_TEST_SUITE_P(Ways, ShutdownTest,
                         ::testing::Values(std::function<void(FrmTimeZone&)>(CloseBox),
                                           std::function<void(FrmTimeZone&)>(ExitItem),
                                           std::function<void(FrmTimeZone&)>(SessionEnd)));

// Without TIMEZONE.INF, Load fails with the fatal message and the window stays hidden. The
// settings file must be left exactly as it was, line for line.
TEST_F(MainWindowTest, TableErrorEndsWithoutSettings) {
    QFile::remove(f.program.PathOf(QStringLiteral("TIMEZONE.INF")));
    ReturningUser({QStringLiteral("CheckServerAt1=4")});
    const QStringList before = f.Read(QStringLiteral("TIMEZONE.INI"));
    EXPECT_FALSE(Start());
    ASSERT_FALSE(f.messages.informed.isEmpty());
    EXPECT_TRUE(f.messages.informed.first().startsWith(
        QStringLiteral("Fatal error trying to read the zones from ")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(f.Read(QStringLiteral("TIMEZONE.INI")), before);
}

// This sets up the remains of an interrupted update. The old tables sit in WorldMap, a broken
// TIMEZONE.INF lies in the folder, and a server.inf is present. At start the saved tables must be
// put back, as the correct Copenhagen row shows, and the leftovers removed.
TEST_F(MainWindowTest, InterruptedUpdateIsUndoneAtStartUp) {
    ReturningUser();
    QDir(f.program.folder).mkdir(QStringLiteral("WorldMap"));
    QFile::rename(f.program.PathOf(QStringLiteral("CITY.INF")),
                  f.program.PathOf(QStringLiteral("WorldMap/city.inf")));
    QFile::rename(f.program.PathOf(QStringLiteral("TIMEZONE.INF")),
                  f.program.PathOf(QStringLiteral("WorldMap/timezone.inf")));
    f.Write(QStringLiteral("TIMEZONE.INF"), {QStringLiteral("half a download")});
    f.Write(QStringLiteral("server.inf"), {QStringLiteral("1.9")});

    ASSERT_TRUE(Start());
    EXPECT_EQ(CityText(0), QStringLiteral("Copenhagen (GMT+1) \u00AE"));
    EXPECT_FALSE(QFile::exists(f.program.PathOf(QStringLiteral("WorldMap/city.inf"))));
    EXPECT_FALSE(QFile::exists(f.program.PathOf(QStringLiteral("WorldMap/timezone.inf"))));
    EXPECT_FALSE(QFile::exists(f.program.PathOf(QStringLiteral("server.inf"))));
    // Only Berlin's missing picture: the tables loaded cleanly.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.messages.informed,
              QStringList{QStringLiteral("Flag could not be unzipped : de.png")});
}

// Flags are compared by their top-left pixel, so one colour is enough to tell which picture a
// label shows.
QColor FlagColour(const QLabel* flag) {
    return flag->pixmap().toImage().pixelColor(0, 0);
}

// The list of files in the folder must be the same before and after the start: the flags are read
// from the archive in memory and never unpacked to disk.
TEST_F(MainWindowTest, FlagsComeFromTheArchiveAndNothingIsUnpacked) {
    ReturningUser({QStringLiteral("Local1=Australia, New South Wales")});
    const QStringList before = f.Files();
    ASSERT_TRUE(Start());
    EXPECT_EQ(f.Files(), before);

    const QLabel* own = Find<QLabel>(Indexed("picFlag", 0));
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(FlagColour(own), QColor(200, 16, 46));
    const QLabel* nsw = Find<QLabel>(Indexed("picFlag", 2));
    EXPECT_EQ(FlagColour(nsw), QColor(0, 0, 139));
    // Berlin's picture is missing from the archive: the user is told and the row still runs.
    QCoreApplication::processEvents();
    // The missing picture is reported only after events are processed, so the message does not
    // come during the first painting. Berlin is on Copenhagen's time, hence 14.30.
    EXPECT_EQ(f.messages.informed,
              QStringList{QStringLiteral("Flag could not be unzipped : de.png")});
    EXPECT_TRUE(Find<QLabel>(Indexed("picFlag", 6))->isHidden());
    EXPECT_EQ(TimeText(6), QStringLiteral("14.30.00") + kDay);
    // Norway has no flag at all.
    EXPECT_TRUE(Find<QLabel>(Indexed("picFlag", 7))->isHidden());

    // The state flag, once the options ask for it.
    f.messages.informed.clear();
    // Turning on state flags and marking the flags stale makes the next refresh read every flag
    // again. Row 2 then shows the state picture, and Berlin's failure is reported again.
    f.program.settings.showStateFlag = true;
    f.program.flagsStale = true;
    window->RefreshEntries();
    EXPECT_EQ(FlagColour(nsw), QColor(135, 206, 235));
    EXPECT_FALSE(f.program.flagsStale);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.messages.informed,
              QStringList{QStringLiteral("Flag could not be unzipped : de.png")});

    // Unchanged rows do not read the archive again.
    f.messages.informed.clear();
    // With nothing stale, a second refresh reads no flag, so nothing is reported.
    window->RefreshEntries();
    EXPECT_TRUE(f.messages.informed.isEmpty());
}

// The archive is damaged once and then removed. In both cases each of the six rows with a picture
// reports once, and the clocks still run.
TEST_F(MainWindowTest, DamagedFlagArchiveNeverStopsTheClocks) {
    for (const QByteArray& damage : {QByteArray("PK\x03\x04 not really a zip"), QByteArray()}) {
        SCOPED_TRACE(damage.size());
        f.messages.informed.clear();
        ReturningUser();
        QFile zip(f.program.PathOf(QStringLiteral("FLAG.ZIP")));
        if (damage.isEmpty()) {
            zip.remove();
        } else {
            ASSERT_TRUE(zip.open(QIODevice::WriteOnly | QIODevice::Truncate));
            zip.write(damage);
            zip.close();
        }
        ASSERT_TRUE(Start());
        QCoreApplication::processEvents();        // told once the first painting has returned
        EXPECT_EQ(f.messages.informed.size(), 6); // the six rows with a picture
        window->StartTick();
        f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
        Click(QStringLiteral("cmdRunClock"));
        EXPECT_TRUE(window->ClocksRunning());
        // Rows 0 to 7 must show the new second. Row 8, the unknown place, shows no time.
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(TimeText(k).contains(QStringLiteral(".01 on"))) << k;
        window->close();
        // Before the next round, the window is destroyed and the clock and archive are restored,
        // and ReturningUser writes the settings again.
        window.reset();
        f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
        QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/ui_main/FLAG.ZIP"),
                    f.program.PathOf(QStringLiteral("FLAG.ZIP")));
    }
}

TEST_F(MainWindowTest, AFlagFailureInATickLeavesTheTimerArmed) {
    // A message box is modal: were it opened before the next tick is armed, the clocks
    // would stand still for as long as it is open.
    struct ArmedMessages : RecordingMessages {
        // The window's TickArmed is sampled at each message, so the test sees whether the next
        // tick was already armed when the message box would have opened.
        std::function<bool()> armed;
        QList<bool> seen;
        void Inform(const QString& text) override {
            RecordingMessages::Inform(text);
            seen.append(armed());
        }
    } messages;
    ReturningUser();
    QFile::remove(f.program.PathOf(QStringLiteral("FLAG.ZIP")));
    // The program reports to this local recorder until the last line of the test points it back at
    // the fixture's recorder, before the local one goes out of scope.
    f.program.messages = &messages;
    messages.armed = [this] { return window->TickArmed(); };
    ASSERT_TRUE(Start());
    window->StartTick();
    QCoreApplication::processEvents();
    messages.seen.clear();
    Click(QStringLiteral("cmdStopClocks"));
    f.program.flagsStale = true; // as after a change of flag style: every flag is read again
    Click(QStringLiteral("cmdRunClock"));
    QCoreApplication::processEvents();
    // There is one message for each of the six rows with a picture, and each must have come after
    // the tick was armed.
    ASSERT_EQ(messages.seen.size(), 6);
    for (const bool armed : messages.seen)
        EXPECT_TRUE(armed);
    EXPECT_TRUE(messages.informed.contains(FlagFailureText(QStringLiteral("dk.png"))));
    window->close();
    f.program.messages = &f.messages;
}

// Each case writes a coverage line into zone-sources.tsv and starts a fresh window. Only a period
// ending on or before today, 1 July, is told. A period ending on 2 July is not.
TEST_F(MainWindowTest, StaleTablesAreToldOncePerStart) {
    struct Case {
        const char* covers;
        bool told;
    };
    // The fixture's clock stands on 1 July 2025, 12:30 GMT. A period ends at 00:00 GMT of its
    // last day, where times count as another period's: that day is told as well.
    for (const Case c : {Case{"# covers 2024-06-30 2025-06-30", true},
                         Case{"# covers 2024-07-01 2025-07-01", true},
                         Case{"# covers 2024-07-02 2025-07-02", false}}) {
        SCOPED_TRACE(c.covers);
        ReturningUser();
        f.Write(QStringLiteral("zone-sources.tsv"),
                {QStringLiteral("# tzdata 2024a"), QString::fromLatin1(c.covers)});
        ASSERT_TRUE(Start());
        QString text;
        // The zero-delay timer runs inside the message box's own event loop, reads its text and
        // answers Later. If no box opens, the text stays empty.
        QTimer::singleShot(0, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->reject(); // Later
            }
        });
        window->StartTick();
        QCoreApplication::processEvents(); // the check runs even when no box opened
        EXPECT_EQ(text.isEmpty(), !c.told);
        if (c.told) {
            EXPECT_EQ(text, QStringLiteral("The time-zone tables cover the period up to %1 "
                                           "2025. Refresh them from this computer or from the "
                                           "update site?")
                                .arg(QString::fromLatin1(c.covers).endsWith("06-30")
                                         ? QStringLiteral("30 June")
                                         : QStringLiteral("1 July")));
        }
        // Answering Later leaves the clocks running.
        EXPECT_TRUE(window->ClocksRunning());
        window->close();
        window.reset();
    }
}

// A click on row 2's city opens the select-city dialog for row 3, as the title shows.
// selectZoneOpen is set only while the dialog is open. Leaving the dialog without a choice keeps
// the row as it was.
TEST_F(MainWindowTest, RowClickOpensSelectCityForThatEntry) {
    ReturningUser();
    ASSERT_TRUE(Start());
    QString title;
    bool openFlag = false;
    WhenModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSelectZone"));
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblTitle")))
            title = label->text();
        openFlag = f.program.selectZoneOpen;
    });
    Click(Indexed("lblCity", 2));
    EXPECT_EQ(title, QStringLiteral("Select City instead of '3 Australia, Sydney'"));
    EXPECT_TRUE(openFlag);
    EXPECT_FALSE(f.program.selectZoneOpen);
    EXPECT_EQ(CityText(2), QStringLiteral("Australia, Sydney (GMT+10) \u00AE"));
}

// Load installs the entryReplace hook. Its argument is the row number as shown: 5 is row index 4,
// which is Local3. Japan at GMT+9 gives 21.30.
TEST_F(MainWindowTest, SearchReplacesAnEntryThroughTheHook) {
    ReturningUser();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(f.program.entryReplace);
    f.program.selectionFromSearch = true;

    f.program.selectedLine = FindLineByName(f.program.lineTable, u"Japan");
    f.program.entryReplace(5);
    EXPECT_EQ(CityText(4), QStringLiteral("Japan (GMT+9)"));
    EXPECT_EQ(TimeText(4), QStringLiteral("21.30.00") + kDay);
    EXPECT_EQ(FlagColour(Find<QLabel>(Indexed("picFlag", 4))), QColor(255, 255, 255));

    // A place without a flag takes the previous place's picture away.
    f.program.selectedLine = FindLineByName(f.program.lineTable, u"Norway");
    // Row number 3 is row index 2, which is Local1. Norway has no flag, so Japan's picture must
    // not remain on that row.
    f.program.entryReplace(3);
    EXPECT_EQ(CityText(2), QStringLiteral("Norway (GMT+1) \u00AE"));
    EXPECT_TRUE(Find<QLabel>(Indexed("picFlag", 2))->isHidden());
    f.program.selectionFromSearch = false;

    window->close();
    const QString ini = Ini();
    EXPECT_TRUE(ini.contains(QStringLiteral("Local1=Norway")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Local3=Japan")));
}

// An item with a null menu sits directly on the menu bar. Every other item must be found among its
// own menu's actions.
TEST_F(MainWindowTest, MenuCaptions) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(window->mnuFile->title(), QStringLiteral("Fi&le"));
    EXPECT_EQ(window->mnuTimezoneInfo->title(), QStringLiteral("T&imezone Info"));
    struct Item {
        const char* name;
        const char* caption;
        QMenu* menu;
    };
    const Item items[] = {
        {"mnuTimeCalculator", "T&ime Calculator", window->mnuFile},
        {"mnuSaveAs", "S&ave Report As...", window->mnuFile},
        {"mnuCalendar", "&Calendar", window->mnuFile},
        {"mnuSearch", "S&earch", nullptr},
        {"mnuWorldMap", "&World Map", window->mnuTimezoneInfo},
        {"mnuDownload", "D&ownload Time Zone Changes", window->mnuTimezoneInfo},
        {"mnuCheckWindowsSettings", "C&heck Windows Settings", window->mnuTimezoneInfo},
        {"mnuTimeSync", "&Time Synchronization", window->mnuTimezoneInfo},
        {"mnuAbout", "&About", window->mnuTimezoneInfo},
        {"mnuOptions", "O&ptions", nullptr},
        {"mnuHelp", "&Help", nullptr},
        {"mnuExit", "E&xit", nullptr},
    };
    QStringList barOrder;
    for (QAction* a : window->menuBar()->actions())
        barOrder.append(a->text());
    EXPECT_EQ(barOrder,
              QStringList({"Fi&le", "S&earch", "T&imezone Info", "O&ptions", "&Help", "E&xit"}));
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = Find<QAction>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
        const QList<QAction*> siblings =
            item.menu ? item.menu->actions() : window->menuBar()->actions();
        EXPECT_TRUE(siblings.contains(action));
    }
    for (QAction* a :
         {window->mnuCheckWindowsSettings, window->mnuAbout, window->mnuHelp, window->mnuExit})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// The message names both the program's version and the version recorded in the settings file.
TEST_F(MainWindowTest, AboutTellsTheVersion) {
    ASSERT_TRUE(Start());
    window->mnuAbout->trigger();
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed.first().startsWith(QStringLiteral(
        "This is version 1.8 (but INI file shows it is version 1.7) of Zentavo.\r")));
}

// The guide is copied into a help folder. The picture and the menu item both show the same frmHelp
// browser, and no message is given.
TEST_F(MainWindowTest, HelpOpensTheGuide) {
    QDir(f.program.folder).mkdir(QStringLiteral("help"));
    QFile::copy(QStringLiteral(ZENTAVO_DATA "/help/index.html"),
                f.program.PathOf(QStringLiteral("help/index.html")));
    ASSERT_TRUE(Start());
    Click(QStringLiteral("picHelp"));
    auto* help = window->findChild<QTextBrowser*>(QStringLiteral("frmHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->documentTitle(), QStringLiteral("Zentavo Help"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("GeoNames")));
    help->hide();
    window->mnuHelp->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(f.messages.informed.isEmpty());
}

// Without the guide, exactly one message is given, and it names the missing path.
TEST_F(MainWindowTest, MissingGuideIsReported) {
    ASSERT_TRUE(Start());
    window->mnuHelp->trigger();
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed.first().contains(QStringLiteral("help/index.html")));
}

// The window is minimized and then hidden, as in the tray. While calculatorOpen is set, restoring
// must bring back the frmEnterMyTime window as well.
TEST_F(MainWindowTest, TrayClickBringsBackTheOpenWindow) {
    ReturningUser();
    ASSERT_TRUE(Start());
    QWidget calculator;
    calculator.setObjectName(QStringLiteral("frmEnterMyTime"));
    calculator.show();
    f.program.calculatorOpen = true;
    window->showMinimized();
    window->hide();

    window->RestoreFromTray();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(calculator.isVisible());
    // The flag is cleared before the local calculator widget is destroyed at the end of the test.
    f.program.calculatorOpen = false;
}

} // namespace
} // namespace zentavo::test
