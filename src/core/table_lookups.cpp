// Looking places and flags up in the loaded tables by name.
#include "core/tables.h"

#include "core/flag_table.h"
#include "core/line_table.h"
#include "core/text_file.h"

#include <algorithm>

namespace zentavo {

int FindLineByName(const LineTable& table, QStringView name) {
    if (name.isEmpty())
        return 0;
    const auto it =
        std::lower_bound(table.lines.begin(), table.lines.end(), name,
                         [](const Line& l, QStringView n) { return Cp1252Less(l.Name(), n); });
    if (it == table.lines.end() || it->Name() != name)
        return 0;
    return static_cast<int>(it - table.lines.begin()) + 1;
}

int FindZoneLine(const std::vector<QStringView>& zoneLines, QStringView name) {
    if (name.isEmpty())
        return 0;
    const auto it = std::lower_bound(
        zoneLines.begin(), zoneLines.end(), name,
        [](QStringView line, QStringView n) { return Cp1252Less(LineName(line), n); });
    if (it == zoneLines.end() || LineName(*it) != name)
        return 0;
    return static_cast<int>(it - zoneLines.begin()) + 1;
}

int FindFlagRow(const FlagTable& table, QStringView code, QStringView country) {
    // Rows are in order of code; within one code a code-only row may follow the country
    // rows, so the few rows of the code are looked at one by one.
    auto it =
        std::lower_bound(table.rows.begin(), table.rows.end(), code,
                         [](const FlagRow& r, QStringView c) { return QStringView(r.code) < c; });
    for (; it != table.rows.end() && it->code == code; ++it) {
        if (it->country == country && it->region.isEmpty())
            return static_cast<int>(it - table.rows.begin()) + 1;
    }
    return 0;
}

} // namespace zentavo
