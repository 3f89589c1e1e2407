// Windows-1252 text: the quick paths (Latin-1, the C library's converter) read and write
// exactly what the full converter does, for every byte.
#include "core/text_file.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <string>

namespace zentavo {
namespace {

QString FullDecode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

TEST(TextFile, EveryByteDecodesAsTheCodePageSays) {
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        EXPECT_EQ(DecodeCp1252(one), FullDecode(one)) << "byte " << b;
        // Inside a line, beside plain letters and a byte of the upper half.
        const QByteArray line = QByteArray("S\xe3o ") + one + QByteArray(" \x8a");
        EXPECT_EQ(DecodeCp1252(line), FullDecode(line)) << "byte " << b;
        std::u16string into(static_cast<size_t>(line.size()), u'?');
        DecodeCp1252Into(line, into.data());
        EXPECT_EQ(QStringView(into), FullDecode(line)) << "byte " << b;
    }
}

TEST(TextFile, LettersOfTheTablesRoundTrip) {
    const QByteArray cases[] = {
        "Paris",                       // ASCII
        "S\xe3o Paulo",                // Latin-1 range
        "\x8aibenik, \x9aibenik \x80", // the code page's own letters and the euro
    };
    for (const QByteArray& bytes : cases) {
        const QString text = DecodeCp1252(bytes);
        EXPECT_EQ(text, FullDecode(bytes));
        EXPECT_EQ(EncodeCp1252(text), bytes);
    }
    EXPECT_EQ(EncodeCp1252(QStringLiteral("\u0160ibenik \u20ac")), QByteArray("\x8aibenik \x80"));
    EXPECT_EQ(EncodeCp1252(QStringLiteral("Z\u00fcrich \u4e2d")), QByteArray("Z\xfcrich ?"));
}

} // namespace
} // namespace zentavo
