// The World Map window on the places fixture's tables and the shipped map layers.
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "support/places_fixture.h"

#include "map/night_shade.h"
#include "ui/main/frm_time_zone.h"
#include "ui/map/frm_map.h"
#include "ui/map/map_canvas.h"
#include "ui/msgbox/box_messages.h"
#include "ui/places/frm_search.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace zentavo::test {
namespace {

const QPointF kParis(2.3488, 48.85341);

// A move of the mouse over a widget, as the window system delivers it.
void MoveMouse(QWidget* widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent event(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The kilometres of "Distance from X: N km".
int Km(const QString& text) {
    return text.section(QStringLiteral(": "), -1).chopped(3).toInt();
}

void CopyShippedMap(const Program& program) {
    QDir().mkpath(program.PathOf("WorldMap"));
    const QDir shipped(QStringLiteral(ZENTAVO_DATA "/WorldMap"));
    for (const QString& f : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(f), program.PathOf("WorldMap/" + f));
}

struct MapWindow : PlacesProgram {
    explicit MapWindow(bool withMap = true) {
        SetEntry(1, QStringLiteral("Denmark"));
        if (withMap)
            CopyShippedMap(program);
        window.resize(1000, 700);
    }
    QPoint PixelOf(QPointF point) const { return window.Map1->View().ToPixel(point).toPoint(); }
    QAction* Button(const char* key) const {
        return window.Toolbar1->findChild<QAction*>(QString::fromLatin1(key));
    }
    FrmMap window{program};
};

TEST(FrmMap, OpensMaximisedOnTheChosenPlace) {
    MapWindow t;
    t.program.mapCityText = QStringLiteral("France, Paris ");
    ASSERT_TRUE(t.window.ShowMap());
    EXPECT_EQ(t.window.objectName(), "frmMap");
    EXPECT_EQ(t.window.windowTitle(), "World Map");
    EXPECT_TRUE(t.window.isVisible());
    EXPECT_TRUE(t.window.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(t.window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(t.program.mapOpen);
    ASSERT_TRUE(t.window.Reference());
    EXPECT_EQ(*t.window.Reference(), kParis);
    const MapView& view = t.window.Map1->View();
    EXPECT_NEAR(view.VisibleExtent().center().x(), kParis.x(), 1e-9);
    EXPECT_NEAR(view.VisibleExtent().center().y(), kParis.y(), 1e-9);
    EXPECT_LT(view.VisibleExtent().width(), view.FullExtent().width() / 9);

    MoveMouse(t.window.Map1, t.PixelOf(kParis));
    EXPECT_EQ(t.window.lblCity->text(), "Paris");
    EXPECT_EQ(t.window.lblCountry->text(), "France");
    EXPECT_EQ(t.window.lblCountryNum->text(), "FRA");
    EXPECT_EQ(t.window.lblPopulation->text(), "2,138,551");
    EXPECT_TRUE(t.window.lblLatitude->text().startsWith("Lat 48.8"));
    EXPECT_TRUE(t.window.lblLongitude->text().startsWith("Lon 2.3"));
    EXPECT_TRUE(t.window.lblDistance->text().startsWith("Distance from Paris: "));
    EXPECT_LE(Km(t.window.lblDistance->text()), 2);
    // France is not in these tables: the sun of a place the tables lack is not shown.
    EXPECT_EQ(t.window.lblSunrise->text(), "---");

    // Copenhagen is: sunrise and sunset on the Danish clock, on two lines.
    t.program.mapCityText = QStringLiteral("Denmark, Copenhagen ");
    t.window.Activate();
    MoveMouse(t.window.Map1, t.PixelOf(QPointF(12.56553, 55.67594)));
    EXPECT_EQ(t.window.lblCity->text(), "Copenhagen");
    EXPECT_TRUE(t.window.lblSunrise->text().startsWith("Sunrise : 8:"))
        << t.window.lblSunrise->text().toStdString();
    EXPECT_TRUE(t.window.lblSunrise->text().contains("\nSunset  : 16:"));
    EXPECT_TRUE(t.window.lblDistance->text().startsWith("Distance from Copenhagen: "));
    EXPECT_LE(Km(t.window.lblDistance->text()), 2);
}

TEST(FrmMap, ToolbarButtonsAndTheirTips) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    const std::pair<const char*, const char*> tips[] = {
        {"Zoom", "Zoom (zoom in to rectangle you paint)"},
        {"Pan", "Pan (move map around)"},
        {"Zoom Out", "Zoom out a little further away from centre of map"},
        {"Zoom In", "Zoom in to get a little closer to centre of map"},
        {"Full Extent", "Resize to see whole map"},
    };
    for (const auto& [key, tip] : tips) {
        ASSERT_NE(t.Button(key), nullptr) << key;
        EXPECT_EQ(t.Button(key)->toolTip(), tip);
    }
    EXPECT_TRUE(t.Button("Zoom")->isChecked());
    MapView& view = t.window.Map1->View();
    const QRectF full = view.VisibleExtent();
    ASSERT_TRUE(view.AtFullWidth());
    t.Button("Full Extent")->trigger();
    t.Button("Zoom Out")->trigger();
    EXPECT_EQ(view.VisibleExtent(), full); // nothing farther out than the whole map
    t.Button("Zoom In")->trigger();
    EXPECT_NEAR(view.VisibleExtent().width(), full.width() * 0.66, 1e-9);
    t.Button("Zoom In")->trigger();
    t.Button("Zoom In")->trigger();
    const double zoomed = view.VisibleExtent().width();
    t.Button("Zoom Out")->trigger(); // under half the height: a little farther out
    EXPECT_NEAR(view.VisibleExtent().width(), zoomed * 1.5, 1e-9);
    t.Button("Full Extent")->trigger();
    EXPECT_EQ(view.VisibleExtent(), full);

    // A drag paints a zoom rectangle; a few pixels' wobble is a click.
    QTest::mousePress(t.window.Map1, Qt::LeftButton, {}, QPoint(100, 100));
    MoveMouse(t.window.Map1, QPoint(102, 101), Qt::LeftButton);
    QTest::mouseRelease(t.window.Map1, Qt::LeftButton, {}, QPoint(102, 101));
    EXPECT_EQ(view.VisibleExtent(), full);
    QTest::mousePress(t.window.Map1, Qt::LeftButton, {}, QPoint(100, 100));
    MoveMouse(t.window.Map1, QPoint(200, 160), Qt::LeftButton);
    QTest::mouseRelease(t.window.Map1, Qt::LeftButton, {}, QPoint(200, 160));
    EXPECT_LT(view.VisibleExtent().width(), full.width() / 5);

    // Pan moves the map with the mouse.
    t.Button("Pan")->trigger();
    EXPECT_TRUE(t.Button("Pan")->isChecked());
    EXPECT_FALSE(t.Button("Zoom")->isChecked());
    const QPointF before = view.ToMap(QPointF(300, 300));
    QTest::mousePress(t.window.Map1, Qt::LeftButton, {}, QPoint(300, 300));
    MoveMouse(t.window.Map1, QPoint(350, 320), Qt::LeftButton);
    QTest::mouseRelease(t.window.Map1, Qt::LeftButton, {}, QPoint(350, 320));
    const QPointF after = view.ToMap(QPointF(350, 320));
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);
}

// A zoom step shows the last image scaled at once; the sharp drawing waits until the events
// already queued have been handled.
TEST(FrmMap, AZoomStepShowsTheScaledFrameFirstAndTheSharpMapAfter) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    t.window.chkDayNight->setChecked(false);
    MapCanvas* map = t.window.Map1;
    const QImage before = map->grab().toImage();
    for (const char* step : {"Zoom In", "Zoom Out"}) {
        SCOPED_TRACE(step);
        t.Button(step)->trigger();
        EXPECT_TRUE(map->SharpPending());
        const QImage frame = map->grab().toImage();
        for (int i = 0; i < 10 && map->SharpPending(); ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(map->SharpPending());
        const QImage sharp = map->grab().toImage();
        EXPECT_EQ(sharp, map->CurrentImage().convertToFormat(sharp.format()));
        EXPECT_NE(frame, sharp); // scaled pixels, not the map drawn for the new view
        EXPECT_NE(sharp, before);
    }
    // A rectangle drawn with the mouse is a zoom step too.
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(100, 100));
    MoveMouse(map, QPoint(300, 260), Qt::LeftButton);
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(300, 260));
    EXPECT_TRUE(map->SharpPending());
}

TEST(FrmMap, TheTopRowKeepsCountryAndCityApart) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    const auto& cities = t.window.Data().cities.cities;
    const auto city = std::find_if(cities.begin(), cities.end(), [](const MapCity& c) {
        return c.name == QLatin1String("Longyearbyen");
    });
    ASSERT_NE(city, cities.end());
    t.window.Map1->View().CenterAt(city->pos);
    MoveMouse(t.window.Map1, t.PixelOf(city->pos));
    ASSERT_EQ(t.window.lblCountry->text(), "Svalbard and Jan Mayen");
    ASSERT_EQ(t.window.lblCity->text(), "Longyearbyen");
    t.window.layout()->activate();
    const QLabel* country = t.window.lblCountry;
    const int textEnd = country->geometry().left() + country->contentsMargins().left() +
                        country->fontMetrics().horizontalAdvance(country->text());
    EXPECT_GE(t.window.lblCity->geometry().left() - textEnd, 8);
}

