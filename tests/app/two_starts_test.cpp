// Two starts of the real program at the same moment: exactly one runs (it holds the lock and
// keeps going) and the other hands over to it and ends. The lock's rules themselves are
// proved in-process (tests/platform/single_instance_test.cpp).
#include "platform/single_instance.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

TEST(TwoStarts, ExactlyOneRuns) {
    // A program folder of its own: the built program and its tables, without questions at
    // start and without the automatic update check.
    QTemporaryDir folder, runtime;
    const QDir bin(QStringLiteral(ZENTAVO_BIN_DIR));
    for (const QString& name : bin.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(bin.filePath(name), folder.filePath(name))) << name.toStdString();
    {
        QFile settings(folder.filePath("TIMEZONE.INI"));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("FirstTime=0\r\nUseAutomaticDownload=0\r\n");
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        QProcess first, second;
        QEventLoop oneEnded;
        for (QProcess* p : {&first, &second}) {
            p->setProgram(folder.filePath("zentavo"));
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QObject::connect(p, &QProcess::finished, &oneEnded, &QEventLoop::quit);
        }
        first.start();
        second.start();
        ASSERT_TRUE(first.waitForStarted());
        ASSERT_TRUE(second.waitForStarted());
        // No answer at all would leave both running: the loop then ends on this guard.
        QTimer::singleShot(60000, &oneEnded, &QEventLoop::quit);
        oneEnded.exec();

        QProcess* ended = first.state() == QProcess::NotRunning ? &first : &second;
        QProcess* running = ended == &first ? &second : &first;
        ASSERT_EQ(ended->state(), QProcess::NotRunning) << "both programs run";
        EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ended->exitCode(), 0);
        ASSERT_EQ(running->state(), QProcess::Running) << "neither program runs";
        // The one that runs answers a third start.
        EXPECT_EQ(SingleInstance(folder.path()).Claim(60000), SingleInstance::Start::HandedOver);

        // Killed (perhaps before its start is through), it leaves the lock to the next start.
        running->kill();
        ASSERT_TRUE(running->waitForFinished(60000));
        EXPECT_EQ(SingleInstance(folder.path()).Claim(0), SingleInstance::Start::Run);
    }
}

} // namespace
} // namespace zentavo
