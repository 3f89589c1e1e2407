// Manage Favorite Cities and the favorite editor, driven through their buttons, with the
// real Search City and file dialogs answered from inside their event loops.
#include "support/favorites_fixture.h"
#include "support/modal_helper.h"

#include "settings/settings_file.h"
#include "ui/favorites/frm_favorite.h"
#include "ui/favorites/frm_favorites.h"
#include "ui/places/frm_search.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Drives the Manage Favorite Cities window and its editor by clicking their buttons, answering
// each modal dialog through a callback registered with WhenModal before the click that opens it.
// The fixture seeds five favorites named a to e, all on Tokyo, then opens the window through
// ManageFavorites and keeps it in a guarded pointer that the tests and the destructor check. Names
// reads the settings list and Lines reads the list widget, so each test can compare what is kept
// with what is shown. Saved files are checked byte for byte against fixture files, and Bytes
// returns an empty array for a file it cannot open.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Favorites : FavoritesProgram {
    Favorites() {
        for (const char* n : {"a", "b", "c", "d", "e"})
            program.settings.favoriteList.push_back(Item(QString::fromLatin1(n), "Japan, Tokyo"));
    }
    // The guarded pointer is null once the window has been deleted, for example after Cancel
    // Changes and a flush of deferred deletes, so it is never deleted twice.
    ~Favorites() {
        if (window)
            delete window.data();
    }
    FrmFavorites* Open() {
        ManageFavorites(program, nullptr);
        // ManageFavorites returns nothing, so the window is found among the top-level widgets by
        // the program it belongs to. If none matches, the previous pointer is returned.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FrmFavorites*>(w); f && &f->program() == &program)
                window = f;
        return window;
    }
    // Shows the list widget's rows, which can differ from the settings list that Names reads.
    QStringList Lines() const {
        QStringList lines;
        for (int i = 0; i < window->lstFavorites->count(); ++i)
            lines.append(window->lstFavorites->item(i)->text());
        return lines;
    }
    QString Names() const {
        // A blank name is written as "_" so its position still shows; "____Anna" means four blank
        // favorites and then Anna.
        QString names;
        for (const FavoriteItem& f : program.settings.favoriteList)
            names += f.name.isEmpty() ? QStringLiteral("_") : f.name;
        return names;
    }
    // Opens the editor through a button and runs the action on it.
    void WithEditor(QPushButton* button, std::function<void(FrmFavorite*)> action) {
        // The click below blocks in the dialog's event loop, so the callback must be registered
        // first. A failing ASSERT inside it returns only from the lambda.
        WhenModal([action](QDialog* d) {
            auto* editor = qobject_cast<FrmFavorite*>(d);
            ASSERT_NE(editor, nullptr);
            action(editor);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Answers the file dialog of Save List or Open List with a path.
    void WithFile(QPushButton* button, const QString& path) {
        WhenModal([path](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            // Typed into the name box, as a user gives a path.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            d->accept(); // through QDialog: the file dialog checks the name first
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Turns null when the window is deleted; the test of reopening relies on this to see the
    // window unloaded.
    QPointer<FrmFavorites> window;
};

TEST(FrmFavorites, OpensWithTheListAndComesToTheFrontWhenAskedAgain) {
    Favorites t;
    FrmFavorites* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), "frmFavorites");
    EXPECT_EQ(w->windowTitle(), "Manage Favorite Cities");
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->lblFavorites->text(), "Favorite Cities");
    EXPECT_EQ(w->cmdCancel->text(), "&Cancel Changes");
    EXPECT_EQ(t.Lines(), (QStringList{"a", "b", "c", "d", "e"}));

    // A removal, then Manage Favorites again: the same window, the backup of its opening.
    w->lstFavorites->setCurrentRow(0);
    // One queued Yes for the removal's question; when the answers run out, a question is answered
    // No.
    t.messages.answers = {true};
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "bcde");
    // Asking again while the window is open brings back the same window without taking a new
    // backup. Cancel therefore restores "abcde", the list at first opening, not "bcde".
    ManageFavorites(t.program, nullptr);
    EXPECT_EQ(t.Open(), w);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "abcde");
    // Cancel schedules the deletion; flushing the deferred deletes runs it, so the pointer can be
    // seen null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.window.isNull()); // unloaded
}

