// Against a real Time Protocol peer: xinetd's built-in time service on a local port.
#include "net/time_sync.h"
#include "support/time_server.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zentavo;

namespace {

TEST(XinetdTimeService, ReadsTheTimeOfARealServer) {
    // The test is skipped unless xinetd is found in /usr/sbin or /sbin and runs as root.
    const QString xinetd = QStandardPaths::findExecutable(
        QStringLiteral("xinetd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (xinetd.isEmpty())
        GTEST_SKIP() << "xinetd is not installed";
    if (geteuid() != 0)
        GTEST_SKIP() << "xinetd serves its built-in services only when started as root";
    QTemporaryDir dir;
    const quint16 port = test::ClosedPort();
    QFile conf(dir.filePath(QStringLiteral("xinetd.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("service time\n{\n"
                              "  type = INTERNAL UNLISTED\n  id = time-stream\n"
                              "  socket_type = stream\n  protocol = tcp\n  wait = no\n"
                              "  user = root\n  bind = 127.0.0.1\n  port = %1\n  disable = no\n}\n")
                   .arg(port)
                   .toLatin1());
    conf.close();
    QProcess daemon;
    // -dontfork keeps the daemon as the QProcess child, so terminate stops it.
    daemon.start(xinetd, {QStringLiteral("-f"), conf.fileName(), QStringLiteral("-dontfork"),
                          QStringLiteral("-pidfile"), dir.filePath(QStringLiteral("pid"))});
    ASSERT_TRUE(daemon.waitForStarted());

    const QString server = QStringLiteral("127.0.0.1:%1").arg(port);
    ServerReading r;
    // The daemon needs a moment before it listens; refused attempts return at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            r = ReadServerTime(server, 2000);
            return r.answered;
        },
        10000))
        << r.error.toStdString();
    daemon.terminate();
    daemon.waitForFinished(5000);
    ASSERT_TRUE(r.answered);
    // computerMs is cut to whole seconds by integer division, 5999 ms giving 5, before it is
    // compared with the count of r.time. The difference may be at most 2 either way.
    const qint64 difference = r.time.time_since_epoch().count() - r.computerMs / 1000;
    EXPECT_LE(std::abs(difference), 2);
}

} // namespace
