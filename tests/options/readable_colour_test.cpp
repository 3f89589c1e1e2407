// Contrast ratios against the WCAG 2 examples, and colours made readable on either palette.
#include "options/readable_colour.h"

#include <gtest/gtest.h>

namespace zentavo {
namespace {

TEST(ReadableColour, ContrastRatiosAsWcagGivesThem) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey that reads on white
        {Qt::blue, QColor(0x2B, 0x2B, 0x2B), 1.65},  // blue captions on a dark window
        {Qt::blue, QColor(0xEF, 0xEF, 0xEF), 7.47},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

TEST(ReadableColour, KeptWhereItReadsMovedWhereItDoesNot) {
    const QColor light(0xEF, 0xEF, 0xEF), dark(0x2B, 0x2B, 0x2B);
    // The colours as given on a light window.
    EXPECT_EQ(ReadableColour(Qt::blue, light), QColor(Qt::blue));
    EXPECT_EQ(ReadableColour(Qt::black, light), QColor(Qt::black));
    // On a dark window: lighter, the same hue, just readable.
    for (const QColor wanted : {QColor(Qt::blue), QColor(Qt::red), QColor(Qt::black)}) {
        const QColor moved = ReadableColour(wanted, dark);
        EXPECT_GE(ContrastRatio(moved, dark), kReadableContrast) << wanted.name().toStdString();
        EXPECT_LT(ContrastRatio(moved, dark), kReadableContrast + 1.5)
            << moved.name().toStdString();
        if (wanted != QColor(Qt::black)) {
            EXPECT_EQ(moved.hue(), wanted.hue()) << moved.name().toStdString();
        }
    }
    // Red on a light grey is darkened until it reads.
    const QColor red = ReadableColour(Qt::red, light);
    EXPECT_GE(ContrastRatio(red, light), kReadableContrast);
    EXPECT_LT(red.lightness(), QColor(Qt::red).lightness());
    // Where no colour between reaches the ratio, the end of the scale.
    EXPECT_EQ(ReadableColour(Qt::gray, QColor(0x80, 0x80, 0x80), 21.0), QColor(Qt::black));
}

} // namespace
} // namespace zentavo
