// What the Options dialog works out without a widget: the format box's entries, the live
// sample, the hour style a format asks for, the first day of the week, and which texts
// TIMEZONE.INI (Windows-1252) can hold.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

namespace zentavo {

class Program;
struct Settings;
struct CalendarNames;

// The nine formats offered under the current one.
inline const std::array<QString, 9> kFormatPresets{
    QStringLiteral("h.mm.ss WWW D MMM YYYY TZO (TZA)"),
    QStringLiteral("hh.mm.ss WWWW D. MMMM YYYY TZO"),
    QStringLiteral("h.mm.ss WWWW D. MMMM YYYY TZO (TZA)"),
    QStringLiteral("hh.mm.ss on WWW D MMM YYYY TZO"),
    QStringLiteral("D MMM YYYY, h:mm"),
    QStringLiteral("MMMM D, YYYY h:mm:ss"),
    QStringLiteral("MMMM D. YYYY at hh:mm:ss TZO"),
    QStringLiteral("WWW, D MMM YYYY h:mm:ss TZO (TZA)"),
    QStringLiteral("YYYY-MM-DD h:mm:ss"),
};

// The ten entries of the format box: the current format, then the presets.
QStringList FormatBoxEntries(const QString& timeFormat);

// The present time of entry 1 through the format, with entry 1's offset and the
// daylight-saving amount in force there (half an hour at Lord Howe).
QString OptionsSample(const Program& program, const QString& format);

// The caption of the hour button a format selects: the first of "AM/PM", "am/pm", "a/p"
// found in it, else "24 hour".
inline const QString k24Hour = QStringLiteral("24 hour");
QString HourStyleOfFormat(QStringView format);

// "Mon" (Monday first) or "Sun", with the week-day numbers the calendar uses.
void SetFirstDayOfWeek(Settings& settings, bool monday);

// Whether TIMEZONE.INI, a Windows-1252 file, can hold the text as it stands.
bool FitsCp1252(const QString& text);

// The 38 weekday and month names in the order of the Options dialog's boxes: short weekdays,
// long weekdays, short months, long months (Monday and January first).
using Literals = std::array<QString, 38>;

// The boxes after a Paste of a language's names: a name the language lacks leaves its box as
// it was. No value when a name has characters TIMEZONE.INI cannot hold: nothing is pasted.
std::optional<Literals> PastedLiterals(const Literals& boxes, const CalendarNames& names);

// Whether Paste can take a language's names: every one fits Windows-1252. The language list
// shows the others after the usable ones, marked with kNamesCannotBeHeld.
bool LanguageNamesFit(const CalendarNames& names);
inline const QString kNamesCannotBeHeld =
    QStringLiteral("(names need characters TIMEZONE.INI cannot hold)");

// Told when a text to be saved has characters the settings file cannot hold.
QString NotCp1252Text(const QString& text);
// Told when a language's names have characters the settings file cannot hold.
QString NotCp1252LanguageText(const QString& languageEntry);

} // namespace zentavo
