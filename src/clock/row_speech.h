// What a screen reader says for the rows of the main window: one text a row,
// "Copenhagen, 14.30, Tuesday 1 July 2025, daylight saving" (the last part only while daylight
// saving is in force), "No place" for an empty row. Hours and minutes only, so the text changes
// when a minute turns and a screen reader is not told of every second. Also the names of a row's
// flag and its daylight-saving box.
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
    ShortTimeFormat format;
    QString time;
};

// Works the texts out from the rows as ComputeEntries or ComputeEntriesAt left them.
void UpdateRowSpeech(const Program& program, const EntryRows& rows, RowSpeech& speech);

// The country (or region, when its flag is the one shown) of an entry's flag picture; empty
// when the entry has no place or its place no flag.
QString FlagName(const Program& program, int entry);

// "Daylight saving in Copenhagen": what the entry's daylight-saving box is for.
QString DaylightSavingBoxName(const Program& program, int entry);

} // namespace zentavo
