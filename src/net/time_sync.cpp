/*
 * Keeps the list of time servers and drives one clock synchronisation. TimeSync starts a
 * TimeClient, logs each step through Add and turns a Closed reply into a GMT instant. It asks the
 * user when that instant is more than a day from the clock, then hands it to the ClockSetter,
 * whose callback logs the result and calls Finish. settingClock_ is true between SetClock and its
 * callback, and Start does nothing in that time. ReadServerTime runs its own TimeClient in a local
 * event loop and only reports what the server sent.
 */
#include "net/time_sync.h"

#include "core/program.h"
#include "platform/clock_setter.h"

#include <QDateTime>
#include <QEventLoop>
#include <QLocale>

namespace zentavo {

const std::array<const char*, 18> kBuiltInTimeServers{
    "time.nist.gov",        "time-a-g.nist.gov",     "time-b-g.nist.gov",   "time-c-g.nist.gov",
    "time-d-g.nist.gov",    "time-e-g.nist.gov",     "time-a-wwv.nist.gov", "time-b-wwv.nist.gov",
    "time-c-wwv.nist.gov",  "time-d-wwv.nist.gov",   "time-e-wwv.nist.gov", "time-a-b.nist.gov",
    "time-b-b.nist.gov",    "time-c-b.nist.gov",     "time-d-b.nist.gov",   "time-e-b.nist.gov",
    "utcnist.colorado.edu", "utcnist2.colorado.edu",
};

void FillDefaultTimeServers(Settings& settings) {
    if (!settings.timeServerList.empty())
        return;
    for (const char* s : kBuiltInTimeServers)
        settings.timeServerList.push_back(QString::fromLatin1(s));
}

bool AddTimeServer(Settings& settings, const QString& server) {
    // A name already in the list is appended again; only emptiness and Settings::kMaxTimeServers
    // stop it.
    if (server.isEmpty() ||
        settings.timeServerList.size() >= static_cast<size_t>(Settings::kMaxTimeServers))
        return false;
    settings.timeServerList.push_back(server);
    return true;
}

void MoveServerToTop(Settings& settings, const QString& server) {
    if (server.isEmpty())
        return;
    auto& list = settings.timeServerList;
    // Only the first match moves. With [a, b, c] and "C", entries 0 and 1 shift to 1 and 2 over
    // the old "c", giving [C, a, b]. A match at index 0 leaves the list as it is, even if its case
    // differs.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].compare(server, Qt::CaseInsensitive) != 0)
            continue;
        if (i > 0) {
            for (size_t k = i; k > 0; --k)
                list[k] = list[k - 1];
            list[0] = server;
        }
        return;
    }
}

QString ShortDateTimeText(LocalTime t) {
    using namespace std::chrono;
    const year_month_day ymd = DateOf(t);
    // The time of day is the distance from the day's start, so 17:14:40 splits into 17 hours, 14
    // minutes and 40 seconds. floor keeps it positive for instants before the epoch.
    const hh_mm_ss<seconds> hms{t - floor<days>(t)};
    // The fields are labelled UTC so QLocale prints them as they are, with no shift into the
    // system's time zone.
    const QDateTime dt(QDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                             static_cast<int>(unsigned(ymd.day()))),
                       QTime(static_cast<int>(hms.hours().count()),
                             static_cast<int>(hms.minutes().count()),
                             static_cast<int>(hms.seconds().count())),
                       Qt::UTC);
    return QLocale::system().toString(dt, QLocale::ShortFormat);
}

QString BeforeAfterText(const QString& before, const QString& after) {
    // Lines are broken with "\r", as in the other messages of this file.
    return QStringLiteral("Time before synchronization:\r") + before +
           QStringLiteral("\r\rTime after synchronization:\r") + after;
}

