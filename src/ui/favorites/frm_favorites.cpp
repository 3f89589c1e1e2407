/*
 * The Manage Favorite Cities window edits program.settings.favoriteList in place, mirroring each
 * change in lstFavorites so that list index and row number stay equal. Load fills the list and
 * keeps a copy in FavoriteBackup. Cancel Changes puts that copy back, while OK closes with the
 * changes kept. Single items go through FrmFavorite by way of program.favoriteEditMode,
 * favoriteEditName and favoriteEditLine. Lists are saved and opened through one file dialog that
 * shares its remembered name and folder with Save Report As.
 */
#include "ui/favorites/frm_favorites.h"

#include "core/placement.h"
#include "core/program.h"
#include "ui/favorites/frm_favorite.h"
#include "ui/msgbox/window_rules.h"
#include "ui/msgbox/list_choice.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

namespace {

// The main window, over which the list window centres; the owner's window without one.
QWidget* MainWindowFor(QWidget* owner) {
    // The main window is found by object name alone: the first top-level widget named frmTimeZone
    // is returned, visible or not.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTimeZone"))
            return w;
    return owner ? owner->window() : nullptr;
}

} // namespace

FrmFavorites::FrmFavorites(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program) {
    setObjectName(QStringLiteral("frmFavorites"));
    setWindowTitle(QStringLiteral("Manage Favorite Cities"));
    // The window deletes itself when closed, so once it is closed the next ManageFavorites builds
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    lblFavorites = new QLabel(QStringLiteral("Favorite Cities"), this);
    lblFavorites->setObjectName(QStringLiteral("lblFavorites"));
    QFont headingFont = lblFavorites->font();
    headingFont.setBold(true);
    lblFavorites->setFont(headingFont);
    SetCaptionColour(lblFavorites, Qt::blue);
    lstFavorites = new QListWidget(this);
    lstFavorites->setObjectName(QStringLiteral("lstFavorites"));
    lstFavorites->setMinimumSize(260, 280);

    auto button = [this](QPushButton*& b, const char* name, const QString& caption,
                         void (FrmFavorites::*action)()) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
    };
    button(cmdAddFavorite, "cmdAddFavorite", QStringLiteral("&Add Favorite"),
           &FrmFavorites::AddFavorite);
    button(cmdRemove, "cmdRemove", QStringLiteral("&Remove"), &FrmFavorites::Remove);
    button(cmdMoveUp, "cmdMoveUp", QStringLiteral("Move &Up"), &FrmFavorites::MoveUp);
    button(cmdMoveDown, "cmdMoveDown", QStringLiteral("Move &Down"), &FrmFavorites::MoveDown);
    button(cmdEditFavorite, "cmdEditFavorite", QStringLiteral("&Edit Favorite"),
           &FrmFavorites::EditFavorite);
    button(cmdSaveList, "cmdSaveList", QStringLiteral("&Save List"), &FrmFavorites::SaveList);
    button(cmdOpenList, "cmdOpenList", QStringLiteral("O&pen List"), &FrmFavorites::OpenList);
    button(cmdCancel, "cmdCancel", QStringLiteral("&Cancel Changes"), &FrmFavorites::CancelChanges);
    button(cmdOK, "cmdOK", QStringLiteral("&OK"), &FrmFavorites::accept);
    cmdOK->setDefault(true);
    TakeLineWith(lstFavorites, cmdEditFavorite);

    // One file dialog serves both saving and opening, switched by accept mode in ChooseFile.
    CommonDialog = new QFileDialog(this);
    CommonDialog->setObjectName(QStringLiteral("CommonDialog"));
    CommonDialog->setFileMode(QFileDialog::AnyFile);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdAddFavorite, cmdEditFavorite, cmdRemove, cmdMoveUp, cmdMoveDown})
        side->addWidget(b);
    // Edit Favorite was made after the buttons below it.
    SetTabOrder({lstFavorites, cmdAddFavorite, cmdEditFavorite, cmdRemove, cmdMoveUp, cmdMoveDown,
                 cmdSaveList});
    side->addSpacing(12);
    side->addWidget(cmdSaveList);
    side->addWidget(cmdOpenList);
    side->addStretch();
    side->addWidget(cmdCancel);
    side->addWidget(cmdOK);
    auto* body = new QHBoxLayout;
    body->addWidget(lstFavorites, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFavorites);
    layout->addLayout(body);
}

