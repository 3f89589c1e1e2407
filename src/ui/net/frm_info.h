// The Time Zone Table changes window: the changes text of the table version in force, one
// line per item, as the site wrote it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace zentavo {

class Program;

class FrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfo(Program& program, QWidget* mainWindow);

    // Reads the changes file again and shows the window modally until OK.
    int exec() override;

    QListWidget* lstChanges = nullptr;
    QPushButton* cmdOK = nullptr;

public Q_SLOTS:
    // OK, Esc and the window manager's close all end the window the same way.
    void reject() override;

private:
    void Load();
    void OkClicked();

    Program& program_;
};

} // namespace zentavo
