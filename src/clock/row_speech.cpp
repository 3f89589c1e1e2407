#include "clock/row_speech.h"

#include "clock/entries.h"
#include "core/program.h"
#include "core/tables.h"

namespace zentavo {

void UpdateRowSpeech(const Program& program, const EntryRows& rows, RowSpeech& speech) {
    static const FormatTokens kDate = ParseTimeFormat(u"WWWW D MMMM YYYY");
    const Settings& settings = program.settings;
    const FormatTokens& hourMinute = speech.format.Tokens(program);
    for (int i = 1; i <= 9; ++i) {
        const EntryRow& row = rows[static_cast<size_t>(i - 1)];
        QString& text = speech.text[static_cast<size_t>(i - 1)];
        text.resize(0);
        if (row.time.isEmpty()) {
            // No place, or GMT before entry 1 has one: the row still takes the focus, so it
            // says what it is rather than letting a reader fall back to the window's title.
            text += QLatin1String("No place");
            continue;
        }
        if (i == 2 || !row.hasLine) {
            // GMT, or a place the tables do not know: its caption and what the row says.
            text += row.place;
            if (i != 2) {
                text += QLatin1String(", ");
                text += row.time;
                continue;
            }
        } else {
            AppendEntryShortName(text, program, i);
        }
        text += QLatin1String(", ");
        FormatTimeInto(speech.time, hourMinute, settings, row.local, 0, 0);
        text += speech.time;
        text += QLatin1String(", ");
        FormatTimeInto(speech.time, kDate, settings, row.local, 0, 0);
        text += speech.time;
        if (row.dst)
            text += QLatin1String(", daylight saving");
    }
}

QString FlagName(const Program& program, int entry) {
    const int line = program.entry(entry).line;
    if (!program.lineTable.Valid(line))
        return {};
    const int flagRow = program.lineTable[line].flagRow;
    if (!program.flagTable.Valid(flagRow))
        return {};
    const FlagRow& flag = program.flagTable[flagRow];
    // A region's row with two pictures shows the region's only with state flags on.
    const bool regionShown =
        !flag.region.isEmpty() && (flag.flagFile2.isEmpty() || program.settings.showStateFlag);
    const QString& name = regionShown ? flag.region : flag.country;
    return name.isEmpty() ? flag.code : name;
}

QString DaylightSavingBoxName(const Program& program, int entry) {
    const QStringView name = EntryPlaceName(program, entry);
    QString place = name.isEmpty() ? program.entry(entry).name : name.toString();
    if (place.isEmpty())
        place = QStringLiteral("entry ") + QString::number(entry);
    return QStringLiteral("Daylight saving in ") + place;
}

} // namespace zentavo
