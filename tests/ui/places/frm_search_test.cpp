// Search City in both modes: replacing an entry of the main window, and picking one place
// for another window.
#include "support/modal_helper.h"
#include "support/places_fixture.h"

#include "places/place_search.h"
#include "ui/places/frm_search.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Tests drive FrmSearch through the Search fixture, which loads the place tables through
// PlacesProgram, fills entries 1, 3 and 5, and records every call the window makes to
// program.entryReplace. Replace-mode tests open the window with ShowReplaceMode and end with
// reject or a button that takes a place. Pick-mode tests arm WhenModal before PickPlace, because
// PickPlace runs the window modally and returns only after the queued action closes it. Results
// are read from the list, the entry combo, program state and the messages the fixture collects;
// kBogota is the exact list line expected for the accented city.
const QString kBogota = QStringLiteral("Bogot\u00E1 [COL]  (GMT-5)");

// Entries 1, 3 and 5 get names so the entry combo shows some named and some empty entries. window
// is built from program, which the base class has already constructed.
struct Search : PlacesProgram {
    Search() : window(program) {
        SetEntry(1, QStringLiteral("Denmark"));
        SetEntry(3, QStringLiteral("Nepal"));
        SetEntry(5, QStringLiteral("Colombia"));
        // The main window's EntryReplace, as it runs when Search City hands it a place.
        program.entryReplace = [this](int entry) {
            // The pair is recorded before ApplySelectedLine, so it holds selectionFromSearch as it
            // was during the call: the replace test expects true here and false once the window is
            // done.
            replaced.append({entry, program.selectionFromSearch});
            ApplySelectedLine(program, entry);
        };
    }
    // Each call runs exactly one search, through the button rather than Enter, so the
    // default-button path is left to the keyboard test.
    void Find(const QString& text) {
        window.txtSearchText->setText(text);
        QTest::mouseClick(window.cmdSearch, Qt::LeftButton);
    }
    // All item texts in list order, so a test can compare the whole result at once.
    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < window.lstTimezones->count(); ++i)
            lines.append(window.lstTimezones->item(i)->text());
        return lines;
    }
    // Combo texts in order. The replace test shows their form: entry number, a space, then the
    // name, or nothing after the space for an empty entry.
    QStringList ComboItems() const {
        QStringList items;
        for (int i = 0; i < window.cmbEntry->count(); ++i)
            items.append(window.cmbEntry->itemText(i));
        return items;
    }
    FrmSearch window;
    // One pair per entryReplace call: the entry number and selectionFromSearch at that moment.
    // Stays empty when no place is taken.
    QList<std::pair<int, bool>> replaced;
};

TEST(FrmSearch, BogotaIsFoundWithItsAccentOnlyThroughSearchAccents) {
    Search t;
    ASSERT_TRUE(t.loaded);
    // Set before ShowReplaceMode, because the check box is read from this setting when the window
    // is shown.
    t.program.settings.useAllCities = true;
    t.window.ShowReplaceMode();
    EXPECT_EQ(t.window.windowTitle(), QStringLiteral("Search City"));
    EXPECT_TRUE(t.window.chkUseAll->isChecked());

    // Without Search accents the plain text does not match the accented name: no lines and exactly
    // one message.
    t.Find(QStringLiteral("bogota"));
    EXPECT_EQ(t.window.lstTimezones->count(), 0);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].startsWith(
        QStringLiteral("No countries or cities found with text 'bogota'. \r\rYou might want")));
    EXPECT_TRUE(t.messages.informed[0].contains(QStringLiteral("can take up to 30 seconds")));

    t.window.chkAccents->setChecked(true);
    // The text box still holds "bogota", so clicking Search repeats the same text with accents on.
    // The single match is kBogota, and no further message is added.
    QTest::mouseClick(t.window.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(t.Lines(), QStringList{kBogota});
    EXPECT_EQ(t.messages.informed.size(), 1);
    t.window.reject();
}

