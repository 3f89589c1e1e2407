// Choose Language for Weekday/Month: the languages the computer knows; Paste fills the
// weekday and month boxes of the Options dialog with the chosen language's names.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace zentavo {

class Program;
class FrmOptions;
class FrmTimeZone;

class FrmLanguages : public QDialog {
    Q_OBJECT
public:
    // A child of the Options dialog: it never outlives the boxes it writes into.
    FrmLanguages(Program& program, FrmOptions& options, FrmTimeZone& mainWindow);

    // Centres the window over the main window and lists the languages.
    void Load();

    // Fills the Options dialog's 38 boxes with the selected language's names. Nothing
    // happens without a selection; a language whose names TIMEZONE.INI cannot hold is
    // refused with a message and no box changes.
    void Paste();

    QLabel* lblLanguages = nullptr;
    QListWidget* lstLanguages = nullptr;
    QPushButton* cmdPaste = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    Program& program_;
    FrmOptions& options_;
    FrmTimeZone& main_;
};

} // namespace zentavo
