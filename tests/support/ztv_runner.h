// Runs ztv as a user runs it, for the command-line tests: its exit code and both streams.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {

struct ZtvResult {
    int code = -1;
    QString out, err;
};

// This process's event loop turns while ztv runs, so that servers the test runs on 127.0.0.1
// answer it; the loop needs an application object, made at the first run when there is none.
inline ZtvResult RunZtv(const QStringList& args) {
    static int argc = 1;
    static char name[] = "cli_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QProcess p;
    p.start(QStringLiteral(ZENTAVO_BIN_DIR "/ztv"), args);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000));
    return ZtvResult{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                     QString::fromUtf8(p.readAllStandardError())};
}

} // namespace zentavo::test
