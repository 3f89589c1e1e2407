#include "clock/row_speech.h"

#include "clock/entries.h"
#include "core/program.h"
#include "core/tables.h"

namespace zentavo {

namespace {

// Appends a small number without making a text of it first: the tick allocates nothing.
void AppendNumber(QString& text, long long n) {
    char digits[24];
    int size = 0;
    do {
        digits[size++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (size > 0)
        text += QLatin1Char(digits[--size]);
}

} // namespace

void AppendDifferenceToYou(QString& text, std::chrono::minutes difference) {
    const long long total = difference.count();
    if (total == 0) {
        text += QLatin1String("same time as you");
        return;
    }
    const long long size = total < 0 ? -total : total;
    const long long h = size / 60, m = size % 60;
    if (h > 0) {
        AppendNumber(text, h);
        text += h == 1 ? QLatin1String(" hour") : QLatin1String(" hours");
    }
    if (m > 0) {
        if (h > 0)
            text += QLatin1Char(' ');
        AppendNumber(text, m);
        text += m == 1 ? QLatin1String(" minute") : QLatin1String(" minutes");
    }
    text += total > 0 ? QLatin1String(" ahead of you") : QLatin1String(" behind you");
}

void UpdateRowSpeech(const Program& program, const EntryRows& rows, RowSpeech& speech) {
    static const FormatTokens kDate = ParseTimeFormat(u"WWWW D MMMM YYYY");
    const Settings& settings = program.settings;
    const FormatTokens& hourMinute = speech.format.Tokens(program);
    for (int i = 1; i <= 9; ++i) {
        const EntryRow& row = rows[static_cast<size_t>(i - 1)];
        QString& text = speech.text[static_cast<size_t>(i - 1)];
        text.resize(0);
        QString& difference = speech.difference[static_cast<size_t>(i - 1)];
        difference.resize(0);
        // Both clocks read the same instant: their difference is the places' offsets apart.
        if (i > 1 && !row.time.isEmpty() && (i == 2 || row.hasLine) && rows[0].hasLine &&
            !rows[0].time.isEmpty())
            AppendDifferenceToYou(difference, std::chrono::round<std::chrono::minutes>(
                                                  row.local - rows[0].local));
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
        if (!difference.isEmpty()) {
            text += QLatin1String(", ");
            text += difference;
        }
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
