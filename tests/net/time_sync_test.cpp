// One synchronisation against a Time Protocol server on 127.0.0.1, with the clock setter
// faked: the log lines, the instant handed to the setter, errors and the time limit.
#include "net/time_sync.h"
#include "platform/clock_setter.h"
#include "support/test_program.h"
#include "support/time_server.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// Stands in for the platform clock setter. It records each instant it is asked to set and calls
// done at once, synchronously, with the configured result.
class FakeClockSetter : public ClockSetter {
public:
    void SetClock(GmtTime instant, QObject*, std::function<void(ClockSetResult)> done) override {
        calls.push_back(instant);
        done(result);
    }
    std::vector<GmtTime> calls;
    // Tests change this to a refusal to reach the failure log lines.
    ClockSetResult result = ClockSetResult::Set;
};

class TimeSyncTest : public testing::Test {
protected:
    // Fixes the computer's clock at a known reading, local two hours ahead of GMT, so the log
    // lines and the more-than-a-day check have fixed inputs. The 300 ms limit keeps the
    // silent-server case short.
    TimeSyncTest() {
        t.clock.Set(MakeLocal(2012, 5, 27, 19, 14, 0), MakeGmt(2012, 5, 27, 17, 14, 0));
        t.program.timeSyncLimitMs = 300;
        sync = std::make_unique<TimeSync>(t.program, setter);
        // Counts Finished signals. The error test expects this to stay at zero after failed
        // exchanges.
        QObject::connect(sync.get(), &TimeSync::Finished, [this] { ++finished; });
    }
    // Runs one synchronisation until its last log line.
    void Run(const QString& server, const QString& lastLine) {
        sync->Start(server);
        // Processes events for up to five seconds until Busy clears. If nothing was logged, the
        // ASSERT on the next line stops the test before last() is called.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sync->Busy(); }, 5000));
        ASSERT_FALSE(sync->Log().isEmpty());
        EXPECT_EQ(sync->Log().last(), lastLine) << sync->Log().join('|').toStdString();
    }
    // The expected informing message. Before and after are the same text because the faked clock
    // never moves.
    QString Before() const { return BeforeAfterText(Now(), Now()); }
    QString Now() const {
        return FormatTime(t.program.formatTokens, t.program.settings, t.clock.reading.local, 0, 0);
    }

    TestProgram t;
    FakeClockSetter setter;
    std::unique_ptr<TimeSync> sync;
    int finished = 0;
};

TEST_F(TimeSyncTest, ValidRepliesSetTheClock) {
    const struct {
        const char* hex;
        GmtTime expected;
        // Defaults to true, so only the first case, a reply within a day of the fixed clock,
        // expects no question.
        bool moreThanADay = true; // asked first, and answered Yes
    } cases[] = {
        {"D36CDF80", MakeGmt(2012, 5, 27, 17, 14, 40), false},
        {"E0000020", MakeGmt(2019, 2, 2, 11, 40, 16)}, // blanks at either end are data
        {"00000001", MakeGmt(2036, 2, 7, 6, 28, 17)},
    };
    QString firstServer;
    for (const auto& c : cases) {
        // A fresh server for each case. The first case's address is kept, because the expected log
        // below names it.
        LocalTimeServer server(QByteArray::fromHex(c.hex));
        if (firstServer.isEmpty())
            firstServer = server.Address();
        // Clears the recordings from the previous case so each check sees only this run. The
        // single true in answers is the Yes to the more-than-a-day question.
        setter.calls.clear();
        t.messages.informed.clear();
        t.messages.asked.clear();
        t.messages.answers = {true};
        Run(server.Address(), "Clock synchronized succesfully");
        EXPECT_EQ(t.messages.asked.size(), c.moreThanADay ? 1 : 0) << c.hex;
        ASSERT_EQ(setter.calls.size(), 1u) << c.hex;
        EXPECT_EQ(setter.calls[0], c.expected) << c.hex;
        EXPECT_EQ(t.messages.informed, QStringList{Before()});
    }
    // Three runs in one log, each after an empty line.
    const QStringList first = sync->Log().mid(0, 11);
    // The first run's eleven lines, ending with the empty separator. The synced GMT instant is
    // shown through a LocalTime holding the GMT figures.
    EXPECT_EQ(
        first,
        (QStringList{
            "target: " + firstServer,
            "opening connection",
            "   winsock connection made",
            "   closing connection",
            "   sockets closed",
            "   beginning system clock synchronization",
            "      system date (local) : \t" + ShortDateTimeText(MakeLocal(2012, 5, 27, 19, 14, 0)),
            "      synced date (GMT) : \t" + ShortDateTimeText(MakeLocal(2012, 5, 27, 17, 14, 40)),
            "      calling SetSystemTime",
            "Clock synchronized succesfully",
            "",
        }));
    EXPECT_EQ(sync->Log().count(""), 2);
    // Finished fires once for each successful run.
    EXPECT_EQ(finished, 3);
}

