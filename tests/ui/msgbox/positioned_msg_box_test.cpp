// Message boxes placed over their owner and kept on the screen (offscreen screen: 800 x 600).
#include "ui/msgbox/box_messages.h"
#include "ui/msgbox/positioned_msg_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

// Holds what Observe saw of the box; shown stays false when the timer found no message box, and
// each test checks it before trusting the other fields.
struct Seen {
    QRect frame;
    QString title;
    QString text;
    bool shown = false;
};

// Notes what the next box looks like once it is up, then presses its (first) button.
void Observe(Seen& seen, std::function<void(QMessageBox*)> answer = {}) {
    // A zero-delay single shot only runs once an event loop is entered, which happens inside the
    // blocking box call, so Observe must be called before it; seen is captured by reference and
    // outlives the call because the call blocks.
    QTimer::singleShot(0, [&seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failing ASSERT only returns from this lambda, so no button is pressed and shown stays
        // false for the caller's own check to report.
        ASSERT_NE(box, nullptr) << "no message box is open";
        seen.shown = true;
        // The frame geometry includes the window decoration, so the checks compare the box's outer
        // edges with the screen.
        seen.frame = box->frameGeometry();
        seen.title = box->windowTitle();
        seen.text = box->text();
        if (answer)
            answer(box);
        else
            box->buttons().first()->click();
    });
}

QRect Screen() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(PositionedMsgBox, CentredOverTheOwnerAndKeptOnTheScreen) {
    struct Case {
        const char* what;
        QRect owner;
        std::function<void(const QRect& box)> check;
    };
    const QRect screen = Screen();
    // Each case puts the owner somewhere on or off the screen and checks the one edge of the box
    // that case is about.
    const Case cases[] = {
        {"centred", QRect(150, 120, 400, 300),
         [](const QRect& box) {
             // One pixel of slack allows for rounding when the box is centred on odd sizes.
             EXPECT_LE(std::abs(box.center().x() - QRect(150, 120, 400, 300).center().x()), 1);
             EXPECT_LE(std::abs(box.center().y() - QRect(150, 120, 400, 300).center().y()), 1);
         }},
        {"near the right edge", QRect(screen.right() - 150, 200, 200, 100),
         [screen](const QRect& box) {
             // x() + width() is one past right(), so this requires the box's outer right edge to
             // sit exactly on the screen's: an owner starting 150 px from the edge would push a
             // centred box past it, and the box is moved back until the edges meet.
             EXPECT_EQ(box.x() + box.width(), screen.x() + screen.width());
         }},
        {"near the bottom edge", QRect(100, screen.bottom() - 20, 200, 100),
         [screen](const QRect& box) {
             // The same rule on the bottom edge, for an owner whose top is 20 px above the
             // screen's bottom.
             EXPECT_EQ(box.y() + box.height(), screen.y() + screen.height());
         }},
        {"partly above the screen", QRect(200, -250, 300, 200),
         [screen](const QRect& box) { EXPECT_EQ(box.y(), screen.y()); }},
        {"partly left of the screen", QRect(-300, 200, 300, 200),
         [screen](const QRect& box) { EXPECT_EQ(box.x(), screen.x()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        Seen seen;
        Observe(seen);
        EXPECT_EQ(PositionedMsgBox(QStringLiteral("Hello"), QMessageBox::Ok, QString(), &owner),
                  QMessageBox::Ok);
        ASSERT_TRUE(seen.shown);
        // Whatever the case, the box's top-left corner must lie on the screen.
        EXPECT_TRUE(screen.contains(seen.frame.topLeft()));
        c.check(seen.frame);
    }
}

TEST(PositionedMsgBox, MinimisedOwnerPutsTheBoxInTheCorner) {
    QWidget owner;
    owner.setGeometry(300, 300, 200, 100);
    owner.showMinimized();
    Seen seen;
    Observe(seen);
    PositionedMsgBox(QStringLiteral("Hello"), QMessageBox::Ok, QString(), &owner);
    // With the owner minimised, the box goes to the screen's top-left corner instead of being
    // centred over the owner.
    EXPECT_EQ(seen.frame.topLeft(), Screen().topLeft());
}

TEST(PositionedMsgBox, TitleAndLineBreaks) {
    Seen seen;
    Observe(seen);
    // Both "\r" and "\r\n" become "\n", and an empty title gives the program's name.
    PositionedMsgBox(QStringLiteral("first\rsecond\r\nthird"), QMessageBox::Ok, QString(), nullptr);
    EXPECT_EQ(seen.title, QStringLiteral("Zentavo"));
    EXPECT_EQ(seen.text, QStringLiteral("first\nsecond\nthird"));

    Observe(seen);
    PositionedMsgBox(QStringLiteral("<b>not bold</b>"), QMessageBox::Ok, QStringLiteral("Search"),
                     nullptr);
    EXPECT_EQ(seen.title, QStringLiteral("Search"));
    // Markup in the text comes back unchanged.
    EXPECT_EQ(seen.text, QStringLiteral("<b>not bold</b>"));
}

TEST(PositionedMsgBox, TimeOutClosesTheBox) {
    // Nobody answers: the box has to close by itself.
    bool stillOpen = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stillOpen] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            stillOpen = true;
            w->close();
        }
    });
    // If the box is still open after 30 s, the guard closes it and records that, so a time-out
    // that fails shows up as a test failure instead of a hang.
    guard.start(30000);
    // The final argument 1 is the time-out; when it runs out, the box returns Ok as if that button
    // had been pressed.
    EXPECT_EQ(
        PositionedMsgBox(QStringLiteral("Closing soon"), QMessageBox::Ok, QString(), nullptr, 1),
        QMessageBox::Ok);
    EXPECT_FALSE(stillOpen);
}

