// The program loads the plugin of its online windows on first use and says why when it
// cannot: no file, a file others could have changed, a plugin of another build (refused
// before any of its code runs), a file that is no plugin.
#include "app/online_loader.h"
#include "support/test_program.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zentavo::test {
namespace {

constexpr char kPrefix[] = "Downloads, time synchronization and printing are not available:\r";

// A folder of the user's own with a plugin file in it.
struct PluginFolder {
    explicit PluginFolder(const QString& from = {}) {
        if (!from.isEmpty()) {
            EXPECT_TRUE(QFile::copy(from, path));
        }
    }
    void Chmod(mode_t mode) const { ASSERT_EQ(::chmod(QFile::encodeName(path), mode), 0); }
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kOnlinePluginFile));
};

// What the loader tells the user at the first use of a window, and whether a window opened.
QString FirstUse(const QString& candidate) {
    TestProgram t;
    QWidget mainWindow;
    OnlinePluginLoader loader({candidate});
    loader.ShowTimeSync(&mainWindow, t.program);
    EXPECT_EQ(mainWindow.findChild<QWidget*>(QStringLiteral("frmTimeSync")), nullptr);
    EXPECT_EQ(t.messages.informed.size(), 1);
    return t.messages.informed.value(0);
}

TEST(OnlinePlugin, RefusedWithTheReason) {
    {
        PluginFolder none;
        EXPECT_EQ(FirstUse(none.path), QString(kPrefix) + "zentavo-online.so was not found.");
    }
    {
        PluginFolder groupWritable(QStringLiteral(ZENTAVO_ONLINE_PLUGIN));
        groupWritable.Chmod(0775);
        EXPECT_EQ(FirstUse(groupWritable.path),
                  kPrefix + groupWritable.path + " can be changed by other users.");
    }
    {
        PluginFolder openFolder(QStringLiteral(ZENTAVO_ONLINE_PLUGIN));
        ASSERT_EQ(::chmod(QFile::encodeName(openFolder.dir.path()), 0777), 0);
        EXPECT_EQ(FirstUse(openFolder.path),
                  kPrefix + openFolder.dir.path() + " can be changed by other users.");
    }
    {
        PluginFolder notAPlugin;
        QFile file(notAPlugin.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library");
        file.close();
        const QString said = FirstUse(notAPlugin.path);
        EXPECT_TRUE(said.startsWith(kPrefix));
        EXPECT_TRUE(said.contains(notAPlugin.path)) << said.toStdString();
    }
}

TEST(OnlinePlugin, AFileOfAnotherUserIsRefused) {
    PluginFolder folder(QStringLiteral(ZENTAVO_ONLINE_PLUGIN));
    EXPECT_EQ(PluginFileRefusal(folder.path, ::getuid()), "");
    // Root may hand the file to someone else; anyone else checks it as another user would.
    uid_t user = ::getuid();
    if (user == 0)
        ASSERT_EQ(::chown(QFile::encodeName(folder.path), 65534, 65534), 0);
    else
        ++user;
    EXPECT_EQ(PluginFileRefusal(folder.path, user),
              folder.path + " belongs neither to you nor to root.");
}

TEST(OnlinePlugin, APluginOfAnotherBuildNeverRuns) {
    PluginFolder other(QStringLiteral(ZENTAVO_OTHER_BUILD_PLUGIN));
    qunsetenv("ZENTAVO_OTHER_BUILD_RAN");
    EXPECT_EQ(FirstUse(other.path), kPrefix + other.path + " belongs to another build of Zentavo.");
    EXPECT_FALSE(qEnvironmentVariableIsSet("ZENTAVO_OTHER_BUILD_RAN"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains(QFile::encodeName(other.path)));
}

TEST(OnlinePlugin, LoadedOnFirstUseAndKept) {
    TestProgram t;
    QWidget mainWindow;
    PluginFolder folder;
    // The installed place is tried after the one beside the program; a link is followed.
    ASSERT_TRUE(QFile::link(QStringLiteral(ZENTAVO_ONLINE_PLUGIN), folder.path));
    OnlinePluginLoader loader({folder.dir.filePath("missing.so"), folder.path});

    // Nothing runs in a plugin never loaded, so there is nothing to end.
    loader.AbortUpdateCheck(&mainWindow);
    loader.ShowTimeSync(&mainWindow, t.program);
    EXPECT_EQ(t.messages.informed, QStringList());
    auto* sync = mainWindow.findChild<QWidget*>(QStringLiteral("frmTimeSync"));
    ASSERT_NE(sync, nullptr);
    EXPECT_TRUE(sync->isVisible());
    EXPECT_EQ(sync->windowTitle(), "Time Synchronization");

    // Loaded once: later uses need the file no more, and the same window comes forward.
    ASSERT_TRUE(QFile::remove(folder.path));
    loader.ShowTimeSync(&mainWindow, t.program);
    EXPECT_EQ(mainWindow.findChildren<QWidget*>(QStringLiteral("frmTimeSync")).size(), 1);
    EXPECT_EQ(t.messages.informed, QStringList());
    loader.AbortUpdateCheck(&mainWindow);
}

} // namespace
} // namespace zentavo::test