TEST_F(TimeSyncTest, AJumpOfMoreThanADayAsksFirst) {
    const struct {
        GmtTime server;
        bool asks;
    } cases[] = {
        {MakeGmt(2012, 5, 28, 17, 14, 0), false}, // a day exactly
        {MakeGmt(2012, 5, 28, 17, 14, 1), true},
        {MakeGmt(2012, 5, 26, 17, 13, 59), true},
    };
    // The cases straddle the one-day threshold. Exactly a day ahead is set without asking, and one
    // second beyond a day in either direction asks first.
    for (const auto& c : cases) {
        // Builds the reply from the wanted instant. The seconds count is shifted by the constant,
        // and the loop writes its low 32 bits as four bytes, most significant byte first.
        const qint64 seconds = c.server.time_since_epoch().count() + 2208988800LL;
        QByteArray reply(4, '\0');
        for (int i = 0; i < 4; ++i)
            reply[i] = static_cast<char>((seconds >> (24 - 8 * i)) & 0xFF);
        LocalTimeServer server(reply);
        setter.calls.clear();
        t.messages.asked.clear();
        // With no answers queued, the question is answered No, so the cases that ask end without
        // calling the setter.
        t.messages.answers.clear(); // No
        Run(server.Address(), c.asks ? "Clock not synchronized: the change of more than a day "
                                       "was not wanted"
                                     : "Clock synchronized succesfully");
        EXPECT_EQ(setter.calls.size(), c.asks ? 0u : 1u);
        if (c.asks)
            EXPECT_EQ(t.messages.asked,
                      QStringList{"The time server's time is more than a day away from this "
                                  "computer's clock.\r\rThis computer (GMT):\t" +
                                  ShortDateTimeText(MakeLocal(2012, 5, 27, 17, 14, 0)) +
                                  "\rThe time server (GMT):\t" +
                                  ShortDateTimeText(LocalTime{c.server.time_since_epoch()}) +
                                  "\r\rSet the computer's clock to the time server's time?"});
        else
            EXPECT_TRUE(t.messages.asked.isEmpty());
    }
}

// Each bad reply ends the run on the invalid-time line. The setter stays uncalled, yet the
// before-and-after message is still shown once.
TEST_F(TimeSyncTest, RepliesOfAnotherLengthOrZeroSetNothing) {
    // Zero is a broken server's "no time", not 7 February 2036.
    for (const char* hex :
         {"D36CDF", "D36CDF8000", "", "00112233445566778899AABBCCDDEEFF0011", "00000000"}) {
        LocalTimeServer server(QByteArray::fromHex(hex));
        t.messages.informed.clear();
        Run(server.Address(), "Time passed not valid. Clock not synchronized");
        EXPECT_TRUE(setter.calls.empty()) << hex;
        EXPECT_EQ(t.messages.informed, QStringList{Before()}) << hex;
    }
}

TEST_F(TimeSyncTest, ErrorsLeaveTheClockAlone) {
    // ClosedPort supplies a port with nothing listening, so the connection fails. After the first
    // two log lines come two error lines and then the closing line.
    Run(QStringLiteral("127.0.0.1:%1").arg(ClosedPort()), "sockets closed");
    QStringList tail = sync->Log().mid(2);
    ASSERT_EQ(tail.size(), 3);
    EXPECT_TRUE(tail[0].startsWith("   error received: ")) << tail[0].toStdString();
    EXPECT_EQ(tail[1], "   error received: 10061");

    // A server that never answers: the time limit ends the exchange.
    LocalTimeServer silent(QByteArray(), true);
    Run(silent.Address(), "sockets closed");
    tail = sync->Log().mid(sync->Log().size() - 3);
    EXPECT_EQ(tail[1], "   error received: 10060");
    // The server sees exactly one connection, so the exchange is not retried once the limit
    // passes.
    EXPECT_EQ(silent.connections, 1);
    EXPECT_TRUE(setter.calls.empty());
    EXPECT_TRUE(t.messages.informed.isEmpty());
    // Neither failed exchange emits Finished or shows a message.
    EXPECT_EQ(finished, 0);
}

