/*
 * Runs one Time Protocol exchange over a QTcpSocket and turns its end into at most one Closed or
 * Failed signal, with Connected on the way. Start resets the state and arms the single-shot limit_
 * timer. Socket signals feed OnReadyRead, OnDisconnected and OnError, and the timer feeds Fail.
 * Every ending goes through Stop, which sets done_, so the done_ guards drop any socket event that
 * arrives after the outcome was reported.
 */
#include "net/time_client.h"

#include <QTcpSocket>

namespace zentavo {

namespace {

// Maps a socket error to the log's numbers. Any other error becomes 10000 plus its Qt value plus
// one, so Qt's UnknownSocketError (-1) gives 10000 and RemoteHostClosedError (1) gives 10002.
int ErrorNumber(QAbstractSocket::SocketError e) {
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
        return kErrorRefused;
    case QAbstractSocket::HostNotFoundError:
        return kErrorHostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return kErrorTimedOut;
    case QAbstractSocket::NetworkError:
        return kErrorNetwork;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return kErrorBadAddress;
    default:
        return kErrorOther + static_cast<int>(e) + 1;
    }
}

} // namespace

TimeClient::TimeClient(QObject* parent) : QObject(parent) {
    limit_.setSingleShot(true);
    // The timer is single-shot and started by Start, so it bounds the whole exchange. An interval
    // of 5000 ms reads as "5" seconds and 2500 ms as "2.5".
    connect(&limit_, &QTimer::timeout, this, [this] {
        Fail(kErrorTimedOut, QStringLiteral("No answer from the server within %1 seconds")
                                 .arg(limit_.interval() / 1000.0, 0, 'g', 3));
    });
}

TimeClient::~TimeClient() {
    // Stop cuts the socket's connections to this object, so aborting it cannot call back into an
    // object being destroyed.
    Stop();
}

// done_ starts true, so a client that was never started is not busy.
bool TimeClient::Busy() const {
    return !done_;
}

void TimeClient::Stop() {
    done_ = true;
    limit_.stop();
    if (socket_) {
        // Disconnecting first keeps abort from running OnDisconnected or OnError. The socket goes
        // through deleteLater rather than delete because Stop can run inside a handler of this
        // socket's own signals.
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }
}

void TimeClient::Start(const QString& server, int limitMs) {
    // Any earlier exchange ends silently. done_ turns false only afterwards, so the guards open
    // for this exchange alone.
    Stop();
    reply_.clear();
    done_ = false;
    const auto hp = ParseHostPort(server);
    if (!hp) {
        // Reported from the event loop, as a failed lookup would be.
        QTimer::singleShot(0, this, [this, server] {
            // A Stop before the event loop gets here leaves done_ true and drops the report.
            if (!done_)
                Fail(kErrorHostNotFound, QStringLiteral("Not a server name: ") + server);
        });
        return;
    }
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, [this] { Q_EMIT Connected(); });
    connect(socket_, &QTcpSocket::readyRead, this, &TimeClient::OnReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &TimeClient::OnDisconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, &TimeClient::OnError);
    // The limit is armed before connecting, so it also covers the host lookup.
    limit_.start(limitMs);
    socket_->connectToHost(hp->host, hp->port);
}

void TimeClient::OnReadyRead() {
    if (done_ || !socket_)
        return;
    // One byte more than the limit is enough to know the reply is too long.
    reply_ += socket_->read(kMaxTimeReply + 1 - reply_.size());
    // With the limit of 16, reading stops at 17 bytes. Closed is then reported at once with those
    // 17, without waiting for the server to close.
    if (reply_.size() > kMaxTimeReply) {
        // Copied before Stop and the signal, because a receiver may call Start, which clears
        // reply_.
        const QByteArray reply = reply_;
        Stop();
        Q_EMIT Closed(reply);
    }
}

void TimeClient::OnDisconnected() {
    if (done_ || !socket_)
        return;
    // Bytes still buffered when the connection closes are read first. If they pass the limit,
    // OnReadyRead has already reported Closed and set done_.
    if (socket_->bytesAvailable() > 0)
        OnReadyRead();
    if (done_)
        return;
    const QByteArray reply = reply_;
    Stop();
    Q_EMIT Closed(reply);
}

void TimeClient::OnError() {
    if (done_ || !socket_)
        return;
    // The server closing the connection is how a reply ends, not an error.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) {
        OnDisconnected();
        return;
    }
    // Every other socket error ends the exchange, with the mapped number and Qt's wording.
    Fail(ErrorNumber(socket_->error()), socket_->errorString());
}

void TimeClient::Fail(int number, const QString& description) {
    Stop();
    Q_EMIT Failed(number, description);
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_time_client.cpp"
