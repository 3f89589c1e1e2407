#include "history/iana_zone.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace zentavo {

namespace {

// A TZif file holds no more than this; anything larger is no zone file.
constexpr qint64 kMaxFileSize = 1 << 20;
constexpr qsizetype kHeaderSize = 44;

quint32 Be32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (quint32{u[0]} << 24) | (quint32{u[1]} << 16) | (quint32{u[2]} << 8) | quint32{u[3]};
}

qint64 Be64(const char* p) {
    return static_cast<qint64>((quint64{Be32(p)} << 32) | quint64{Be32(p + 4)});
}

struct Header {
    char version = 0;
    qsizetype isUt = 0, isStd = 0, leaps = 0, times = 0, types = 0, chars = 0;
    // The size of the data block that follows the header, with times of timeSize bytes.
    qsizetype BlockSize(qsizetype timeSize) const {
        return times * timeSize + times + types * 6 + chars + leaps * (timeSize + 4) + isStd + isUt;
    }
};

std::optional<Header> ReadHeader(const QByteArray& data, qsizetype at, qsizetype timeSize) {
    if (data.size() - at < kHeaderSize || !data.sliced(at).startsWith("TZif"))
        return std::nullopt;
    const char* p = data.constData() + at;
    Header h;
    h.version = p[4];
    h.isUt = Be32(p + 20);
    h.isStd = Be32(p + 24);
    h.leaps = Be32(p + 28);
    h.times = Be32(p + 32);
    h.types = Be32(p + 36);
    h.chars = Be32(p + 40);
    // Counts beyond any real file would overflow the sizes below.
    for (const qsizetype n : {h.isUt, h.isStd, h.leaps, h.times, h.types, h.chars})
        if (n > kMaxFileSize)
            return std::nullopt;
    if (h.types == 0 || data.size() - at - kHeaderSize < h.BlockSize(timeSize))
        return std::nullopt;
    return h;
}

// Zone names as the database spells them; no way out of the folder.
bool IsZoneName(const QByteArray& id) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    return name.match(QString::fromLatin1(id)).hasMatch();
}

} // namespace

QString ZoneInfoFolder() {
    const QString dir = qEnvironmentVariable("TZDIR");
    return dir.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : dir;
}

