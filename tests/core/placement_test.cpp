#include "core/place_list.h"
#include "core/placement.h"

#include <gtest/gtest.h>

using namespace zentavo;

namespace {

TEST(KeepOnScreen, MovesBoxesOntoTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        QRect box, expected;
    } cases[] = {
        {QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {QRect(1800, 100, 300, 200), QRect(1620, 100, 300, 200)}, // right edge on the screen's
        {QRect(100, -50, 300, 200), QRect(100, 0, 300, 200)},     // top at 0
        {QRect(-32000, -32000, 300, 200), QRect(0, 0, 300, 200)}, // minimised owner
        {QRect(10, 10, 2500, 200), QRect(-580, 10, 2500, 200)},   // wider than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.box, screen), c.expected);
    // A second screen to the right: clamped to that screen's area.
    EXPECT_EQ(KeepOnScreen(QRect(3800, 0, 300, 200), QRect(1920, 0, 1920, 1080)),
              QRect(3540, 0, 300, 200));
}

// A saved window position on the screens of today: the primary 1600 x 1000 (its task bar
// takes 40 below), a second screen of 1280 x 1024 to its right; at scale 2 a 1600 x 1000
// screen is 800 x 500 logical pixels.
TEST(KeepOnScreens, PutsTheWholeWindowOnTheScreenHoldingMostOfIt) {
    const QRect primary(0, 0, 1600, 960);
    const QRect right(1600, 0, 1280, 1024);
    struct Case {
        QRect window;
        QList<QRect> areas;
        QRect expected;
    } cases[] = {
        {QRect(100, 100, 472, 468), {primary, right}, QRect(100, 100, 472, 468)},
        {QRect(10000, 10000, 472, 468), {primary}, QRect(1128, 492, 472, 468)},
        {QRect(-300, -200, 472, 468), {primary, right}, QRect(0, 0, 472, 468)},
        // Mostly on the right-hand screen: kept there, not pulled back to the primary.
        {QRect(1500, 900, 472, 468), {primary, right}, QRect(1600, 556, 472, 468)},
        // On no screen at all: the primary's.
        {QRect(5000, 100, 472, 468), {primary, right}, QRect(1128, 100, 472, 468)},
        {QRect(600, 300, 472, 468), {QRect(0, 0, 800, 500)}, QRect(328, 32, 472, 468)},
        // Taller than the screen: the title bar stays on it.
        {QRect(100, 100, 472, 468), {QRect(0, 0, 800, 400)}, QRect(100, 0, 472, 468)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreens(c.window, c.areas), c.expected) << c.window.x();
}

TEST(CenterOver, CentresOnTheOwner) {
    EXPECT_EQ(CenterOver(QRect(100, 100, 472, 468), QSize(200, 100)), QRect(236, 284, 200, 100));
    EXPECT_EQ(KeepOnScreen(CenterOver(QRect(1800, 100, 472, 468), QSize(300, 100)),
                           QRect(0, 0, 1920, 1080)),
              QRect(1620, 284, 300, 100));
}

TEST(PlaceListItem, ListText) {
    const QString denmark = QString("+1").leftJustified(7) +
                            QString("LastSunMar 2.00").leftJustified(25) + " " +
                            QString("LastSunOct 3.00").leftJustified(25) + " DNK Denmark";
    EXPECT_EQ(PlaceListItem(denmark), u"Denmark [DNK]  (GMT+1) \u00AE");
    const QString india = QString("+5.5").leftJustified(59) + "ind Mumbai";
    EXPECT_EQ(PlaceListItem(india), u"Mumbai [IND]  (GMT+5.5)");
    const QString bare = QString("-3").leftJustified(63) + "Somewhere";
    EXPECT_EQ(PlaceListItem(bare), u"Somewhere  (GMT-3)");
}

} // namespace
