// A Time Protocol server on 127.0.0.1 inside the test: each connection gets the reply bytes
// and is closed, or, when silent, is held open without a word, or, with keepOpen, gets the
// reply and is held open. With hold, each connection waits for its reply until Release().
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace zentavo::test {

class LocalTimeServer {
public:
    explicit LocalTimeServer(QByteArray reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                if (silent_)
                    continue; // kept open by the server object until the test ends
                if (hold) {
                    held_.append(s);
                    continue;
                }
                Reply(s);
            }
        });
    }
    // Sends the held connections their replies, in the order they came; later connections
    // get theirs at once.
    void Release() {
        hold = false;
        for (const QPointer<QTcpSocket>& s : std::exchange(held_, {}))
            if (s)
                Reply(s);
    }
    quint16 Port() const { return server_.serverPort(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

    int connections = 0;
    bool keepOpen = false;
    bool hold = false;

private:
    void Reply(QTcpSocket* s) {
        s->write(reply_);
        if (keepOpen)
            return;
        s->disconnectFromHost();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    QTcpServer server_;
    QByteArray reply_;
    bool silent_;
    QList<QPointer<QTcpSocket>> held_;
};

// A port on 127.0.0.1 where nothing listens.
inline quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace zentavo::test
