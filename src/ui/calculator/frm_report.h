// The program's own report window: the last report as read-only text in a fixed-pitch
// font, with Save As and Close. One window serves every report.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace zentavo {

class Program;

class FrmReport : public QWidget {
    Q_OBJECT
public:
    explicit FrmReport(Program& program, QWidget* parent = nullptr);

    // Shows the report file in the window (the one already open, or a new one), owned by the
    // modal dialog it is shown from or else by the program's top window, in front of them.
    static FrmReport* ShowFile(Program& program, QWidget* owner, const QString& path);
    // The report window of the program that owner belongs to, if there is one.
    static FrmReport* Find(QWidget* owner);

    QPlainTextEdit* txtReport;
    QPushButton* cmdSaveAs;
    QPushButton* cmdClose;

private:
    void Load(const QString& path);

    Program& program;
};

} // namespace zentavo
