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
// to a numeric code, the QFileDevice error, and *reason (if given) to WriteFailureReason.
bool WriteLines(const QString& path, const QStringList& lines, int* error = nullptr,
                QString* reason = nullptr);

// Writes bytes as they are, replacing the file whole or not at all, each step checked (a full
// disk fails here, never later); errors as WriteLines gives them.
bool WriteBytes(const QString& path, const QByteArray& bytes, int* error = nullptr,
                QString* reason = nullptr);

// Why a file could not be written at path, for a message: "the folder … does not exist",
// "there is no permission to write …", "the disk is full", else the system's own reason
// (a QFileDevice's errorString) as given.
QString WriteFailureReason(const QString& path, const QString& systemReason = {});

// Windows-1252 encoding and decoding of single texts.
QString DecodeCp1252(QByteArrayView bytes);
// Decodes into out, which has room for one UTF-16 unit per byte.
void DecodeCp1252Into(QByteArrayView bytes, char16_t* out);
QByteArray EncodeCp1252(const QString& text);
// A character's Windows-1252 code, or -1 when the code page lacks it.
int Cp1252Code(char16_t c);

// Texts in the order of their Windows-1252 codes, the order in which names are sorted and
// looked up (Š, 0x8A, before Ú, 0xDA; UTF-16 has them the other way round). Characters the
// code page lacks come after all of its own. Negative, 0 or positive, as QStringView::compare.
int Cp1252Compare(QStringView a, QStringView b);
inline bool Cp1252Less(QStringView a, QStringView b) {
    return Cp1252Compare(a, b) < 0;
}

} // namespace zentavo
