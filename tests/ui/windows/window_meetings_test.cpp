// Where the windows meet: who owns a box, a window opened from a modal dialog, positions saved
// on another screen, notes that grow the window.
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "support/places_fixture.h"
#include "support/reports_fixture.h"

#include "clock/window_placement.h"
#include "reports/report_file.h"
#include "ui/calculator/frm_daily_planner.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/calculator/frm_report.h"
#include "ui/calculator/show_report.h"
#include "ui/main/frm_time_zone.h"
#include "ui/map/frm_map.h"
#include "ui/map/map_canvas.h"
#include "ui/places/frm_search.h"
#include "ui/places/frm_select_zone.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

void CopyShippedMap(const Program& program) {
    QDir().mkpath(program.PathOf("WorldMap"));
    const QDir shipped(QStringLiteral(ZENTAVO_DATA "/WorldMap"));
    for (const QString& f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), program.PathOf("WorldMap/" + f));
}

TEST(WindowMeetings, MapMessagesBelongToTheMap) {
    PlacesProgram t;
    CopyShippedMap(t.program);
    QWidget main;
    FrmMap map(t.program, &main);
    ASSERT_TRUE(map.ShowMap());
    QDir().mkpath(t.program.PathOf("ThisMap.bmp")); // a folder in the way: the export fails
    QTest::keyClick(map.Map1, Qt::Key_F11);
    QTest::mouseClick(map.cmdShow, Qt::LeftButton); // no latitude
    ASSERT_EQ(t.messages.informed.size(), 3);
    EXPECT_TRUE(t.messages.informed[1].startsWith("The map could not be written to "));
    for (QObject* owner : t.messages.owners)
        EXPECT_EQ(owner, &map);
}

// Counts how often a window of the given name is hidden.
class HideCount : public QObject {
public:
    explicit HideCount(QString name) : name_(std::move(name)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int hides = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->objectName() == name_)
            ++hides;
        return false;
    }

private:
    QString name_;
};

// Select City, and Search City when it picks a place, are modal: the map they open would lie
// blocked under them. They step aside while the map is shown, modal in their stead, and come
// back when the map closes. The map reaches the screen once: a window hidden again before the
// window manager has framed it comes back unframed and at its natural size instead of
// maximised.
void ExpectTheMapUsableFrom(QDialog& dialog, const std::function<void()>& chooseDenmark,
                            QToolButton* picMap, const std::function<void()>& run,
                            const QWidget& main) {
    QString before, after;
    bool steppedAside = false, back = false, modal = false;
    int hiddenWhileOpening = -1;
    HideCount mapHides(QStringLiteral("frmMap"));
    WhenModal([&](QDialog*) {
        chooseDenmark();
        WhenOpen([] { return OpenWindow("frmMap"); },
                 [&](QWidget* window) {
                     auto* map = static_cast<FrmMap*>(window);
                     hiddenWhileOpening = mapHides.hides;
                     modal = map->windowModality() == Qt::ApplicationModal;
                     steppedAside = !dialog.isVisible();
                     before = map->lblLatitude->text();
                     // Two points: the pointer may still stand on either from before.
                     QTest::mouseMove(map->Map1, map->Map1->rect().center());
                     QTest::mouseMove(map->Map1, map->Map1->rect().center() + QPoint(17, 9));
                     after = map->lblLatitude->text();
                     WhenOpen([&]() -> QWidget* { return dialog.isVisible() ? &dialog : nullptr; },
                              [&](QWidget*) {
                                  back = QApplication::activeModalWidget() == &dialog;
                                  dialog.reject();
                              });
                     map->close();
                 });
        QTest::mouseClick(picMap, Qt::LeftButton);
    });
    run();
    EXPECT_TRUE(steppedAside);
    EXPECT_EQ(hiddenWhileOpening, 0) << "the map was shown, hidden and shown again";
    EXPECT_TRUE(modal) << "the map blocks the windows the dialog blocked";
    EXPECT_NE(after, before) << "the map got no mouse move";
    EXPECT_TRUE(back) << "the dialog came back, modal";
    QWidget* map = main.findChild<QWidget*>(QStringLiteral("frmMap"));
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(map->windowModality(), Qt::NonModal)
        << "opened from the menu, the map blocks nothing";
}

// The shipped map installed under a main window, Denmark in the first row.
struct MapUnderMain {
    MapUnderMain() {
        CopyShippedMap(t.program);
        t.SetEntry(1, QStringLiteral("Denmark"));
        InstallWorldMap(t.program, &main);
    }
    PlacesProgram t;
    QWidget main;
};

TEST(WindowMeetings, TheMapOpenedFromSelectCityIsUsable) {
    MapUnderMain m;
    FrmSelectZone dialog(m.t.program, &m.main);
    ExpectTheMapUsableFrom(
        dialog,
        [&dialog] {
            const auto found = dialog.lstCountries->findItems("Denmark [DNK]", Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1);
            dialog.lstCountries->setCurrentItem(found.first());
        },
        dialog.picMap, [&dialog] { dialog.exec(); }, m.main);
}