QString TzdataVersion(const QString& tzdataZiPath) {
    QFile file(tzdataZiPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> words = file.readLine(200).simplified().split(' ');
    if (words.size() < 3 || words[0] != "#" || words[1] != "version")
        return {};
    return QString::fromLatin1(words[2]);
}

int CompareTzdataVersions(const QString& a, const QString& b) {
    // A year, then letters counted like a spreadsheet's columns: 2026z < 2026za.
    auto key = [](const QString& v) {
        qsizetype digits = 0;
        while (digits < v.size() && v[digits].isDigit())
            ++digits;
        const QString letters = v.mid(digits);
        return std::tuple(v.left(digits).toInt(), letters.size(), letters);
    };
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const auto ka = key(a), kb = key(b);
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}

IanaZone::IanaZone(const QByteArray& id, const QString& folder) : id_(id) {
    if (!IsZoneName(id))
        return;
    QFile file(folder + QLatin1Char('/') + QString::fromLatin1(id));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return;
    const QByteArray data = file.readAll();
    std::optional<Header> h = ReadHeader(data, 0, 4);
    if (!h)
        return;
    // Version 2 and later repeat the data with 64-bit times, then give the closing rule.
    qsizetype at = kHeaderSize;
    qsizetype timeSize = 4;
    if (h->version != 0) {
        at += h->BlockSize(4);
        h = ReadHeader(data, at, 8);
        if (!h)
            return;
        at += kHeaderSize;
        timeSize = 8;
    }
    const char* p = data.constData() + at;
    std::vector<qint64> times;
    for (qsizetype i = 0; i < h->times; ++i)
        times.push_back(timeSize == 8 ? Be64(p + i * 8)
                                      : static_cast<qint32>(Be32(p + i * timeSize)));
    const char* indexes = p + h->times * timeSize;
    const char* types = indexes + h->times;
    auto total = [&](qsizetype t) { return static_cast<qint32>(Be32(types + t * 6)); };
    auto daylight = [&](qsizetype t) { return types[t * 6 + 4] != 0; };
    for (qsizetype i = 0; i < h->times; ++i)
        if (static_cast<unsigned char>(indexes[i]) >= h->types ||
            (i > 0 && times[static_cast<size_t>(i)] <= times[static_cast<size_t>(i - 1)]))
            return;

    // Daylight-saving types count from the standard time in force before them; a zone that
    // starts on daylight saving counts from its first standard time. A zone that moves across
    // the date line while on daylight saving (Samoa, 30 December 2011) counts from the standard
    // time that follows, as no daylight saving is ever more than a few hours. A daylight type
    // on the clock of the standard time before it is daylight saving all the same (Moscow from
    // MSK to EEST in March 1991, Resolute from EST to CDT in 2007): it counts from the standard
    // time that follows when that differs, else from one hour less (Louisville, 1974).
    constexpr int kMostSaving = 3 * 3600;
    constexpr int kOneHour = 3600;
    std::vector<int> nextStandard(static_cast<size_t>(h->times), 0);
    std::vector<bool> hasNext(static_cast<size_t>(h->times), false);
    bool seen = false;
    int seenStandard = 0;
    for (qsizetype i = h->times - 1; i >= 0; --i) {
        nextStandard[static_cast<size_t>(i)] = seenStandard;
        hasNext[static_cast<size_t>(i)] = seen;
        if (const auto t = static_cast<unsigned char>(indexes[i]); !daylight(t)) {
            seenStandard = total(t);
            seen = true;
        }
    }
    int standard = total(0);
    if (daylight(0))
        for (qsizetype i = 0; i < h->times; ++i)
            if (const auto t = static_cast<unsigned char>(indexes[i]); !daylight(t)) {
                standard = total(t);
                break;
            }
    before_ = {total(0), standard};
    for (qsizetype i = 0; i < h->times; ++i) {
        const auto t = static_cast<unsigned char>(indexes[i]);
        int from = standard;
        if (!daylight(t)) {
            standard = from = total(t);
        } else if (const int next = nextStandard[static_cast<size_t>(i)];
                   hasNext[static_cast<size_t>(i)] && std::abs(total(t) - next) <= kMostSaving &&
                   (std::abs(total(t) - standard) > kMostSaving ||
                    (total(t) == standard && next != standard))) {
            from = next;
        } else if (total(t) == standard) {
            from = total(t) - kOneHour;
        }
        after_.push_back({total(t), from});
    }
    // Negative daylight saving (Dublin's winter GMT, Morocco's Ramadan) is read the usual way
    // round, as the tables write it: the lower clock is standard time and the higher one
    // daylight saving, so clocks going forward always start daylight saving.
    for (size_t i = 0; i < after_.size(); ++i) {
        if (after_[i].total >= after_[i].standard)
            continue;
        const int was = after_[i].standard, low = after_[i].total;
        after_[i].standard = low;
        auto lift = [was, low](Type& type) {
            if (type.total == was && type.standard == was)
                type.standard = low;
        };
        lift(i > 0 ? after_[i - 1] : before_);
        if (i + 1 < after_.size())
            lift(after_[i + 1]);
    }
    times_ = std::move(times);

    if (timeSize == 8) {
        const qsizetype footer = at + h->BlockSize(8);
        const qsizetype end = data.indexOf('\n', footer + 1);
        if (data.size() > footer && data[footer] == '\n' && end > footer + 1)
            tail_ = QTimeZone(data.sliced(footer + 1, end - footer - 1));
    }
    if (tail_.isValid()) {
        // A closing rule with negative saving ("IST-1GMT0,M10.5.0,M3.5.0/1"): its lower clock
        // is the standard time, as above.
        const QDateTime from(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
        for (const QTimeZone::OffsetData& d : tail_.transitions(from, from.addYears(1)))
            if (d.daylightTimeOffset < 0)
                tailStandard_ = d.offsetFromUtc;
    }
    valid_ = true;
}

QTimeZone::OffsetData IanaZone::TailData(QTimeZone::OffsetData d) const {
    if (tailStandard_) {
        d.standardTimeOffset = *tailStandard_;
        d.daylightTimeOffset = d.offsetFromUtc - *tailStandard_;
    }
    return d;
}

QTimeZone::OffsetData IanaZone::Data(qint64 at, const Type& type) const {
    QTimeZone::OffsetData d;
    d.atUtc = QDateTime::fromSecsSinceEpoch(at, Qt::UTC);
    d.offsetFromUtc = type.total;
    d.standardTimeOffset = type.standard;
    d.daylightTimeOffset = type.total - type.standard;
    return d;
}

QTimeZone::OffsetData IanaZone::OffsetAt(const QDateTime& at) const {
    const qint64 t = at.toSecsSinceEpoch();
    if (tail_.isValid() && (times_.empty() || t > times_.back())) {
        QTimeZone::OffsetData d = TailData(tail_.offsetData(at));
        d.atUtc = at.toUTC();
        return d;
    }
    const auto next = std::upper_bound(times_.begin(), times_.end(), t);
    return Data(t, next == times_.begin() ? before_ : after_[size_t(next - times_.begin() - 1)]);
}

QTimeZone::OffsetDataList IanaZone::Transitions(const QDateTime& from, const QDateTime& to) const {
    QTimeZone::OffsetDataList list;
    const qint64 start = from.toSecsSinceEpoch();
    const qint64 end = to.toSecsSinceEpoch();
    for (auto i = std::lower_bound(times_.begin(), times_.end(), start);
         i != times_.end() && *i <= end; ++i)
        list.push_back(Data(*i, after_[size_t(i - times_.begin())]));
    if (tail_.isValid() && (times_.empty() || end > times_.back())) {
        const qint64 tailStart = times_.empty() ? start : std::max(start, times_.back() + 1);
        for (const QTimeZone::OffsetData& d :
             tail_.transitions(QDateTime::fromSecsSinceEpoch(tailStart, Qt::UTC), to))
            list.push_back(TailData(d));
    }
    return list;
}

} // namespace zentavo
