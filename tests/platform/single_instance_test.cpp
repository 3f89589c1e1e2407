// One program per folder of user files: a second start hands over, a crashed program's
// socket does not block a start, and only the program that holds the lock touches the socket.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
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

// The sockets need an event loop, so a core application for these tests.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "single_instance_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

TEST(SingleInstance, ASecondStartHandsOverToTheFirst) {
    App();
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    EXPECT_FALSE(first.HandOverToRunning(200)); // nobody runs yet
    ASSERT_TRUE(first.Listen());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    SingleInstance second(folder.path());
    EXPECT_TRUE(second.HandOverToRunning());
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_FALSE(second.Listen()); // the lock is the first one's

    // Another folder is another program.
    QTemporaryDir other;
    EXPECT_FALSE(SingleInstance(other.path()).HandOverToRunning(200));
    EXPECT_NE(InstanceSocketName(folder.path()), InstanceSocketName(other.path()));
}

TEST(SingleInstance, AStaleSocketDoesNotBlockAStart) {
    App();
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(InstanceSocketPath(folder.path()));
    {
        // A program that crashed leaves its socket file; nothing listens on it any more.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        struct stat left {};
        ASSERT_EQ(::lstat(path.constData(), &left), 0); // the file stays behind
    }
    SingleInstance start(folder.path());
    EXPECT_FALSE(start.HandOverToRunning(200));
    EXPECT_TRUE(start.Listen());
    EXPECT_TRUE(SingleInstance(folder.path()).HandOverToRunning());
}

TEST(SingleInstance, TheSocketIsTheUsersAloneAndGoesWithTheProgram) {
    App();
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(InstanceSocketPath(folder.path()));
    {
        SingleInstance running(folder.path());
        ASSERT_TRUE(running.Listen());
        struct stat socket {};
        ASSERT_EQ(::lstat(path.constData(), &socket), 0);
        EXPECT_TRUE(S_ISSOCK(socket.st_mode));
        EXPECT_EQ(socket.st_mode & 0777, 0600u);

        // A request other than the one understood is dropped without a raise.
        QSignalSpy raised(&running, &SingleInstance::activationRequested);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::write(fd, "quit\n", 5), 5);
        ::close(fd);
        EXPECT_FALSE(raised.wait(300));
        EXPECT_TRUE(SingleInstance(folder.path()).HandOverToRunning());
        EXPECT_TRUE(raised.wait(5000));
    }
    struct stat gone {};
    EXPECT_NE(::lstat(path.constData(), &gone), 0);
}

TEST(SingleInstance, OnlyTheHolderOfTheLockRemovesTheSocket) {
    App();
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(InstanceSocketPath(folder.path()));
    auto running = std::make_unique<SingleInstance>(folder.path());
    ASSERT_FALSE(running->HandOverToRunning(200));
    ASSERT_TRUE(running->Listen());
    {
        // A start that lost, and gave up waiting, leaves the running program's socket alone.
        SingleInstance late(folder.path());
        ASSERT_TRUE(late.HandOverToRunning(0));
    }
    struct stat socket {};
    EXPECT_EQ(::lstat(path.constData(), &socket), 0);
    EXPECT_TRUE(SingleInstance(folder.path()).HandOverToRunning());

    // The program ends: its socket goes, the lock is free for the next start.
    running.reset();
    EXPECT_NE(::lstat(path.constData(), &socket), 0);
    SingleInstance next(folder.path());
    EXPECT_FALSE(next.HandOverToRunning(200));
    EXPECT_TRUE(next.Listen());
}

} // namespace
} // namespace zentavo