TEST(FrmMap, RightClickOnACityHidesTheMapForTheSearch) {
    MapWindow t;
    t.program.mapCityText = QStringLiteral("France, Paris ");
    ASSERT_TRUE(t.window.ShowMap());
    t.window.move(150, 90);
    QTest::mouseClick(t.window.Map1, Qt::RightButton, {}, t.PixelOf(kParis));
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_FALSE(t.program.mapOpen);
    EXPECT_EQ(t.program.mapSearchText, "France, Paris");
    EXPECT_EQ(t.program.settings.mapLeft, t.window.pos().x() * 15);
    EXPECT_EQ(t.program.settings.mapTop, t.window.pos().y() * 15);

    FrmSearch search(t.program);
    search.ShowReplaceMode();
    EXPECT_EQ(search.txtSearchText->text(), "France, Paris");
    EXPECT_TRUE(t.program.mapSearchText.isEmpty());
    search.hide();

    // The next opening uses the layers already read.
    ASSERT_TRUE(t.window.ShowMap());
    EXPECT_TRUE(t.window.isVisible());
}

TEST(FrmMap, FunctionKeysNameTheCountryExportAndPrint) {
    MapWindow t;
    t.program.mapCityText = QStringLiteral("France, Paris ");
    ASSERT_TRUE(t.window.ShowMap());
    MoveMouse(t.window.Map1, t.PixelOf(QPointF(2.0, 47.0)));
    QTest::keyClick(t.window.Map1, Qt::Key_F5);
    EXPECT_EQ(t.window.lbl_ID->text(), "FRA");
    EXPECT_EQ(t.window.lblTitle->text(), "France");
    MoveMouse(t.window.Map1, t.PixelOf(QPointF(-5.0, 46.0))); // the Bay of Biscay
    QTest::keyClick(t.window.Map1, Qt::Key_F2);
    EXPECT_EQ(t.window.lblTitle->text(), "--");

    QTest::keyClick(t.window.Map1, Qt::Key_F11);
    EXPECT_EQ(t.messages.informed, QStringList{"Exporting the map to file ThisMap.bmp!"});
    QFile bmp(t.program.PathOf("ThisMap.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bmp.read(2) == "BM");
    const QImage exported(t.program.PathOf("ThisMap.bmp"));
    EXPECT_EQ(exported.size(), t.window.Map1->size());
    EXPECT_EQ(exported.pixel(t.PixelOf(QPointF(2.0, 47.0))), qRgb(0, 255, 255));

    const QString pdf = t.program.PathOf("map.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    t.window.PrintMap(printer);
    EXPECT_EQ(printer.docName(), "ZTV map");
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 20000);
}

// After a box of the map the keyboard is the map's again, also when the window system gave
// it to another window of the program (the hidden main window) as the box closed.
TEST(FrmMap, TheMapTakesTheKeyboardBackAfterItsBoxes) {
    MapWindow t;
    BoxMessages boxes;
    t.program.messages = &boxes;
    ASSERT_TRUE(t.window.ShowMap());
    QWidget other;
    other.show();
    WhenModal([&other](QDialog* box) {
        other.activateWindow();
        box->accept();
    });
    QTest::keyClick(t.window.Map1, Qt::Key_F11);
    EXPECT_TRUE(QFile::exists(t.program.PathOf("ThisMap.bmp")));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&t.window));
    EXPECT_EQ(QApplication::focusWidget(), t.window.Map1);
    // The next key reaches the map.
    MoveMouse(t.window.Map1, t.PixelOf(QPointF(2.0, 47.0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(t.window.lblTitle->text(), "France");
}

// The keyboard and the wheel: + and - zoom, the arrows pan an eighth of the window, Home
// shows the whole map, Esc closes it; the wheel zooms at the pointer; zooming in stops at the
// narrowest view, from which a few steps lead back; the tool bar's tools are reached with Tab.
TEST(FrmMap, KeysAndWheelZoomAndPanWithinLimits) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window));
    MapCanvas* map = t.window.Map1;
    const MapView& view = map->View();
    ASSERT_TRUE(view.AtFullWidth());
    const double full = view.VisibleExtent().width();
    auto width = [&view] { return view.VisibleExtent().width(); };

    QTest::keyClick(map, Qt::Key_Plus);
    EXPECT_NEAR(width(), full * 0.66, full * 1e-9);
    QTest::keyClick(map, Qt::Key_Equal); // + without the shift key
    EXPECT_NEAR(width(), full * 0.66 * 0.66, full * 1e-9);
    QTest::keyClick(map, Qt::Key_Plus);
    QTest::keyClick(map, Qt::Key_Plus);
    QTest::keyClick(map, Qt::Key_Minus);
    EXPECT_NEAR(width(), full * std::pow(0.66, 4) * 1.5, full * 1e-9);

    struct Arrow {
        Qt::Key key;
        double east, north; // eighths of the view
    };
    for (const Arrow& a : {Arrow{Qt::Key_Right, 1, 0}, Arrow{Qt::Key_Left, -1, 0},
                           Arrow{Qt::Key_Up, 0, 1}, Arrow{Qt::Key_Down, 0, -1}}) {
        const QRectF before = view.VisibleExtent();
        QTest::keyClick(map, a.key);
        const QPointF moved = view.VisibleExtent().center() - before.center();
        EXPECT_NEAR(moved.x(), a.east * before.width() / 8, 1e-9) << a.key;
        EXPECT_NEAR(moved.y(), a.north * before.height() / 8, 1e-9) << a.key;
        EXPECT_NEAR(width(), before.width(), 1e-9);
    }
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_TRUE(view.AtFullWidth());

    // A notch of the wheel in and one out, at a point away from the centre.
    const QPoint at(map->width() / 4, map->height() / 3);
    auto wheel = [map, at](int delta) {
        QWheelEvent event(QPointF(at), map->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &event);
    };
    const QPointF under = view.ToMap(QPointF(at));
    wheel(120);
    EXPECT_NEAR(width(), full * 0.8, full * 1e-9);
    EXPECT_NEAR(view.ToMap(QPointF(at)).x(), under.x(), 1e-9);
    EXPECT_NEAR(view.ToMap(QPointF(at)).y(), under.y(), 1e-9);
    wheel(2 * 120);
    EXPECT_NEAR(width(), full * 0.8 * 0.64, full * 1e-9);
    EXPECT_NEAR(view.ToMap(QPointF(at)).x(), under.x(), 1e-9);
    wheel(-10 * 120); // no farther out than the whole map
    EXPECT_TRUE(view.AtFullWidth());
    EXPECT_NEAR(width(), full, full * 1e-9);

    // However far it is zoomed, the view stops at the narrowest one.
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(map, Qt::Key_Plus);
    const QRectF narrowest = view.VisibleExtent();
    EXPECT_NEAR(std::min(narrowest.width(), narrowest.height()), MapView::kNarrowest, 1e-9);
    wheel(5 * 120);
    EXPECT_EQ(view.VisibleExtent().size(), narrowest.size());
    int back = 0;
    while (!view.AtFullWidth() && back < 100) {
        QTest::keyClick(map, Qt::Key_Minus);
        ++back;
    }
    EXPECT_LE(back, 25);
    EXPECT_TRUE(view.AtFullWidth());

    // Tab reaches the tool bar's tools, and the space bar presses one.
    map->setFocus();
    QWidget* pan = t.window.Toolbar1->widgetForAction(t.Button("Pan"));
    for (int i = 0; i < 30 && QApplication::focusWidget() != pan; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pan);
    QTest::keyClick(pan, Qt::Key_Space);
    EXPECT_EQ(map->CurrentTool(), MapCanvas::Tool::Pan);

    map->setFocus();
    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_FALSE(t.program.mapOpen);
}

