// What the program changes in its environment to start is given back before it runs anything,
// and nothing it keeps open reaches the programs it starts.
#include "app/start_environment.h"
#include "platform/flag_archive.h"
#include "platform/report_editor.h"
#include "platform/single_instance.h"

#include <QFile>
#include <QObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace zentavo {
namespace {

// Sets (or, with no value, unsets) variables for one test and puts them back after it.
class Variables {
public:
    // Before changing a name, records whether it was set and to what, so the destructor can put
    // back exactly that state. The names are kept as pointers, so they must outlive the object;
    // the string literals passed in these tests do.
    Variables(std::initializer_list<std::pair<const char*, std::optional<QByteArray>>> values) {
        for (const auto& [name, value] : values) {
            // Checks whether the name is set rather than reading its value, because a variable set
            // to an empty value and a missing variable have to be put back differently.
            if (qEnvironmentVariableIsSet(name))
                saved_.emplace_back(name, qgetenv(name));
            else
                saved_.emplace_back(name, std::nullopt);
            // An empty optional means the test wants the name unset, not set to an empty value.
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    // Runs when the test or loop body that owns the object ends, so each case starts from the
    // environment the runner had.
    ~Variables() {
        for (const auto& [name, value] : saved_)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }

private:
    // One entry per name given to the constructor, holding that name's prior value; an empty
    // optional means it was unset before.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Returns an empty optional when the name is unset, so that EXPECT_EQ can tell "unset" apart from
// "set to an empty value" when checking against the expected values in the table.
std::optional<QByteArray> Get(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// Each case is checked at three points. Between construction and RestorePlatform, both variables
// hold the values used for starting. After RestorePlatform, only the platform is the user's again.
// After Restore, the whole environment matches the snapshot.
TEST(StartEnvironment, AsksForX11AndNoBusWhileStartingThenGivesBoth) {
    // The first folder is empty. The second holds a file named "bus", the one case where the bus
    // variable is expected to stay unset while starting.
    QTemporaryDir runtime, runtimeWithBus;
    // The temporary QFile is closed when the statement ends, leaving an empty file behind.
    QFile(runtimeWithBus.filePath("bus")).open(QIODevice::WriteOnly);
    using V = std::optional<QByteArray>;
    // In display, platform and bus, {} means unset. The two WhileStarting fields are what the
    // variables should hold after construction. For example, in the first case, ":0" with no
    // platform and no bus gives "xcb" and "disabled:".
    const struct Case {
        const char* situation;
        V display, platform, bus;
        QString runtimeDir;
        bool platformArgument;
        V platformWhileStarting, busWhileStarting;
    } cases[] = {
        {"X11 or Wayland display, no bus", ":0", {}, {}, runtime.path(), false, "xcb", "disabled:"},
        {"platform chosen in the environment", ":0", "wayland", "unix:path=/b", runtime.path(),
         false, "wayland", "unix:path=/b"},
        {"platform chosen on the command line",
         ":0",
         {},
         "unix:path=/b",
         runtime.path(),
         true,
         {},
         "unix:path=/b"},
        {"no display", {}, {}, {}, runtime.path(), false, {}, "disabled:"},
        {"the session's bus in the runtime folder",
         ":0",
         {},
         {},
         runtimeWithBus.path(),
         false,
         "xcb",
         {}},
    };
    // SCOPED_TRACE adds the case's situation to every failure message inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // Declared inside the loop body, so these values are undone before the next case is set
        // up.
        Variables user{{"DISPLAY", c.display},
                       {"QT_QPA_PLATFORM", c.platform},
                       {"DBUS_SESSION_BUS_ADDRESS", c.bus},
                       {"XDG_RUNTIME_DIR", c.runtimeDir.toLocal8Bit()}};
        // The snapshot is taken after the user's variables are set, so both checks compare against
        // the environment the program was given, not the runner's.
        const QProcessEnvironment before = QProcessEnvironment::systemEnvironment();
        // Modifiable arrays, because the constructor takes char**. An argc of 3 lets it see
        // "-platform xcb"; an argc of 1 lets it see only the name.
        char name[] = "zentavo", option[] = "-platform", value[] = "xcb";
        char* argv[] = {name, option, value, nullptr};
        {
            StartEnvironment start(c.platformArgument ? 3 : 1, argv);
            EXPECT_EQ(Get("QT_QPA_PLATFORM"), c.platformWhileStarting);
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.busWhileStarting);
            // RestorePlatform returns only QT_QPA_PLATFORM, so the bus variable must still hold
            // its value for starting.
            start.RestorePlatform();
            EXPECT_EQ(Get("QT_QPA_PLATFORM"), c.platform);
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.busWhileStarting);
            start.Restore();
            EXPECT_EQ(QProcessEnvironment::systemEnvironment(), before);
        }
        // Checked again after `start` is destroyed, so its destruction leaves the restored
        // environment as it is.
        EXPECT_EQ(QProcessEnvironment::systemEnvironment(), before);
    }
}

// The report editor, started as the running program starts it: it sees the user's
// environment and none of the program's sockets, lock or archive.
TEST(StartEnvironment, TheEditorGetsTheUsersEnvironmentAndNoDescriptors) {
    // The folder serves as the runtime folder, as the single-instance folder, and as the home of
    // the editor script and the report pipe.
    QTemporaryDir dir;
    // With the platform and the bus both unset, StartEnvironment sets both of them for starting.
    // The editor must see neither.
    Variables user{{"DISPLAY", ":0"},
                   {"QT_QPA_PLATFORM", std::nullopt},
                   {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                   {"XDG_RUNTIME_DIR", dir.path().toLocal8Bit()}};
    char name[] = "zentavo";
    char* argv[] = {name, nullptr};
    StartEnvironment start(1, argv);
    start.RestorePlatform();

    // These steps open the program's descriptors that the editor must not inherit: the signal
    // catcher, the single-instance lock and socket, and the opened flag archive.
    QObject program;
    ASSERT_TRUE(CatchEndSignals(&program, [] {}));
    SingleInstance instance(dir.path());
    // Run means this test holds the single instance, so its lock and socket stay open while the
    // editor runs.
    ASSERT_EQ(instance.Claim(200), SingleInstance::Start::Run);
    ASSERT_TRUE(instance.Listen());
    OpenArchive flags;
    ASSERT_TRUE(
        flags.Read(QStringLiteral(ZENTAVO_FIXTURES "/ui_main/FLAG.ZIP"), QStringLiteral("au.png")));
    // Called before the editor starts, so the editor gets the user's environment instead of the
    // one used for starting.
    start.Restore();

    // The editor writes what it got into the "report", a pipe this test reads to its end.
    const QString editor = dir.filePath("editor");
    {
        // The script sends its output to its first argument, the report. It writes the
        // environment, then one "fd N target" line for each descriptor it has open.
        QFile script(editor);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "exec > \"$1\"\n"
                     "env\n"
                     "for f in /proc/$$/fd/*; do echo \"fd ${f##*/} $(readlink \"$f\")\"; done\n");
        // Owner execute permission is needed for StartEditor to run the script directly.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString report = dir.filePath("report");
    // A named pipe means the open below waits for the editor to open it for writing, and readAll
    // ends when the editor's shell exits. The test therefore sees the full report without polling.
    ASSERT_EQ(::mkfifo(QFile::encodeName(report).constData(), 0600), 0);
    ASSERT_NE(StartEditor(editor, report), 0);
    QFile seen(report);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLocal8Bit(seen.readAll()).split('\n', Qt::SkipEmptyParts);

    // DISPLAY passes through unchanged.
    EXPECT_TRUE(lines.contains("DISPLAY=:0"));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.startsWith("QT_QPA_PLATFORM=")) << line.toStdString();
        EXPECT_FALSE(line.startsWith("DBUS_SESSION_BUS_ADDRESS=")) << line.toStdString();
        // Nothing the program opened: its sockets (the signal pipe, the one-program socket),
        // its lock, its flag archive.
        if (line.startsWith("fd ")) {
            // readlink shows a socket as "socket:[...]", while the lock and archive show as file
            // paths. The report pipe appears as descriptor 1 with its own path, so none of these
            // tests match it.
            EXPECT_FALSE(line.contains("socket:") || line.endsWith(".lock") ||
                         line.endsWith("FLAG.ZIP"))
                << line.toStdString();
        }
    }
}

} // namespace
} // namespace zentavo