// The alarm editor's Choose... opens Search City to pick a place; its globe opens the map.
TEST(WindowMeetings, TheMapOpenedFromSearchCityPickingAPlaceIsUsable) {
    MapUnderMain m;
    FrmSearch dialog(m.t.program, &m.main);
    ExpectTheMapUsableFrom(
        dialog,
        [&dialog] {
            dialog.txtSearchText->setText(QStringLiteral("Denmark"));
            QTest::mouseClick(dialog.cmdSearch, Qt::LeftButton);
            ASSERT_GT(dialog.lstTimezones->count(), 0);
            dialog.lstTimezones->setCurrentRow(0);
        },
        dialog.picMap, [&dialog] { dialog.PickPlace(); }, m.main);
}

// The report window shown from the modal planner is the planner's, in front of it and usable.
TEST(WindowMeetings, ThePlannersReportWindowIsActive) {
    ReportsProgram t;
    t.program.settings.editorPath.clear();
    QWidget main;
    QPointer<FrmEnterMyTime> calculator = FrmEnterMyTime::Open(t.program, &main);
    bool ran = false;
    WhenModal([&](QDialog* planner) {
        ASSERT_TRUE(WriteReportFiles(t.program, {"Daily Planner"}));
        ShowReport(t.program, planner);
        QApplication::processEvents(); // the window system's activation
        FrmReport* report = FrmReport::Find(planner);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->parentWidget(), planner);
        EXPECT_EQ(QApplication::activeWindow(), report);
        ran = true;
        planner->reject();
    });
    QTest::mouseClick(calculator->cmdDailyPlan, Qt::LeftButton);
    EXPECT_TRUE(ran);
    // The next report, from the calculator, is shown in the same window, now the main
    // window's again.
    ShowReport(t.program, calculator);
    EXPECT_EQ(main.findChildren<FrmReport*>().size(), 1);
    EXPECT_EQ(FrmReport::Find(calculator)->parentWidget(), &main);
    delete calculator.data();
}

// A position saved on a bigger screen, or left of and above this one, opens on this screen;
// closing writes the corrected position.
TEST(WindowMeetings, ASavedPositionOffTheScreenOpensOnIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::pair<int, int> saved[] = {{150000, 150000}, {-30000, -4500}, {1500, 120000}};
    for (const auto& [top, left] : saved) {
        MainFixture f;
        f.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("FirstTime=0"),
                 QStringLiteral("MainTop=%1").arg(top), QStringLiteral("MainLeft=%1").arg(left)});
        FrmTimeZone window(f.program);
        ASSERT_TRUE(window.Load());
        EXPECT_TRUE(screen.contains(window.frameGeometry())) << top << ' ' << left;
        window.close();
        const QStringList ini = f.Read(QStringLiteral("TIMEZONE.INI"));
        EXPECT_TRUE(ini.contains(QStringLiteral("MainTop=%1").arg(TwipsFromPixels(window.y()))));
        EXPECT_TRUE(ini.contains(QStringLiteral("MainLeft=%1").arg(TwipsFromPixels(window.x()))));
    }
}

// The report tables are made for 2005: in 2010 New York began saving in March, the tables
// say April. Lord Howe's last half hour of saving, on 4 April 2010, happens twice.
TEST(WindowMeetings, TheCalculatorsNotesAreShownWhole) {
    ReportsProgram t;
    t.Write(QStringLiteral("zone-sources.tsv"),
            {QStringLiteral("# covers 2004-12-13 2005-12-13"),
             QStringLiteral("Norway, Oslo\tEurope/Oslo"),
             QStringLiteral("USA - New York, Eastern Time\tAmerica/New_York")});
    t.SetEntry(1, QStringLiteral("Australia, Lord Howe Island"));
    QWidget main;
    QPointer<FrmEnterMyTime> window = FrmEnterMyTime::Open(t.program, &main);
    FrmEnterMyTime& w = *window;
    w.optOutput[3]->setChecked(true);
    w.txtYear->setText(QStringLiteral("2010"));
    w.cmbMonth->setCurrentText(QStringLiteral("April"));
    w.txtDay->setText(QStringLiteral("4"));
    w.txtHour->setText(QStringLiteral("1"));
    w.txtMinute->setText(QStringLiteral("45"));
    QApplication::processEvents();
    for (QLabel* note : {w.lblDstEdge, w.lblHistoryNote}) {
        ASSERT_FALSE(note->isHidden()) << note->objectName().toStdString();
        EXPECT_GE(note->visibleRegion().boundingRect().height(),
                  note->heightForWidth(note->width()))
            << note->objectName().toStdString() << ": " << note->text().toStdString();
    }
    EXPECT_TRUE(w.lblDstEdge->text().contains("happens twice"))
        << w.lblDstEdge->text().toStdString();
    EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
    delete window.data();
}

} // namespace
} // namespace zentavo::test
