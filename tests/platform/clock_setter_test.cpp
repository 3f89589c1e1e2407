// Setting the clock through a fake org.freedesktop.timedate1 on a private bus that the test
// starts: the real clock is never touched.
#include "platform/clock_setter.h"
#include "support/test_program.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

// Stands in for the timedate1 service on the private bus. It inherits QDBusContext so that
// sendErrorReply can answer the D-Bus call being handled with an error instead of a normal reply.
class FakeTimedate : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
    Q_PROPERTY(bool NTP READ Ntp)
public:
    bool Ntp() const { return ntp; }

    // Read by the setter through the NTP property; while true, SetTime refuses with
    // AutomaticTimeSyncEnabled.
    bool ntp = false;
    // Checked before ntp, so when both are set the reply is this error, not the sync refusal.
    QString refuseWith; // an error name polkit's refusal comes as
    // Only accepted calls are recorded, so an empty list shows that every attempt was refused.
    std::vector<qlonglong> calls;
    // These start opposite to what a good call sends, so the checks in TheServiceSetsTheClock
    // prove the values came from the call.
    bool relative = true, interactive = false;

public Q_SLOTS:
    void SetTime(qlonglong usecUtc, bool isRelative, bool isInteractive) {
        if (!refuseWith.isEmpty()) {
            sendErrorReply(refuseWith, QStringLiteral("Access denied"));
            return;
        }
        if (ntp) {
            sendErrorReply(QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                           QStringLiteral("Automatic time synchronization is enabled"));
            return;
        }
        calls.push_back(usecUtc);
        relative = isRelative;
        interactive = isInteractive;
    }
};

class PrivateBusTest : public testing::Test {
protected:
    // Starts a session dbus-daemon in the foreground, with its address printed on standard output.
    // SetUp waits up to 10 s for that line, and skips the test when the daemon is not installed.
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (package dbus)";
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        ASSERT_TRUE(bus.waitForReadyRead(10000));
        address = QString::fromLatin1(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // Connections are kept by name for the whole process: each test has its own.
        static int run = 0;
        ++run;
        // For example, the third test run uses service3 and client3, so it never gets back a
        // connection that still points at an earlier test's bus.
        serviceName = QStringLiteral("service%1").arg(run);
        clientName = QStringLiteral("client%1").arg(run);
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(serviceName);
        QDBusConnection::disconnectFromBus(clientName);
        // When SetUp skipped, the process never started, so there is nothing to stop.
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(5000);
        }
    }
    // Offers the fake service on the private bus.
    void Offer() {
        // Must run before Set for the service to be found. Without it, the name is absent and the
        // setter takes its direct path.
        QDBusConnection service = QDBusConnection::connectToBus(address, serviceName);
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/timedate1"), &fake,
                                           QDBusConnection::ExportAllSlots |
                                               QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.timedate1")))
            << service.lastError().message().toStdString();
    }
    // Builds a new setter on the client connection for each call. setDirectly is replaced by a
    // recorder, so the real clock is never set. The event loop then runs until the callback
    // arrives; if it never does, nullopt is returned, which matches no result.
    std::optional<ClockSetResult> Set(GmtTime instant) {
        SystemClockSetter setter(QDBusConnection::connectToBus(address, clientName));
        setter.setDirectly = [this](GmtTime t) {
            direct.push_back(t);
            return true;
        };
        std::optional<ClockSetResult> result;
        QObject context;
        setter.SetClock(instant, &context, [&](ClockSetResult r) { result = r; });
        // qWaitFor processes events, which the asynchronous D-Bus reply needs in order to arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result;
    }

    QProcess bus;
    QString address, serviceName, clientName;
    FakeTimedate fake;
    std::vector<GmtTime> direct;
};

TEST_F(PrivateBusTest, TheServiceSetsTheClock) {
    Offer();
    EXPECT_EQ(Set(MakeGmt(2012, 5, 27, 17, 14, 40)), ClockSetResult::Set);
    ASSERT_EQ(fake.calls.size(), 1u);
    // The instant in seconds since the epoch, times 1,000,000: the service takes microseconds in
    // UTC.
    EXPECT_EQ(fake.calls[0], qlonglong{1338138880} * 1000000);
    EXPECT_FALSE(fake.relative);
    EXPECT_TRUE(fake.interactive) << "polkit may ask the user";
    EXPECT_TRUE(direct.empty());
}

TEST_F(PrivateBusTest, RefusedWhileTheSystemSynchronisesItself) {
    fake.ntp = true;
    Offer();
    EXPECT_EQ(Set(MakeGmt(2012, 5, 27, 17, 14, 40)), ClockSetResult::RefusedSynchronized);
    // Refused for another reason: the service's NTP property tells why.
    fake.refuseWith = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    // The reply is now AccessDenied, yet the result stays RefusedSynchronized because NTP still
    // reads true.
    EXPECT_EQ(Set(MakeGmt(2012, 5, 27, 17, 14, 40)), ClockSetResult::RefusedSynchronized);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(direct.empty());
}

TEST_F(PrivateBusTest, RefusedByPolkit) {
    Offer();
    // With NTP false, both errors map to plain Refused.
    for (const char* error : {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
                              "org.freedesktop.DBus.Error.AccessDenied"}) {
        fake.refuseWith = QString::fromLatin1(error);
        EXPECT_EQ(Set(MakeGmt(2012, 5, 27, 17, 14, 40)), ClockSetResult::Refused) << error;
    }
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(direct.empty());
}

TEST_F(PrivateBusTest, WithoutTheServiceTheClockIsSetDirectly) {
    // Offer is never called, so timedate1 is absent and the setter falls back to setDirectly with
    // the same instant.
    EXPECT_EQ(Set(MakeGmt(2019, 2, 2, 11, 40, 16)), ClockSetResult::Set);
    EXPECT_EQ(direct, (std::vector<GmtTime>{MakeGmt(2019, 2, 2, 11, 40, 16)}));
}

} // namespace
} // namespace zentavo

#include "clock_setter_test.moc"
