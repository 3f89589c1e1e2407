// Windows-1252 text: Latin-1 and the table of the bytes 0x80 to 0x9F read and write exactly
// what the toolkit's converter does, for every byte and every character.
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

TEST(TextFile, EveryCharacterEncodesAsTheCodePageSays) {
    for (char32_t c = 0; c <= 0x2200; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("windows-1252");
        const QByteArray full = encoder.encode(one);
        EXPECT_EQ(EncodeCp1252(one), encoder.hasError() ? QByteArray("?") : full)
            << "character " << static_cast<unsigned>(c);
        EXPECT_EQ(Cp1252Code(static_cast<char16_t>(c)),
                  encoder.hasError() ? -1 : static_cast<unsigned char>(full.at(0)))
            << "character " << static_cast<unsigned>(c);
    }
    const char32_t emoji = 0x1F600; // a surrogate pair is one character, one "?"
    EXPECT_EQ(EncodeCp1252(QStringLiteral("a") + QString::fromUcs4(&emoji, 1)), QByteArray("a?"));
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

TEST(TextFile, NamesSortByTheirCodePageCodes) {
    // Each pair in order; UTF-16 puts the code page's own letters (0x80 to 0x9F) last.
    const std::pair<const char16_t*, const char16_t*> ordered[] = {
        {u"Czechia, \u0160umperk", u"Czechia, \u00DAst\u00ED nad Labem"}, // 0x8A, 0xDA
        {u"\u017Dilina", u"\u00C1sotthalom"},                             // 0x8E, 0xC1
        {u"\u0152uvre", u"\u00C9vry"},                                    // 0x8C, 0xC9
        {u"\u0161ibenik", u"\u00DFa"},                                    // 0x9A, 0xDF
        {u"\u0178", u"\u00FF"},                                           // 0x9F, 0xFF
        {u"Zurich", u"\u0160ibenik"},                                     // 0x5A, 0x8A
        {u"Oslo", u"Oslo, Norway"},                                       // a prefix first
        {u"\u00FF", u"\u0100"}, // a character the code page lacks after all of its own
    };
    for (const auto& [first, second] : ordered) {
        const QString a = QString::fromUtf16(first), b = QString::fromUtf16(second);
        EXPECT_TRUE(Cp1252Less(a, b)) << a.toStdString() << " < " << b.toStdString();
        EXPECT_FALSE(Cp1252Less(b, a)) << b.toStdString();
        EXPECT_EQ(Cp1252Compare(a, a), 0);
    }
}

} // namespace
} // namespace zentavo