TimeSync::TimeSync(Program& program, ClockSetter& setter, QObject* parent)
    : QObject(parent), program_(program), setter_(setter) {
    // The client's signals become log lines. Only Closed goes on to set the clock, and Failed
    // writes its description and its number as two separate lines.
    connect(&client_, &TimeClient::Connected, this,
            [this] { Add(QStringLiteral("   winsock connection made")); });
    connect(&client_, &TimeClient::Closed, this, [this](const QByteArray& reply) {
        Add(QStringLiteral("   closing connection"));
        Add(QStringLiteral("   sockets closed"));
        SetClockFromReply(reply);
    });
    connect(&client_, &TimeClient::Failed, this, [this](int number, const QString& description) {
        Add(QStringLiteral("   error received: ") + description);
        Add(QStringLiteral("   error received: ") + QString::number(number));
        if (number >= 1)
            Add(QStringLiteral("sockets closed"));
    });
}

void TimeSync::Add(const QString& line) {
    // The line is stored before the signal, so a receiver of LineAdded already finds it in Log(),
    // and Synchronized can name the last index.
    log_.append(line);
    Q_EMIT LineAdded(line);
}

void TimeSync::Start(const QString& server) {
    if (settingClock_)
        return; // the clock is being set from the last reply; that one ends first
    // A blank line separates this run's lines from an earlier run's in the same log.
    if (!log_.isEmpty())
        Add(QString());
    Add(QStringLiteral("target: ") + server);
    Add(QStringLiteral("opening connection"));
    // Kept for MoveServerToTop once the clock is set.
    server_ = server;
    // A client still connected from an earlier Start is closed by TimeClient::Start without a
    // signal.
    client_.Start(server, program_.timeSyncLimitMs);
}

QString TimeSync::PresentTimeText() const {
    // Formatted with the offset and daylight setting of the program's entry 1, applied to the
    // clock's local time.
    const Entry& own = program_.entry(1);
    return FormatTime(program_.formatTokens, program_.settings, program_.clock->Now().local,
                      own.offset, own.dst);
}

void TimeSync::SetClockFromReply(const QByteArray& reply) {
    // Read before any change, for the before/after message.
    const QString before = PresentTimeText();
    const auto value = Rfc868Value(reply);
    if (!value) {
        Add(QStringLiteral("Time passed not valid. Clock not synchronized"));
        Finish(before);
        return;
    }
    const GmtTime synced = TimeFromRfc868(*value);
    // A clock more than a day off is more likely a server's fault than the computer's: the
    // user decides, seeing both times.
    const GmtTime now = program_.clock->Now().utc;
    // Both directions are tested because GmtTime differences are signed. A server 25 hours ahead
    // or behind is asked about; one 23 hours off is not.
    if (synced - now > std::chrono::days{1} || now - synced > std::chrono::days{1}) {
        const auto gmt = [](GmtTime t) {
            // The GMT instant is relabelled as local time only to print its digits; no zone offset
            // is applied.
            return ShortDateTimeText(LocalTime{t.time_since_epoch()});
        };
        if (!program_.messages->Ask(
                QStringLiteral("The time server's time is more than a day away from this "
                               "computer's clock.\r\rThis computer (GMT):\t") +
                gmt(now) + QStringLiteral("\rThe time server (GMT):\t") + gmt(synced) +
                QStringLiteral("\r\rSet the computer's clock to the time server's time?"))) {
            Add(QStringLiteral("Clock not synchronized: the change of more than a day was not "
                               "wanted"));
            Finish(before);
            return;
        }
    }
    Add(QStringLiteral("   beginning system clock synchronization"));
    Add(QStringLiteral("      system date (local) : \t") +
        ShortDateTimeText(program_.clock->Now().local));
    Add(QStringLiteral("      synced date (GMT) : \t") +
        ShortDateTimeText(LocalTime{synced.time_since_epoch()}));
    Add(QStringLiteral("      calling SetSystemTime"));
    // Set before SetClock because its callback may come later. Until it does, Busy stays true and
    // Start is ignored.
    settingClock_ = true;
    const QString server = server_;
    setter_.SetClock(synced, this, [this, before, server](ClockSetResult result) {
        settingClock_ = false;
        if (result == ClockSetResult::Set) {
            Add(QStringLiteral("Clock synchronized succesfully"));
            // log_.size() - 1 is the index of the line just added.
            Q_EMIT Synchronized(static_cast<int>(log_.size()) - 1);
            // Only a successful set moves the server to the top of the list.
            MoveServerToTop(program_.settings, server);
        } else {
            Add(QStringLiteral("SetSystemTime failed. Clock not synchronized"));
            if (result == ClockSetResult::RefusedSynchronized)
                Add(QStringLiteral("The system keeps its clock synchronized itself "
                                   "(automatic time synchronization is on)"));
        }
        Finish(before);
    });
}

