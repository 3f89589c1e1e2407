// The program loads the module of its online windows on first use, from beside itself, and
// says why when it cannot.
#include "support/test_program.h"
#include "ui/net/net_windows.h"
#include "ui/net/online_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

constexpr char kPrefix[] = "Downloads, time synchronization and printing are not available:\r";

// The module file beside this test program, removed again at the end.
struct ModuleBeside {
    ModuleBeside() { QFile::remove(path); }
    ~ModuleBeside() { QFile::remove(path); }
    const QString path =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kOnlineModuleFile);
};

TEST(OnlineModule, LoadedOnFirstUseFromBesideTheProgram) {
    TestProgram t;
    QWidget mainWindow;
    ModuleBeside beside;

    // Not there: nothing runs, so there is nothing to end; a use says why.
    AbortUpdateCheck(&mainWindow);
    ShowTimeSync(&mainWindow, t.program);
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_EQ(t.messages.informed[0], QString::fromLatin1(kPrefix) +
                                          "zentavo-online.so was not found.");

    // A file that is no library: the loader's own reason, and nothing opens.
    {
        QFile broken(beside.path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a library");
    }
    ShowTimeSync(&mainWindow, t.program);
    ASSERT_EQ(t.messages.informed.size(), 2);
    EXPECT_TRUE(t.messages.informed[1].startsWith(QString::fromLatin1(kPrefix)));
    EXPECT_TRUE(t.messages.informed[1].contains(beside.path)) << t.messages.informed[1].toStdString();
    EXPECT_EQ(mainWindow.findChild<QWidget*>(QStringLiteral("frmTimeSync")), nullptr);

    // The module as built: its window opens, with the program's own routines behind it.
    ASSERT_TRUE(QFile::remove(beside.path));
    ASSERT_TRUE(QFile::link(QStringLiteral(ZENTAVO_ONLINE_MODULE), beside.path));
    ShowTimeSync(&mainWindow, t.program);
    EXPECT_EQ(t.messages.informed.size(), 2);
    auto* sync = mainWindow.findChild<QWidget*>(QStringLiteral("frmTimeSync"));
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->isVisible());
    EXPECT_EQ(sync->windowTitle(), "Time Synchronization");

    // Loaded once: later uses need the file no more, and the same window comes forward.
    ASSERT_TRUE(QFile::remove(beside.path));
    ShowTimeSync(&mainWindow, t.program);
    EXPECT_EQ(mainWindow.findChildren<QWidget*>(QStringLiteral("frmTimeSync")).size(), 1);
    AbortUpdateCheck(&mainWindow);
}

} // namespace
} // namespace zentavo::test
