// Select City as the main window's EntryReplace uses it: title set, SelectedLine preset, run
// modally, result applied.
#include "support/modal_helper.h"
#include "support/places_fixture.h"

#include "places/entry_choice.h"
#include "places/place_search.h"
#include "ui/places/frm_select_zone.h"

#include <QLabel>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Tests run FrmSelectZone the way EntryReplace does, through SelectZone::Replace. It presets
// program.selectedLine from the entry, sets the title label, raises selectZoneOpen, runs exec with
// a WhenModal action, then returns ApplySelectedLine's result. In these tests that result is true
// only when the entry took a new place. The action runs inside exec, where it picks lines and
// presses buttons; the dialog reports through program.selectedLine, selectZoneOpen and the
// fixture's messages. kDenmark is Denmark's line exactly as the list shows it, trailing mark
// included.
const QString kDenmark = QStringLiteral("Denmark [DNK]  (GMT+1) \u00AE");

struct SelectZone : PlacesProgram {
    SelectZone() : dialog(program) {
        // Entry 5 holds Pakistan, the last of the fixture's lines, and is the one the remove test
        // empties.
        SetEntry(1, QStringLiteral("Denmark"));
        SetEntry(3, QStringLiteral("Nepal"));
        SetEntry(5, QStringLiteral("Pakistan"));
    }
    // What EntryReplace does around the dialog.
    bool Replace(int entry, std::function<void(FrmSelectZone&)> act) {
        // Preset to the entry's own line, so a dialog that leaves selectedLine alone hands back
        // the current place, and ApplySelectedLine reports no change.
        program.selectedLine = program.entry(entry).line;
        dialog.lblTitle->setText(SelectZoneTitle(program, entry));
        program.selectZoneOpen = true;
        // Armed before exec, which blocks: the action runs once the dialog's modal loop has
        // started.
        WhenModal([this, act](QDialog*) { act(dialog); });
        dialog.exec();
        return ApplySelectedLine(program, entry);
    }
    // Needs exactly one exact match. setCurrentItem makes it current and selected, which Select
    // requires.
    void Choose(const QString& item) {
        const QList<QListWidgetItem*> found =
            dialog.lstCountries->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        dialog.lstCountries->setCurrentItem(found.first());
    }
    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < dialog.lstCountries->count(); ++i)
            lines.append(dialog.lstCountries->item(i)->text());
        return lines;
    }
    FrmSelectZone dialog;
};

TEST(FrmSelectZone, SelectGivesTheEntryTheChosenPlace) {
    SelectZone t;
    ASSERT_TRUE(t.loaded);
    QString title, caption;
    QStringList lines;
    EXPECT_TRUE(t.Replace(3, [&](FrmSelectZone& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSelectZone"));
        title = d.lblTitle->text();
        caption = d.windowTitle();
        lines = t.Lines();
        EXPECT_TRUE(t.program.selectZoneOpen);
        t.Choose(kDenmark);
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
    }));
    // The title label names the entry being replaced, with its number and name, while the window
    // caption stays "Select City".
    EXPECT_EQ(title, QStringLiteral("Select City instead of '3 Nepal'"));
    EXPECT_EQ(caption, QStringLiteral("Select City"));
    // The list matches SelectCityList for the program. Denmark's GMT+1 becomes entry 3's offset of
    // 1.0.
    EXPECT_EQ(lines, SelectCityList(t.program));
    EXPECT_EQ(t.program.entry(3).name, QStringLiteral("Denmark"));
    EXPECT_EQ(t.program.entry(3).offset, 1.0);
    // Select closes the dialog and clears selectZoneOpen.
    EXPECT_FALSE(t.program.selectZoneOpen);
    EXPECT_FALSE(t.dialog.isVisible());
}

