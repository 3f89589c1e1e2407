// The rows' own names, set and cleared from a row's menu as a user does it.
#include "settings/settings_file.h"
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/row_labels.h"
#include "ui/msgbox/control_names.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

struct RowLabelsTest : ::testing::Test {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    void Start(QStringList extra) {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                QStringList{QStringLiteral("MyLocal=Copenhagen"),
                            QStringLiteral("Local1=Australia, Sydney"),
                            QStringLiteral("Local2=United States, New York"),
                            QStringLiteral("FirstTime=0")} +
                    extra);
        window = std::make_unique<FrmTimeZone>(f.program);
        ASSERT_TRUE(window->Load());
    }
    QLabel* Label(const char* name, int k) const {
        auto* label = window->findChild<QLabel*>(Indexed(name, k));
        EXPECT_NE(label, nullptr) << name << k;
        return label;
    }
    QString CityText(int k) const { return Label("lblCity", k)->text(); }

    // Once the row's menu is open: what its items allow, then the item of that key.
    void WhenMenu(Qt::Key key, bool* setEnabled, bool* clearEnabled) {
        WhenOpen(
            [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->objectName() == QLatin1String("mnuRow") ? menu : nullptr;
            },
            [=](QWidget* menu) {
                *setEnabled = menu->findChild<QAction*>(QStringLiteral("mnuSetLabel")) &&
                              menu->findChild<QAction*>(QStringLiteral("mnuSetLabel"))->isEnabled();
                *clearEnabled =
                    menu->findChild<QAction*>(QStringLiteral("mnuClearLabel")) &&
                    menu->findChild<QAction*>(QStringLiteral("mnuClearLabel"))->isEnabled();
                QTest::keyClick(menu, key);
            });
    }
    // Once the label dialog is open: types the text and presses Enter, then runs then.
    void WhenLabelDialog(QString text, QString* shown, std::function<void()> then = {}) {
        WhenOpen([] { return OpenWindow(QStringLiteral("frmLabel")); },
                 [=](QWidget* w) {
                     auto* dialog = qobject_cast<QInputDialog*>(w);
                     ASSERT_NE(dialog, nullptr);
                     *shown = dialog->textValue();
                     auto* edit = dialog->findChild<QLineEdit*>();
                     ASSERT_NE(edit, nullptr);
                     // Typed over the text shown (keyClicks takes ASCII only).
                     edit->selectAll();
                     edit->insert(text);
                     QTest::keyClick(edit, Qt::Key_Return);
                     if (then)
                         then();
                 });
    }
    static void RightClick(QWidget* w) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &event);
    }
};

TEST_F(RowLabelsTest, SavedLabelShowsBeforeThePlace) {
    Start({QStringLiteral("Label3=Mum")});
    EXPECT_EQ(CityText(2), QStringLiteral("Mum \u2014 Australia, Sydney (GMT+10) \u00AE"));
    EXPECT_EQ(CityText(3), QStringLiteral("United States, New York (GMT-5) \u00AE"));
}

TEST_F(RowLabelsTest, ALongLabelIsShortenedBeforeThePlace) {
    Start({QStringLiteral("Label4=My dear colleague at the New York office, the long one")});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* row = qobject_cast<RowPlaceLabel*>(Label("lblCity", 3));
    ASSERT_NE(row, nullptr);
    // The whole text for the screen reader; the row draws what fits.
    EXPECT_EQ(row->text(), QStringLiteral("My dear colleague at the New York office, the long one "
                                          "— United States, New York (GMT-5) ®"));
    const QString shown = row->ShownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" — United States, New York (GMT-5) ®")))
        << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("My dear"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(row->fontMetrics().horizontalAdvance(shown), row->contentsRect().width());
    // A row that fits is drawn whole.
    auto* sydney = qobject_cast<RowPlaceLabel*>(Label("lblCity", 2));
    ASSERT_NE(sydney, nullptr);
    EXPECT_EQ(sydney->ShownText(), sydney->text());
}

