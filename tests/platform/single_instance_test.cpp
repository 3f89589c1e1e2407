// One program per folder of user files: a second start hands over, a crashed program's
// socket does not block a start.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    const SingleInstance second(folder.path());
    EXPECT_TRUE(second.HandOverToRunning());
    EXPECT_TRUE(raised.wait(5000));

    // Another folder is another program.
    QTemporaryDir other;
    EXPECT_FALSE(SingleInstance(other.path()).HandOverToRunning(200));
    EXPECT_NE(InstanceSocketName(folder.path()), InstanceSocketName(other.path()));
}

TEST(SingleInstance, AStaleSocketDoesNotBlockAStart) {
    App();
    QTemporaryDir folder;
    const QString name = InstanceSocketName(folder.path());
    {
        // A program that crashed leaves its socket file; nothing listens on it any more.
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(name));
        const QString path = crashed.fullServerName();
        crashed.close();
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly)); // the file stays behind
    }
    SingleInstance start(folder.path());
    EXPECT_FALSE(start.HandOverToRunning(200));
    EXPECT_TRUE(start.Listen());
    EXPECT_TRUE(SingleInstance(folder.path()).HandOverToRunning());
}

} // namespace
} // namespace zentavo
