/*
 * Fills the main window's nine rows from the program's entries. ComputeEntries works at the
 * present and keeps a row's texts when they have not changed. ComputeEntriesAt works at a
 * travelled instant and rebuilds every text. Entry 2 always stands for GMT. The other entries take
 * their place from a valid line index, or else show their remembered name with the unknown-entry
 * text. The file also builds entry names and labels and the time-travel bar's texts, and it hands
 * a line chosen in Select City to an entry.
 */
#include "clock/entries.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/numbers.h"
#include "core/program.h"
#include "core/time_format.h"
#include "favorites/favorite_list.h"
#include "history/place_changes.h"
#include "history/zone_history.h"

#include <QStringList>

namespace zentavo {

namespace {

// A reference is returned, so the static empty string gives a lasting object for a flag row the
// table does not hold; otherwise the picture depends on the state-flag setting.
const QString& FlagFileOf(const Program& program, int line) {
    static const QString none;
    const int row = program.lineTable[line].flagRow;
    if (!program.flagTable.Valid(row))
        return none;
    return program.flagTable[row].Picture(program.settings.showStateFlag);
}

// A row's text takes a new value only when it changed: the rows are worked out every second.
void SetText(QString& text, const SplitText& value) {
    // The SplitText is compared with the stored text without building a QString; toString runs
    // only when they differ.
    if (!(value == text))
        text = value.toString();
}
void SetText(QString& text, const QString& value) {
    if (text != value)
        text = value;
}

// The same for a labelled name: compared in place, built only when label or place changed.
void SetLabelledText(QString& text, const QString& label, const SplitText& name) {
    if (label.isEmpty())
        return SetText(text, name);
    const QStringView view(text);
    // The text matches when its length is label plus separator plus name and each part compares
    // equal in place, so an unchanged labelled row allocates nothing.
    const qsizetype head = label.size() + kLabelSeparator.size();
    if (view.size() == head + name.size() && view.startsWith(label) &&
        view.sliced(label.size(), kLabelSeparator.size()) == kLabelSeparator &&
        name == view.sliced(head))
        return;
    text = LabelledName(label, name.toString());
}

} // namespace

QString EntryDisplayName(const Program& program, int entry) {
    // Entry 2 is answered before program.entry is read, so any fields stored for it never show.
    if (entry == 2)
        return kGmtCaption;
    const Entry& e = program.entry(entry);
    if (program.lineTable.Valid(e.line))
        return LabelledName(e.label, program.lineTable[e.line].DisplayName().toString());
    return e.name.isEmpty() ? QString() : LabelledName(e.label, e.name);
}

void AppendEntryShortName(QString& text, const Program& program, int entry) {
    const Entry& e = program.entry(entry);
    if (!program.lineTable.Valid(e.line))
        return;
    if (!e.label.isEmpty()) {
        text += e.label;
        text += kLabelSeparator;
    }
    text += program.lineTable[e.line].Name();
}

bool SetEntryLabel(Program& program, int entry, const QString& label) {
    const QString text = label.trimmed();
    // Labels are allowed only for entries 1 and 3 to 9. The text is trimmed before the check, so "
    // Mum " is stored as "Mum".
    if (entry < 1 || entry > 9 || entry == 2 || !FavoriteNameStorable(text))
        return false;
    program.entry(entry).label = text;
    return true;
}

void ComputeEntries(Program& program, EntryRows& rows) {
    const LineTable& table = program.lineTable;
    const Settings& settings = program.settings;

    LineTime own;
    // The GMT instant returned here is the one every other row is worked out at, so all rows read
    // the same moment; own holds entry 1's result.
    const GmtTime gmt = ComputeOwnPlaceNow(program, &own);
    const bool ownPlace = table.Valid(program.entry(1).line);

    for (int i = 1; i <= 9; ++i) {
        EntryRow& row = rows[static_cast<size_t>(i - 1)];
        Entry& e = program.entry(i);
        if (i == 2) {
            row.place = kGmtCaption;
            // GMT shows only once entry 1 has a valid place, formatted with offset and daylight
            // saving 0. resize(0) empties the text and keeps its capacity.
            if (ownPlace)
                FormatTimeInto(row.time, program.formatTokens, settings, e.time, 0, 0);
            else
                row.time.resize(0);
            row.local = e.time;
            row.dst = false;
            row.hasLine = false;
            row.flagFile.clear();
            continue;
        }
        if (table.Valid(e.line)) {
            LineTime other;
            // Entry 1 reuses own, which is already worked out; each other entry fills a fresh
            // LineTime at the same gmt.
            LineTime& t = i == 1 ? own : other;
            // Entry 1 was worked out with the present GMT; past the covered period (stale
            // tables) the place's zone may answer.
            if (i != 1)
                ComputeEntryAt(program, i, gmt, t);
            double offset = e.offset;
            // When the computed offset equals the rules' offset for the line, the stored display
            // name is kept and compared in place. Otherwise the name is rebuilt from
            // PlaceDisplayName, and t's offset replaces the entry's for the time.
            if (t.offset == table.Rules(e.line).offset) {
                SetLabelledText(row.place, e.label, table[e.line].DisplayName());
            } else {
                offset = t.offset;
                SetText(row.place, LabelledName(e.label, PlaceDisplayName(program, t)));
            }
            FormatTimeInto(row.time, program.formatTokens, settings, e.time, offset, e.dst);
            row.local = e.time;
            // Any non-zero e.dst marks daylight saving.
            row.dst = e.dst != 0;
            row.hasLine = true;
            row.flagFile = FlagFileOf(program, e.line);
        } else {
            // Without a valid line, an empty name gives an empty row; a remembered name is shown
            // with its label, and the time says the entry is unknown.
            if (e.name.isEmpty())
                row.place = e.name;
            else
                SetLabelledText(row.place, e.label, SplitText{e.name, {}});
            row.time = e.name.isEmpty() ? QString() : kUnknownEntry;
            row.dst = false;
            row.hasLine = false;
            row.flagFile.clear();
        }
    }
}

void ComputeEntriesAt(Program& program, GmtTime instant, EntryRows& rows) {
    const LineTable& table = program.lineTable;
    const Settings& settings = program.settings;
    for (int i = 1; i <= 9; ++i) {
        EntryRow& row = rows[static_cast<size_t>(i - 1)];
        const Entry& e = program.entry(i);
        // These are reset for every row, so each branch sets only what differs.
        row.dst = false;
        row.hasLine = false;
        row.flagFile.clear();
        if (i == 2) {
            row.place = kGmtCaption;
            row.local = LocalTime{instant.time_since_epoch()};
            row.time = FormatTime(program.formatTokens, settings, row.local, 0, 0);
        } else if (table.Valid(e.line)) {
            LineTime t;
            // Only the line and the instant are set; ComputePlaceTime fills local, offset and
            // dstAmount. Entry 1 takes the same path here, and since e is const, no entry's stored
            // values change.
            t.line = e.line;
            t.gmt = instant;
            ComputePlaceTime(program, t);
            row.place = LabelledName(e.label, PlaceDisplayName(program, t));
            row.time = FormatTime(program.formatTokens, settings, t.local, t.offset, t.dstAmount);
            row.local = t.local;
            row.dst = t.dstAmount != 0;
            row.hasLine = true;
            row.flagFile = FlagFileOf(program, e.line);
        } else {
            row.place = e.name.isEmpty() ? e.name : LabelledName(e.label, e.name);
            row.time = e.name.isEmpty() ? QString() : kUnknownEntry;
        }
    }
}

QStringList EntriesHistoryNotes(Program& program, GmtTime instant) {
    QStringList notes;
    for (int i = 1; i <= 9; ++i) {
        const int line = program.entry(i).line;
        // Entry 2 and entries without a valid line are skipped; AddZoneHistoryNote appends to
        // notes.
        if (i != 2 && program.lineTable.Valid(line))
            AddZoneHistoryNote(program, line, instant, notes);
    }
    return notes;
}

namespace {

// A count with its unit, singular for one: "1 year", "0 months".
QString Count(long long n, const char* unit) {
    // An "s" is added for every count but 1, so 0 reads "0 months".
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) +
           (n == 1 ? QString() : QStringLiteral("s"));
}

// The calendar span from one instant to a later one: whole years, then whole months, then
// whole days. A day of the month the later month lacks counts as its last day (29 February
// plus one year is 28 February).
QString CalendarSpanText(GmtTime from, GmtTime to) {
    using namespace std::chrono;
    const sys_days fromDay = floor<days>(from);
    // timeOfDay is kept so that each month step lands at the same time of day as from.
    const seconds timeOfDay = from - fromDay;
    const year_month_day start{fromDay};
    auto plusMonths = [&](int n) {
        // Months are added to year and month, and the original day is put back; a day the month
        // lacks, such as 31 April, becomes that month's last day.
        year_month_day d = (start.year() / start.month() + months{n}) / start.day();
        if (!d.ok())
            d = d.year() / d.month() / last;
        return GmtTime{sys_days{d} + timeOfDay};
    };
    int total = 0; // whole months
    {
        const year_month_day end{floor<days>(to)};
        // The first guess is the difference in calendar months, which is one too many when to's
        // day or time comes before from's. For 15 March 10:00 to 14 May 09:00 the guess is 2; 15
        // May 10:00 is after to, so it becomes 1.
        total = (static_cast<int>(end.year()) - static_cast<int>(start.year())) * 12 +
                static_cast<int>(static_cast<unsigned>(end.month())) -
                static_cast<int>(static_cast<unsigned>(start.month()));
        while (total > 0 && plusMonths(total) > to)
            --total;
    }
    // Partial days are cut off: from 15 April 10:00 to 14 May 09:00 is 28 days 23 hours, so 28
    // days.
    const auto rest = duration_cast<days>(to - plusMonths(total)).count();
    return Count(total / 12, "year") + QLatin1Char(' ') + Count(total % 12, "month") +
           QLatin1Char(' ') + Count(rest, "day");
}

} // namespace

