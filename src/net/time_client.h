// A client of one Time Protocol server: connects, collects the reply and reports the
// connection, the server's close and errors as the time window's log shows them. The whole
// exchange has a time limit, so a server that never answers cannot keep the window waiting.
#pragma once

#include "net/time_protocol.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace zentavo {

// Error numbers of the log, as the socket layer of the original platform numbered them.
enum TimeClientError {
    kErrorTimedOut = 10060,
    kErrorRefused = 10061,
    kErrorNetwork = 10050,
    kErrorHostNotFound = 11001,
    kErrorBadAddress = 10049,
    kErrorOther = 10000,
};

class TimeClient : public QObject {
    Q_OBJECT
public:
    explicit TimeClient(QObject* parent = nullptr);
    ~TimeClient() override;

    // Closes an open connection, empties the reply and connects to the server ("host" or
    // "host:port"). The outcome comes as signals; limitMs bounds the whole exchange.
    void Start(const QString& server, int limitMs);
    // Closes the connection; no signal follows.
    void Stop();
    bool Busy() const;
    const QByteArray& Reply() const { return reply_; }

Q_SIGNALS:
    void Connected();
    // The server closed the connection (or sent more than a reply can hold); the reply
    // holds what arrived.
    void Closed(const QByteArray& reply);
    // A connection error or the time limit; number is never 0.
    void Failed(int number, const QString& description);

private:
    void OnReadyRead();
    void OnDisconnected();
    void OnError();
    void Fail(int number, const QString& description);

    QTcpSocket* socket_ = nullptr;
    QTimer limit_;
    QByteArray reply_;
    bool done_ = true;
};

} // namespace zentavo
