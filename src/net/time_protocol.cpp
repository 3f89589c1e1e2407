/*
 * Turns a Time Protocol reply into a value and a GMT instant, and renders replies as hex. It also
 * parses and prints a server's host and port. ParseHostPort splits the text and checks the host
 * with UsableHost, and HostPort::Text gives it back in a form ParseHostPort accepts again.
 */
#include "net/time_protocol.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace zentavo {

GmtTime TimeFromRfc868(quint32 value) {
    using namespace std::chrono;
    constexpr sys_days k1900 = sys_days{year{1900} / January / 1};
    constexpr qint64 kWrap = qint64{1} << 32;
    qint64 seconds = value;
    // Values from 2^31 up count from 1900, so 0x80000000 is 1968-01-20 03:14:08. Lower values get
    // 2^32 added, which moves them past the 2036 wrap.
    if (value < 0x80000000u)
        seconds += kWrap;
    return GmtTime{k1900.time_since_epoch() + std::chrono::seconds{seconds}};
}

std::optional<quint32> Rfc868Value(const QByteArray& reply) {
    if (reply.size() != 4)
        return std::nullopt;
    quint32 v = 0;
    // Bytes are folded most significant first, so 00 00 01 00 gives 256.
    for (char c : reply)
        v = (v << 8) | static_cast<quint8>(c);
    if (v == 0)
        return std::nullopt;
    return v;
}

QString ReplyHex(const QByteArray& reply) {
    // Two upper-case digits per byte with no separators: bytes D3 6C give "D36C".
    return QString::fromLatin1(reply.toHex()).toUpper();
}

QString HostPort::Text() const {
    // An IPv6 host is bracketed so its colons are not taken for the port separator: "::1" with
    // port 37 prints as "[::1]:37".
    const QString h =
        host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return h + QLatin1Char(':') + QString::number(port);
}

namespace {

// An address, or a host name of dot-separated labels of letters, digits, '-' and '_'.
bool UsableHost(const QString& host) {
    // Anything QHostAddress parses, IPv4 or IPv6, is accepted before the name rules apply.
    if (!QHostAddress(host).isNull())
        return true;
    // The whole name has 1 to 253 characters plus an optional final dot. Each label has 1 to 63
    // characters and neither starts nor ends with '-'.
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}\\.?$)[A-Za-z0-9_]([A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?"
                       "(\\.[A-Za-z0-9_]([A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?)*\\.?$"));
    return name.match(host).hasMatch();
}

} // namespace

std::optional<HostPort> ParseHostPort(const QString& text) {
    const QString t = text.trimmed();
    HostPort hp;
    QString portText;
    // The bracket form must hold an IPv6 address. After ']' comes either nothing, which keeps port
    // 37, or ':' and a port, so "[::1]x" and "[::1]:" are rejected.
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        hp.host = t.mid(1, close - 1);
        if (QHostAddress(hp.host).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        // Exactly one colon splits host and port: "time.nist.gov:13" gives port 13, while
        // "time.nist.gov:" is rejected.
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        hp.host = t.left(colon);
        portText = t.mid(colon + 1);
        if (portText.isEmpty())
            return std::nullopt;
    } else {
        hp.host = t; // a plain name, or an IPv6 address without a port
    }
    // An empty host, as from blank text or ":37", fails here.
    if (!UsableHost(hp.host))
        return std::nullopt;
    if (!portText.isEmpty()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        // toUInt fails on non-digits such as "37a", while 0 and 65536 fail the range.
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        hp.port = static_cast<quint16>(port);
    }
    return hp;
}

} // namespace zentavo