void TimeSync::Finish(const QString& before) {
    const QString text = BeforeAfterText(before, PresentTimeText());
    // showMessage, when set, replaces the program's message box; Finished follows either way.
    if (showMessage)
        showMessage(text);
    else
        program_.messages->Inform(text);
    Q_EMIT Finished();
}

namespace {

// What a server sent instead of a reply: its first bytes, and how it went on.
QString NotATime(const QByteArray& reply, const QString& after) {
    // A 6-byte reply 01 02 03 04 05 06 with after " instead of 4" gives "Not a time: the server
    // sent 6 bytes (01020304 ...) instead of 4". Over kMaxTimeReply, only the first four bytes are
    // shown and after is left out.
    QString text = QStringLiteral("Not a time: the server sent ");
    if (reply.isEmpty())
        return text + QStringLiteral("nothing") + after;
    if (reply.size() > kMaxTimeReply)
        return text + ReplyHex(reply.left(4)) + QStringLiteral(" and more followed");
    text += QStringLiteral("%1 bytes").arg(reply.size());
    text += QStringLiteral(" (") + ReplyHex(reply.left(4)) +
            (reply.size() > 4 ? QStringLiteral(" ...") : QString()) + QLatin1Char(')');
    return text + after;
}

} // namespace

ServerReading ReadServerTime(const QString& server, int limitMs) {
    ServerReading r;
    TimeClient client;
    // The loop blocks the caller until the client reports Closed or Failed. Both handlers quit it,
    // and the client's time limit or its event-loop report of a bad name makes one of them fire.
    QEventLoop loop;
    QObject::connect(&client, &TimeClient::Closed, &loop, [&](const QByteArray& reply) {
        r.reply = reply;
        // Taken when the reply ended, so the server's time can be set against this computer's.
        r.computerMs = QDateTime::currentMSecsSinceEpoch();
        if (const auto v = Rfc868Value(reply)) {
            r.answered = true;
            r.time = TimeFromRfc868(*v);
        } else if (reply.size() == 4) {
            r.error = QStringLiteral("Not a time: the server sent 00000000, which says it has no "
                                     "time");
        } else {
            r.error = NotATime(reply, QStringLiteral(" instead of 4"));
        }
        loop.quit();
    });
    QObject::connect(&client, &TimeClient::Failed, &loop,
                     [&](int number, const QString& description) {
                         // Failed carries no bytes, but Stop leaves reply_ alone, so Reply() still
                         // holds what came before the failure.
                         r.reply = client.Reply();
                         // Bytes followed by the time limit mean the server sent something and
                         // never closed. Two bytes, for example, read as "...sent 2 bytes (ABCD),
                         // and the connection stayed open".
                         if (number == kErrorTimedOut && !r.reply.isEmpty())
                             r.error = NotATime(r.reply, QStringLiteral(", and the connection "
                                                                        "stayed open"));
                         else
                             r.error = description + QStringLiteral(" (error %1)").arg(number);
                         loop.quit();
                     });
    client.Start(server, limitMs);
    loop.exec();
    return r;
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_time_sync.cpp"
