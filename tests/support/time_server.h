// A Time Protocol server on 127.0.0.1 inside the test: each connection gets the reply bytes
// and is closed, or, when silent, is held open without a word, or, with keepOpen, gets the
// reply and is held open.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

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
                s->write(reply_);
                if (keepOpen)
                    continue;
                s->disconnectFromHost();
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

    int connections = 0;
    bool keepOpen = false;

private:
    QTcpServer server_;
    QByteArray reply_;
    bool silent_;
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
