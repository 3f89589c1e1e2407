// One running program per folder of user files: a second start hands over to the first
// (which comes to the front, out of the tray) and ends, so two copies never write the same
// TIMEZONE.INI at exit. An flock on a file beside the socket decides which start runs, so
// two starts at the same moment cannot both win.
#pragma once

#include <QObject>
#include <QString>

namespace zentavo {

// The name of the local socket of the program that keeps its files in the folder: one per
// user and folder.
QString InstanceSocketName(const QString& folder);
// Where that socket lies: the user's runtime folder when the session has one, else the
// temporary folder. The lock file is the same path with ".lock" added.
QString InstanceSocketPath(const QString& folder);

// A Unix-domain socket of the user's own: a peer of another user is neither answered nor
// handed over to.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder's lock, or, when another program holds it, asks that program to come
    // to the front (waiting up to the timeout for it to listen). True when another program
    // runs and this start should end. The lock is held until this object goes.
    bool HandOverToRunning(int timeoutMs = 2000);

    // Listens for later starts; only the holder of the lock listens. A socket left behind by
    // a program that crashed is replaced: holding the lock, nobody else can be using it.
    bool Listen();

Q_SIGNALS:
    void activationRequested();

private:
    enum class LockState { Held, HeldElsewhere, Unavailable };
    LockState TryLock();
    void Accept();

    QString path_;
    int lock_ = -1; // the lock file, flock'ed while this program is the one that runs
    int listener_ = -1;
};

} // namespace zentavo