TEST(FrmMap, F12OpensThePrintDialog) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    bool asked = false;
    WhenModal([&asked](QDialog* dialog) {
        asked = dialog->inherits("QPrintDialog");
        dialog->reject();
    });
    QTest::keyClick(t.window.Map1, Qt::Key_F12);
    EXPECT_TRUE(asked);
    EXPECT_EQ(t.messages.informed, QStringList{"Printing the map!"});
}

TEST(FrmMap, ShowCentresOnTypedCoordinates) {
    MapWindow t;
    ASSERT_TRUE(t.window.ShowMap());
    const QRectF before = t.window.Map1->View().VisibleExtent();
    QTest::mouseClick(t.window.cmdShow, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed, QStringList{"Latitude was not filled out, please verify"});
    EXPECT_EQ(t.window.Map1->View().VisibleExtent(), before);
    t.window.txtLat->setText("-33.87");
    QTest::mouseClick(t.window.cmdShow, Qt::LeftButton);
    const QPointF centre = t.window.Map1->View().VisibleExtent().center();
    EXPECT_NEAR(centre.y(), -33.87, 1e-5);
    EXPECT_NEAR(centre.x(), 0, 1e-9); // an empty longitude reads as 0
    t.window.txtLon->setText("151.21");
    QTest::mouseClick(t.window.cmdShow, Qt::LeftButton);
    EXPECT_NEAR(t.window.Map1->View().VisibleExtent().center().x(), 151.21, 1e-5);
}

