// The save-file dialog of the program's exports: opens in the folder of the last report, list
// or export, proposes a name, adds the suffix a typed name lacks and asks before it replaces a
// file. The folder chosen is the one the next dialog opens in.
#pragma once

#include <QFileDialog>

namespace zentavo {

class Program;

class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // filter as QFileDialog takes it ("iCalendar files (*.ics);;All files (*)"); suffix
    // without the dot.
    SaveFileDialog(Program& program, QWidget* owner, const QString& objectName,
                   const QString& title, const QString& fileName, const QString& filter,
                   const QString& suffix);

    // Shows the dialog and waits: the chosen file, empty after Cancel.
    QString Choose();

private:
    Program& program_;
};

} // namespace zentavo
