// The fonts and colours of the main window's place names and times: how a stored value is
// shown (a value out of range is shown clamped, and stays as it is in the settings), and what
// an answer of the colour or font picker changes.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace zentavo {

struct Settings;

// Colours are kept as Windows writes them, 0x00BBGGRR. A value below 0 shows as black, one
// above 0xFFFFFF as white.
QColor ColourFromSetting(qint64 bgr);
qint64 SettingFromColour(const QColor& colour);

// Font sizes are shown between 1 and 1638 points (the largest size Windows lets a font
// have); a size that is not a number shows as 10.
inline constexpr float kMinFontSize = 1;
inline constexpr float kMaxFontSize = 1638;
float ShownFontSize(float size);

// The four values by which a font is kept.
struct FontSetting {
    QString name;
    float size = 10;
    bool bold = false, italic = false;
    bool operator==(const FontSetting&) const = default;
};

FontSetting CityFont(const Settings& settings);
FontSetting TimeFont(const Settings& settings);
void SetCityFont(Settings& settings, const FontSetting& font);
void SetTimeFont(Settings& settings, const FontSetting& font);

// The font to show for the stored values.
QFont EntryFont(const FontSetting& font);

// The stored colour after the colour picker answered: no value when nothing changes (the
// picker was cancelled, giving an invalid colour, or gave back the colour it was shown).
std::optional<qint64> PickedColour(qint64 stored, const QColor& picked);

// The stored font after the font picker answered, given the font the picker showed at its
// start: no value when nothing changes, and nothing changes when the user pressed OK on what
// the picker showed. Otherwise only what the user changed from what the picker showed is
// taken: the family Qt substitutes for a font this computer lacks, a size clamped for showing
// the stored size or a style the substitute lacks never replace the stored values.
std::optional<FontSetting> PickedFont(const FontSetting& stored, const QFont& shown,
                                      const QFont& picked);

} // namespace zentavo
