/*
 * Reads decimal numbers without regard to locale. ReadNumber does the scanning. ParseDecimal
 * demands that it consume the whole trimmed text, and LeadingNumber accepts whatever number starts
 * the text.
 */
#include "core/numbers.h"

#include <cmath>

namespace zentavo {

namespace {

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads sign, digits and an optional fraction from the start of text; returns the number
// of characters used (0 when no digit was read).
qsizetype ReadNumber(QStringView text, double& value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    double v = 0;
    int digits = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        v = v * 10 + (text[i].unicode() - '0');
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        double scale = 0.1;
        int fraction = 0;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) {
            v += (text[j].unicode() - '0') * scale;
            scale /= 10;
            ++j;
            ++fraction;
        }
        // The point is taken only when a digit stands on either side of it: "5." uses 2 characters
        // and ".5" gives 0.5, but "-." reads no number.
        if (digits + fraction > 0) {
            digits += fraction;
            i = j;
        }
    }
    if (digits == 0)
        return 0;
    // A digit run long enough to overflow to infinity reads as 0.
    if (!std::isfinite(v))
        v = 0;
    value = negative ? -v : v;
    return i;
}

} // namespace

std::optional<double> ParseDecimal(QStringView text) {
    text = text.trimmed();
    double v = 0;
    const qsizetype used = ReadNumber(text, v);
    // Trailing text is rejected: "2.0x" gives no value.
    if (used == 0 || used != text.size())
        return std::nullopt;
    return v;
}

double OffsetToHours(QStringView text) {
    return ParseDecimal(text).value_or(0.0);
}

double LeadingNumber(QStringView text) {
    qsizetype i = 0;
    // Only spaces and tabs are skipped, and reading stops at the first character that cannot
    // continue the number: "  -3.5h" gives -3.5.
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    double v = 0;
    return ReadNumber(text.mid(i), v) ? v : 0.0;
}

} // namespace zentavo
