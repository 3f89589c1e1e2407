// The places the user can choose: every zone that CITY.INF names and every city kept,
// sorted by name. Each line has the fixed columns of a TIMEZONE.INF line:
//
//   columns  1-7   GMT offset in decimal hours ("+1", "-3.5", "+5.75")
//   columns  8-32  daylight-saving start rule     column 33 blank
//   columns 34-58  daylight-saving end rule       column 59 blank
//   columns 60-62  ISO 3-letter country code      column 63 blank
//   column  64-    the place name
//
// What a line means for the clock (offset, parsed rules, display texts) is worked out once
// per zone when the tables load and shared by the zone's cities.
#pragma once

#include "core/civil_time.h"
#include "core/dst_rules.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace zentavo {

namespace columns {
constexpr int kOffset = 0, kOffsetLength = 7;
constexpr int kStartRule = 7, kRuleLength = 25;
constexpr int kEndRule = 33;
constexpr int kCountry = 59, kCountryLength = 3;
constexpr int kName = 63;
constexpr int kPrefixLength = 62; // offset, rules and country code
} // namespace columns

// The column fields of a table line; a field beyond the end of the line is empty.
QStringView LineField(QStringView line, int start, int length);
QStringView LineName(QStringView line); // column 64 to the end, as stored

// What one zone line means for the clock, shared by the zone's cities.
struct ZoneRules {
    double offset = 0; // standard GMT offset, hours
    std::chrono::minutes offsetMinutes{0};
    QString offsetText;         // the offset field with blanks removed
    QString startRule, endRule; // the rule fields, blanks around them removed
    DstRule start, end;
    bool marked = false;          // has a start rule: shown with " ®"
    bool dst = false;             // has a start rule and both rules are usable
    const QString* longName[2]{}; // zone long name, standard and daylight (may be empty)

    // This year's start (standard clock) and end (daylight clock); false when the rules
    // give no dates that year. Cached per year: the clock asks every second.
    bool YearDates(int year, LocalTime& start, LocalTime& end) const;

private:
    mutable int cachedYear = INT_MIN;
    mutable bool cachedOk = false;
    mutable LocalTime cachedStart{}, cachedEnd{};
};

// A text kept in two parts, as a place's display name is: the place's name, then the end
// its zone gives all its places. Compared and copied without joining the parts first.
struct SplitText {
    QStringView head, tail;

    qsizetype size() const { return head.size() + tail.size(); }
    QString toString() const {
        QString text;
        text.reserve(size());
        text.append(head);
        text.append(tail);
        return text;
    }
    bool operator==(QStringView text) const {
        return text.size() == size() && text.startsWith(head) && text.sliced(head.size()) == tail;
    }
};

// One place. Its texts are views into the table's store, which lives as long as the table
// (and every copy of it): keep a text beyond that with toString().
struct Line {
    double dstAmount = 1; // daylight saving when in force: 1 or the place's exception
    int flagRow = 0;      // FlagTable row, 0 for none
    int zone = 0;         // index into LineTable::zones
    bool isCity = false;

    // Its zone's line: columns 1-62 are a city's columns as well.
    QStringView ZoneLine() const { return QStringView(zoneData_, zoneSize_); }
    // Column 64 on, as stored: "Denmark", "Australia, Sydney".
    QStringView Name() const { return QStringView(nameData_, nameSize_); }
    // The name + " (GMT" + offset + ")" [+ " ®"]; the ending follows the zone's line in
    // the store.
    SplitText DisplayName() const {
        return {Name(), QStringView(zoneData_ + zoneSize_, displayEnd_)};
    }
    // The line in the layout above: a zone's line as TIMEZONE.INF has it, a city's as its
    // zone's columns 1-62, a blank and its name.
    QString Text() const;
    // Hands the parts of Text() to f in order, without joining them.
    template <class F> void ForEachTextPart(F&& f) const {
        if (!isCity) {
            f(ZoneLine());
            return;
        }
        f(ZoneLine().left(columns::kPrefixLength));
        f(QStringView(u" "));
        f(Name());
    }

    // The loader's: the zone's line is followed in the store by the end of the display
    // names of its places. Texts are cut at kMaxText characters (no real line comes near).
    static constexpr qsizetype kMaxText = 0xFFFF;
    void SetTexts(QStringView zoneLine, QStringView name, qsizetype displayEnd) {
        zoneData_ = zoneLine.utf16();
        zoneSize_ = static_cast<quint16>(std::min(zoneLine.size(), kMaxText));
        nameData_ = name.utf16();
        nameSize_ = static_cast<quint16>(std::min(name.size(), kMaxText));
        displayEnd_ = static_cast<quint16>(zoneSize_ == zoneLine.size() ? displayEnd : 0);
    }

private:
    // Kept small (40 bytes): the table holds one per place.
    quint16 zoneSize_ = 0, nameSize_ = 0, displayEnd_ = 0;
    const char16_t* zoneData_ = u"";
    const char16_t* nameData_ = u"";
};
static_assert(sizeof(Line) <= 40, "a table holds one Line per place: keep it small");

// A file replaced (the program writes its tables whole, through a new file) or written in
// place changes its identity or its change time.
struct FileStamp {
    QString path;
    long long size = -1; // -1: the file could not be read
    unsigned long long device = 0, inode = 0;
    long long modified = 0, changed = 0; // nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

using PlaceLines = std::vector<Line>;
using TextStore = std::vector<char16_t>;

class LineTable {
public:
    static constexpr int kMaxPlaces = 14000;
    static constexpr int kMaxZones = 1000;

    int CityCount() const { return static_cast<int>(lines.size()); }
    int ZoneCount() const { return zoneCount; }
    // 1-based, as the rest of the program counts lines.
    const Line& operator[](int index) const { return lines[static_cast<size_t>(index - 1)]; }
    Line& operator[](int index) { return lines[static_cast<size_t>(index - 1)]; }
    const ZoneRules& Rules(int index) const {
        return zones[static_cast<size_t>((*this)[index].zone)];
    }
    bool Valid(int index) const { return index >= 1 && index <= CityCount(); }
    // The name of a line as a text to keep; empty for an index the table lacks.
    QString NameOf(int index) const {
        return Valid(index) ? (*this)[index].Name().toString() : QString();
    }

    PlaceLines lines; // the city side, sorted by name
    // The zone lines and the names, each followed by the rest of its display name: the
    // lines' views point into it. Never changed once built, so copies of the table share it.
    std::shared_ptr<const TextStore> store;
    std::vector<ZoneRules> zones; // parsed zone lines, referenced by Line::zone
    int zoneCount = 0;
    FileStamp zoneSource, citySource; // TIMEZONE.INF and CITY.INF as read
};

} // namespace zentavo
