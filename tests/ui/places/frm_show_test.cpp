// The Time Zone Information window opened by the Info buttons of Search City and Select City.
#include "support/modal_helper.h"
#include "support/places_fixture.h"

#include "ui/places/frm_search.h"
#include "ui/places/frm_select_zone.h"
#include "ui/places/frm_show.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// These tests open FrmShow through the Info buttons of Search City and Select City and read it
// from inside its modal run. ReadInfoWindow arms WhenModal so that, while the information window
// runs, its caption, message, flag and sun pictures, centre, program.showOpen and the flag picture
// files in the program folder are copied into a Shown, and Return then closes the window.
// ReadInfoWindow must be called before the Info click, because the click returns only after the
// window has closed. The tests then compare the copy with program state once the window is gone.
struct Shown {
    bool opened = false;
    QString caption, text;
    bool mainFlag = false, subFlag = false, sun = false, showOpen = false;
    QPoint centre;
    QStringList flagFiles; // flag pictures in the program folder while the window is open
};

// Reads what the information window shows, then presses its OK button.
void ReadInfoWindow(Program& program, Shown& shown) {
    WhenModal([&program, &shown](QDialog* dialog) {
        auto* show = qobject_cast<FrmShow*>(dialog);
        ASSERT_NE(show, nullptr);
        shown.opened = true;
        shown.caption = show->windowTitle();
        shown.text = show->lblMsg->text();
        // A flag counts as shown only if its label is visible and holds a picture.
        shown.mainFlag = show->picMainFlag->isVisible() && !show->picMainFlag->pixmap().isNull();
        shown.subFlag = show->picSubFlag->isVisible() && !show->picSubFlag->pixmap().isNull();
        shown.sun = show->picSun->isVisible();
        shown.showOpen = program.showOpen;
        shown.centre = show->frameGeometry().center();
        // Taken while the window is open, so picture files that exist only during its run are seen
        // too.
        shown.flagFiles =
            QDir(program.folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.gif")});
        QTest::keyClick(show, Qt::Key_Return);
    });
}

struct InfoFromSearch : PlacesProgram {
    InfoFromSearch() : search(program) {
        SetEntry(1, QStringLiteral("Denmark"));
        SetEntry(3, QStringLiteral("Nepal"));
        // The fixture's Search City window stays open in replace mode for the whole test, and the
        // destructor closes it.
        search.ShowReplaceMode();
    }
    ~InfoFromSearch() { search.reject(); }
    // Searches for the text, arms the reader, then clicks Info, which returns only after Return
    // has closed the information window.
    Shown Info(const QString& text) {
        search.txtSearchText->setText(text);
        QTest::mouseClick(search.cmdSearch, Qt::LeftButton);
        Shown shown;
        ReadInfoWindow(program, shown);
        QTest::mouseClick(search.cmdInformation, Qt::LeftButton);
        return shown;
    }
    FrmSearch search;
};

TEST(FrmShow, ShowsTheTextFlagsAndSunOverSearchCity) {
    InfoFromSearch t;
    ASSERT_TRUE(t.loaded);
    // Index 4 is the empty entry 6, moved away from entry 3 so the reset to entry 3 afterwards can
    // be seen.
    t.search.cmbEntry->setCurrentIndex(4);
    const Shown shown = t.Info(QStringLiteral("new south wales"));
    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.caption, QStringLiteral("Time Zone Information"));
    // The label shows program.infoText with each carriage return turned into a line break.
    EXPECT_EQ(shown.text,
              QString(t.program.infoText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EXPECT_TRUE(shown.text.startsWith(
        QStringLiteral("Country/Island : Australia\nCity : New South Wales\n")));
    // The offset is given from entry 1, Denmark.
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("\nCurrent offset from Denmark : +10")));
    EXPECT_TRUE(shown.mainFlag);
    EXPECT_TRUE(shown.subFlag);
    EXPECT_TRUE(shown.sun);
    EXPECT_TRUE(shown.showOpen);
    EXPECT_TRUE(shown.flagFiles.isEmpty());
    const QPoint over = t.search.frameGeometry().center();
    // Centred over Search City to within two pixels.
    EXPECT_LE((shown.centre - over).manhattanLength(), 2);

    // showOpen is set only while the window is open, and no picture file is left behind.
    EXPECT_FALSE(t.program.showOpen);
    EXPECT_TRUE(t.messages.informed.isEmpty());
    // Back from the information window the entry row starts again at entry 3.
    EXPECT_EQ(t.search.cmbEntry->currentText(), QStringLiteral("3 Nepal"));
    EXPECT_TRUE(QDir(t.program.folder).entryList({QStringLiteral("*.png")}).isEmpty());
}

TEST(FrmShow, APictureTheFlagArchiveLacksStaysHidden) {
    InfoFromSearch t;
    // Nepal's flag is missing from the flag archive: neither flag nor the sun is shown, and one
    // message names the picture.
    const Shown shown = t.Info(QStringLiteral("npl"));
    ASSERT_TRUE(shown.opened);
    EXPECT_FALSE(shown.mainFlag);
    EXPECT_FALSE(shown.subFlag);
    EXPECT_FALSE(shown.sun);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("\nNo known daylight saving for this entry\n")));
    EXPECT_EQ(t.messages.informed,
              QStringList{QStringLiteral("Flag could not be unzipped : np.png")});
}

TEST(FrmShow, InfoWithoutASelectionOpensNoWindow) {
    PlacesProgram t;
    FrmSelectZone dialog(t.program);
    t.program.selectedLine = 0;
    WhenModal([&](QDialog*) {
        dialog.lstCountries->clearSelection();
        // With no selection, Info only informs and opens no window, so no reader is armed.
        QTest::mouseClick(dialog.cmdInformation, Qt::LeftButton); // no window opens: no wait
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(
        t.messages.informed,
        QStringList{QStringLiteral("You have to select a time zone to see information about it")});
    EXPECT_FALSE(t.program.showOpen);
}

TEST(FrmShow, InfoFromSelectCityCentresOverIt) {
    PlacesProgram t;
    t.SetEntry(1, QStringLiteral("Denmark"));
    FrmSelectZone dialog(t.program);
    Shown shown;
    QPoint over;
    WhenModal([&](QDialog*) {
        // The last row is Pakistan. The centre is measured before Info opens the window over the
        // dialog.
        dialog.lstCountries->setCurrentRow(dialog.lstCountries->count() - 1); // Pakistan
        over = dialog.frameGeometry().center();
        ReadInfoWindow(t.program, shown);
        QTest::mouseClick(dialog.cmdInformation, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    });
    dialog.exec();
    ASSERT_TRUE(shown.opened);
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Country/Island : Pakistan\n")));
    EXPECT_LE((shown.centre - over).manhattanLength(), 2);
}

} // namespace
} // namespace zentavo::test
