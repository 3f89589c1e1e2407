// Manage Favorite Cities: the list of favorites with its edits, saving it to a list file and
// opening one. Every edit changes the program's favorite list at once; Cancel Changes puts
// back the list as it was when the window opened or a list file was last opened.
#pragma once

#include "favorites/favorite_list.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;

namespace zentavo {

class Program;

class FrmFavorites : public QDialog {
    Q_OBJECT
public:
    explicit FrmFavorites(Program& program, QWidget* parent = nullptr);

    // The loading steps: centred over the main window, the list refilled, the backup taken.
    void Load();

    void AddFavorite();
    void EditFavorite();
    void Remove();
    void MoveUp();
    void MoveDown();
    void SaveList();
    void OpenList();
    void CancelChanges();

    // What Save List and Open List do with the file chosen.
    void SaveListFile(const QString& path);
    void OpenListFile(const QString& path);

    QLabel* lblFavorites;
    QListWidget* lstFavorites;
    QPushButton* cmdAddFavorite;
    QPushButton* cmdRemove;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdEditFavorite;
    QPushButton* cmdSaveList;
    QPushButton* cmdOpenList;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    QFileDialog* CommonDialog;

    FavoriteList FavoriteBackup;

    Program& program() const { return program_; }

private:
    // The selected list position, or -1.
    int Selected() const;
    void Select(int position);
    // The file dialog, starting in LastReportDir (else the program folder) with
    // LastReportname proposed; an empty text when cancelled.
    QString ChooseFile(bool save);

    Program& program_;
    bool dialogHasFolder_ = false;
};

// Opens Manage Favorite Cities without waiting, owned by the window that asks (the
// calculator); when it is open already it comes to the front as it stands, its backup kept.
void ManageFavorites(Program& program, QWidget* owner);

} // namespace zentavo
