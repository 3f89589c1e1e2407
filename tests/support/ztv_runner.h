// Runs ztv as a user runs it, for the command-line tests: its exit code and both streams; and
// the one fixture of those tests, a program folder that ztv is pointed at.
#pragma once

#include "support/test_program.h"

#include <QCoreApplication>
#include <QFile>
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

// A program folder of the test's own, and ztv run on it: `--folder FOLDER`, the command's
// words (before), the call's arguments, then the words every call ends with (after).
class ZtvFixture : public testing::Test {
protected:
    explicit ZtvFixture(QStringList before = {}, QStringList after = {})
        : before_(std::move(before)), after_(std::move(after)) {}

    // The tables and settings of a folder of tests/fixtures (TIMEZONE.INF, CITY.INF,
    // TIMEZONE.INI).
    void CopyTables(const QString& fixture = QStringLiteral("cli")) {
        for (const char* f : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
            t.CopyFixture(fixture + QLatin1Char('/') + QLatin1String(f));
    }
    // Files of the shipped data.
    void CopyShipped(std::initializer_list<const char*> files) {
        for (const char* f : files)
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(f),
                        t.program.PathOf(QLatin1String(f)));
    }
    ZtvResult Ztv(const QStringList& args) {
        return RunZtv(QStringList{QStringLiteral("--folder"), t.program.folder} + before_ + args +
                      after_);
    }

    TestProgram t;

private:
    QStringList before_, after_;
};

} // namespace zentavo::test
