// The notes of the calculator for times outside the tables' covered period: one for each
// place of a request whose IANA zone showed another time than the tables give.
#pragma once

#include <QStringList>

namespace zentavo {

class Program;
struct CalculatorRequest;

// The fixed city at the entered time, then the places of the request's output at that
// instant, each note once.
QStringList CalculatorHistoryNotes(Program& program, const CalculatorRequest& request);

// The yearly report's notes: for each zone line, the first instant of the GMT year outside the
// covered period at which its IANA zone showed another time than the tables give.
QStringList YearlyHistoryNotes(Program& program, int year);

// The yearly report's notes as its window shows them: "90 places had other rules in 2005:",
// then NotesText; empty without notes.
QString YearlyNotesText(const QStringList& notes, int year, int shown);

// At most `shown` notes, then "… and N more places." for the rest, one per line.
QString NotesText(const QStringList& notes, int shown);

} // namespace zentavo
