// ztv servertime against a Time Protocol server on 127.0.0.1 in this process.
#include "net/time_protocol.h"
#include "support/time_server.h"
#include "support/ztv_runner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

QByteArray ReplyFor(qint64 secondsSince1970) {
    const quint32 v = static_cast<quint32>(secondsSince1970 + 2208988800LL);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

TEST(ZtvServerTime, ReadsTheServerOnce) {
    (void)RunZtv({"--help"}); // makes the application object
    const qint64 ahead = QDateTime::currentSecsSinceEpoch() + 100;
    LocalTimeServer server(ReplyFor(ahead));
    const ZtvResult r = RunZtv({"servertime", server.Address()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList f = r.out.chopped(1).split('\t');
    ASSERT_EQ(f.size(), 5) << r.out.toStdString();
    EXPECT_EQ(f[0], server.Address());
    EXPECT_EQ(f[1], zentavo::ReplyHex(ReplyFor(ahead)));
    EXPECT_EQ(f[2], QDateTime::fromSecsSinceEpoch(ahead, Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")
                    .match(f[3])
                    .hasMatch())
        << f[3].toStdString();
    EXPECT_TRUE(QRegularExpression("^[+-]\\d+\\.\\d{3}$").match(f[4]).hasMatch());
    const double diff = f[4].toDouble();
    EXPECT_GT(diff, 95.0);
    EXPECT_LE(diff, 100.0);
    EXPECT_EQ(server.connections, 1);
}

TEST(ZtvServerTime, NoValidAnswerOrUnusableAddress) {
    LocalTimeServer shortReply(QByteArray::fromHex("D36CDF"));
    ZtvResult r = RunZtv({"servertime", shortReply.Address()});
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("3 bytes")) << r.err.toStdString();

    r = RunZtv({"servertime", QStringLiteral("127.0.0.1:%1").arg(ClosedPort())});
    EXPECT_EQ(r.code, 4);
    EXPECT_FALSE(r.err.isEmpty());

    for (const char* bad : {"127.0.0.1:0", "host:x", ""}) {
        r = RunZtv({"servertime", bad});
        EXPECT_EQ(r.code, 2) << bad;
    }
    EXPECT_EQ(RunZtv({"servertime"}).code, 2);
}

} // namespace