QString TravelOffsetText(std::chrono::minutes offset, GmtTime present) {
    using namespace std::chrono;
    if (offset == minutes{0})
        return QStringLiteral("Now");
    // Beyond 60 days either way the earlier instant is always passed first, so CalendarSpanText
    // counts forward, and the past reads "ago".
    if (offset > days{60} || offset < -days{60}) {
        const GmtTime travelled = present + offset;
        return offset < minutes{0}
                   ? CalendarSpanText(travelled, present) + QStringLiteral(" ago")
                   : CalendarSpanText(present, travelled) + QStringLiteral(" from now");
    }
    QString text = offset < minutes{0} ? QStringLiteral("-") : QStringLiteral("+");
    // Within 60 days the size is split into days, hours and minutes, each shown only when
    // non-zero: -1560 gives d 1, h 2, m 0, "-1 day 2 h from now".
    const minutes size = offset < minutes{0} ? -offset : offset;
    const auto d = duration_cast<days>(size);
    const auto h = duration_cast<hours>(size - d);
    const minutes m = size - d - h;
    QStringList parts;
    if (d.count() != 0)
        parts.append(QString::number(d.count()) +
                     (d.count() == 1 ? QStringLiteral(" day") : QStringLiteral(" days")));
    if (h.count() != 0)
        parts.append(QString::number(h.count()) + QStringLiteral(" h"));
    if (m.count() != 0)
        parts.append(QString::number(m.count()) + QStringLiteral(" min"));
    return text + parts.join(QLatin1Char(' ')) + QStringLiteral(" from now");
}

