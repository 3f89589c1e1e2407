// The help window: the user's guide that ships in the help folder beside the program.
#pragma once

#include <QTextBrowser>

namespace zentavo {

class Program;

class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(Program& program, QWidget* parent = nullptr);

    // Opens the guide at its first page and brings the window to the front; tells the user
    // when the guide is missing.
    void ShowHelp();

    // Where the guide's first page lies.
    static QString HelpPath(const Program& program);

private:
    Program& program_;
};

} // namespace zentavo
