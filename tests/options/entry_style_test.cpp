// The fonts and colours of the rows: how stored values show, and what a picker's answer
// changes in the settings.
#include "options/entry_style.h"
#include "support/test_program.h"

#include <gtest/gtest.h>
#include <limits>

namespace zentavo {
inline void PrintTo(const FontSetting& f, std::ostream* os) {
    *os << '{' << f.name.toStdString() << ", " << f.size << (f.bold ? ", bold" : "")
        << (f.italic ? ", italic" : "") << '}';
}
} // namespace zentavo

namespace zentavo::test {
namespace {

TEST(EntryStyle, ColoursAreBlueGreenRedAndClampedWhenShown) {
    const struct {
        qint64 stored;
        QColor shown;
    } cases[] = {
        {16711680, QColor(0, 0, 255)},       {7798600, QColor(0x48, 0xFF, 0x76)},
        {0x0000FF, QColor(255, 0, 0)},       {-5, QColor(0, 0, 0)},
        {0x80000005, QColor(255, 255, 255)}, {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourFromSetting(c.stored), c.shown) << c.stored;
        if (c.stored >= 0 && c.stored <= 0xFFFFFF) {
            EXPECT_EQ(SettingFromColour(c.shown), c.stored);
        }
    }
}

TEST(EntryStyle, APickedColourChangesOnlyWhenItDiffers) {
    EXPECT_EQ(PickedColour(16711680, QColor()), std::nullopt); // cancelled
    EXPECT_EQ(PickedColour(16711680, QColor(0, 0, 255)), std::nullopt);
    EXPECT_EQ(PickedColour(16711680, QColor(255, 0, 0)), std::optional<qint64>(255));
    // Out of range and untouched: the stored value stays as it is.
    EXPECT_EQ(PickedColour(-7, QColor(0, 0, 0)), std::nullopt);
    EXPECT_EQ(PickedColour(0x7FFFFFFF, QColor(255, 255, 255)), std::nullopt);
    EXPECT_EQ(PickedColour(-7, QColor(1, 0, 0)), std::optional<qint64>(1));
}

TEST(EntryStyle, FontSizesShowWithinTheirRange) {
    EXPECT_EQ(ShownFontSize(8.25f), 8.25f);
    EXPECT_EQ(ShownFontSize(0), 1.0f);
    EXPECT_EQ(ShownFontSize(-3), 1.0f);
    EXPECT_EQ(ShownFontSize(1e9f), 1638.0f);
    EXPECT_EQ(ShownFontSize(std::numeric_limits<float>::quiet_NaN()), 10.0f);
    const QFont font = EntryFont({QStringLiteral("DejaVu Sans"), 0, true, true});
    EXPECT_EQ(font.pointSizeF(), 1.0);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

TEST(EntryStyle, APickedFontTakesOnlyWhatTheUserChanged) {
    const FontSetting stored{QStringLiteral("Comic Sans MS"), 10, true, false};
    // The picker shows a font this computer has in place of the stored one.
    QFont shown(QStringLiteral("DejaVu Sans"));
    shown.setPointSizeF(10);
    shown.setBold(true);
    auto picked = [&](const char* family, double size, bool bold, bool italic) {
        QFont f(QString::fromLatin1(family));
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    };
    // A substitute that shows the style as Normal.
    const QFont shownNormal = picked("Sans Serif", 10, false, false);
    const struct {
        QFont shown, answer;
        std::optional<FontSetting> result;
    } cases[] = {
        {shown, shown, std::nullopt},
        {shown, picked("DejaVu Sans", 12, true, false),
         FontSetting{QStringLiteral("Comic Sans MS"), 12, true, false}},
        {shown, picked("DejaVu Sans", 10, false, false),
         FontSetting{QStringLiteral("Comic Sans MS"), 10, false, false}},
        {shown, picked("DejaVu Sans", 10, true, true),
         FontSetting{QStringLiteral("Comic Sans MS"), 10, true, true}},
        {shown, picked("DejaVu Serif", 10, true, false),
         FontSetting{QStringLiteral("DejaVu Serif"), 10, true, false}},
        // Only the size changed: the stored bold stays.
        {shownNormal, picked("Sans Serif", 12, false, false),
         FontSetting{QStringLiteral("Comic Sans MS"), 12, true, false}},
        // Bold switched on where the picker showed Normal stays bold; italic is taken.
        {shownNormal, picked("Sans Serif", 10, true, true),
         FontSetting{QStringLiteral("Comic Sans MS"), 10, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedFont(stored, c.shown, c.answer), c.result)
            << c.answer.toString().toStdString();

    // A size clamped for showing stays stored as it was unless the user changes it.
    const FontSetting huge{QStringLiteral("DejaVu Sans"), 5000, false, false};
    const QFont shownHuge = EntryFont(huge);
    EXPECT_EQ(PickedFont(huge, shownHuge, shownHuge), std::nullopt);
}

} // namespace
} // namespace zentavo::test
