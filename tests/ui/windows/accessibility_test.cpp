// What every window offers a screen reader and a keyboard: each control the keyboard can reach
// has an accessible name, and no two of a window's Alt shortcuts share a letter.
#include "every_window.h"
#include "ui/main/time_travel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace zentavo::test {
namespace {

// Gives the class name, then the object name if it has one, then " in " and the name of the first
// named ancestor above an unnamed one. For example, a QLineEdit "txtA" under an unnamed QWidget
// under "grpB" gives "QLineEdit txtA in grpB". Nothing is added when the direct parent is named,
// and at most one " in " is ever added, because the loop stops at the first named ancestor.
QString Describe(const QObject* o) {
    // CollectNameless passes node->object(), which can be null for an interface with no object
    // behind it.
    if (!o)
        return QStringLiteral("(no object)");
    QString text = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty())
        text += QLatin1Char(' ') + o->objectName();
    for (const QObject* up = o->parent(); up && up->objectName().isEmpty(); up = up->parent())
        if (up->parent() && !up->parent()->objectName().isEmpty())
            text += QStringLiteral(" in ") + up->parent()->objectName();
    return text;
}

// Walks the accessibility tree below an interface; the controls the keyboard can reach that
// a screen reader could not name.
void CollectNameless(QAccessibleInterface* node, QStringList& nameless, int depth = 0) {
    // The depth cap of 40 bounds the recursion, and nodes below it go unchecked.
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    // A node is reported only when the keyboard can reach it (focusable, not invisible, not
    // disabled) and its name is empty once trimmed, so a name of spaces alone also counts as
    // missing.
    if (state.focusable && !state.invisible && !state.disabled &&
        node->text(QAccessible::Name).trimmed().isEmpty())
        nameless.append(Describe(node->object()) + QStringLiteral(" (role ") +
                        QString::number(node->role(), 16) + QLatin1Char(')'));
    // Children are walked whether or not their parent was reported, so a nameless container does
    // not hide its nameless controls.
    for (int i = 0; i < node->childCount(); ++i)
        CollectNameless(node->child(i), nameless, depth + 1);
}

// The letter after a single '&' in a caption, or none.
QChar Mnemonic(const QString& text) {
    // The i + 1 bound ignores a trailing '&'. For "Save && &Quit", the "&&" is skipped as a
    // literal ampersand and 'Q' is returned.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Upper-casing makes "&a" and "&A" count as the same letter, and so as a clash.
        return text[i + 1].toUpper();
    }
    // A null QChar means no shortcut, and Clashes skips such captions.
    return {};
}

// The letters one scope of shortcuts uses twice: the window with its buttons, labels, group
// boxes, tabs and menu bar titles, or one menu with its items.
QStringList Clashes(const QList<std::pair<QString, QString>>& captions) {
    // Because the map is ordered, the report lists the letters in order, each as "S: where
    // "caption", where "caption"".
    std::map<QChar, QStringList> byLetter;
    for (const auto& [where, caption] : captions)
        if (const QChar letter = Mnemonic(caption); !letter.isNull())
            byLetter[letter].append(where + QStringLiteral(" \"") + caption + QLatin1Char('"'));
    QStringList clashes;
    for (const auto& [letter, users] : byLetter)
        if (users.size() > 1)
            clashes.append(QString(letter) + QStringLiteral(": ") +
                           users.join(QStringLiteral(", ")));
    return clashes;
}

// Clashes are counted within one scope only: the window's own captions together, then each menu's
// items on their own. The same letter in the window and in a menu is therefore no clash.
QStringList MnemonicClashes(QWidget* window) {
    QList<std::pair<QString, QString>> captions;
    QStringList clashes;
    // Only widgets whose top-level window is this one count, so child dialogs parented to it are
    // left out. isVisibleTo also covers a page hidden behind another tab.
    auto shown = [window](QWidget* w) { return w->window() == window && w->isVisibleTo(window); };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w))
            continue;
        // Buttons are tried first. Labels count only when they have a buddy, and tab bars add one
        // caption per tab.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            captions.append({Describe(w), button->text()});
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            captions.append({Describe(w), label->text()});
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            captions.append({Describe(w), group->title()});
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                captions.append({Describe(w), tabs->tabText(i)});
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* title : bar->actions())
                if (title->isVisible())
                    captions.append({Describe(w), title->text()});
    }
    clashes += Clashes(captions);
    // Menus are not filtered by visibility or by window, so every QMenu below the window is
    // checked, whether shown or not.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QList<std::pair<QString, QString>> items;
        for (QAction* item : menu->actions())
            if (item->isVisible() && !item->isSeparator())
                items.append({Describe(menu), item->text()});
        clashes += Clashes(items);
    }
    return clashes;
}

