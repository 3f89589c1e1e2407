/*
 * Converts the stored colours and fonts of place names and times into the Qt objects they are
 * drawn with, and decides what a picker's answer changes. Out-of-range values are clamped only
 * when shown, never written back. PickedColour and PickedFont compare the answer with what the
 * picker was shown, so pressing OK on an untouched picker leaves the settings as they were.
 */
#include "options/entry_style.h"

#include "core/program.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

QColor ColourFromSetting(qint64 bgr) {
    // Clamped first, so -5 shows as black and 0x1000000 as white; red is then the low byte, so
    // 0x0000FF is pure red.
    const auto v = static_cast<quint32>(std::clamp<qint64>(bgr, 0, 0xFFFFFF));
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

qint64 SettingFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    // The inverse packing: red (255,0,0) gives 0x0000FF; toRgb makes a colour held in another spec
    // give its RGB channels.
    return static_cast<qint64>(rgb.red()) | static_cast<qint64>(rgb.green()) << 8 |
           static_cast<qint64>(rgb.blue()) << 16;
}

float ShownFontSize(float size) {
    if (std::isnan(size))
        return 10;
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

FontSetting CityFont(const Settings& s) {
    return {s.cityFontName, s.cityFontSize, s.cityFontBold, s.cityFontItalic};
}

FontSetting TimeFont(const Settings& s) {
    return {s.timeFontName, s.timeFontSize, s.timeFontBold, s.timeFontItalic};
}

void SetCityFont(Settings& s, const FontSetting& f) {
    s.cityFontName = f.name;
    s.cityFontSize = f.size;
    s.cityFontBold = f.bold;
    s.cityFontItalic = f.italic;
}

void SetTimeFont(Settings& s, const FontSetting& f) {
    s.timeFontName = f.name;
    s.timeFontSize = f.size;
    s.timeFontBold = f.bold;
    s.timeFontItalic = f.italic;
}

QFont EntryFont(const FontSetting& f) {
    QFont font(f.name);
    font.setPointSizeF(ShownFontSize(f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

std::optional<qint64> PickedColour(qint64 stored, const QColor& picked) {
    // Compared with the stored value as shown, so a stored -5 given back as black counts as
    // unchanged and stays -5.
    if (!picked.isValid() || picked.toRgb() == ColourFromSetting(stored))
        return std::nullopt;
    return SettingFromColour(picked);
}

std::optional<FontSetting> PickedFont(const FontSetting& stored, const QFont& shown,
                                      const QFont& picked) {
    const bool sameName = picked.family() == shown.family();
    // Sizes within 0.01 point count as the same, absorbing float rounding between the float
    // setting and Qt's double size.
    const bool sameSize = std::abs(picked.pointSizeF() - shown.pointSizeF()) <= 0.01;
    if (sameName && sameSize && picked.bold() == shown.bold() && picked.italic() == shown.italic())
        return std::nullopt; // OK on what the picker showed
    FontSetting result = stored;
    if (!sameName)
        result.name = picked.family();
    if (!sameSize)
        result.size = static_cast<float>(picked.pointSizeF());
    // The picker may show a substitute's style (a family without bold shows Normal): only a
    // style the user changed from what was shown replaces the stored one.
    if (picked.bold() != shown.bold())
        result.bold = picked.bold();
    if (picked.italic() != shown.italic())
        result.italic = picked.italic();
    // Changes can still cancel out: a stored bold font shown as Normal by a substitute, then set
    // to Bold by the user, equals the stored one.
    if (result == stored)
        return std::nullopt;
    return result;
}

} // namespace zentavo
