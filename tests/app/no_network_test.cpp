// A build that names no download site contacts no server on its own. The built program starts
// with its automatic check due, under strace: the check refreshes the tables from the zone
// database, which is newer than they are (the sign that the check ran), and in all that time
// the program opens no Internet socket.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// A zone database like the tests' own (the same zone files) that calls itself newer.
void NewerDatabase(const QString& into) {
    const QDir fixtures(QStringLiteral(ZENTAVO_DATA "/zoneinfo"));
    for (const QString& name : fixtures.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (name == QLatin1String("tzdata.zi"))
            continue;
        ASSERT_TRUE(QFile::link(fixtures.filePath(name), into + QLatin1Char('/') + name));
    }
    QFile in(fixtures.filePath(QStringLiteral("tzdata.zi")));
    QFile out(into + QStringLiteral("/tzdata.zi"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    in.readLine(); // "# version 2026f"
    out.write("# version 2099a\n");
    out.write(in.readAll());
}

QString FirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

TEST(NoNetwork, TheAutomaticCheckOpensNoSocket) {
    QTemporaryDir folder, runtime, database, logs;
    const QDir bin(QStringLiteral(ZENTAVO_BIN_DIR));
    for (const QString& name : bin.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(bin.filePath(name), folder.filePath(name))) << name.toStdString();
    for (const QString& name : bin.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ASSERT_TRUE(QFile::link(bin.filePath(name), folder.filePath(name)));
    {
        QFile settings(folder.filePath("TIMEZONE.INI"));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        // A returning user whose automatic check is due at this start.
        settings.write("FirstTime=0\r\nUseAutomaticDownload=1\r\nCheckServerAt1=1\r\n");
    }
    NewerDatabase(database.path());
    ASSERT_EQ(FirstLine(folder.filePath("zone-sources.tsv")), "# tzdata 2026f");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"ZENTAVO_DOWNLOAD_SITE", "DBUS_SESSION_BUS_ADDRESS", "http_proxy",
                             "https_proxy", "all_proxy"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TZDIR"), database.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const QString log = logs.filePath(QStringLiteral("calls.txt"));
    QProcess strace;
    strace.setProcessEnvironment(env);
    strace.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    strace.start(QStringLiteral("strace"),
                 {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                  QStringLiteral("trace=execve,socket"), QStringLiteral("-o"), log,
                  folder.filePath(QStringLiteral("zentavo"))});
    ASSERT_TRUE(strace.waitForStarted());

    // The refreshed tables name the newer database once the check has run.
    const bool refreshed = QTest::qWaitFor(
        [&] {
            return FirstLine(folder.filePath("zone-sources.tsv")) == "# tzdata 2099a" ||
                   strace.state() == QProcess::NotRunning;
        },
        120000);

    // The program is strace's child; ended, it ends strace too.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace.processId()));
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& pid : children.readAll().simplified().split(' '))
            if (pid.toInt() > 0)
                ::kill(pid.toInt(), SIGKILL);
    if (!strace.waitForFinished(30000)) {
        strace.kill();
        strace.waitForFinished();
    }
    ASSERT_TRUE(refreshed) << "the automatic check did not refresh the tables";
    EXPECT_EQ(FirstLine(folder.filePath("zone-sources.tsv")), "# tzdata 2099a");

    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QByteArray traced = calls.readAll();
    EXPECT_TRUE(traced.contains("execve(")) << "strace did not follow the program";
    for (const QByteArray& line : traced.split('\n'))
        EXPECT_FALSE(line.contains("AF_INET")) << line.toStdString();
}

} // namespace
