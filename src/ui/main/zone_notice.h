// The notice that entry 1 is not the computer's own time zone: shown at start and whenever the
// computer's zone changes (a traveller, a laptop with automatic time zone), offering the place
// that matches the computer. It waits for nobody: the clocks run on while it is open.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMessageBox;

namespace zentavo {

class FrmTimeZone;
class Program;

class ZoneNotice : public QObject {
    Q_OBJECT
public:
    ZoneNotice(Program& program, FrmTimeZone& window);

    // Compares the computer's zone with entry 1 now and shows the notice when they differ.
    void Look();
    // Looks again only when the computer's zone is not the one of the last look.
    void LookIfZoneChanged();
    // Called by every tick of the clocks: looks whether the zone changed once a minute.
    void Tick();

    // The notice while it is open, else null.
    QMessageBox* Box() const;

private:
    QString ZoneKey() const;

    Program& program_;
    FrmTimeZone& window_;
    QPointer<QMessageBox> box_;
    QString lastZone_;
    qint64 lastMinute_ = 0;
};

} // namespace zentavo
