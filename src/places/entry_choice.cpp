/*
 * Reads the entry number at a fixed position in a Select City title, builds the Remove question
 * from the title's tail, and empties entries 3 to 9 only.
 */
#include "places/entry_choice.h"

#include "core/program.h"

namespace zentavo {

int EntryNumberFromTitle(QStringView title) {
    constexpr qsizetype kNumberAt = 24;
    if (title.size() <= kNumberAt)
        return 0;
    const int digit = title[kNumberAt].digitValue();
    return digit < 0 ? 0 : digit;
}

QString RemoveQuestion(QStringView title) {
    return QStringLiteral("This will remove ") + title.mid(22).toString() +
           QStringLiteral(", is that what you want?");
}

void RemoveEntry(Program& program, int entry) {
    // Other entry numbers keep their data, but the selected line is still reset to 0.
    if (entry >= 3 && entry <= 9) {
        Entry& e = program.entry(entry);
        e.name.clear();
        e.line = 0;
        e.offset = 0;
        e.dst = 0;
    }
    program.selectedLine = 0;
}

} // namespace zentavo