TEST(FrmSearch, ReplaceModePutsThePlaceIntoTheChosenEntry) {
    Search t;
    t.window.ShowReplaceMode();
    EXPECT_TRUE(t.program.searchOpen);
    EXPECT_TRUE(t.window.cmbEntry->isVisible());
    EXPECT_EQ(t.ComboItems(),
              (QStringList{"1 Denmark", "3 Nepal", "4 ", "5 Colombia", "6 ", "7 ", "8 ", "9 "}));
    EXPECT_EQ(t.window.cmbEntry->currentText(), QStringLiteral("3 Nepal"));

    // Chosen by text, not position: findText("6 ") finds index 4 in the list above.
    t.window.cmbEntry->setCurrentIndex(t.window.cmbEntry->findText(QStringLiteral("6 ")));
    t.Find(QStringLiteral("pakistan"));
    QTest::mouseClick(t.window.cmdSelect, Qt::LeftButton); // the one line is taken
    // Exactly one call, for entry 6, made while selectionFromSearch was still true. The flag is
    // cleared afterwards.
    EXPECT_EQ(t.replaced, (QList<std::pair<int, bool>>{{6, true}}));
    EXPECT_FALSE(t.program.selectionFromSearch);
    EXPECT_EQ(t.program.entry(6).name, QStringLiteral("Pakistan"));
    // Pakistan's line carries GMT+5, the same offset shown for Karachi further down, and entry 3
    // keeps its place.
    EXPECT_EQ(t.program.entry(6).offset, 5.0);
    EXPECT_EQ(t.program.entry(3).name, QStringLiteral("Nepal"));
    // Taking a place closes the window and clears program.searchOpen.
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_FALSE(t.program.searchOpen);
}

TEST(FrmSearch, SelectWithoutASelectionReportsAndStaysOpen) {
    Search t;
    t.window.ShowReplaceMode();
    t.Find(QStringLiteral("dnk")); // Denmark only: cities are not used
    // "+1" matches several lines and none of them is selected, so Select has nothing to take.
    t.Find(QStringLiteral("+1"));
    ASSERT_GT(t.window.lstTimezones->count(), 1);
    QTest::mouseClick(t.window.cmdSelect, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed,
              QStringList{QStringLiteral("You didn't click on an entry to select it")});
    // The window stays open and entryReplace is not called, so the test closes the window itself.
    EXPECT_TRUE(t.window.isVisible());
    EXPECT_TRUE(t.replaced.isEmpty());
    t.window.reject();
}

TEST(FrmSearch, TypingIntoTheEntryComboIsRefused) {
    Search t;
    t.window.ShowReplaceMode();
    t.window.cmbEntry->setFocus();
    // A digit and a letter are both refused, each with its own message, and the current entry
    // stays "3 Nepal".
    QTest::keyClick(t.window.cmbEntry, Qt::Key_5);
    QTest::keyClick(t.window.cmbEntry, Qt::Key_X);
    EXPECT_EQ(t.messages.informed,
              QStringList(2, QStringLiteral("Please select which city to replace, don't type it")));
    EXPECT_EQ(t.window.cmbEntry->currentText(), QStringLiteral("3 Nepal"));
    t.window.reject();
}

