#include "core/place_list.h"

#include "core/line_table.h"

namespace zentavo {

// Builds a list entry from a raw table line, taking the name, country code and offset from their
// fixed columns.
QString PlaceListItem(QStringView line) {
    QString item;
    item.reserve(line.size());
    item += LineName(line);
    // The code field is trimmed, so a blank field adds no brackets.
    const QStringView code = LineField(line, columns::kCountry, 4).trimmed();
    if (!code.isEmpty()) {
        item += QLatin1String(" [");
        item += code.toString().toUpper();
        item += QLatin1Char(']');
    }
    item += QLatin1String("  (GMT");
    item += LineField(line, columns::kOffset, columns::kOffsetLength).trimmed();
    item += QLatin1Char(')');
    if (!LineField(line, 8, 4).trimmed().isEmpty())
        item += QStringLiteral(" \u00AE");
    return item;
}

} // namespace zentavo
