#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <sys/statvfs.h>

namespace zentavo {

namespace {

// Windows-1252 departs from Latin-1 only in the bytes 0x80 to 0x9F. Text without them (the
// shipped tables, most settings) is read and written through Latin-1, which needs no code
// page converter and so keeps the converter's data out of memory.
bool SameAsLatin1(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            return false;
    }
    return true;
}

bool SameAsLatin1(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u <= 0x9F))
            return false;
    }
    return true;
}

// What the code page makes of the bytes 0x80 to 0x9F, the ones where it departs from
// Latin-1, asked once of the C library's converter (small, and its code page module is loaded
// in an instant); 0 for a byte it does not convert.
const std::array<char16_t, 32>& HighBytes() {
    static const std::array<char16_t, 32> table = [] {
        std::array<char16_t, 32> t{};
        const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
        const iconv_t cd = iconv_open(utf16, "CP1252");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return t;
        for (int b = 0; b < 32; ++b) {
            char byte = static_cast<char>(0x80 + b);
            char16_t unit = 0;
            char* in = &byte;
            size_t inLeft = 1;
            char* to = reinterpret_cast<char*>(&unit);
            size_t toLeft = sizeof unit;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
                toLeft == 0)
                t[static_cast<size_t>(b)] = unit;
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

char16_t DecodeHighByte(unsigned char b) {
    if (const char16_t unit = HighBytes()[b - 0x80])
        return unit;
    // A byte the code page leaves undefined (or no C library converter): the full converter
    // says what it becomes.
    const char byte = static_cast<char>(b);
    QStringDecoder decoder("windows-1252");
    const QString text = decoder.decode(QByteArrayView(&byte, 1));
    return text.size() == 1 ? text.at(0).unicode() : u'\uFFFD';
}

// A character's place in the code page's order: its Windows-1252 code, or for a character the
// code page lacks 0x100 plus its UTF-16 unit, after every character the files can hold.
unsigned Cp1252Rank(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    const std::array<char16_t, 32>& high = HighBytes();
    for (unsigned b = 0; b < high.size(); ++b)
        if (high[b] == c)
            return 0x80 + b;
    return 0x100 + c;
}

} // namespace

int Cp1252Code(char16_t c) {
    const unsigned rank = Cp1252Rank(c);
    return rank < 0x100 ? static_cast<int>(rank) : -1;
}

int Cp1252Compare(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    const auto [ia, ib] = std::mismatch(pa, pa + n, pb);
    if (ia == pa + n)
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    return Cp1252Rank(*ia) < Cp1252Rank(*ib) ? -1 : 1;
}

void DecodeCp1252Into(QByteArrayView bytes, char16_t* out) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b <= 0x9F ? DecodeHighByte(b) : char16_t(b);
    }
}

QString DecodeCp1252(QByteArrayView bytes) {
    // Latin-1 for every byte, then the few bytes where the code page differs.
    QString text = QString::fromLatin1(bytes);
    if (SameAsLatin1(bytes))
        return text;
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F)
            out[i] = DecodeHighByte(b);
    }
    return text;
}

QByteArray EncodeCp1252(const QString& text) {
    if (SameAsLatin1(text))
        return text.toLatin1();
    QStringEncoder encoder("windows-1252");
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Encode character by character so that only what the code page lacks becomes "?".
    QByteArray safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one("windows-1252");
        QByteArray b = one.encode(QStringView(text).mid(i, len));
        safe += one.hasError() ? QByteArray("?") : b;
        i += len - 1;
    }
    return safe;
}

std::vector<QStringView> SplitLines(QStringView text) {
    std::vector<QStringView> lines;
    lines.reserve(static_cast<size_t>(text.count(QLatin1Char('\n'))) + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? n : end + 1;
        if (end < 0)
            end = n;
        qsizetype stop = end;
        if (stop > start && text.at(stop - 1) == QLatin1Char('\r'))
            --stop;
        lines.push_back(text.mid(start, stop - start));
        start = next;
    }
    return lines;
}

std::optional<QStringList> ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = DecodeCp1252(file.readAll());
    QStringList lines;
    for (const QStringView line : SplitLines(text))
        lines.append(line.toString());
    return lines;
}

QString WriteFailureReason(const QString& path, const QString& systemReason) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return QStringLiteral("the folder ") + QDir::toNativeSeparators(folder) +
               QStringLiteral(" does not exist");
    // Root may write anything: a file without its owner's write mark counts as read-only.
    if (file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner)))
        return QStringLiteral("there is no permission to write ") + QDir::toNativeSeparators(path);
    if (!folderInfo.isWritable())
        return QStringLiteral("there is no permission to write in ") +
               QDir::toNativeSeparators(folder);
    struct statvfs space {};
    if (statvfs(QFile::encodeName(folder).constData(), &space) == 0 && space.f_bavail == 0)
        return QStringLiteral("the disk is full");
    if (systemReason.isEmpty())
        return QStringLiteral("the system gave no reason");
    return systemReason.left(1).toLower() + systemReason.mid(1);
}

bool WriteLines(const QString& path, const QStringList& lines, int* error, QString* reason) {
    QString all;
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    all.reserve(total);
    for (const QString& l : lines) {
        all += l;
        all += QLatin1String("\r\n");
    }
    return WriteBytes(path, EncodeCp1252(all), error, reason);
}

bool WriteBytes(const QString& path, const QByteArray& bytes, int* error, QString* reason) {
    QSaveFile file(path);
    errno = 0;
    // commit() does not report a failure of its own last flush (a full disk), so flush
    // first: the old file must only be replaced by a complete new one.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                    file.flush() && file.commit();
    if (!ok) {
        if (error)
            *error = file.error() == QFileDevice::NoError ? int(QFileDevice::WriteError)
                                                          : int(file.error());
        if (reason)
            // Qt may say only "Unknown error" where the system said why.
            *reason =
                WriteFailureReason(path, errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                                    : file.errorString());
        file.cancelWriting();
    }
    return ok;
}

} // namespace zentavo