TEST(FrmSearch, PickModeReturnsTheLineOrMinusOneAfterCancel) {
    Search t;
    // Starts true so the check below also fails if the modal action never ran.
    bool entryRowShown = true;
    WhenModal([&](QDialog*) {
        entryRowShown = t.window.cmbEntry->isVisible() || t.window.lblSelect->isVisible();
        EXPECT_TRUE(t.program.searchPickMode);
        t.Find(QStringLiteral("nepal"));
        QTest::mouseClick(t.window.cmdSelect, Qt::LeftButton);
    });
    // PickPlace returns the table line of the place taken. It calls no entryReplace, and the entry
    // row is hidden while picking.
    EXPECT_EQ(t.window.PickPlace(), t.Line(QStringLiteral("Nepal")));
    EXPECT_FALSE(entryRowShown);
    EXPECT_FALSE(t.program.searchPickMode);
    EXPECT_TRUE(t.replaced.isEmpty());

    // Cancel returns -1 even with row 0 current, and unticks Search accents. Select, tested below,
    // keeps it ticked.
    WhenModal([&](QDialog*) {
        t.window.chkAccents->setChecked(true);
        t.Find(QStringLiteral("denmark"));
        t.window.lstTimezones->setCurrentRow(0);
        QTest::mouseClick(t.window.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(t.window.PickPlace(), -1);
    EXPECT_FALSE(t.window.chkAccents->isChecked());
    // Picking also opens the window as searchOpen, and closing it clears the flag.
    EXPECT_FALSE(t.program.searchOpen);
}

// Type, Enter to search, Down into the places found, then Enter or a double-click takes the
// second line: Enter in the list must not search again (Search is the default button).
TEST(FrmSearch, TheKeyboardAloneFindsAndTakesAPlace) {
    enum class Take { Enter, DoubleClick };
    // Both ways of taking run on a fresh fixture, so one pass cannot leave focus or selection
    // behind for the other.
    for (const Take take : {Take::Enter, Take::DoubleClick}) {
        SCOPED_TRACE(static_cast<int>(take));
        Search t;
        QString second;
        WhenModal([&](QDialog*) {
            // Active, as on a desktop: the list then takes the focus as a real list does.
            t.window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window));
            QListWidget* list = t.window.lstTimezones;
            t.window.txtSearchText->setFocus();
            QTest::keyClicks(t.window.txtSearchText, QStringLiteral("+1"));
            // Return in the text box triggers Search, the default button, which fills the list.
            QTest::keyClick(t.window.txtSearchText, Qt::Key_Return);
            ASSERT_GT(list->count(), 2);
            // Down from the text box moves the focus into the list, with row 0 both current and
            // selected.
            QTest::keyClick(t.window.txtSearchText, Qt::Key_Down);
            EXPECT_EQ(t.window.focusWidget(), list);
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_TRUE(list->item(0)->isSelected()) << "Enter would take nothing";
            // Read before taking, so the result can be matched to the second line's text.
            second = list->item(1)->text();
            switch (take) {
            case Take::Enter:
                QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                break;
            case Take::DoubleClick: {
                // The single click first selects row 1; the double-click at the same point then
                // takes it.
                const QPoint at = list->visualItemRect(list->item(1)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                break;
            }
            }
            if (t.window.isVisible())
                t.window.reject(); // not taken: end the test's modal call
        });
        const int line = t.window.PickPlace();
        // The returned line is the one the second item's text maps to, and it is positive. No
        // message means Enter in the list neither searched again nor complained.
        EXPECT_EQ(line, LineFromListItem(t.program, second));
        EXPECT_GT(line, 0);
        EXPECT_TRUE(t.messages.informed.isEmpty()) << t.messages.informed.join('\n').toStdString();
    }
}

// Unlike Cancel, Select leaves Search accents ticked after the window closes.
TEST(FrmSearch, SelectKeepsSearchAccents) {
    Search t;
    WhenModal([&](QDialog*) {
        t.window.chkAccents->setChecked(true);
        t.Find(QStringLiteral("denmark"));
        QTest::mouseClick(t.window.cmdSelect, Qt::LeftButton);
    });
    EXPECT_EQ(t.window.PickPlace(), t.Line(QStringLiteral("Denmark")));
    EXPECT_TRUE(t.window.chkAccents->isChecked());
}

TEST(FrmSearch, TheMapsTextIsSearchedAtActivation) {
    Search t;
    // Needed because Karachi is a city, which a search finds only with all cities in use.
    t.program.settings.useAllCities = true;
    t.program.mapSearchText = QStringLiteral("Karachi");
    t.window.ShowReplaceMode();
    EXPECT_EQ(t.Lines(), QStringList{QStringLiteral("Karachi [PAK]  (GMT+5)")});
    EXPECT_EQ(t.window.txtSearchText->text(), QStringLiteral("Karachi"));
    // The map's text is placed in the text box, searched once and then cleared, so a later
    // activation does not search it again.
    EXPECT_TRUE(t.program.mapSearchText.isEmpty());

    // Shown again while open, as the map does it.
    t.program.mapSearchText = QStringLiteral("Medell\u00EDn");
    // Calling ShowReplaceMode on the open window searches the new map text and replaces the list.
    t.window.ShowReplaceMode();
    EXPECT_EQ(t.Lines(), QStringList{QStringLiteral("Medell\u00EDn [COL]  (GMT-5)")});
    t.window.reject();
}

TEST(FrmSearch, UseAllCitiesIsKeptInStepWithTheProgram) {
    Search t;
    int changes = 0;
    t.program.useAllCitiesChanged = [&] { ++changes; };
    t.window.ShowReplaceMode();
    // Cleared after showing, so the check below sees only what the label click sets.
    t.program.cityListStale = false;
    EXPECT_FALSE(t.window.chkUseAll->isChecked());

    // Clicking the label ticks the box, turns the setting on, marks the city list stale and calls
    // useAllCitiesChanged once.
    QTest::mouseClick(t.window.lblChkUse, Qt::LeftButton);
    EXPECT_TRUE(t.window.chkUseAll->isChecked());
    EXPECT_TRUE(t.program.settings.useAllCities);
    EXPECT_TRUE(t.program.cityListStale);
    EXPECT_EQ(changes, 1);

    QTest::mouseClick(t.window.lblChkUse, Qt::LeftButton); // the label never unticks
    EXPECT_TRUE(t.window.chkUseAll->isChecked());

    // The box itself can untick: the setting follows and the callback runs a second time.
    QTest::mouseClick(t.window.chkUseAll, Qt::LeftButton);
    EXPECT_FALSE(t.program.settings.useAllCities);
    EXPECT_EQ(changes, 2);
    t.window.reject();
}

TEST(FrmSearch, ComingBackFromTheMainWindowTakesItsChanges) {
    Search t;
    QWidget mainWindow; // another window of the program, where the user changes things
    mainWindow.show();
    t.window.ShowReplaceMode();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window));
    // Index 3 is "5 Colombia", moved away from the default so the return to entry 3 can be seen.
    t.window.cmbEntry->setCurrentIndex(3);
    EXPECT_FALSE(t.window.chkUseAll->isChecked());

    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // Changed while the main window is active, so Search City can only learn of them when it is
    // activated again.
    t.program.settings.useAllCities = true; // its "Use all cities" box
    t.SetEntry(4, QStringLiteral("Pakistan"));

    t.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.window));
    // Activation rereads the setting and rebuilds the combo: item 2 now shows entry 4's new name.
    EXPECT_TRUE(t.window.chkUseAll->isChecked());
    EXPECT_EQ(t.window.cmbEntry->currentIndex(), 1); // entry 3 again
    EXPECT_EQ(t.ComboItems()[2], QStringLiteral("4 Pakistan"));
    t.window.reject();
}

TEST(FrmSearch, AnySearchTextIsSearchedAndReported) {
    Search t;
    t.window.ShowReplaceMode();
    // With accents on, the texts are searched as they are typed.
    t.window.chkAccents->setChecked(true);
    // Ten thousand apostrophes, control characters and a text with an apostrophe: each gives no
    // lines and exactly one message that quotes it unchanged.
    for (const QString& text : {QString(10000, QLatin1Char('\'')), QStringLiteral("\x01\x02\t"),
                                QStringLiteral("it's")}) {
        // Cleared on each pass, so the single message counted belongs to this text.
        t.messages.informed.clear();
        t.Find(text);
        EXPECT_EQ(t.window.lstTimezones->count(), 0);
        ASSERT_EQ(t.messages.informed.size(), 1);
        EXPECT_TRUE(t.messages.informed[0].contains(text));
    }
    t.window.reject();
}

} // namespace
} // namespace zentavo::test
