// Public and bank holidays per place, from the shipped holidays.tsv that the data generator
// makes from date-holidays. The table is read at its first use (HolidaysOf), never at start.
//
// A zone line observes its country's holidays; a city whose region has a list of its own
// observes that list, which holds the country's days that apply there and the region's own.
// Munich, in Bavaria, has Epiphany (6 January) as well as New Year's Day; Berlin has only the
// latter of the two.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <chrono>
#include <memory>
#include <vector>

namespace zentavo {

class Program;

inline constexpr QLatin1String kHolidayFile("holidays.tsv");

enum class HolidayType : unsigned char { Public, Bank };
QLatin1String HolidayTypeText(HolidayType type); // "public", "bank"

struct Holiday {
    std::chrono::local_days date;
    HolidayType type = HolidayType::Public;
    QStringView name; // a view into the table: keep it beyond the table with toString()
};

// Whose list a place follows: its country's three-letter code and its region ("" for the
// country's own list).
struct HolidayList {
    QStringView country, region;
};

class HolidayTable {
public:
    // Reads the text of a holidays.tsv; false, with what is wrong and on which line in
    // *error, for a text that is not one. The table keeps the text.
    bool Parse(QString text, QString* error);

    int FirstYear() const { return firstYear_; }
    int LastYear() const { return lastYear_; }
    bool Covers(std::chrono::year y) const {
        return static_cast<int>(y) >= firstYear_ && static_cast<int>(y) <= lastYear_;
    }
    // The list a place of the tables follows, given its name and its country's code.
    HolidayList ListOf(QStringView place, QStringView country) const;
    // Whether the table has any day for the country (some territories have none).
    bool HasCountry(QStringView country) const;
    // The days of a list from `from` to `to`, both included, by date.
    std::vector<Holiday> Between(const HolidayList& list, std::chrono::local_days from,
                                 std::chrono::local_days to) const;
    // Whether the date is a public holiday of the list (bank holidays do not count).
    bool IsPublicHoliday(const HolidayList& list, std::chrono::local_days date) const;

private:
    struct Row {
        int day = 0; // days since 1970-01-01
        HolidayType type = HolidayType::Public;
        qsizetype nameStart = 0, nameSize = 0;
    };
    struct List {
        QStringView country, region;
        std::vector<Row> rows; // by date
    };
    const List* Find(const HolidayList& list) const;

    QString text_;
    int firstYear_ = 0, lastYear_ = -1;
    std::vector<List> lists_; // by country, then region
    QHash<QStringView, QStringView> regions_;
};

// The program folder's holiday table, read at the first call (and again when the folder
// changed); null, with the message in *error, when it cannot be read.
std::shared_ptr<const HolidayTable> HolidaysOf(Program& program, QString* error);

// The list of a line of the program's tables.
HolidayList PlaceHolidayList(const Program& program, const HolidayTable& table, int line);

// The names of a day's holidays as the windows show them, "; " between two, a bank holiday
// followed by " (bank holiday)": "Christmas Eve (bank holiday)". Empty for none.
QString HolidayNamesText(const std::vector<Holiday>& days);

// The names (HolidayNamesText) of the line's holidays from `from` to `to`, both included; empty
// for none or when the table cannot be read.
QString PlaceHolidayNames(Program& program, int line, std::chrono::local_days from,
                          std::chrono::local_days to);

// Whether the date is a public holiday at the line's place; false when the holiday table
// cannot be read or does not cover the date's year (the caller then keeps the day).
bool IsPlacePublicHoliday(Program& program, int line, std::chrono::local_days date);

// "Holidays are known for the years 2026 to 2036 only." for a period outside them.
QString HolidayYearsText(const HolidayTable& table);

} // namespace zentavo