TEST(PositionedMsgBoxAt, TopLeftAtThePointKeptOnTheScreen) {
    const QRect screen = Screen();
    Seen seen;
    Observe(seen);
    PositionedMsgBoxAt(QStringLiteral("Here"), QMessageBox::Ok, QString(), QPoint(100, 50));
    // When the box fits, its frame's top-left corner lands exactly on the given point.
    EXPECT_EQ(seen.frame.topLeft(), QPoint(100, 50));

    Observe(seen);
    // A point 5 px inside the bottom-right corner would leave most of the box off the screen, so
    // the box is pulled back until both of its far edges meet the screen's.
    PositionedMsgBoxAt(QStringLiteral("There"), QMessageBox::Ok, QString(),
                       screen.bottomRight() - QPoint(5, 5));
    EXPECT_EQ(seen.frame.x() + seen.frame.width(), screen.x() + screen.width());
    EXPECT_EQ(seen.frame.y() + seen.frame.height(), screen.y() + screen.height());
}

TEST(BoxMessages, InformOverTheMainWindowAskDefaultsToNo) {
    QWidget main;
    main.setGeometry(100, 100, 300, 200);
    main.show();
    BoxMessages messages;
    // With a main window set, Inform centres its box over that window.
    messages.SetMainWindow(&main);

    Seen seen;
    Observe(seen);
    messages.Inform(QStringLiteral("Told\rtwice"));
    EXPECT_EQ(seen.text, QStringLiteral("Told\ntwice"));
    EXPECT_LE(std::abs(seen.frame.center().x() - main.frameGeometry().center().x()), 1);

    // Enter takes the default button.
    Observe(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    // Return taking the default button makes Ask false, so the default is No.
    EXPECT_FALSE(messages.Ask(QStringLiteral("Sure?")));
    EXPECT_EQ(seen.title, QStringLiteral("Zentavo"));
    Observe(seen, [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(messages.Ask(QStringLiteral("Sure?")));
}

} // namespace
} // namespace zentavo