// Load also runs after a list is opened, which recentres the window and takes the opened list as
// the new backup.
void FrmFavorites::Load() {
    if (QWidget* main = MainWindowFor(parentWidget())) {
        adjustSize();
        const QRect screen = main->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(main->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
    const FavoriteList& list = program_.settings.favoriteList;
    lstFavorites->clear();
    for (const FavoriteItem& f : list)
        lstFavorites->addItem(f.name);
    FavoriteBackup = list;
}

int FrmFavorites::Selected() const {
    const int row = lstFavorites->currentRow();
    const QListWidgetItem* item = lstFavorites->currentItem();
    // A current row whose item is not selected counts as no selection, giving -1.
    return row >= 0 && item && item->isSelected() ? row : -1;
}

void FrmFavorites::Select(int position) {
    // A negative position clears both the selection and the current row.
    if (position < 0) {
        lstFavorites->clearSelection();
        lstFavorites->setCurrentRow(-1);
        return;
    }
    lstFavorites->setCurrentRow(position);
}

void FrmFavorites::AddFavorite() {
    program_.favoriteEditMode = QStringLiteral("Add");
    FavoriteList& list = program_.settings.favoriteList;
    // The limit is checked before the editor opens, so a full list never asks for a name.
    if (static_cast<int>(list.size()) >= Settings::kMaxFavorites) {
        program_.messages->Inform(
            QStringLiteral("Sorry, you can't define more than 300 Favorite cities"));
        return;
    }
    FrmFavorite editor(program_, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // InsertFavorite works out the position from the selection (-1 when there is none) and returns
    // it. The list widget inserts at that same index so the two stay in step.
    const int at = InsertFavorite(
        list, Selected(), FavoriteItem{program_.favoriteEditName, program_.favoriteEditLine});
    lstFavorites->insertItem(at, program_.favoriteEditName);
    Select(at);
}

void FrmFavorites::EditFavorite() {
    program_.favoriteEditMode = QStringLiteral("Edit");
    const int row = Selected();
    if (row < 0) {
        program_.messages->Inform(
            QStringLiteral("You have to select a city first before you can Edit it"));
        return;
    }
    // The reference points into the settings list; after the editor closes it is compared and, if
    // changed, overwritten.
    FavoriteItem& favorite = program_.settings.favoriteList[static_cast<size_t>(row)];
    program_.favoriteEditLine = favorite.line;
    program_.favoriteEditName = favorite.name;
    FrmFavorite editor(program_, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // An unchanged name and line leave both the list and the selection as they were.
    if (program_.favoriteEditLine == favorite.line && program_.favoriteEditName == favorite.name)
        return;
    favorite = FavoriteItem{program_.favoriteEditName, program_.favoriteEditLine};
    lstFavorites->item(row)->setText(favorite.name);
    Select(row);
}

void FrmFavorites::Remove() {
    const int row = Selected();
    if (row < 0) {
        program_.messages->Inform(
            QStringLiteral("You have to select a city first before you can remove it"));
        return;
    }
    FavoriteList& list = program_.settings.favoriteList;
    if (!program_.messages->Ask(QStringLiteral("Do you want to remove the Favorite '") +
                                list[static_cast<size_t>(row)].name + QStringLiteral("' ?")))
        return;
    // RemoveFavorite returns the row to select next, where a negative value means none. takeItem
    // detaches the row from the widget, so it is deleted here.
    const int next = RemoveFavorite(list, row);
    delete lstFavorites->takeItem(row);
    Select(next);
}

void FrmFavorites::MoveUp() {
    const int row = Selected();
    if (row < 0) {
        program_.messages->Inform(
            QStringLiteral("You have to select a city first before you can move it up"));
        return;
    }
    if (row == 0) {
        program_.messages->Inform(QStringLiteral("You can't move the first city up"));
        return;
    }
    // The settings list and the list widget move by the same step, so their orders keep matching.
    MoveFavorite(program_.settings.favoriteList, row, -1);
    lstFavorites->insertItem(row - 1, lstFavorites->takeItem(row));
    Select(row - 1);
}

void FrmFavorites::MoveDown() {
    const int row = Selected();
    if (row < 0) {
        program_.messages->Inform(
            QStringLiteral("You have to select a city first before you can move it down"));
        return;
    }
    if (row == lstFavorites->count() - 1) {
        program_.messages->Inform(QStringLiteral("You can't move the last city down"));
        return;
    }
    MoveFavorite(program_.settings.favoriteList, row, 1);
    lstFavorites->insertItem(row + 1, lstFavorites->takeItem(row));
    Select(row + 1);
}

QString FrmFavorites::ChooseFile(bool save) {
    if (!dialogHasFolder_) {
        // The program's folder is set only once. A remembered lastReportDir overrides it on every
        // call, so the dialog opens where the last list or report copy went.
        CommonDialog->setDirectory(program_.folder);
        dialogHasFolder_ = true;
    }
    if (!program_.lastReportDir.isEmpty())
        CommonDialog->setDirectory(program_.lastReportDir);
    CommonDialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The proposed name is the last one saved, which may be a report copy as well as a list.
    CommonDialog->selectFile(program_.settings.lastReportname);
    if (CommonDialog->exec() != QDialog::Accepted || CommonDialog->selectedFiles().isEmpty())
        return {};
    return CommonDialog->selectedFiles().front();
}

void FrmFavorites::SaveList() {
    const QString path = ChooseFile(true);
    if (!path.isEmpty())
        SaveListFile(path);
}

void FrmFavorites::SaveListFile(const QString& path) {
    QString reason;
    if (!WriteFavoriteFile(path, program_.settings.favoriteList, program_.lineTable, &reason)) {
        program_.messages->Inform(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                  QStringLiteral(" could not be saved: ") + reason +
                                  QLatin1Char('.'));
        return;
    }
    const QFileInfo file(path);
    // Only a successful save updates the remembered name and folder, which ChooseFile and
    // SaveReportAs propose next.
    program_.settings.lastReportname = file.fileName();
    program_.lastReportDir = QDir::toNativeSeparators(file.absolutePath());
}

void FrmFavorites::OpenList() {
    const QString path = ChooseFile(false);
    if (!path.isEmpty())
        OpenListFile(path);
}

void FrmFavorites::OpenListFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        program_.messages->Inform(QStringLiteral("The file ") + shown +
                                  QStringLiteral(" could not be found"));
        return;
    }
    // The whole file is read before the list changes: a file that fails leaves it as it was.
    std::optional<FavoriteList> list = ReadFavoriteFile(path, program_.lineTable);
    if (!list) {
        program_.messages->Inform(QStringLiteral("The file ") + shown +
                                  QStringLiteral(" could not be read"));
        return;
    }
    // Load afterwards makes the opened list the backup, so Cancel Changes then restores the opened
    // list, not the one from before opening.
    program_.settings.favoriteList = std::move(*list);
    Load();
}

void FrmFavorites::CancelChanges() {
    // Restoring the backup undoes every addition, edit, move and removal since the last Load.
    program_.settings.favoriteList = FavoriteBackup;
    reject();
}

void ManageFavorites(Program& program, QWidget* owner) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<FrmFavorites*>(w);
        // Only a visible window of this same Program is reused. It is raised as it stands, keeping
        // its unsaved changes.
        if (open && &open->program() == &program && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    // Without an owner, the new window's parent is the main window found by name, or none if there
    // is no such window.
    auto* window = new FrmFavorites(program, owner ? owner->window() : MainWindowFor(nullptr));
    window->Load();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace zentavo