TEST(FrmFavorites, AddPutsTheNewFavoriteAfterTheSelectionThroughSearchCity) {
    Favorites t;
    t.program.settings.useAllCities = true;
    FrmFavorites* w = t.Open();
    // Row 2 holds "c", so the new favorite goes to index 3, giving "abcXde", and becomes the
    // selection.
    w->lstFavorites->setCurrentRow(2);
    t.WithEditor(w->cmdAddFavorite, [](FrmFavorite* e) {
        EXPECT_EQ(e->windowTitle(), "Add Favorite");
        EXPECT_TRUE(e->txtName->text().isEmpty());
        EXPECT_TRUE(e->txtCity->text().isEmpty());
        e->txtName->setText("X");
        // Clicking the city opens Search City to pick one place.
        WhenModal([](QDialog* d) {
            auto* search = qobject_cast<FrmSearch*>(d);
            ASSERT_NE(search, nullptr);
            search->txtSearchText->setText("oslo");
            QTest::mouseClick(search->cmdSearch, Qt::LeftButton);
            // Exactly one match must be listed before Select is pressed.
            ASSERT_EQ(search->lstTimezones->count(), 1);
            QTest::mouseClick(search->cmdSelect, Qt::LeftButton);
        });
        QTest::mouseClick(e->txtCity, Qt::LeftButton);
        EXPECT_EQ(e->txtCity->text(), "Norway, Oslo");
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(t.Names(), "abcXde");
    EXPECT_EQ(t.program.settings.favoriteList[3].line, t.Line("Norway, Oslo"));
    EXPECT_EQ(t.Lines()[3], "X");
    EXPECT_EQ(w->lstFavorites->currentRow(), 3);

    // Nothing selected: last.
    w->lstFavorites->clearSelection();
    t.WithEditor(w->cmdAddFavorite, [&t](FrmFavorite* e) {
        e->txtName->setText("Y");
        e->TakeCity(t.Line("Norway, Bergen"));
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(t.Names(), "abcXdeY");
    EXPECT_EQ(w->lstFavorites->currentRow(), 6);

    // Cancelled: nothing changes.
    t.WithEditor(w->cmdAddFavorite, [](FrmFavorite* e) { e->txtName->setText("Z"); });
    EXPECT_EQ(t.Names(), "abcXdeY");
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

TEST(FrmFavorites, TheEditorRefusesWhatItCannotKeep) {
    Favorites t;
    FrmFavorites* w = t.Open();
    t.WithEditor(w->cmdAddFavorite, [&t](FrmFavorite* e) {
        // A name of spaces only counts as blank, and the editor stays open after each refusal.
        e->txtName->setText("   ");
        e->TakeCity(t.Line("Japan, Tokyo"));
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
        // The second message comes from this name's characters, not from a blank field.
        e->txtName->setText(QStringLiteral("\u03A9mega"));
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(e->isVisible());
    });
    // An editor built directly, with a name but no city, is refused with the same message as a
    // blank name, which gives the third entry.
    FrmFavorite blankCity(t.program, w);
    blankCity.txtName->setText("Anna");
    blankCity.accept();
    EXPECT_EQ(t.messages.informed,
              (QStringList{"You need to name the Favorite and select a city first",
                           "The name holds characters that a favorite list cannot keep, please "
                           "change them",
                           "You need to name the Favorite and select a city first"}));
    EXPECT_EQ(t.Names(), "abcde");
}

TEST(FrmFavorites, EditChangesTheSelectedFavoriteOnlyWhenSomethingChanged) {
    Favorites t;
    FrmFavorites* w = t.Open();
    // Without a selection only the message is shown and no editor opens.
    QTest::mouseClick(w->cmdEditFavorite, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed,
              QStringList{"You have to select a city first before you can Edit it"});

    w->lstFavorites->setCurrentRow(1);
    // Another city picked, then Cancel: the favorite stays as it was.
    t.WithEditor(w->cmdEditFavorite, [&t](FrmFavorite* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("\u00CBdit Favorite"));
        EXPECT_EQ(e->txtName->text(), "b");
        EXPECT_EQ(e->txtCity->text(), "Japan, Tokyo");
        e->TakeCity(t.Line("Norway, Oslo"));
        // After Cancel both the favorite and favoriteEditLine keep Tokyo; the city picked in the
        // editor is not kept.
        QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(t.program.settings.favoriteList[1].line, t.Line("Japan, Tokyo"));
    EXPECT_EQ(t.program.favoriteEditLine, t.Line("Japan, Tokyo"));

    t.WithEditor(w->cmdEditFavorite, [&t](FrmFavorite* e) {
        // Leading and trailing spaces stay in the stored name, as the checks below show; only an
        // all-blank name is refused.
        e->txtName->setText(" Bee ");
        e->TakeCity(t.Line("Norway, Oslo"));
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(t.program.settings.favoriteList[1].name, " Bee ");
    EXPECT_EQ(t.program.settings.favoriteList[1].line, t.Line("Norway, Oslo"));
    EXPECT_EQ(t.Lines(), (QStringList{"a", " Bee ", "c", "d", "e"}));
    EXPECT_EQ(w->lstFavorites->currentRow(), 1);
}

TEST(FrmFavorites, RemoveAsksAndSelectsTheFavoriteInItsPlace) {
    Favorites t;
    FrmFavorites* w = t.Open();
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed,
              QStringList{"You have to select a city first before you can remove it"});

    w->lstFavorites->setCurrentRow(1);
    // No answers are queued, so the question is answered No.
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton); // answered No
    EXPECT_EQ(t.messages.asked, QStringList{"Do you want to remove the Favorite 'b' ?"});
    EXPECT_EQ(t.Names(), "abcde");

    t.messages.answers = {true, true};
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "acde");
    // After "b" is removed, row 1 holds "c" and stays selected. Removing row 3, "e", from "acde"
    // selects the new last row, 2.
    EXPECT_EQ(w->lstFavorites->currentRow(), 1); // "c" moved into its place
    w->lstFavorites->setCurrentRow(3);
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.Lines(), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(w->lstFavorites->currentRow(), 2); // the new last one

    // The list widget reflects the settings list only after Load. Removing the single favorite
    // leaves an empty list with nothing selected.
    t.program.settings.favoriteList.resize(1);
    w->Load();
    w->lstFavorites->setCurrentRow(0);
    t.messages.answers = {true};
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_TRUE(t.program.settings.favoriteList.empty());
    EXPECT_EQ(w->lstFavorites->count(), 0);
    EXPECT_TRUE(w->lstFavorites->selectedItems().isEmpty());
}

TEST(FrmFavorites, MovesUpAndDownWithinTheList) {
    Favorites t;
    FrmFavorites* w = t.Open();
    // The first two clicks have no selection; then moving row 0 up and row 4 down is refused.
    QTest::mouseClick(w->cmdMoveUp, Qt::LeftButton);
    QTest::mouseClick(w->cmdMoveDown, Qt::LeftButton);
    w->lstFavorites->setCurrentRow(0);
    QTest::mouseClick(w->cmdMoveUp, Qt::LeftButton);
    w->lstFavorites->setCurrentRow(4);
    QTest::mouseClick(w->cmdMoveDown, Qt::LeftButton);
    EXPECT_EQ(
        t.messages.informed,
        (QStringList{"You have to select a city first before you can move it up",
                     "You have to select a city first before you can move it down",
                     "You can't move the first city up", "You can't move the last city down"}));
    EXPECT_EQ(t.Names(), "abcde");

    w->lstFavorites->setCurrentRow(2);
    // From "abcde" with "c" on row 2: up gives "acbde" with "c" on row 1; down gives "abcde" with
    // "c" on row 2; down again gives "abdce" with "c" on row 3.
    QTest::mouseClick(w->cmdMoveUp, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "acbde");
    EXPECT_EQ(w->lstFavorites->currentRow(), 1);
    QTest::mouseClick(w->cmdMoveDown, Qt::LeftButton);
    QTest::mouseClick(w->cmdMoveDown, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "abdce");
    EXPECT_EQ(t.Lines(), (QStringList{"a", "b", "d", "c", "e"}));
    EXPECT_EQ(w->lstFavorites->currentRow(), 3);
}

TEST(FrmFavorites, ThreeHundredFavoritesAreTheLimit) {
    Favorites t;
    // Growing the list from 5 to 300 keeps the five seeded favorites and fills the rest with "f".
    // Add refuses before any editor opens.
    t.program.settings.favoriteList.resize(300, FavoriteItem{"f", 0});
    FrmFavorites* w = t.Open();
    QTest::mouseClick(w->cmdAddFavorite, Qt::LeftButton); // no editor opens
    EXPECT_EQ(t.messages.informed,
              QStringList{"Sorry, you can't define more than 300 Favorite cities"});
    EXPECT_EQ(t.program.settings.favoriteList.size(), 300u);
}

TEST(FrmFavorites, SaveListWritesTheFileAndBecomesTheNextDefault) {
    Favorites t;
    t.program.settings.favoriteList = {t.Item("Mother", "Norway, Oslo"),
                                       t.Item("Office", "USA - New York, New York")};
    FrmFavorites* w = t.Open();
    QString proposed, folder;
    // Cancelled save, used only to read the proposed name and folder: TZREPORT.TXT in the program
    // folder.
    WhenModal([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        folder = dialog->directory().absolutePath();
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->reject();
    });
    QTest::mouseClick(w->cmdSaveList, Qt::LeftButton);
    EXPECT_EQ(proposed, "TZREPORT.TXT");
    EXPECT_EQ(folder, QDir(t.program.folder).absolutePath());
    EXPECT_FALSE(QFile::exists(t.program.PathOf("TZREPORT.TXT"))); // cancelled

    QDir(t.program.folder).mkdir("lists");
    const QString path = t.program.PathOf("lists/family.lst");
    // A successful save stores only the file name as the next default name and its folder as the
    // next default folder, which the following dialog opens on.
    t.WithFile(w->cmdSaveList, path);
    EXPECT_EQ(Bytes(path), Bytes(QStringLiteral(ZENTAVO_FIXTURES "/favorites/two.lst")));
    EXPECT_EQ(t.program.settings.lastReportname, "family.lst");
    EXPECT_EQ(t.program.lastReportDir, t.program.PathOf("lists"));

    // Saving over it asks first; No leaves the file as it was.
    t.program.settings.favoriteList.pop_back();
    WhenModal([&](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), t.program.PathOf("lists"));
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "family.lst");
        // The overwrite question appears after accept, inside its own event loop. The zero-delay
        // timer runs inside that loop and answers No, so the file keeps two favorites while the
        // list holds one.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::No)->click();
        });
        d->accept();
    });
    QTest::mouseClick(w->cmdSaveList, Qt::LeftButton);
    EXPECT_EQ(Bytes(path), Bytes(QStringLiteral(ZENTAVO_FIXTURES "/favorites/two.lst")));

    // A read-only file is not replaced, and the user is told.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Called directly, without a dialog. The message names the path twice, and the file is left
    // unchanged.
    w->SaveListFile(path);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_EQ(t.messages.informed[0], "The file " + path +
                                          " could not be saved: there is no permission to write " +
                                          path + ".");
    EXPECT_EQ(Bytes(path), Bytes(QStringLiteral(ZENTAVO_FIXTURES "/favorites/two.lst")));
}

