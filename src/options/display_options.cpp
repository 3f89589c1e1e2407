/*
 * Works out the Options dialog's values without widgets: the format box list, a sample time for
 * entry 1, the hour caption and week numbering a choice implies, and whether texts and language
 * names fit the Windows-1252 settings file. PastedLiterals fills the 38 boxes from a language's
 * four name lists in box order, and LanguageNamesFit reuses it with empty boxes only to learn
 * whether every name fits.
 */
#include "options/display_options.h"

#include "core/program.h"
#include "core/text_file.h"
#include "platform/installed_languages.h"

namespace zentavo {

QStringList FormatBoxEntries(const QString& timeFormat) {
    // The current format comes first even when it equals a preset, so the box can list it twice.
    QStringList entries{timeFormat};
    for (const QString& preset : kFormatPresets)
        entries.append(preset);
    return entries;
}

QString OptionsSample(const Program& program, const QString& format) {
    const Entry& own = program.entry(1);
    return FormatTime(ParseTimeFormat(format), program.settings, program.clock->Now().local,
                      own.offset, own.dst);
}

QString HourStyleOfFormat(QStringView format) {
    // Checked in this order, so a format holding both "AM/PM" and "a/p" gets "AM/PM".
    for (const char* marker : {"AM/PM", "am/pm", "a/p"})
        if (format.contains(QLatin1String(marker)))
            return QString::fromLatin1(marker);
    return k24Hour;
}

void SetFirstDayOfWeek(Settings& settings, bool monday) {
    settings.firstDayOfWeek = monday ? QStringLiteral("Mon") : QStringLiteral("Sun");
    // Monday first gives first and last numbers 2 and 1; Sunday first gives 1 and 7.
    settings.firstDayOfWeekNumber = monday ? 2 : 1;
    settings.lastDayOfWeekNumber = monday ? 1 : 7;
}

bool FitsCp1252(const QString& text) {
    return DecodeCp1252(EncodeCp1252(text)) == text;
}

std::optional<Literals> PastedLiterals(const Literals& boxes, const CalendarNames& names) {
    Literals result = boxes;
    size_t i = 0;
    bool fits = true;
    // The index runs on across all four lists, so together they are expected to fill exactly the
    // 38 boxes; an empty name still advances it, keeping later names in their boxes, and a name
    // that does not fit is still copied, but the whole result is then dropped.
    auto take = [&](const auto& list) {
        for (const QString& name : list) {
            fits = fits && FitsCp1252(name);
            if (!name.isEmpty())
                result[i] = name;
            ++i;
        }
    };
    take(names.weekdayShort);
    take(names.weekdayLong);
    take(names.monthShort);
    take(names.monthLong);
    if (!fits)
        return std::nullopt;
    return result;
}

bool LanguageNamesFit(const CalendarNames& names) {
    // Empty boxes suffice, since only whether each name fits matters here.
    return PastedLiterals(Literals{}, names).has_value();
}

QString NotCp1252Text(const QString& text) {
    return QStringLiteral("The text \"") + text +
           QStringLiteral("\" has characters that TIMEZONE.INI cannot hold.\rPlease change it "
                          "before you save.");
}

QString NotCp1252LanguageText(const QString& languageEntry) {
    return QStringLiteral("The weekday and month names of ") + languageEntry +
           QStringLiteral(" have characters that TIMEZONE.INI cannot hold.\rPlease choose "
                          "another language.");
}

} // namespace zentavo
