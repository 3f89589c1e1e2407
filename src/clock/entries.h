// What the nine rows of the main window show, worked out without any widget: the place and
// time texts, the daylight-saving marks and the flag pictures, and the replacement of a
// row's place. The window only paints what changed.
#pragma once

#include "core/civil_time.h"
#include "core/labelled_name.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zentavo {

class Program;

inline const QString kGmtCaption = QStringLiteral("GMT (UTC)");
inline const QString kUnknownEntry = QStringLiteral("***  Unknown entry, please reselect  ***");

// What an entry's row calls its place: the label, then the place with its offset and rules
// mark ("Mum — Australia, Sydney (GMT+10) ®"); the name as written when the tables lack
// the place; "GMT (UTC)" for entry 2; empty for an empty entry.
QString EntryDisplayName(const Program& program, int entry);

// The short name of an entry, as the tray lines and the rows' spoken texts give it: the label
// and the place's name without its offset ("Mum — Australia, Sydney"), appended to text
// without a copy of its own; nothing for an entry without a place in the tables.
void AppendEntryShortName(QString& text, const Program& program, int entry);

// Gives an entry its own name, or takes it away with an empty text; blanks around it are
// dropped. False, changing nothing, for entry 2 and for a text TIMEZONE.INI cannot keep (the
// rule of favorite names).
bool SetEntryLabel(Program& program, int entry, const QString& label);

// One row as it should look now.
struct EntryRow {
    QString place;     // label, name, offset and the rules mark
    QString time;      // through the user's format
    LocalTime local{}; // the time shown
    bool dst = false;  // daylight saving in force
    bool hasLine = false;
    QString flagFile; // picture in FLAG.ZIP, empty when the place has none
};

using EntryRows = std::array<EntryRow, 9>;

// Recomputes every entry from the present time and fills the rows (index = entry - 1).
// Entry 1 runs from the computer's clock; entry 2 shows GMT once entry 1 has a place;
// entries 3 to 9 follow GMT. Without a place in entry 1, GMT comes from the computer's UTC
// clock so the other rows keep ticking.
void ComputeEntries(Program& program, EntryRows& rows);

// The rows at another instant than the present (time travel): every entry with a place,
// entry 1 included, shows the instant by its own rules, not by the computer's zone (outside
// the tables' covered period by its IANA zone with UseZoneHistory); entry 2 shows the instant
// itself. The entries' remembered times stay those of the present.
void ComputeEntriesAt(Program& program, GmtTime instant, EntryRows& rows);

// The notes for the rows at an instant outside the covered period whose IANA zone showed
// another time than their rules give (none with UseZoneHistory), each once.
QStringList EntriesHistoryNotes(Program& program, GmtTime instant);

// How far a travelled instant lies from the present, as the time-travel bar says it:
// "Now", "+15 min from now", "-1 day 2 h from now"; beyond 60 days in calendar years,
// months and days between the two GMT dates: "21 years 0 months 3 days ago".
QString TravelOffsetText(std::chrono::minutes offset, GmtTime present);
// A travelled GMT instant: "GMT 2027-10-31 01:00:00".
QString TravelGmtText(GmtTime instant);

// The title of Select City when it replaces an entry.
QString SelectZoneTitle(const Program& program, int entry);

// Takes over the line chosen in Select City or Search City (program.selectedLine) for an
// entry: -1 or the entry's own line changes nothing, 0 empties the entry. True when the
// entry changed. A new place drops the entry's label.
bool ApplySelectedLine(Program& program, int entry);

} // namespace zentavo