// By the button, or by Enter while the list only has its focus frame on a line, as when the
// dialog has just opened: Enter to leave must not put the first place into the entry.
TEST(FrmSelectZone, SelectWithoutASelectionChangesNothing) {
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Select");
        SelectZone t;
        EXPECT_FALSE(t.Replace(3, [enter](FrmSelectZone& d) {
            QListWidget* list = d.lstCountries;
            // Makes row 0 current with the Clear flag, so it has the focus frame but no selection,
            // as when the dialog has just opened.
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                    QItemSelectionModel::Clear);
            if (enter)
                QTest::keyClick(list, Qt::Key_Return);
            else
                QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
            // Neither way closes the dialog, so the action ends exec itself.
            if (d.isVisible())
                d.reject();
        }));
        // The entry keeps Nepal, no message is shown and Replace returns false.
        EXPECT_EQ(t.program.entry(3).name, QStringLiteral("Nepal"));
        EXPECT_TRUE(t.messages.informed.isEmpty());
        EXPECT_FALSE(t.dialog.isVisible());
    }
}

TEST(FrmSelectZone, CancelChangesNothing) {
    SelectZone t;
    EXPECT_FALSE(t.Replace(3, [&](FrmSelectZone& d) {
        t.Choose(kDenmark);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(t.program.entry(3).name, QStringLiteral("Nepal"));
    EXPECT_FALSE(t.program.selectZoneOpen);
}

TEST(FrmSelectZone, SelectTakesTheOnlyLineOfAOneLineList) {
    TestProgram t;
    // One zone and one city only, so the list has a single line. Plain TestProgram is used instead
    // of the shared place fixture.
    t.Write(
        QStringLiteral("TIMEZONE.INF"),
        {ZoneLine(QStringLiteral("+1"), {}, {}, QStringLiteral("NOR"), QStringLiteral("Norway"))});
    t.Write(QStringLiteral("CITY.INF"), {QStringLiteral("@ Norway"), QStringLiteral("Oslo")});
    ASSERT_TRUE(LoadTables(t.program));
    FrmSelectZone dialog(t.program);
    // Nothing is preset and nothing is selected, yet Select still takes the one line.
    t.program.selectedLine = 0;
    dialog.lblTitle->setText(SelectZoneTitle(t.program, 4));
    WhenModal([&](QDialog*) {
        EXPECT_EQ(dialog.lstCountries->count(), 1);
        EXPECT_TRUE(dialog.lstCountries->selectedItems().isEmpty());
        QTest::mouseClick(dialog.cmdSelect, Qt::LeftButton);
    });
    dialog.exec();
    // selectedLine becomes Norway's table line, and applying it gives entry 4 that place.
    EXPECT_EQ(t.program.selectedLine,
              FindLineByName(t.program.lineTable, QStringLiteral("Norway")));
    EXPECT_TRUE(ApplySelectedLine(t.program, 4));
    EXPECT_EQ(t.program.entry(4).name, QStringLiteral("Norway"));
}

TEST(FrmSelectZone, RemoveRefusesTheFirstEntry) {
    SelectZone t;
    bool stayedOpen = false;
    EXPECT_FALSE(t.Replace(1, [&](FrmSelectZone& d) {
        // For entry 1, Remove only informs: no question is asked and the dialog stays open.
        QTest::mouseClick(d.picRemove, Qt::LeftButton);
        stayedOpen = d.isVisible();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(t.messages.informed,
              QStringList{QStringLiteral("Sorry, you can't remove the first entry")});
    EXPECT_TRUE(t.messages.asked.isEmpty());
    EXPECT_EQ(t.program.entry(1).name, QStringLiteral("Denmark"));
}

TEST(FrmSelectZone, RemoveAsksThenEmptiesTheEntry) {
    SelectZone t;
    // The first question is answered no and the second yes.
    t.messages.answers = {false, true};
    bool openAfterNo = false;
    EXPECT_FALSE(t.Replace(5, [&](FrmSelectZone& d) {
        QTest::mouseClick(d.picRemove, Qt::LeftButton);
        // After the no, the dialog is still open and entry 5 still has its line.
        openAfterNo = d.isVisible() && t.program.entry(5).line != 0;
        QTest::mouseClick(d.picRemove, Qt::LeftButton);
    }));
    EXPECT_TRUE(openAfterNo);
    // The same question text is asked both times, spacing included.
    EXPECT_EQ(
        t.messages.asked,
        QStringList(2, QStringLiteral("This will remove  '5 Pakistan', is that what you want?")));
    // After the yes the entry has no name, line or offset, selectedLine is 0 and the dialog has
    // closed. Replace returns false because there is no place to apply.
    const Entry& e = t.program.entry(5);
    EXPECT_TRUE(e.name.isEmpty());
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.offset, 0);
    EXPECT_EQ(t.program.selectedLine, 0);
    EXPECT_FALSE(t.program.selectZoneOpen);
}

TEST(FrmSelectZone, TheListIsRebuiltOnlyWhenStale) {
    SelectZone t;
    QStringList first, unchanged, rebuilt;
    t.Replace(3, [&](FrmSelectZone&) { first = t.Lines(); });
    // A setting change alone does not rebuild the list: only cityListStale does.
    t.program.settings.useAllCities = true; // not yet marked stale
    t.Replace(3, [&](FrmSelectZone&) { unchanged = t.Lines(); });
    t.program.cityListStale = true;
    t.Replace(3, [&](FrmSelectZone&) { rebuilt = t.Lines(); });
    // Eight lines without cities. Once the list is stale, the rebuild lists one line per city and
    // clears the flag.
    EXPECT_EQ(first.size(), 8);
    EXPECT_EQ(unchanged, first);
    EXPECT_EQ(rebuilt.size(), t.program.lineTable.CityCount());
    EXPECT_FALSE(t.program.cityListStale);
}

TEST(FrmSelectZone, ANameTheTablesLostIsNoChoice) {
    SelectZone t;
    // The first run builds the list; the tables are changed afterwards.
    t.Replace(3, [](FrmSelectZone& d) { d.reject(); }); // the list is built
    QStringList zones = t.Read(QStringLiteral("TIMEZONE.INF"));
    // Denmark's zone line, its city header and Copenhagen are removed from the files, and the
    // tables are reloaded.
    zones.removeIf([](const QString& l) { return l.endsWith(QLatin1String("Denmark")); });
    QStringList cities = t.Read(QStringLiteral("CITY.INF"));
    cities.removeIf([](const QString& l) {
        return l.contains(QLatin1String("Denmark")) || l == QLatin1String("Copenhagen");
    });
    t.Write(QStringLiteral("TIMEZONE.INF"), zones);
    t.Write(QStringLiteral("CITY.INF"), cities);
    ASSERT_TRUE(LoadTables(t.program));
    // Nepal's line is looked up after the reload, since line numbers may change with it.
    const int nepal = t.Line(QStringLiteral("Nepal"));

    EXPECT_FALSE(t.Replace(3, [&](FrmSelectZone& d) {
        t.Choose(kDenmark); // still listed: nothing marked the list stale
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
    }));
    // Selecting a name the tables no longer hold sets selectedLine back to the entry's own line,
    // so the entry is unchanged. The one message quotes the name.
    EXPECT_EQ(t.program.selectedLine, nepal);
    EXPECT_EQ(t.program.entry(3).line, nepal);
    EXPECT_EQ(t.program.entry(3).name, QStringLiteral("Nepal"));
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].contains(QStringLiteral("'Denmark'")));
}

TEST(FrmSelectZone, TheMapIconHandsThePlaceToTheMap) {
    SelectZone t;
    int mapCalls = 0;
    t.program.showWorldMap = [&] { ++mapCalls; };
    t.Replace(3, [&](FrmSelectZone& d) {
        // With nothing selected, the first map click only informs and does not call showWorldMap.
        d.lstCountries->clearSelection();
        QTest::mouseClick(d.picMap, Qt::LeftButton);
        t.Choose(kDenmark);
        // Without a map window to give way to, the dialog is back at once.
        WhenOpen([&d]() -> QWidget* { return d.isVisible() ? &d : nullptr; },
                 [&d](QWidget*) { d.reject(); });
        // With Denmark chosen, the click calls showWorldMap once, stores "Denmark " (with a
        // trailing space) in mapCityText and hides the dialog.
        QTest::mouseClick(d.picMap, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "steps aside for the map";
    });
    EXPECT_EQ(t.messages.informed,
              QStringList{
                  QStringLiteral("You must select a city before you can see it on the world map")});
    EXPECT_EQ(mapCalls, 1);
    EXPECT_EQ(t.program.mapCityText, QStringLiteral("Denmark "));
}

} // namespace
} // namespace zentavo::test
