/*
 * Sets up ztv's process: UTF-8 streams on stdout and stderr, the system clock and zone, and the
 * arguments without the program name. It then flushes both streams and returns RunZtv's exit code.
 */
#include "app/cli/ztv_commands.h"
#include "platform/system_zone.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const zentavo::SystemClock clock;
    const zentavo::QtSystemZone zone;
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    const int code = zentavo::RunZtv(arguments, out, err, clock, zone);
    out.flush();
    err.flush();
    return code;
}