// Runs the check once for every page of the window's tab widgets, each page shown in turn.
void ForEveryPage(QWidget* window, const std::function<void(const QString& page)>& check) {
    // The first pass runs with the current pages and an empty page name. Each tab widget's other
    // pages are then shown one at a time while every other tab widget stays on its current page.
    // The index is restored before the next tab widget, so page combinations across tab widgets
    // are never tried.
    check(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown)
                continue;
            tabs->setCurrentIndex(i);
            // Processing events lets visibility and the accessibility states follow the page
            // switch before the check reads them.
            QApplication::processEvents();
            check(tabs->tabText(i));
        }
        tabs->setCurrentIndex(shown);
    }
}

// Each test gets a fresh program and window, shown, with events processed so that visibility and
// accessibility state are current.
class EveryWindowAccessibility : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.loaded);
        window = GetParam().make(program);
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
    }
    RunningProgram program;
    QWidget* window = nullptr;
};

TEST_P(EveryWindowAccessibility, EveryFocusableControlHasAName) {
    // The root is queried once and reused on every page, because switching pages changes what lies
    // below it, not the root itself.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(root, nullptr);
    // Requiring children keeps an empty tree from passing without checking anything.
    ASSERT_GT(root->childCount(), 0);
    ForEveryPage(window, [&](const QString& page) {
        QStringList nameless;
        CollectNameless(root, nameless);
        EXPECT_TRUE(nameless.isEmpty())
            << page.toStdString() << ": " << nameless.join(QLatin1Char('\n')).toStdString();
    });
}

TEST_P(EveryWindowAccessibility, ShortcutLettersAreUnique) {
    ForEveryPage(window, [&](const QString& page) {
        const QStringList clashes = MnemonicClashes(window);
        EXPECT_TRUE(clashes.isEmpty())
            << page.toStdString() << ": " << clashes.join(QLatin1Char('\n')).toStdString();
    });
}

// Names that say what a control is for, not its value or the window it lies in.
TEST(ControlNames, SayWhatTheControlIsFor) {
    RunningProgram p;
    ASSERT_TRUE(p.loaded);
    // Each case makes or returns the window, names the control by objectName, and gives the exact
    // accessible name expected.
    const struct {
        std::function<QWidget*(RunningProgram&)> make;
        const char* control;
        const char* name;
    } cases[] = {
        {[](RunningProgram& p) -> QWidget* {
             return new FrmEnterMyTime(p.f.program, p.main.get());
         },
         "txtSingleCity", "Single city"},
        {[](RunningProgram& p) -> QWidget* {
             // The date case after this one uses the same main window, so it runs with time travel
             // already begun.
             p.main->timeTravel->Begin();
             return p.main.get();
         },
         "sldTravel", "Time travel, hours from now"},
        {[](RunningProgram& p) -> QWidget* { return p.main.get(); }, "dtpTravel",
         "Time travel date (GMT)"},
    };
    // All cases share one program, so the windows made here pile up under its main window until p
    // is destroyed.
    for (const auto& c : cases) {
        QWidget* window = c.make(p);
        window->show();
        QApplication::processEvents();
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr) << c.control;
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(c.name)) << c.control;
    }

    // City information reads its text, filled after the window was first named.
    p.f.program.infoText = QStringLiteral("Country/Island : Denmark\rCity : Copenhagen");
    // infoText is set before the window is made, so the label's text comes from it.
    auto* show = new FrmShow(p.f.program, p.main.get());
    show->show();
    QApplication::processEvents();
    auto* text = show->findChild<QLabel*>(QStringLiteral("lblMsg"));
    ASSERT_NE(text, nullptr);
    // The name is expected with "\n" where infoText has "\r".
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name),
              QStringLiteral("Country/Island : Denmark\nCity : Copenhagen"));
    // The text must also be selectable by keyboard.
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

// Each instance is named by its window's objectName from kEveryWindow.
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowAccessibility, ::testing::ValuesIn(kEveryWindow),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zentavo::test
