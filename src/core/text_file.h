// The program's text files (tables, settings, reports, lists) are Windows-1252 with CR LF
// line ends. These two helpers are the only way lines enter and leave such a file.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zentavo {

// Reads a file into its lines. Lines may end in CR LF or LF alone; a last line without an
// end is kept. No value when the file cannot be opened.
std::optional<QStringList> ReadLines(const QString& path);

// The lines of a text, split as ReadLines splits a file's, as views into the text.
std::vector<QStringView> SplitLines(QStringView text);

// Writes the lines, each ended by CR LF, replacing the file whole or not at all. A character
// the code page lacks is written as "?". On failure returns false and sets *error (if given)
// to a numeric code: the QFileDevice error.
bool WriteLines(const QString& path, const QStringList& lines, int* error = nullptr);

// Windows-1252 encoding and decoding of single texts.
QString DecodeCp1252(QByteArrayView bytes);
// Decodes into out, which has room for one UTF-16 unit per byte.
void DecodeCp1252Into(QByteArrayView bytes, char16_t* out);
QByteArray EncodeCp1252(const QString& text);

} // namespace zentavo
