// One running program per folder of user files: a second start hands over to the first
// (which comes to the front, out of the tray) and ends, so two copies never write the same
// TIMEZONE.INI at exit.
#pragma once

#include <QObject>
#include <QString>

namespace zentavo {

// The name of the local socket of the program that keeps its files in the folder: one per
// user and folder.
QString InstanceSocketName(const QString& folder);
// Where that socket lies: the user's runtime folder when the session has one, else the
// temporary folder.
QString InstanceSocketPath(const QString& folder);

// A Unix-domain socket of the user's own: a peer of another user is neither answered nor
// handed over to.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Asks a running program of the same folder to come to the front; true when one
    // answered, and this start should end.
    bool HandOverToRunning(int timeoutMs = 2000) const;

    // Listens for later starts. A socket left behind by a program that crashed is noticed
    // (nobody answers on it) and replaced.
    bool Listen();

Q_SIGNALS:
    void activationRequested();

private:
    void Accept();

    QString path_;
    int listener_ = -1;
};

} // namespace zentavo