// Calls ReadServerTime directly with a 500 ms limit. Every malformed reply gives answered false,
// and the error text shows at most the first four bytes in hex.
TEST(ServerReading, SaysWhatCameInsteadOfAReply) {
    const struct {
        const char* hex;
        bool keepOpen;
        const char* error;
    } cases[] = {
        {"D36CDF", false, "Not a time: the server sent 3 bytes (D36CDF) instead of 4"},
        {"D36CDF8000", false, "Not a time: the server sent 5 bytes (D36CDF80 ...) instead of 4"},
        {"", false, "Not a time: the server sent nothing instead of 4"},
        {"00000000", false, "Not a time: the server sent 00000000, which says it has no time"},
        {"00112233445566778899AABBCCDDEEFF0011", false,
         "Not a time: the server sent 00112233 and more followed"},
        {"D36CDF80", true,
         "Not a time: the server sent 4 bytes (D36CDF80), and the connection "
         "stayed open"},
    };
    for (const auto& c : cases) {
        LocalTimeServer server(QByteArray::fromHex(c.hex));
        // Set after construction. With keepOpen, even a well-formed four-byte reply is rejected
        // because the connection stays open.
        server.keepOpen = c.keepOpen;
        const ServerReading r = ReadServerTime(server.Address(), 500);
        EXPECT_FALSE(r.answered) << c.hex;
        EXPECT_EQ(r.error, QString::fromLatin1(c.error)) << c.hex;
    }
}

// Each refusal ends its run on its own line. Across the two runs, two messages are shown.
TEST_F(TimeSyncTest, RefusedSetterIsReported) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    setter.result = ClockSetResult::Refused;
    Run(server.Address(), "SetSystemTime failed. Clock not synchronized");
    setter.result = ClockSetResult::RefusedSynchronized;
    Run(server.Address(),
        "The system keeps its clock synchronized itself (automatic time synchronization is on)");
    // A refusal because the system synchronises itself first writes the ordinary failure line,
    // then the explanation below it.
    EXPECT_EQ(sync->Log().at(sync->Log().size() - 2),
              "SetSystemTime failed. Clock not synchronized");
    EXPECT_EQ(t.messages.informed.size(), 2);
}

TEST_F(TimeSyncTest, AReplyAfterTheWindowClosedSetsNothing) {
    LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    sync->Start(server.Address());
    // Destroying the TimeSync right after Start must drop the server's reply. For 200 ms
    // afterwards, the setter stays uncalled and no message is shown.
    sync.reset();
    EXPECT_FALSE(QTest::qWaitFor([&] { return !setter.calls.empty(); }, 200));
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

// FillDefaultTimeServers fills only an empty list. An empty list gets the 18 built-in servers,
// with time.nist.gov first, and a user list of three is left unchanged.
TEST(TimeServerList, BuiltInAddMoveToTop) {
    Settings s;
    FillDefaultTimeServers(s);
    ASSERT_EQ(s.timeServerList.size(), 18u);
    EXPECT_EQ(s.timeServerList[0], "time.nist.gov");
    s.timeServerList = {"a", "b", "C"};
    FillDefaultTimeServers(s);
    EXPECT_EQ(s.timeServerList, (std::vector<QString>{"a", "b", "C"}));

    // The match ignores case, and the stored entry takes the text as typed. A name already on top,
    // an unknown name or an empty name changes nothing.
    MoveServerToTop(s, "c"); // as typed
    EXPECT_EQ(s.timeServerList, (std::vector<QString>{"c", "a", "b"}));
    MoveServerToTop(s, "c");
    MoveServerToTop(s, "unknown");
    MoveServerToTop(s, "");
    EXPECT_EQ(s.timeServerList, (std::vector<QString>{"c", "a", "b"}));

    // AddTimeServer refuses empty text and caps the list at 99 entries. Repeated entries such as x
    // are accepted.
    EXPECT_FALSE(AddTimeServer(s, ""));
    while (s.timeServerList.size() < 99)
        ASSERT_TRUE(AddTimeServer(s, "x"));
    EXPECT_FALSE(AddTimeServer(s, "one too many"));
    EXPECT_EQ(s.timeServerList.size(), 99u);
}

} // namespace
