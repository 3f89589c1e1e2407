#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentavo {

namespace {

constexpr char kRaise[] = "raise\n";
constexpr qsizetype kRaiseSize = sizeof(kRaise) - 1;

// The other end of a connected socket is a process of this user.
bool PeerIsThisUser(qintptr fd) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

// A folder of this user's that nobody else may enter; with follow, a link to one counts.
bool PrivateFolder(const QString& path, bool follow) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    const int got = follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    return got == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

QString InstanceFolder(QString* why) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && PrivateFolder(runtime, true))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = cache + QStringLiteral("/zentavo");
    const QByteArray name = QFile::encodeName(folder);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        ::mkdir(name.constData(), S_IRWXU);
    struct stat info {};
    // The folder is the user's own: made private if it was not, never followed as a link.
    if (!cache.isEmpty() && ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(name.constData(), S_IRWXU);
    if (!cache.isEmpty() && PrivateFolder(folder, false))
        return folder;
    if (why)
        *why = QDir::toNativeSeparators(folder) +
               QStringLiteral(" is not a folder of yours that only you may open.");
    return {};
}

QString InstanceSocketName(const QString& folder) {
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QStringLiteral("zentavo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(key));
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent) {
    const QString where = InstanceFolder(&refusal_);
    if (!where.isEmpty())
        path_ = where + QLatin1Char('/') + InstanceSocketName(folder);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

SingleInstance::~SingleInstance() {
    // The socket is removed before the lock goes: a start that takes the lock next finds
    // no socket of this program's at the path.
    server_.close();
    lock_.reset();
}

bool SingleInstance::Trusted(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    QString problem;
    if (S_ISLNK(info.st_mode))
        problem = QStringLiteral(" is a link.");
    else if (info.st_uid != ::getuid())
        problem = QStringLiteral(" belongs to another user.");
    if (problem.isEmpty())
        return true;
    refusal_ = QDir::toNativeSeparators(path) + problem +
               QStringLiteral("\rZentavo does not start while it is there: it could not tell "
                              "whether Zentavo already runs on your files.");
    return false;
}

SingleInstance::Start SingleInstance::Claim(int timeoutMs) {
    if (lock_)
        return Start::Run;
    if (path_.isEmpty() || !Trusted(path_ + QStringLiteral(".lock")) || !Trusted(path_))
        return Start::Refused;
    auto lock = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // The lock of a program that runs for days is not stale; one whose program ended is.
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            return Start::Run;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            refusal_ = QDir::toNativeSeparators(path_) +
                       QStringLiteral(".lock cannot be made.\rZentavo does not start without it: "
                                      "it could not tell whether Zentavo already runs on your "
                                      "files.");
            return Start::Refused;
        }
        // The holder of the lock may be a moment away from listening; and it may end
        // meanwhile, leaving the lock to this start.
        if (SendRaise(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))))
            return Start::HandedOver;
        if (deadline.hasExpired())
            return Start::HandedOver; // it holds the lock, so it runs, though it did not answer
        QThread::msleep(10);
    }
}

bool SingleInstance::SendRaise(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(timeoutMs) || !PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(kRaise, kRaiseSize);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::Listen() {
    if (server_.isListening())
        return true;
    if (!lock_ || !Trusted(path_))
        return false;
    // Whatever lies at the path belongs to a program that ended: it no longer holds the lock.
    QLocalServer::removeServer(path_);
    return server_.listen(path_);
}

void SingleInstance::Accept() {
    while (QLocalSocket* caller = server_.nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        if (!PeerIsThisUser(caller->socketDescriptor())) {
            caller->abort();
            caller->deleteLater();
            continue;
        }
        // One later start talking to the running program: it sends one short request and
        // closes. Only that request is understood; anything else is dropped.
        connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
            const QByteArray request = caller->peek(kRaiseSize);
            if (request.size() < kRaiseSize && QByteArray(kRaise).startsWith(request))
                return;
            caller->disconnect(this);
            caller->abort();
            caller->deleteLater();
            if (request == kRaise)
                Q_EMIT activationRequested();
        });
    }
}

} // namespace zentavo