TEST(FrmMap, MissingLayersGiveTheMessageAndNoWindow) {
    MapWindow t(false);
    EXPECT_FALSE(t.window.ShowMap());
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_FALSE(t.program.mapOpen);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].startsWith("Sorry, country map was not found\r"));
    EXPECT_TRUE(t.messages.informed[0].contains("Country.shp"));
}

TEST(FrmMap, TheHookOpensOneWindowForTheWholeProgram) {
    MapWindow t;
    QWidget owner;
    InstallWorldMap(t.program, &owner);
    ASSERT_TRUE(t.program.showWorldMap);
    t.program.mapCityText = QStringLiteral("Denmark ");
    t.program.showWorldMap();
    t.program.showWorldMap();
    const QList<FrmMap*> windows = owner.findChildren<FrmMap*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    ASSERT_TRUE(windows[0]->Reference());
    EXPECT_EQ(*windows[0]->Reference(), QPointF(12.56553, 55.67594)); // Copenhagen
    windows[0]->close();
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_FALSE(t.program.mapOpen);
}

// From the main window's menu: a right-click on a city closes the map, and the next World
// Map opens Search City looking for that city as well.
TEST(FrmMap, MenuOpensTheMapThenTheSearchForTheRightClickedCity) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    CopyShippedMap(f.program);
    FrmTimeZone main(f.program);
    ASSERT_TRUE(main.Load());
    f.program.mapCityText = QStringLiteral("Denmark, Copenhagen ");
    ASSERT_TRUE(main.mnuWorldMap->isEnabled());
    main.mnuWorldMap->trigger();
    auto* map = main.findChild<FrmMap*>(QStringLiteral("frmMap"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(main.findChild<QWidget*>(QStringLiteral("frmSearch")), nullptr);

    const QPoint copenhagen = map->Map1->View().ToPixel(QPointF(12.56553, 55.67594)).toPoint();
    QTest::mouseClick(map->Map1, Qt::RightButton, {}, copenhagen);
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(f.program.mapSearchText, "Denmark, Copenhagen");

    main.mnuWorldMap->trigger();
    EXPECT_TRUE(map->isVisible());
    auto* search = main.findChild<FrmSearch*>(QStringLiteral("frmSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->txtSearchText->text(), "Denmark, Copenhagen");
    main.Shutdown();
}

// Day/night beside the other boxes: the shade at the present time when the map opens, a new
// one from the main window's tick once the minute has changed, none when unticked.
TEST(FrmMap, DayNightShadeFollowsTheClockTick) {
    MapWindow t;
    t.clock.Set(MakeLocal(2026, 6, 21, 14, 0), MakeGmt(2026, 6, 21, 12, 0));
    ASSERT_TRUE(t.window.ShowMap());
    EXPECT_EQ(t.window.lblDayNight->text(), "Day/night");
    EXPECT_EQ(t.window.chkDayNight->parentWidget(), t.window.chkCities->parentWidget());
    EXPECT_TRUE(t.window.chkDayNight->isChecked());
    ASSERT_TRUE(t.window.Map1->Night());
    const double noon = t.window.Map1->Night()->longitude;
    EXPECT_NEAR(noon, SunOverheadAt(MakeGmt(2026, 6, 21, 12, 0)).longitude, 1e-9);

    ASSERT_TRUE(t.program.mapClockTick);
    t.clock.Set(MakeLocal(2026, 6, 21, 14, 0, 40), MakeGmt(2026, 6, 21, 12, 0, 40));
    t.program.mapClockTick();
    EXPECT_EQ(t.window.Map1->Night()->longitude, noon) << "within the minute nothing is drawn";
    t.clock.Set(MakeLocal(2026, 6, 21, 15, 0), MakeGmt(2026, 6, 21, 13, 0));
    t.program.mapClockTick();
    EXPECT_NEAR(t.window.Map1->Night()->longitude, noon - 15, 0.1);

    // Export and print take what the window shows, the shade included.
    const QImage shown = t.window.Map1->grab().toImage();
    const QImage shaded = t.window.Map1->CurrentImage().convertToFormat(shown.format());
    EXPECT_EQ(shaded, shown);

    t.window.chkDayNight->setChecked(false);
    EXPECT_FALSE(t.window.Map1->Night());
    EXPECT_NE(t.window.Map1->CurrentImage().convertToFormat(shown.format()), shaded);
    t.program.mapClockTick();
    EXPECT_FALSE(t.window.Map1->Night());
}

} // namespace
} // namespace zentavo::test
