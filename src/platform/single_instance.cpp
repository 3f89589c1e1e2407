#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zentavo {

namespace {

constexpr char kRaise[] = "raise\n";
constexpr qsizetype kRaiseSize = sizeof(kRaise) - 1;

bool FillAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// The other end of a connected socket is a process of this user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Opens the lock file, made if need be; -1 when there is none of this user's to lock (a file
// of another user's planted at the name is not trusted).
int OpenLockFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Asks the program listening at the path to come to the front; true when it took the request.
bool SendRaise(const QString& path, int timeoutMs) {
    sockaddr_un address;
    if (!FillAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        PeerIsThisUser(fd)) {
        sent = ::send(fd, kRaise, kRaiseSize, MSG_NOSIGNAL) == kRaiseSize;
    }
    ::close(fd);
    return sent;
}

// One later start talking to the running program: it sends one short request and closes.
class Caller : public QObject {
public:
    Caller(int fd, SingleInstance* instance) : QObject(instance), fd_(fd) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, instance, notifier] {
            char buffer[64];
            const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            if (got > 0 && request_.size() < kRaiseSize)
                request_.append(buffer, static_cast<qsizetype>(got));
            // Only the one request is understood; anything else is ignored.
            if (request_.startsWith(kRaise)) {
                notifier->setEnabled(false);
                deleteLater();
                Q_EMIT instance->activationRequested();
            } else if (got <= 0 || request_.size() >= kRaiseSize) {
                notifier->setEnabled(false);
                deleteLater();
            }
        });
    }
    ~Caller() override { ::close(fd_); }

private:
    int fd_;
    QByteArray request_;
};

} // namespace

QString InstanceSocketName(const QString& folder) {
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QStringLiteral("zentavo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(key));
}

QString InstanceSocketPath(const QString& folder) {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.isDir() || info.ownerId() != ::getuid())
        dir = QDir::tempPath();
    return dir + QLatin1Char('/') + InstanceSocketName(folder);
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), path_(InstanceSocketPath(folder)) {}

SingleInstance::~SingleInstance() {
    // The socket is removed before the lock goes: a start that takes the lock next finds
    // no socket of this program's at the path.
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(path_).constData());
    }
    if (lock_ >= 0)
        ::close(lock_);
}

SingleInstance::LockState SingleInstance::TryLock() {
    if (lock_ >= 0)
        return LockState::Held;
    const int fd = OpenLockFile(path_ + QStringLiteral(".lock"));
    if (fd < 0)
        return LockState::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return LockState::HeldElsewhere;
    }
    lock_ = fd;
    return LockState::Held;
}

bool SingleInstance::HandOverToRunning(int timeoutMs) {
    // Without a lock file of this user's there is no one to hand over to: this start runs.
    if (TryLock() != LockState::HeldElsewhere)
        return false;
    // The holder of the lock may be a moment away from listening; and it may end meanwhile,
    // leaving the lock to this start.
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (SendRaise(path_, timeoutMs))
            return true;
        if (TryLock() == LockState::Held)
            return false;
        if (deadline.hasExpired())
            return true; // it holds the lock, so it runs, though it did not answer in time
        ::poll(nullptr, 0, 10);
    }
}

bool SingleInstance::Listen() {
    sockaddr_un address;
    if (listener_ >= 0 || !FillAddress(path_, address) || TryLock() != LockState::Held)
        return listener_ >= 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Whatever lies at the path belongs to a program that ended: it no longer holds the lock.
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    if (::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::unlink(address.sun_path);
        ::close(fd);
        return false;
    }
    listener_ = fd;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::Accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (PeerIsThisUser(fd))
            new Caller(fd, this);
        else
            ::close(fd);
    }
}

} // namespace zentavo
