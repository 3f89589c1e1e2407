// One running program per folder of user files: a second start hands over to the first
// (which comes to the front, out of the tray) and ends, so two copies never write the same
// TIMEZONE.INI at exit. A lock file decides which start runs, so two starts at the same
// moment cannot both win; the one that runs listens on a local socket beside it.
//
// Both lie in the user's runtime folder (XDG_RUNTIME_DIR), or, without one, in a folder of
// the user's own that only the user may enter. A lock file or socket there that is a link or
// belongs to another user is not trusted: the start is refused, with the reason.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace zentavo {

// The folder for the lock file and the socket, made if need be: XDG_RUNTIME_DIR when it is a
// folder of the user's that nobody else may enter, else <cache>/zentavo (~/.cache/zentavo),
// made private to the user. Empty, with the reason in why, when neither can be had.
QString InstanceFolder(QString* why = nullptr);

// The name of the local socket of the program that keeps its files in the folder: one per
// user and folder. The lock file is the same name with ".lock" added.
QString InstanceSocketName(const QString& folder);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Run,        // this start holds the lock: it runs
        HandedOver, // another program holds it and was asked to come forward: this one ends
        Refused,    // the lock or socket cannot be trusted or made (Refusal() says why)
    };

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder's lock, or, when another program holds it, asks that program to come
    // to the front (waiting up to the timeout for it to listen). The lock is held until this
    // object goes.
    Start Claim(int timeoutMs = 2000);
    // Why the start was refused, for the user.
    const QString& Refusal() const { return refusal_; }

    // Listens for later starts; only the holder of the lock listens. A socket left behind by
    // a program that crashed is replaced: holding the lock, nobody else can be using it.
    bool Listen();

    // Where the socket lies; the lock file is the same path with ".lock" added.
    const QString& SocketPath() const { return path_; }

Q_SIGNALS:
    void activationRequested();

private:
    bool Trusted(const QString& path);
    bool SendRaise(int timeoutMs);
    void Accept();

    QString path_;
    QString refusal_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

} // namespace zentavo
