// ztv's commands that talk to servers: one reading of a time server.
#include "app/cli/ztv_session.h"

#include "net/time_sync.h"

#include <QDateTime>

namespace zentavo::ztv {

namespace {

// The limit of the whole exchange, as the program's time window has it.
constexpr int kServerTimeLimitMs = 15000;

QString MillisecondsText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

int ServerTime(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Name one server: HOST or HOST:PORT."));
    const auto hostPort = ParseHostPort(o->words.front());
    if (!hostPort)
        return s.Fail(QStringLiteral("Not a server of the form HOST[:PORT]: ") + o->words.front());
    const ServerReading r = ReadServerTime(hostPort->Text(), kServerTimeLimitMs);
    if (!r.answered) {
        s.err << hostPort->Text() << ": " << r.error << '\n';
        return kNoAnswer;
    }
    const qint64 serverMs = static_cast<qint64>(r.time.time_since_epoch().count()) * 1000;
    const qint64 diffMs = serverMs - r.computerMs;
    const QString diff = (diffMs < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                         QString::number(std::abs(diffMs) / 1000.0, 'f', 3);
    s.out << hostPort->Text() << '\t' << ReplyHex(r.reply) << '\t' << TimeText(r.time) << '\t'
          << MillisecondsText(r.computerMs) << '\t' << diff << '\n';
    return kOk;
}

const Command kCommands[] = {
    {"servertime",
     "  servertime HOST[:PORT]                    a time server's time (port 37); sets nothing\n",
     ServerTime},
};

} // namespace

std::span<const Command> NetCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