TEST(FrmFavorites, OpenListReplacesTheListAndItsBackup) {
    Favorites t;
    FrmFavorites* w = t.Open();
    // Favorite005 puts Anna at index 4, so four blank favorites come before her; the unrelated
    // "Other" key adds nothing.
    t.Write("five.lst", {"Favorite005=Anna", "FavoriteCity005=Norway, Bergen", "Other=1"});
    t.program.settings.lastReportname = QStringLiteral("five.lst");
    t.WithFile(w->cmdOpenList, t.program.PathOf("five.lst"));
    EXPECT_EQ(t.Names(), "____Anna");
    EXPECT_EQ(t.Lines(), (QStringList{"", "", "", "", "Anna"}));
    EXPECT_EQ(t.program.settings.favoriteList[4].line, t.Line("Norway, Bergen"));
    // The default name still matches only because the test set it before opening.
    EXPECT_TRUE(t.program.lastReportDir.isEmpty()); // Open List leaves the defaults alone
    EXPECT_EQ(t.program.settings.lastReportname, "five.lst");

    // Cancel Changes now keeps the list just opened.
    w->lstFavorites->setCurrentRow(4);
    t.messages.answers = {true};
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(t.Names(), "____Anna");
}

TEST(FrmFavorites, OpenListTakesTheFavoritesOfTheSettingsFile) {
    Favorites t;
    // The settings file is written holding only Sister, and then the in-memory list is changed, so
    // the opened list must come from the file.
    ReadSettings(t.program);
    t.program.settings.favoriteList = {t.Item("Sister", "Japan, Tokyo")};
    ASSERT_TRUE(WriteSettings(t.program));
    t.program.settings.favoriteList = {t.Item("a", "Japan, Tokyo"), t.Item("b", "Japan, Tokyo")};
    FrmFavorites* w = t.Open();
    t.WithFile(w->cmdOpenList, t.program.PathOf(kSettingsFileName));
    EXPECT_EQ(t.Lines(), QStringList{"Sister"});
    EXPECT_EQ(t.program.settings.favoriteList[0].line, t.Line("Japan, Tokyo"));
}

TEST(FrmFavorites, AFileThatCannotBeOpenedLeavesTheList) {
    Favorites t;
    FrmFavorites* w = t.Open();
    const QString missing = t.program.PathOf("missing.lst");
    // A missing file and a folder give different messages, and neither changes the list.
    t.WithFile(w->cmdOpenList, missing);
    w->OpenListFile(t.program.folder); // a folder cannot be read as a file
    EXPECT_EQ(t.messages.informed,
              (QStringList{"The file " + missing + " could not be found",
                           "The file " + t.program.folder + " could not be read"}));
    EXPECT_EQ(t.Names(), "abcde");
    EXPECT_EQ(t.Lines(), (QStringList{"a", "b", "c", "d", "e"}));
}

} // namespace
} // namespace zentavo::test
