#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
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
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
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
    if (listener_ < 0)
        return;
    ::close(listener_);
    ::unlink(QFile::encodeName(path_).constData());
}

bool SingleInstance::HandOverToRunning(int timeoutMs) const {
    sockaddr_un address;
    if (!FillAddress(path_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    bool handedOver = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        PeerIsThisUser(fd)) {
        handedOver = ::send(fd, kRaise, kRaiseSize, MSG_NOSIGNAL) == kRaiseSize;
    }
    ::close(fd);
    return handedOver;
}

bool SingleInstance::Listen() {
    sockaddr_un address;
    if (listener_ >= 0 || !FillAddress(path_, address))
        return listener_ >= 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto bindTo = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    };
    bool bound = bindTo();
    if (!bound && errno == EADDRINUSE) {
        // Nobody answered on it (HandOverToRunning came first), so it is a crashed
        // program's socket; it is replaced only when it is this user's socket.
        struct stat old{};
        if (::lstat(address.sun_path, &old) == 0 && S_ISSOCK(old.st_mode) &&
            old.st_uid == ::getuid() && ::unlink(address.sun_path) == 0)
            bound = bindTo();
    }
    if (!bound || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        if (bound)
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
