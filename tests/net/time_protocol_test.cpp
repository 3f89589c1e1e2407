// Reading Time Protocol replies and server addresses.
#include "net/time_protocol.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

using namespace zentavo;

namespace {

// Each four-byte reply must parse and convert to the listed instant. The last four cases show the
// split: replies with the top bit clear land from 2036 on, and those with it set land before 2036.
// A plain unsigned count from a single start would not give these results.
TEST(TimeProtocol, RepliesBecomeGmtInstants) {
    const struct {
        QByteArray reply;
        GmtTime expected;
    } cases[] = {
        {QByteArray::fromHex("D36CDF80"), MakeGmt(2012, 5, 27, 17, 14, 40)},
        {QByteArray::fromHex("E0000020"), MakeGmt(2019, 2, 2, 11, 40, 16)},
        // The count wrapped in 2036: small values are the era after it, not 1900.
        {QByteArray::fromHex("00000001"), MakeGmt(2036, 2, 7, 6, 28, 17)},
        {QByteArray::fromHex("7FFFFFFF"), MakeGmt(2104, 2, 26, 9, 42, 23)},
        {QByteArray::fromHex("80000000"), MakeGmt(1968, 1, 20, 3, 14, 8)},
        {QByteArray::fromHex("FFFFFFFF"), MakeGmt(2036, 2, 7, 6, 28, 15)},
    };
    for (const auto& c : cases) {
        const auto value = Rfc868Value(c.reply);
        ASSERT_TRUE(value) << c.reply.toHex().toStdString();
        EXPECT_EQ(TimeFromRfc868(*value), c.expected) << c.reply.toHex().toStdString();
    }
    // Replies shorter or longer than four bytes, and a reply of zero, must all be refused.
    for (const char* other : {"", "D36CDF", "D36CDF8000", "00000000"})
        EXPECT_FALSE(Rfc868Value(QByteArray::fromHex(other))) << other;
    // ReplyHex must give upper-case hex whatever case the hex text was written in.
    EXPECT_EQ(ReplyHex(QByteArray::fromHex("d36cdf80")), "D36CDF80");
}

TEST(TimeProtocol, ServerAddresses) {
    const struct {
        const char* text;
        // A null host marks text that ParseHostPort must refuse. Otherwise host and port must
        // match, and 37 is the port when the text gives none.
        const char* host; // nullptr: not usable
        quint16 port;
    } cases[] = {
        {"time.nist.gov", "time.nist.gov", 37},
        {"127.0.0.1:3737", "127.0.0.1", 3737},
        {" host:1 ", "host", 1},
        {"[::1]:4000", "::1", 4000},
        {"::1", "::1", 37},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:x", nullptr, 0},
        {"host:", nullptr, 0},
        {":37", nullptr, 0},
        {"", nullptr, 0},
        {"two words", nullptr, 0},
        // Not a host name or an address, however it parses.
        {"http://127.0.0.1:13701", nullptr, 0},
        {"[127.0.0.x]:37", nullptr, 0},
        {"host/x:37", nullptr, 0},
        {"-host", nullptr, 0},
        {"a..b", nullptr, 0},
        {"my_server.example.org.:37", "my_server.example.org.", 37},
    };
    for (const auto& c : cases) {
        const auto hp = ParseHostPort(QString::fromLatin1(c.text));
        // Skip to the next case after checking the refusal, so hp is never dereferenced when it is
        // empty.
        if (!c.host) {
            EXPECT_FALSE(hp) << c.text;
            continue;
        }
        // ASSERT ends the test on an unexpected refusal, before hp is dereferenced below.
        ASSERT_TRUE(hp) << c.text;
        EXPECT_EQ(hp->host, QString::fromLatin1(c.host));
        EXPECT_EQ(hp->port, c.port);
    }
    // Text writes an IPv6 host in brackets and always appends the port, here the default.
    EXPECT_EQ(ParseHostPort("::1")->Text(), "[::1]:37");
}

} // namespace
