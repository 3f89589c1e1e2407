// A small HTTP/1.1 server on 127.0.0.1 inside the test: each path answers with a status and
// a body; a stalled path sends its headers and part of the body, then nothing more; a
// trickling one sends a byte at a time; a length can be announced falsely; a chunked body is
// sent as the test wrote it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace zentavo::test {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        bool stall = false;          // headers and the first bytes, then silence
        bool sendLength = true;      // without Content-Length the body ends with the connection
        qint64 announcedLength = -1; // the Content-Length sent, when not the body's
        QByteArray location = {};    // a Location header, for redirects
        int trickleMs = 0;           // one byte of the body every trickleMs
        bool trickleHeaders = false; // the headers trickle too, from their first byte
        bool chunked = false; // the body goes as written, chunk headers and all, without a length
        QByteArray headers = {}; // more header lines, each ended by CR LF
    };

    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Serve(s); });
        });
    }

    void Set(const QString& path, QByteArray body, int status = 200) {
        routes[path] = Route{status, std::move(body)};
    }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + path;
    }

    QHash<QString, Route> routes;
    QStringList requested; // paths, in order

private:
    void Serve(QTcpSocket* s) {
        QByteArray& buffer = pending_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        pending_.remove(s);
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requested.append(path);
        const Route route = routes.value(path, Route{404, "not here"});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) +
                          (route.status == 200 ? " OK" : " Error") + "\r\nConnection: close\r\n";
        if (route.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else if (route.sendLength)
            head += "Content-Length: " +
                    QByteArray::number(route.announcedLength >= 0 ? route.announcedLength
                                                                  : route.body.size()) +
                    "\r\n";
        head += route.headers;
        if (!route.location.isEmpty())
            head += "Location: " + route.location + "\r\n";
        head += "\r\n";
        if (!route.trickleHeaders)
            s->write(head);
        if (route.trickleMs > 0) {
            auto* timer = new QTimer(s);
            const QByteArray trickled = route.trickleHeaders ? head + route.body : route.body;
            QObject::connect(timer, &QTimer::timeout, s, [s, body = trickled, sent = 0]() mutable {
                if (sent < body.size())
                    s->write(body.mid(sent++, 1));
            });
            timer->start(route.trickleMs);
            return; // until the client gives up
        }
        if (route.stall) {
            s->write(route.body.left(route.body.size() / 2));
            return; // the connection stays open, silent
        }
        s->write(route.body);
        s->disconnectFromHost();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

} // namespace zentavo::test
