// The comparison of the computer's own time zone with the place of entry 1: both sides, the
// verdict and, when they differ, a zone of the tables that matches the computer. The main
// window shows the text; the first start puts a welcome in front of it.
#pragma once

#include "core/civil_time.h"
#include "core/services.h"

#include <QString>
#include <optional>

namespace zentavo {

class Program;

// The instant a yearly system rule gives in the year, on the clock in force before the
// change. Occurrence 5 is the month's last such weekday, otherwise the n-th. A rule with a
// non-zero year (a fixed date) gives the zero date-time, 30 December 1899 00:00, which no
// place matches.
LocalTime WindowsRuleDate(const SystemTimeRule& rule, int year);

// The zero date-time of the system rules: 30 December 1899, 00:00.
LocalTime ZeroDateTime();

// The place name of the first zone line (table order) with the offset and this year's start
// and end of daylight saving (a line without rules counts as program.noDstDate for both); no
// value when none matches.
std::optional<QString> FindZoneForWindows(const Program& program, double offsetHours,
                                          LocalTime start, LocalTime end, int year);

// The line of the tables made from the computer's own IANA zone (or the zone a link of the
// database names), as zone-sources.tsv in the program folder says; no value when there is
// none. Several countries share an offset and rules, so this beats the first line that
// matches them.
std::optional<QString> LineForSystemZone(const Program& program, const QString& zoneId);

// The whole message, lines separated by carriage returns, for the system zone's values as
// given (no value: nothing could be read) and entry 1 as it stands. Starts with the welcome
// when settings.firstTime is set; changes no setting.
QString CheckWindowsZoneText(const Program& program, const std::optional<SystemZoneValues>& values);

// The same for now: entry 1 is worked out at the present time first, and the values are
// asked of program.systemZone.
QString CheckWindowsZoneText(Program& program);

// The verdict of the comparison, and when entry 1 and the computer's zone differ, the place
// of the tables that matches the computer (its own IANA zone first, as LineForSystemZone).
struct WindowsZoneVerdict {
    bool matches = false;
    std::optional<QString> suggestion;
};

// The comparison for now, without the message: entry 1 is worked out at the present time
// first; no value when the computer's zone cannot be read.
std::optional<WindowsZoneVerdict> CompareWindowsZone(Program& program);

// The notice that offers another place for entry 1 when the verdict is a mismatch: "This
// computer's time zone does not match Entry 1 'Mexico City'. The City 'Denmark' matches it."
QString ZoneNoticeText(const Program& program, const WindowsZoneVerdict& verdict);

// Shows CheckWindowsZoneText(program) through program.messages.
void CheckWindowsZone(Program& program);

} // namespace zentavo
