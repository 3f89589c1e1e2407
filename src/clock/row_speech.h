// What a screen reader says for the rows of the main window: one text a row,
// "Copenhagen, 14.30, Tuesday 1 July 2025, daylight saving" (the last part only while daylight
// saving is in force), "No place" for an empty row. Hours and minutes only, so the text changes
// when a minute turns and a screen reader is not told of every second. Also the names of a row's
// flag and its daylight-saving box. Every row after the first also says how far its clock is
// from row 1's at that instant: "Japan, 21.30, Tuesday 1 July 2025, 7 hours ahead of you".
#pragma once

#include "clock/entries.h"
#include "clock/tray_lines.h"

#include <QString>
#include <array>

namespace zentavo {

class Program;

// The texts and what they are worked out with, kept from one tick to the next so that their
// buffers are reused.
struct RowSpeech {
    std::array<QString, 9> text; // index = entry - 1; empty for an entry without a place
    // The difference to row 1 alone, for the rows' tooltips; empty for row 1 and for a row
    // without a place or without a time of row 1 to compare with.
    std::array<QString, 9> difference;
    ShortTimeFormat format;
    QString time;
};

// Works the texts out from the rows as ComputeEntries or ComputeEntriesAt left them.
void UpdateRowSpeech(const Program& program, const EntryRows& rows, RowSpeech& speech);

// "8 hours ahead of you", "5 hours 30 minutes behind you", "same time as you", appended.
void AppendDifferenceToYou(QString& text, std::chrono::minutes difference);

// The country (or region, when its flag is the one shown) of an entry's flag picture; empty
// when the entry has no place or its place no flag.
QString FlagName(const Program& program, int entry);

// "Daylight saving in Copenhagen": what the entry's daylight-saving box is for.
QString DaylightSavingBoxName(const Program& program, int entry);

} // namespace zentavo