QString TravelGmtText(GmtTime instant) {
    // The GMT instant's count, read as a local reading, gives GMT's own wall clock.
    return QStringLiteral("GMT ") + IsoDateText(DateOf(instant)) + QLatin1Char(' ') +
           HourMinuteSecondText(LocalTime{instant.time_since_epoch()});
}

QString SelectZoneTitle(const Program& program, int entry) {
    return QStringLiteral("Select City instead of '") + QString::number(entry) + QLatin1Char(' ') +
           program.entry(entry).name + QLatin1Char('\'');
}

bool ApplySelectedLine(Program& program, int entry) {
    Entry& e = program.entry(entry);
    const int chosen = program.selectedLine;
    // Picking the line the entry already has is no change, so its label stays.
    if (chosen == -1 || chosen == e.line)
        return false;
    if (chosen == 0) {
        // Nothing chosen that the tables know: the entry is emptied, as a removal would.
        e = Entry{};
        return true;
    }
    // An index the table does not hold leaves the entry untouched.
    if (!program.lineTable.Valid(chosen))
        return false;
    const Line& line = program.lineTable[chosen];
    // The label named the place that goes: it does not pass to the new one.
    e.label.clear();
    e.line = chosen;
    e.name = line.Name().toString();
    // The offset is read from fixed columns of the line's zone text and turned into hours.
    e.offset = OffsetToHours(LineField(line.ZoneLine(), columns::kOffset, columns::kOffsetLength));
    return true;
}

} // namespace zentavo
