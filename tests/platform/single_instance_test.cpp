// One program per folder of user files, in this process: a second start hands over, a crashed
// program's socket does not block a start, a planted lock or socket is refused, and only the
// program that holds the lock touches the socket.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zentavo {
namespace {

using Start = SingleInstance::Start;

// The sockets need an event loop, so a core application for these tests.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "single_instance_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// A runtime folder of the test's own, as the session gives one.
struct Runtime {
    Runtime() {
        App();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }
    ~Runtime() { qunsetenv("XDG_RUNTIME_DIR"); }
    QTemporaryDir dir;    // made 0700
    QTemporaryDir folder; // the program folder
};

bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

TEST(SingleInstance, ASecondStartHandsOverToTheFirst) {
    Runtime r;
    SingleInstance first(r.folder.path());
    EXPECT_EQ(first.Claim(200), Start::Run); // nobody runs yet
    ASSERT_TRUE(first.Listen());
    EXPECT_TRUE(first.SocketPath().startsWith(r.dir.path() + '/'));
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    SingleInstance second(r.folder.path());
    EXPECT_EQ(second.Claim(), Start::HandedOver);
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_FALSE(second.Listen()); // the lock is the first one's

    // Another folder is another program.
    QTemporaryDir other;
    EXPECT_EQ(SingleInstance(other.path()).Claim(200), Start::Run);
    EXPECT_NE(InstanceSocketName(r.folder.path()), InstanceSocketName(other.path()));
}

TEST(SingleInstance, AStaleSocketAndLockDoNotBlockAStart) {
    Runtime r;
    QString path;
    {
        SingleInstance crashed(r.folder.path());
        path = crashed.SocketPath();
    }
    {
        // A program that crashed leaves its socket file; nothing listens on it any more.
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        // And its lock, naming a process that is gone.
        QFile lock(path + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("2147483646\nzentavo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance start(r.folder.path());
    EXPECT_EQ(start.Claim(200), Start::Run);
    EXPECT_TRUE(start.Listen());
    EXPECT_EQ(SingleInstance(r.folder.path()).Claim(), Start::HandedOver);
}

TEST(SingleInstance, OnlyTheOneRequestIsUnderstood) {
    Runtime r;
    SingleInstance running(r.folder.path());
    ASSERT_EQ(running.Claim(), Start::Run);
    ASSERT_TRUE(running.Listen());
    struct stat socket {};
    ASSERT_EQ(::lstat(QFile::encodeName(running.SocketPath()).constData(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 077, 0u) << "the socket is the user's alone";

    // Any other request is dropped: the program closes the connection, and raises nothing.
    QSignalSpy raised(&running, &SingleInstance::activationRequested);
    QLocalSocket caller;
    QSignalSpy closed(&caller, &QLocalSocket::disconnected);
    caller.connectToServer(running.SocketPath());
    ASSERT_TRUE(caller.waitForConnected(5000));
    caller.write("quit\n");
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_EQ(raised.count(), 0);
}

TEST(SingleInstance, APlantedLockOrSocketIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        const char* suffix; // the lock (".lock") or the socket ("")
        bool link;          // a link; else a file of another user
        const char* reason;
    };
    const Case cases[] = {
        {"lock as a link", ".lock", true, " is a link."},
        {"socket as a link", "", true, " is a link."},
        {"lock of another user", ".lock", false, " belongs to another user."},
        {"socket of another user", "", false, " belongs to another user."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime r;
        SingleInstance start(r.folder.path());
        const QString planted = start.SocketPath() + c.suffix;
        if (c.link) {
            ASSERT_TRUE(QFile::link(r.dir.filePath("elsewhere"), planted));
        } else {
            if (::getuid() != 0)
                GTEST_SKIP() << "only root can plant a file of another user";
            QFile file(planted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
        }
        EXPECT_EQ(start.Claim(200), Start::Refused);
        EXPECT_TRUE(start.Refusal().startsWith(planted + c.reason))
            << start.Refusal().toStdString();
        EXPECT_FALSE(start.Listen());
        EXPECT_TRUE(Exists(planted)) << "left for the user to look at";
    }
}

TEST(SingleInstance, WithoutARuntimeFolderAPrivateFolderOfTheUsers) {
    App();
    QTemporaryDir home, folder;
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    const QString expected = home.filePath("cache/zentavo");
    EXPECT_EQ(InstanceFolder(), expected);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // One that others may enter is made private again.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0755), 0);
    SingleInstance start(folder.path());
    EXPECT_EQ(start.Claim(200), Start::Run);
    ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(start.SocketPath().startsWith(expected + '/'));

    // A runtime folder that others may enter is not used.
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::WriteOther | QFile::ExeOther));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    EXPECT_EQ(InstanceFolder(), expected);
    qunsetenv("XDG_RUNTIME_DIR");
    if (cacheBefore.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheBefore);
}

TEST(SingleInstance, OnlyTheHolderOfTheLockRemovesTheSocket) {
    Runtime r;
    auto running = std::make_unique<SingleInstance>(r.folder.path());
    const QString path = running->SocketPath();
    ASSERT_EQ(running->Claim(200), Start::Run);
    ASSERT_TRUE(running->Listen());
    {
        // A start that lost, and gave up waiting, leaves the running program's socket alone.
        SingleInstance late(r.folder.path());
        ASSERT_EQ(late.Claim(0), Start::HandedOver);
    }
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(SingleInstance(r.folder.path()).Claim(), Start::HandedOver);

    // The program ends: its socket goes, the lock is free for the next start.
    running.reset();
    EXPECT_FALSE(Exists(path));
    SingleInstance next(r.folder.path());
    EXPECT_EQ(next.Claim(200), Start::Run);
    EXPECT_TRUE(next.Listen());
}

} // namespace
} // namespace zentavo
