// The Time Protocol (RFC 868): a server on TCP port 37 sends four bytes, the seconds since
// 1 January 1900 00:00 GMT, most significant byte first, and closes the connection.
//
//   D3 6C DF 80 = 3547127680 s  ->  2012-05-27 17:14:40 GMT
//   00 00 00 01                 ->  2036-02-07 06:28:17 GMT (the count wrapped in 2036)
#pragma once

#include "core/civil_time.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zentavo {

inline constexpr quint16 kTimeProtocolPort = 37;
// A reply is four bytes; a server that sends more than this is not read any further.
inline constexpr int kMaxTimeReply = 16;

// The GMT instant of a reply value. A 32-bit count of seconds from 1900 wraps on
// 7 February 2036; values below 2^31 are read as counting from that wrap, so the protocol
// covers 1968 to 2104.
GmtTime TimeFromRfc868(quint32 value);

// The value of a reply of exactly four bytes; no value for any other length, nor for 0: a
// broken server's way of saying it has no time (read as a date it would be 7 February 2036).
std::optional<quint32> Rfc868Value(const QByteArray& reply);

// The reply as eight upper-case hex digits (any length: two digits a byte).
QString ReplyHex(const QByteArray& reply);

// "host", "host:port" or "[v6]:port"; port 37 when none is given. No value for a host that
// is neither an address nor a host name (an address such as "http://h:37/" among them) or a
// port outside 1..65535.
struct HostPort {
    QString host;
    quint16 port = kTimeProtocolPort;
    QString Text() const;
};
std::optional<HostPort> ParseHostPort(const QString& text);

} // namespace zentavo
