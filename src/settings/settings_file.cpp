#include "settings/settings_file.h"

#include "core/local_time.h"
#include "core/numbers.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "core/time_format.h"
#include "favorites/favorite_list.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zentavo {

namespace {

// The keys of the file, each literal written with its "=". The 38 weekday and month keys
// are literal-valued; the lists (Exception, Server, Favorite, FavoriteCity) are matched apart.
const char* const kWeekdayShortKeys[7] = {"Mon=", "Tue=", "Wed=", "Thu=", "Fri=", "Sat=", "Sun="};
const char* const kWeekdayLongKeys[7] = {
    "Monday=", "Tuesday=", "Wednesday=", "Thursday=", "Friday=", "Saturday=", "Sunday="};
const char* const kMonthShortKeys[12] = {"Jan=", "Feb=", "Mar=", "Apr=", "MayS=", "Jun=",
                                         "Jul=", "Aug=", "Sep=", "Oct=", "Nov=",  "Dec="};
const char* const kMonthLongKeys[12] = {
    "January=", "February=", "March=",     "April=",   "MayL=",     "June=",
    "July=",    "August=",   "September=", "October=", "November=", "December="};

// How a key's value is taken.
enum class Rule {
    Text,       // the rest of the line, unchanged
    Flag,       // true when the value starts with "1"
    StrictFlag, // true only for exactly "1"
    Literal,    // text, but an empty value keeps the default
    Integer,    // leading number, rounded half to even, 32-bit
    Number,     // leading number, single precision
    Colour,     // leading number, rounded like Integer
    AmPmType,   // text, validated
    Countdown,  // first character 1..5, else 1
    FirstDay,   // "Mon" or "Sun", else unchanged
    Exception,  // place name and amount
    Hour,       // two characters, 0..24, else a fixed fallback
};

struct Key {
    Rule rule;
    // Where the value goes; exactly one is used, by rule.
    QString* text = nullptr;
    bool* flag = nullptr;
    int* integer = nullptr;
    float* number = nullptr;
    qint64* colour = nullptr;
    const char* hourFallback = nullptr;
};

QHash<QString, Key> KeyTable(Program& program) {
    Settings& s = program.settings;
    QHash<QString, Key> keys;
    auto text = [&](const char* k, QString* v, Rule r = Rule::Text) {
        keys.insert(QLatin1String(k), Key{.rule = r, .text = v});
    };
    auto flag = [&](const char* k, bool* v, Rule r = Rule::Flag) {
        keys.insert(QLatin1String(k), Key{.rule = r, .flag = v});
    };
    auto integer = [&](const char* k, int* v) {
        keys.insert(QLatin1String(k), Key{.rule = Rule::Integer, .integer = v});
    };
    auto colour = [&](const char* k, qint64* v) {
        keys.insert(QLatin1String(k), Key{.rule = Rule::Colour, .colour = v});
    };
    auto hour = [&](const char* k, QString* v, const char* fallback) {
        keys.insert(QLatin1String(k), Key{.rule = Rule::Hour, .text = v, .hourFallback = fallback});
    };

    text("MyLocal=", &program.entry(1).name);
    for (int i = 1; i <= 7; ++i)
        keys.insert(QStringLiteral("Local%1=").arg(i),
                    Key{.rule = Rule::Text, .text = &program.entry(i + 2).name});
    flag("UseAMPM=", &s.useAmPm);
    text("LastAMPMtype=", &s.lastAmPmType, Rule::AmPmType);
    flag("UseAllCities=", &s.useAllCities);
    text("ProgramVersion=", &s.programVersion);
    text("TimezonetableVersion=", &s.timezonetableVersion);
    keys.insert(QStringLiteral("CheckServerAt1="),
                Key{.rule = Rule::Countdown, .integer = &s.checkServerAt1});
    for (size_t i = 0; i < 7; ++i) {
        text(kWeekdayShortKeys[i], &s.weekdayShort[i], Rule::Literal);
        text(kWeekdayLongKeys[i], &s.weekdayLong[i], Rule::Literal);
    }
    for (size_t i = 0; i < 12; ++i) {
        text(kMonthShortKeys[i], &s.monthShort[i], Rule::Literal);
        text(kMonthLongKeys[i], &s.monthLong[i], Rule::Literal);
    }
    text("TimeFormat=", &s.timeFormat);
    integer("MainTop=", &s.mainTop);
    integer("MainLeft=", &s.mainLeft);
    integer("MapTop=", &s.mapTop);
    integer("MapLeft=", &s.mapLeft);
    keys.insert(QStringLiteral("Exception="), Key{.rule = Rule::Exception});
    text("FirstDayOfWeek=", &s.firstDayOfWeek, Rule::FirstDay);
    text("CityFontName=", &s.cityFontName);
    keys.insert(QStringLiteral("CityFontSize="),
                Key{.rule = Rule::Number, .number = &s.cityFontSize});
    flag("CityFontBold=", &s.cityFontBold, Rule::StrictFlag);
    flag("CityFontItalic=", &s.cityFontItalic, Rule::StrictFlag);
    colour("CityForeground=", &s.cityForeground);
    colour("CityBackground=", &s.cityBackground);
    text("TimeFontName=", &s.timeFontName);
    keys.insert(QStringLiteral("TimeFontSize="),
                Key{.rule = Rule::Number, .number = &s.timeFontSize});
    flag("TimeFontBold=", &s.timeFontBold, Rule::StrictFlag);
    flag("TimeFontItalic=", &s.timeFontItalic, Rule::StrictFlag);
    colour("TimeForeground=", &s.timeForeground);
    colour("TimeBackground=", &s.timeBackground);
    text("LastReportname=", &s.lastReportname);
    flag("UseAutomaticDownload=", &s.useAutomaticDownload);
    text("EditorPath=", &s.editorPath);
    flag("FirstTime=", &s.firstTime);
    flag("ShowStateFlag=", &s.showStateFlag);
    hour("City1Start=", &s.city1Start, "7");
    hour("City1End=", &s.city1End, "24");
    hour("City2Start=", &s.city2Start, "7");
    hour("City2End=", &s.city2End, "24");
    flag("UseZoneHistory=", &s.useZoneHistory);
    // The rows' own names (entry 2, GMT, has none).
    for (int e = 1; e <= 9; ++e)
        if (e != 2)
            keys.insert(QStringLiteral("Label%1=").arg(e),
                        Key{.rule = Rule::Text, .text = &program.entry(e).label});
    // Written after the favorites; older files lack it and keep the default.
    integer("DstAlertDays=", &s.dstAlertDays);
    return keys;
}

// The leading number rounded to the nearest integer, halves to the even neighbour; no value
// when it does not fit 32 bits (the setting then keeps what it had).
std::optional<qint64> RoundedLeading(QStringView value, qint64 low, qint64 high) {
    const double v = std::nearbyint(LeadingNumber(value)); // default mode: half to even
    if (!(v >= double(low) && v <= double(high)))
        return std::nullopt;
    return static_cast<qint64>(v);
}

// A list index written in a fixed number of characters, numeric and from 1 to max.
int ListIndex(QStringView digits, int max) {
    const std::optional<double> v = ParseDecimal(digits);
    if (!v || *v < 1 || *v > max || *v != std::floor(*v))
        return 0;
    return static_cast<int>(*v);
}

void TakeException(Settings& s, QStringView value) {
    const qsizetype first = value.indexOf(QLatin1Char(','));
    if (first < 0)
        return;
    const qsizetype second = value.indexOf(QLatin1Char(','), first + 1);
    const qsizetype split = second >= 0 ? second : first;
    DstExceptionItem item;
    item.name = value.left(split).toString();
    item.amountText = value.mid(split + 1).toString();
    item.amount = LeadingNumber(item.amountText);
    s.dstException.push_back(std::move(item));
}

void TakeValue(const Key& key, QStringView value) {
    switch (key.rule) {
    case Rule::Text:
        *key.text = value.toString();
        break;
    case Rule::Flag:
        *key.flag = value.startsWith(QLatin1Char('1'));
        break;
    case Rule::StrictFlag:
        *key.flag = value == QLatin1String("1");
        break;
    case Rule::Literal:
        if (!value.isEmpty())
            *key.text = value.toString();
        break;
    case Rule::Integer:
        if (const auto v = RoundedLeading(value, std::numeric_limits<qint32>::min(),
                                          std::numeric_limits<qint32>::max()))
            *key.integer = static_cast<int>(*v);
        break;
    case Rule::Number: {
        const double v = LeadingNumber(value);
        if (std::isfinite(float(v)))
            *key.number = float(v);
        break;
    }
    case Rule::Colour:
        // Accepts the signed and the unsigned reading of a 32-bit colour.
        if (const auto v = RoundedLeading(value, std::numeric_limits<qint32>::min(),
                                          std::numeric_limits<quint32>::max()))
            *key.colour = *v;
        break;
    case Rule::AmPmType:
        *key.text = value == QLatin1String("AM/PM") || value == QLatin1String("am/pm") ||
                            value == QLatin1String("a/p")
                        ? value.toString()
                        : QStringLiteral("AM/PM");
        break;
    case Rule::Countdown: {
        const QChar c = value.isEmpty() ? QChar() : value.front();
        *key.integer = c >= QLatin1Char('1') && c <= QLatin1Char('5') ? c.unicode() - '0' : 1;
        break;
    }
    case Rule::FirstDay: {
        const QStringView day = value.left(3);
        if (day == QLatin1String("Mon") || day == QLatin1String("Sun"))
            *key.text = day.toString();
        break;
    }
    case Rule::Hour: {
        const std::optional<double> v = ParseDecimal(value.left(2));
        *key.text = v && *v >= 0 && *v <= 24 ? QString::number(*v + 0.0) // no "-0"
                                             : QString::fromLatin1(key.hourFallback);
        break;
    }
    case Rule::Exception:
        break; // handled by the caller, which owns the list
    }
}

// "Server" + two characters + "=" + host; the favorite lines.
bool TakeListLine(Program& program, const QString& line) {
    Settings& s = program.settings;
    auto grow = [](auto& list, int index) {
        if (static_cast<int>(list.size()) < index)
            list.resize(static_cast<size_t>(index));
    };
    if (line.startsWith(QLatin1String("Server"))) {
        if (line.size() >= 9 && line[8] == QLatin1Char('=')) {
            if (const int i = ListIndex(QStringView(line).mid(6, 2), Settings::kMaxTimeServers)) {
                grow(s.timeServerList, i);
                s.timeServerList[size_t(i - 1)] = line.mid(9);
            }
        }
        return true;
    }
    return TakeFavoriteLine(line, program.lineTable, s.favoriteList);
}

// Numbers as the file writes them: no spaces, no trailing zeros, "." as the point.
QString FloatText(float value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (r.ec != std::errc{})
        return QStringLiteral("0");
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

QString Bit(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void ReadSettings(Program& program) {
    program.settings = Settings{};
    for (int e = 1; e <= 9; ++e) {
        if (e != 2)
            program.entry(e).name.clear();
        program.entry(e).label.clear();
    }
    Settings& s = program.settings;

    const QString path = program.PathOf(QLatin1String(kSettingsFileName));
    // An unreadable file counts as a missing one: the defaults stand.
    if (const std::optional<QStringList> lines =
            QFileInfo(path).isFile() ? ReadLines(path) : std::nullopt) {
        const QHash<QString, Key> keys = KeyTable(program);
        for (const QString& line : *lines) {
            if (TakeListLine(program, line))
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const auto key = keys.constFind(line.left(eq + 1));
            if (key == keys.cend())
                continue;
            const QStringView value = QStringView(line).mid(eq + 1);
            if (key->rule == Rule::Exception)
                TakeException(s, value);
            else
                TakeValue(*key, value);
        }
    }

    const bool sunday = s.firstDayOfWeek == QLatin1String("Sun");
    s.firstDayOfWeekNumber = sunday ? 1 : 2;
    s.lastDayOfWeekNumber = sunday ? 7 : 1;
    s.lastAmPmType = SetLastAmPmType(s.timeFormat, s.lastAmPmType);
    ParseTimeFormat(program);
    if (s.programVersion.isEmpty())
        s.programVersion = QStringLiteral("1.7");
    if (s.timezonetableVersion.isEmpty())
        s.timezonetableVersion = QStringLiteral("2005a1");
    ApplyDstExceptions(program);
    s.dstAlertDays = std::clamp(s.dstAlertDays, 0, Settings::kMaxDstAlertDays);
}

QStringList SettingsLines(const Program& program) {
    const Settings& s = program.settings;
    QStringList out;
    auto put = [&out](const char* key, const QString& value) {
        out.append(QLatin1String(key) + value);
    };
    put("MyLocal=", program.entry(1).name);
    for (int i = 1; i <= 7; ++i)
        out.append(QStringLiteral("Local%1=").arg(i) + program.entry(i + 2).name);
    put("UseAMPM=", Bit(s.useAmPm));
    put("LastAMPMtype=", s.lastAmPmType);
    put("UseAllCities=", Bit(s.useAllCities));
    put("ProgramVersion=", s.programVersion);
    put("TimezonetableVersion=", s.timezonetableVersion);
    put("CheckServerAt1=", QString::number(s.checkServerAt1));
    for (size_t i = 0; i < 7; ++i)
        put(kWeekdayShortKeys[i], s.weekdayShort[i]);
    for (size_t i = 0; i < 7; ++i)
        put(kWeekdayLongKeys[i], s.weekdayLong[i]);
    for (size_t i = 0; i < 12; ++i)
        put(kMonthShortKeys[i], s.monthShort[i]);
    for (size_t i = 0; i < 12; ++i)
        put(kMonthLongKeys[i], s.monthLong[i]);
    put("TimeFormat=", s.timeFormat);
    // Positions are 32-bit: a window on a wide screen lies beyond the 16-bit twips range.
    put("MainTop=", QString::number(s.mainTop));
    put("MainLeft=", QString::number(s.mainLeft));
    put("MapTop=", QString::number(s.mapTop));
    put("MapLeft=", QString::number(s.mapLeft));
    for (const DstExceptionItem& item : s.dstException)
        put("Exception=", item.name + QLatin1Char(',') + item.amountText);
    put("FirstDayOfWeek=", s.firstDayOfWeek);
    put("CityFontName=", s.cityFontName);
    put("CityFontSize=", FloatText(s.cityFontSize));
    put("CityFontBold=", Bit(s.cityFontBold));
    put("CityFontItalic=", Bit(s.cityFontItalic));
    put("CityForeground=", QString::number(s.cityForeground));
    put("CityBackground=", QString::number(s.cityBackground));
    put("TimeFontName=", s.timeFontName);
    put("TimeFontSize=", FloatText(s.timeFontSize));
    put("TimeFontBold=", Bit(s.timeFontBold));
    put("TimeFontItalic=", Bit(s.timeFontItalic));
    put("TimeForeground=", QString::number(s.timeForeground));
    put("TimeBackground=", QString::number(s.timeBackground));
    put("LastReportname=", s.lastReportname);
    put("UseAutomaticDownload=", Bit(s.useAutomaticDownload));
    put("EditorPath=", s.editorPath.trimmed());
    put("FirstTime=", Bit(s.firstTime));
    put("ShowStateFlag=", Bit(s.showStateFlag));
    put("City1Start=", s.city1Start.trimmed());
    put("City1End=", s.city1End.trimmed());
    put("City2Start=", s.city2Start.trimmed());
    put("City2End=", s.city2End.trimmed());
    // Servers close up the gaps of the list: numbered in the order met.
    int written = 0;
    for (const QString& host : s.timeServerList) {
        if (host.isEmpty())
            continue;
        ++written;
        out.append(QStringLiteral("Server%1=").arg(written, 2, 10, QLatin1Char('0')) + host);
    }
    // Favorites keep their indices, empty slots included.
    out.append(FavoriteLines(s.favoriteList, program.lineTable));
    put("DstAlertDays=", QString::number(s.dstAlertDays));
    // Zone history: after the lines above, which older readers know; only when on, so that
    // the file of a user who never sets it stays as it was.
    if (s.useZoneHistory)
        put("UseZoneHistory=", Bit(true));
    // The rows' own names last, and only those set, for the same reason.
    for (int e = 1; e <= 9; ++e)
        if (e != 2 && !program.entry(e).label.isEmpty())
            out.append(QStringLiteral("Label%1=").arg(e) + program.entry(e).label);
    return out;
}

bool WriteSettings(Program& program) {
    int error = 0;
    QString reason;
    if (WriteLines(program.PathOf(QLatin1String(kSettingsFileName)), SettingsLines(program), &error,
                   &reason))
        return true;
    program.messages->Inform(QStringLiteral("Error while saving Timezone.ini : ") +
                             QString::number(error) + QStringLiteral(" (") + reason +
                             QLatin1Char(')'));
    return false;
}

} // namespace zentavo
