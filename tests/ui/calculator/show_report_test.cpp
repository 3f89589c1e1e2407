// Showing a report: the editor of the settings, the report window when there is none or it
// cannot start, and Save Report As without a report.
#include "support/modal_helper.h"
#include "support/reports_fixture.h"

#include "reports/report_file.h"
#include "ui/calculator/frm_report.h"
#include "ui/calculator/show_report.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Writes a two-line report whose second line has a non-ASCII character, so the report window's
// text also checks the encoding; Window() finds that window under main by its object name.
struct Shown : ReportsProgram {
    Shown() { WriteReportFiles(program, {"Time Calculator Report", "line \u00AE"}); }
    FrmReport* Window() const { return main.findChild<FrmReport*>("frmReport"); }
    QWidget main;
};

// Worked cases: an empty setting and a bare program name are kept without a message, a missing
// path or unknown name is cleared, and a folder or the report file itself is kept but named in a
// message; every case ends in the report window.
TEST(ShowReport, ReportWindowWithoutAnEditorOrWhenItCannotStart) {
    struct Case {
        std::function<QString(const Shown&)> editor;
        bool kept;    // the setting stays as it was
        bool message; // the editor is named in a message
    };
    const Case cases[] = {
        {[](const Shown&) { return QString(); }, true, false},
        {[](const Shown&) { return QStringLiteral("Notepad"); }, true, false},
        {[](const Shown& t) { return t.program.folder + "/gone/editor"; }, false, false},
        {[](const Shown&) { return QStringLiteral("no-such-editor-anywhere"); }, false, false},
        {[](const Shown& t) { return t.program.folder; }, true, true}, // a folder
        {[](const Shown& t) { return t.program.PathOf(kReportFileName); }, true, true},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so no window or message carries over.
        Shown t;
        const QString editor = c.editor(t);
        t.program.settings.editorPath = editor;
        ShowReport(t.program, &t.main);
        FrmReport* window = t.Window();
        ASSERT_NE(window, nullptr) << editor.toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->txtReport->isReadOnly());
        EXPECT_EQ(window->txtReport->toPlainText(), "Time Calculator Report\nline \u00AE");
        EXPECT_EQ(t.program.settings.editorPath, c.kept ? editor : QString());
        EXPECT_EQ(t.messages.informed.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(t.messages.informed[0].contains(editor));
        }
        // No editor process was started in any case.
        EXPECT_EQ(t.program.editorProcess, 0);

        // The next report reuses the window.
        WriteReportFiles(t.program, {"second"});
        // A second report reuses the one window and replaces its text.
        ShowReport(t.program, &t.main);
        EXPECT_EQ(t.main.findChildren<FrmReport*>().size(), 1);
        EXPECT_EQ(window->txtReport->toPlainText(), "second");
    }
}

TEST(ShowReport, AnEditorThatStartsGetsTheReportPath) {
    Shown t;
    // A tiny editor that writes down the argument it was given.
    const QString script = t.program.PathOf("editor.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script writes to a temporary file and then renames it, so the argument file appears only
    // once it is complete.
    f.write("#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s' \"$1\" > \"$d/argument.tmp\"\n"
            "mv \"$d/argument.tmp\" \"$d/argument\"\n");
    f.close();
    // The script needs the owner's execute permission to be started.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    t.program.settings.editorPath = script;
    // Waiting on changes to the folder, up to ten waits of 2 seconds, avoids a fixed sleep while
    // the script runs.
    QFileSystemWatcher watcher({t.program.folder});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    ShowReport(t.program, &t.main);
    // A started editor records a process id and shows no report window.
    EXPECT_NE(t.program.editorProcess, 0);
    EXPECT_EQ(t.Window(), nullptr);
    for (int i = 0; i < 10 && !QFile::exists(t.program.PathOf("argument")); ++i)
        changed.wait(2000);
    // The editor received the full path of the report file as its argument.
    EXPECT_EQ(ReportsProgram::Bytes(t.program.PathOf("argument")),
              t.program.PathOf(kReportFileName).toUtf8());
}

TEST(SaveReportAs, TellsWhenThereIsNoReportYet) {
    ReportsProgram t;
    // With no report file yet, only the message is shown.
    SaveReportAs(t.program, nullptr);
    EXPECT_EQ(t.messages.informed, QStringList{kNoReportYet});
}

TEST(SaveReportAs, CopiesTheReportAndRemembersTheNameAndFolder) {
    Shown t;
    QDir(t.program.folder).mkdir("keep");
    const QString target = t.program.folder + "/keep/march.txt";
    // Cancelled: nothing copied, nothing remembered.
    WhenModal([](QDialog* dialog) { dialog->reject(); });
    SaveReportAs(t.program, &t.main);
    // After the cancelled dialog the default name and the empty folder are unchanged.
    EXPECT_EQ(t.program.settings.lastReportname, "TZREPORT.TXT");
    EXPECT_EQ(t.program.lastReportDir, "");
    QString proposed;
    WhenModal([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        proposed = files->selectedFiles().value(0);
        files->selectFile(target);
        dialog->accept(); // the dialog's own accept, as its Save button
    });
    SaveReportAs(t.program, &t.main);
    // The first dialog proposes the default name in the program's folder.
    EXPECT_EQ(proposed, t.program.PathOf("TZREPORT.TXT"));
    EXPECT_EQ(ReportsProgram::Bytes(target), t.FolderBytes(kReportFileName));
    EXPECT_EQ(t.program.settings.lastReportname, "march.txt");
    // A successful copy remembers both the file name and its folder for the next dialog.
    EXPECT_EQ(t.program.lastReportDir, t.program.folder + "/keep");
    EXPECT_TRUE(t.messages.informed.isEmpty());

    // The next dialog opens there with that name; a target that cannot be written is named.
    QString chosen;
    WhenModal([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        proposed = files->selectedFiles().value(0);
        files->selectFile(t.program.folder + "/missing/x.txt");
        // The message is compared with the path as the dialog reports it, not with the text given
        // to selectFile.
        chosen = files->selectedFiles().value(0);
        dialog->accept(); // the dialog's own accept, as its Save button
    });
    SaveReportAs(t.program, &t.main);
    EXPECT_EQ(proposed, target);
    ASSERT_EQ(t.messages.informed.size(), 1);
    ASSERT_TRUE(chosen.endsWith("/missing/x.txt")) << chosen.toStdString();
    EXPECT_EQ(t.messages.informed[0], "The report could not be saved as " + chosen +
                                          ": the folder " + QFileInfo(chosen).path() +
                                          " does not exist.");
    // A failed save leaves the remembered name as it was.
    EXPECT_EQ(t.program.settings.lastReportname, "march.txt");
}

} // namespace
} // namespace zentavo::test
