// ztv's commands that talk to servers: one reading of a time server, and the update check
// of the program run without a window, writing the tables it accepts into a folder.
#include "app/cli/ztv_session.h"

#include "net/download_site.h"
#include "net/time_sync.h"
#include "net/update_check.h"

#include <QDateTime>
#include <QEventLoop>

namespace zentavo::ztv {

namespace {

// The limit of the whole exchange, as the program's time window has it.
constexpr int kServerTimeLimitMs = 15000;

// Formats milliseconds since the Unix epoch as UTC with milliseconds; for example, 0 gives
// 1970-01-01T00:00:00.000.
QString MillisecondsText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Takes one reading from a time server and prints the server, its reply in hex, the server's time,
// the computer's time, and the difference in seconds.
int ServerTime(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Name one server: HOST or HOST:PORT."));
    const auto hostPort = ParseHostPort(o->words.front());
    if (!hostPort)
        return s.Fail(QStringLiteral("Not a server of the form HOST[:PORT]: ") +
                      o->words.front().left(200));
    const ServerReading r = ReadServerTime(hostPort->Text(), kServerTimeLimitMs);
    if (!r.answered) {
        s.err << hostPort->Text() << ": " << r.error << '\n';
        return kNoAnswer;
    }
    // The reply's time is counted in whole seconds, so serverMs is a multiple of 1000 and any
    // sub-second part of the difference comes from the computer's clock.
    const qint64 serverMs = static_cast<qint64>(r.time.time_since_epoch().count()) * 1000;
    const qint64 diffMs = serverMs - r.computerMs;
    // Example: -1500 ms prints "-1.500" and 250 ms prints "+0.250"; a zero difference is printed
    // with "+".
    const QString diff = (diffMs < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                         QString::number(std::abs(diffMs) / 1000.0, 'f', 3);
    s.out << hostPort->Text() << '\t' << ReplyHex(r.reply) << '\t' << TimeText(r.time) << '\t'
          << MillisecondsText(r.computerMs) << '\t' << diff << '\n';
    return kOk;
}

// Runs the update check without a window. It checks the site, the time limit and the output
// folder, then loads the tables. It then mirrors newer tables into the folder and waits in a local
// event loop until the check finishes.
int Update(Session& s, const QStringList& args) {
    // The default limit is ten minutes; --time-limit replaces it with a value from 1 to 86400
    // seconds.
    int limitMs = 10 * 60 * 1000;
    const QString siteOption = QStringLiteral("--site"), haveOption = QStringLiteral("--have"),
                  limitOption = QStringLiteral("--time-limit");
    QString error;
    const auto o = ParseOptions(
        args, {}, {siteOption, QStringLiteral("--out"), haveOption, limitOption}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    const QString site = o->values.value(siteOption);
    if (site.isEmpty())
        return s.Fail(QStringLiteral("Name the download site with --site URL."));
    if (!UsableSiteAddress(QUrl(site)))
        return s.Fail(QStringLiteral("Not a download site: ") + site.left(200) +
                      QStringLiteral(" (HTTPS, or HTTP on this computer)."));
    if (o->values.contains(limitOption)) {
        bool ok = false;
        const int seconds = o->values.value(limitOption).toInt(&ok);
        if (!ok || seconds < 1 || seconds > 24 * 3600)
            return s.Fail(QStringLiteral("Not a time limit in seconds (1 to 86400): ") +
                          o->values.value(limitOption).left(40));
        // The largest value is 86400 × 1000 = 86,400,000 ms, which fits in an int.
        limitMs = seconds * 1000;
    }
    const QString out = OutFolder(s, *o);
    if (out.isEmpty())
        return kBadArgument;
    if (!s.Load())
        return kTableError;
    // Without --have, the version compared against is the one in the loaded settings.
    const QString have = o->values.value(haveOption, s.program.settings.timezonetableVersion);

    s.program.downloadSite = site;
    UpdateCheck check(s.program);
    check.reportEachFile = false;
    check.limitMs = limitMs;
    QEventLoop loop;
    QObject::connect(&check, &UpdateCheck::Finished, &loop, &QEventLoop::quit);
    check.MirrorInto(out, have);
    // The loop is entered only while the check is still running, so a check that finished inside
    // MirrorInto is not waited on.
    if (check.Running())
        loop.exec();
    // Updated prints the version and each written file with kOk, NothingNewer gives kNothingFound,
    // and every other outcome gives kNoAnswer.
    switch (check.Outcome()) {
    case CheckOutcome::Updated:
        s.out << check.Version() << '\n';
        for (const QString& file : check.Written())
            s.out << file << '\n';
        return kOk;
    case CheckOutcome::NothingNewer:
        return kNothingFound;
    default:
        return kNoAnswer;
    }
}

const Command kCommands[] = {
    {"servertime",
     "  servertime HOST[:PORT]                    a time server's time (port 37); sets nothing\n",
     ServerTime},
    {"update",
     "  update --site URL --out DIR [--have VERSION] [--time-limit SECONDS]\n"
     "                                            fetches newer tables from a download site\n"
     "                                            into DIR (exit 3: none newer than VERSION)\n",
     Update},
};

} // namespace

std::span<const Command> NetCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
