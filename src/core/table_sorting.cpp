// Re-sorting the table files in place, as loading asks when it finds them out of order.
#include "core/tables.h"

#include "core/program.h"
#include "core/text_file.h"

#include <algorithm>
#include <vector>

namespace zentavo {

// The zone file is sorted by the text from column 64 to the line end. The city file uses mode 2
// and is keyed from column 1. The flag file is keyed by the text before the first ":". The return
// values are ignored.
void ResortTables(Program& p) {
    SortTextFile(p.PathOf(kZoneFile), 1, 64, QStringLiteral(" "));
    SortTextFile(p.PathOf(kCityFile), 2, 1, QStringLiteral(" "));
    SortTextFile(p.PathOf(kFlagFile), 1, 3, QStringLiteral(":"));
}

bool SortTextFile(const QString& path, int mode, int keyColumn, const QString& separator) {
    std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return false;
    if (lines->isEmpty())
        return true;
    // A keyColumn below 1 counts as 1, so column 5 gives from = 4. A line shorter than that gets
    // an empty key and sorts first.
    const qsizetype from = std::max(keyColumn, 1) - 1;
    auto keyOf = [&](const QString& line) -> QStringView {
        QStringView key = QStringView(line).mid(std::min(from, line.size()));
        // With " " the key runs to the line end; any other separator cuts it, so "ab:cd" with ":"
        // gives "ab".
        if (separator != QLatin1String(" ")) {
            const qsizetype at = key.indexOf(separator);
            if (at >= 0)
                key = key.left(at);
        }
        return key;
    };
    auto byKey = [&](const QString& a, const QString& b) { return Cp1252Less(keyOf(a), keyOf(b)); };
    QStringList sorted;
    sorted.reserve(lines->size());
    if (mode == 2) {
        // Groups: what comes before the first header stays first, then each header with
        // the lines below it.
        struct Group {
            QString header;
            QStringList members;
        };
        // Group 0 holds the lines before any header and has no header line, so the header sort
        // starts at begin() + 1.
        std::vector<Group> groups(1);
        for (QString& line : *lines) {
            if (line.startsWith(QLatin1String("@ ")))
                groups.push_back(Group{std::move(line), {}});
            else
                groups.back().members.append(std::move(line));
        }
        std::stable_sort(groups.begin() + 1, groups.end(),
                         [&](const Group& a, const Group& b) { return byKey(a.header, b.header); });
        for (Group& g : groups) {
            // Group 0's empty header must not be written out.
            if (&g != &groups.front())
                sorted.append(g.header);
            std::stable_sort(g.members.begin(), g.members.end(), byKey);
            sorted.append(g.members);
        }
    } else {
        sorted = std::move(*lines);
        std::stable_sort(sorted.begin(), sorted.end(), byKey);
    }
    // Every line is written back with a CRLF ending in Windows-1252; an empty file returned
    // earlier without being rewritten.
    return WriteLines(path, sorted);
}

} // namespace zentavo
