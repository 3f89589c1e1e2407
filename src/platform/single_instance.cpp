#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace zentavo {

namespace {
constexpr char kRaise[] = "raise\n";
} // namespace

QString InstanceSocketName(const QString& folder) {
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QStringLiteral("zentavo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(key));
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), name_(InstanceSocketName(folder)) {}

bool SingleInstance::HandOverToRunning(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Nobody answered on it (HandOverToRunning came first), so it is a crashed
        // program's socket.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one request is understood; anything else is ignored.
                if (socket->readAll().startsWith(QByteArray(kRaise).trimmed()))
                    Q_EMIT activationRequested();
            });
        }
    });
    return true;
}

} // namespace zentavo