TEST_F(RowLabelsTest, RightClickSetsAndClearsTheLabel) {
    Start({});
    bool canSet = false, canClear = true;
    QString shown = QStringLiteral("unset");
    WhenMenu(Qt::Key_L, &canSet, &canClear);
    WhenLabelDialog(QStringLiteral("Office"), &shown);
    RightClick(Label("lblTime", 3));
    EXPECT_TRUE(canSet);
    EXPECT_FALSE(canClear);
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(CityText(3), QStringLiteral("Office \u2014 United States, New York (GMT-5) \u00AE"));
    EXPECT_TRUE(WriteSettings(f.program));
    EXPECT_TRUE(f.Read(QStringLiteral("TIMEZONE.INI")).contains(QStringLiteral("Label4=Office")));

    // The menu key on the row's place (reached with Tab) opens the same menu.
    QLabel* city = Label("lblCity", 3);
    EXPECT_EQ(city->focusPolicy(), Qt::TabFocus);
    WhenMenu(Qt::Key_C, &canSet, &canClear);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), city->mapToGlobal(QPoint()));
    QApplication::sendEvent(city, &key);
    EXPECT_TRUE(canClear);
    EXPECT_EQ(CityText(3), QStringLiteral("United States, New York (GMT-5) \u00AE"));
    EXPECT_EQ(f.program.entry(4).label, QString());
}

TEST_F(RowLabelsTest, LabelTheFileCannotKeepIsRefusedWithAMessage) {
    Start({QStringLiteral("Label3=Mum")});
    bool canSet = false, canClear = false;
    QString shown;
    WhenMenu(Qt::Key_L, &canSet, &canClear);
    // Refused, the dialog stays open for another try; Escape leaves it.
    WhenLabelDialog(QStringLiteral("\u65e5\u672c"), &shown, [] {
        WhenOpen([] { return OpenWindow(QStringLiteral("frmLabel")); },
                 [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    });
    RightClick(Label("lblCity", 2));
    EXPECT_TRUE(canClear);
    EXPECT_EQ(shown, QStringLiteral("Mum"));
    EXPECT_EQ(f.messages.informed,
              QStringList{QStringLiteral(
                  "The label holds characters that Timezone.ini cannot keep, please change them")});
    EXPECT_EQ(f.program.entry(3).label, QStringLiteral("Mum"));

    // The GMT row has no menu: a right click there changes nothing.
    RightClick(Label("lblCity", 1));
    EXPECT_EQ(CityText(1), QStringLiteral("GMT (UTC)"));
}

// A keyboard user reaches a row with Tab, sees the mark, chooses its place with Enter or Space
// and opens its menu with the menu key or Shift+F10.
TEST_F(RowLabelsTest, RowsFromTheKeyboard) {
    Start({});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLabel* city = Label("lblCity", 2);
    city->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(city->hasFocus());
    auto* mark = window->findChild<QWidget*>(QStringLiteral("rowFocusMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    for (const char* part : {"lblNum", "picFlag", "lblCity", "lblTime"}) {
        if (Label(part, 2)->isVisible()) {
            EXPECT_TRUE(mark->geometry().contains(Label(part, 2)->geometry())) << part;
        }
    }
    // The mark follows the focus to the next row and leaves with it.
    Label("lblCity", 3)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(mark->geometry().contains(Label("lblCity", 3)->geometry()));
    EXPECT_FALSE(mark->geometry().contains(city->geometry()));
    window->cmdRunClock->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(mark->isVisible());

    city->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QString opened;
        WhenModal([&](QDialog* dialog) { opened = dialog->objectName(); });
        QTest::keyClick(city, key);
        EXPECT_EQ(opened, QStringLiteral("frmSelectZone")) << key;
    }
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : menuKeys) {
        bool canSet = false, canClear = true;
        WhenMenu(Qt::Key_Escape, &canSet, &canClear);
        QTest::keyClick(city, k.key, k.modifiers);
        EXPECT_TRUE(canSet) << k.key; // the menu opened
    }
    // F10 alone is not the menu's key.
    QTest::keyClick(city, Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A screen reader meets each row as a button named by its text, pressed to choose its place.
TEST_F(RowLabelsTest, RowsAreButtonsWithADefaultAction) {
    Start({});
    QLabel* city = Label("lblCity", 2);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(city);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Button);
    EXPECT_EQ(row->text(QAccessible::Name), city->accessibleName());
    EXPECT_FALSE(row->text(QAccessible::Name).isEmpty());
    QAccessibleActionInterface* actions = row->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_FALSE(actions->actionNames().isEmpty());
    EXPECT_EQ(actions->actionNames().front(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

    QString opened;
    actions->doAction(QAccessibleActionInterface::pressAction());
    WhenModal([&](QDialog* dialog) { opened = dialog->objectName(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringLiteral("frmSelectZone"));

    bool canSet = false, canClear = true;
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    WhenMenu(Qt::Key_Escape, &canSet, &canClear);
    EXPECT_TRUE(QTest::qWaitFor([&] { return canSet; }));

    // The GMT row, which cannot be changed, stays a text.
    EXPECT_NE(QAccessible::queryAccessibleInterface(Label("lblCity", 1))->role(),
              QAccessible::Button);
}

} // namespace
} // namespace zentavo::test
