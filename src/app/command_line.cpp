/*
 * Gives Qt the program's name, version and desktop entry name, and answers the help and version
 * options before any QApplication exists, so they work without a display. AnswerCommandLine looks
 * at the arguments in order and the first help or version option it meets decides what is printed.
 * When it gives nothing, every argument is passed on unchanged.
 */
#include "app/command_line.h"

#include "clock/about.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

namespace zentavo {

QString DesktopFileName() {
    return QStringLiteral(ZENTAVO_APP_ID);
}

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Zentavo"));
    QCoreApplication::setApplicationVersion(VersionText());
    QGuiApplication::setDesktopFileName(DesktopFileName());
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, QTextStream& out) {
    // The scan starts at 1 to skip the program's own name. An option counts wherever it stands, so
    // `zentavo -platform xcb --help` prints the help, and `-v -h` prints the version.
    for (int i = 1; i < argc; ++i) {
        const QLatin1String argument(argv[i]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << "Usage: zentavo [OPTION] [Qt options]\n"
                   "The world clock and time-zone explorer.\n"
                   "\n"
                   "  -h, --help      Show this help and end.\n"
                   "  -v, --version   Show the version and end.\n"
                   "  -platform NAME  Use the window system NAME, as every Qt program does.\n"
                   "\n"
                   "The command-line companion ztv gives the same answers to scripts.\n";
            return 0;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            out << "zentavo " << VersionText() << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace zentavo
