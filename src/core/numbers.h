// Numbers written in the tables and settings: "." is the decimal point whatever the locale.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace zentavo {

// The whole text (blanks around it allowed) as a decimal number: optional sign, digits,
// optionally "." and more digits. No value when the text is anything else.
std::optional<double> ParseDecimal(QStringView text);

// Value of a decimal field such as a GMT offset or a rule time; 0 when not a number.
double OffsetToHours(QStringView text);

// The number at the start of a text: leading blanks skipped, reading stops at the first
// character that cannot continue the number; 0 when the text does not start with one.
double LeadingNumber(QStringView text);

} // namespace zentavo
