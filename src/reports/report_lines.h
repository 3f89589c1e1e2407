// A report as the program writes it: the lines of TZREPORT.TXT and, for the sorted reports,
// the lines of SORTING.TXT as the sorter leaves them.
#pragma once

#include "core/civil_time.h"

#include <QStringList>
#include <vector>

namespace zentavo {

struct ReportLines {
    QStringList report;
    QStringList sortLines; // sorted; empty for the planner
};

// One line of the sort file and what it stands for. Only the text before the first ":" is
// the key; the identifier travels beside it, so a ":" in a place name cannot change it.
struct SortEntry {
    QString line;
    int id = 0;
};

// Orders the entries as the sort file's sorter does: stably, by the text before the first
// ":", compared character by character by character code.
void SortByKey(std::vector<SortEntry>& entries);

// "yyyy-mm-dd hh.mm.ss", the form in which the sort keys hold a date.
QString SortDateText(LocalTime time);

} // namespace zentavo
