// The program's command line and its identity towards the desktop: --help and --version answer
// without any window system, and the name the program gives the desktop is its entry's.
#include "app/command_line.h"
#include "clock/about.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

struct Answer {
    int code = -1;
    QString out, err;
};

// The built program, started as from a console with no display at all: no X11, no Wayland,
// no platform chosen.
Answer RunWithoutDisplay(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZENTAVO_BIN_DIR "/zentavo"), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    const struct {
        QStringList args;
        QString startsWith;
    } cases[] = {
        {{"--help"}, "Usage: zentavo "},
        {{"-h"}, "Usage: zentavo "},
        {{"-platform", "xcb", "--help"}, "Usage: zentavo "},
        {{"--version"}, "zentavo " + VersionText() + "\n"},
        {{"-v"}, "zentavo " + VersionText() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Answer a = RunWithoutDisplay(c.args);
        EXPECT_EQ(a.code, 0) << a.err.toStdString();
        EXPECT_TRUE(a.out.startsWith(c.startsWith)) << a.out.toStdString();
        EXPECT_EQ(a.err, "");
    }
    EXPECT_TRUE(RunWithoutDisplay({"--help"}).out.contains("--version"));
}

TEST(CommandLine, OtherArgumentsStartTheProgram) {
    QString text;
    QTextStream out(&text);
    const char* args[] = {"zentavo", "-platform", "offscreen", "--helpful"};
    EXPECT_FALSE(AnswerCommandLine(4, args, out).has_value());
    EXPECT_EQ(text, "");
}

// The desktop matches the running window to its menu entry and icon by this name.
TEST(CommandLine, DesktopFileNameIsTheInstalledEntry) {
    int argc = 1;
    char name[] = "zentavo";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    SetApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.zentavo.zentavo");
    EXPECT_TRUE(QFile::exists(QStringLiteral(ZENTAVO_SOURCE_DIR "/packaging/") +
                              QGuiApplication::desktopFileName() + ".desktop"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), VersionText());
}

} // namespace
} // namespace zentavo
