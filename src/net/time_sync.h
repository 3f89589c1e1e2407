// Synchronising the computer's clock with a Time Protocol server: the list of servers, one
// synchronisation with its log lines, and a single reading for the command line.
#pragma once

#include "net/time_client.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

namespace zentavo {

class ClockSetter;
class Program;
struct Settings;

// Public servers that answer the Time Protocol on TCP port 37; the list a user starts with.
extern const std::array<const char*, 18> kBuiltInTimeServers;
// The example in the prompt of Add.
inline constexpr const char* kExampleTimeServer = "time.nist.gov";

// An empty server list becomes the built-in one.
void FillDefaultTimeServers(Settings& settings);
// Appends a server; false (and nothing changes) for an empty name or a full list.
bool AddTimeServer(Settings& settings, const QString& server);
// After a successful synchronisation: the server, if the list holds it (compared ignoring
// case), moves to the top, written as typed; the ones above it move down one place.
void MoveServerToTop(Settings& settings, const QString& server);

// The dates of the log, in the system's short date and time form.
QString ShortDateTimeText(LocalTime t);

// The "Time before synchronization:" message.
QString BeforeAfterText(const QString& before, const QString& after);

// One synchronisation at a time: a new one ends the one before. Log lines come as
// LineAdded; the before/after message goes through showMessage (the program's messages
// when unset). Destroying the object ends the exchange: a reply that comes later sets
// nothing.
class TimeSync : public QObject {
    Q_OBJECT
public:
    TimeSync(Program& program, ClockSetter& setter, QObject* parent = nullptr);

    void Start(const QString& server);
    bool Busy() const { return client_.Busy() || settingClock_; }
    const QStringList& Log() const { return log_; }

    std::function<void(const QString&)> showMessage;

Q_SIGNALS:
    void LineAdded(const QString& line);
    // "Clock synchronized succesfully" was just added, as the line at index.
    void Synchronized(int index);
    // The before/after message was shown: this synchronisation is over.
    void Finished();

private:
    void Add(const QString& line);
    void SetClockFromReply(const QByteArray& reply);
    void Finish(const QString& before);
    QString PresentTimeText() const;

    Program& program_;
    ClockSetter& setter_;
    TimeClient client_;
    QStringList log_;
    QString server_;
    bool settingClock_ = false;
};

// One reading of a server for the command line; never touches the clock.
struct ServerReading {
    bool answered = false; // a valid four-byte reply
    QByteArray reply;
    GmtTime time{};
    qint64 computerMs = 0; // this computer's GMT clock when the reply ended, ms since 1970
    QString error;         // why there is no valid answer
};
ServerReading ReadServerTime(const QString& server, int limitMs);

} // namespace zentavo
