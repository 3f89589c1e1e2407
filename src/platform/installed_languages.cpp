/*
 * Builds the language list and each language's weekday and month names from ICU, keyed by Windows
 * locale numbers. InstalledLanguages runs every number in range through LocaleOf, which asks ICU
 * for a locale id and keeps it only when it maps back to the same number and ICU has its own
 * bundle with calendar data for it; each kept locale is then named in English and the list is
 * sorted. LanguageCalendarNames passes through the same LocaleOf test, so it only answers for
 * numbers the list can hold. Nothing is cached: each call asks ICU again.
 */
#include "platform/installed_languages.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <algorithm>

namespace zentavo {

namespace {

// Both ends are inclusive; LocaleOf rejects anything outside, so LanguageCalendarNames gives
// nothing for such numbers either.
constexpr int kFirstNumber = 1000;
constexpr int kLastNumber = 10000;

QString FromIcu(const icu::UnicodeString& text) {
    // Copies the UTF-16 code units as they are, since UChar and QChar are both 16 bits wide.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The ICU locale of a number, when the number is one the list shows: the locale maps back to
// the same number, and ICU holds data for its language rather than falling back to the root.
std::optional<QByteArray> LocaleOf(int number) {
    if (number < kFirstNumber || number > kLastNumber)
        return std::nullopt;
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    // ICU returns the full length of the id; a length equal to or over the buffer size means the
    // id was cut short, so it is rejected rather than used truncated.
    const int32_t length =
        uloc_getLocaleForLCID(static_cast<uint32_t>(number), id, sizeof id, &status);
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof id))
        return std::nullopt;
    // Only the one number that uloc_getLCID gives for an id passes, so each locale appears under
    // at most one number.
    if (uloc_getLCID(id) != static_cast<uint32_t>(number))
        return std::nullopt;
    status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, id, &status);
    // U_USING_DEFAULT_WARNING means ICU fell back to the root bundle, i.e. it has no data of the
    // language's own.
    bool known = U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
    if (known) {
        UErrorCode calendarStatus = U_ZERO_ERROR;
        // A bundle without a "calendar" table is skipped too, as LanguageCalendarNames would have
        // no names to read from it.
        UResourceBundle* calendar = ures_getByKey(bundle, "calendar", nullptr, &calendarStatus);
        known = U_SUCCESS(calendarStatus);
        ures_close(calendar);
    }
    // The bundle is closed on both paths, before the result is decided.
    ures_close(bundle);
    if (!known)
        return std::nullopt;
    return QByteArray(id, length);
}

QString EnglishName(const QByteArray& id) {
    UChar name[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayName(id.constData(), "en", name, 256, &status);
    // When ICU has no English name, or the name does not fit in the 256 units (ICU reports that as
    // a failure), the raw locale id is shown instead.
    if (U_FAILURE(status) || length <= 0)
        return QString::fromLatin1(id);
    return QString(reinterpret_cast<const QChar*>(name), std::min<int32_t>(length, 255));
}

// Copies ICU's names into the array, from ICU's entry at index first on; a name ICU does not
// give stays empty.
template <size_t N>
void TakeNames(std::array<QString, N>& into, const icu::UnicodeString* names, int32_t count,
               int32_t first) {
    // A null array from ICU, or one shorter than first + N, leaves the remaining entries as they
    // were.
    for (size_t i = 0; i < N; ++i) {
        const int32_t at = first + static_cast<int32_t>(i);
        if (names && at < count)
            into[i] = FromIcu(names[at]).trimmed();
    }
}

} // namespace

QString LanguageEntry(const QString& name, int number) {
    // Only the last four digits are shown: 1030 gives "1030", and 10000 gives "0000".
    return name + QStringLiteral("  (") +
           QStringLiteral("%1").arg(number % 10000, 4, 10, QLatin1Char('0')) + QLatin1Char(')');
}

std::vector<InstalledLanguage> InstalledLanguages() {
    std::vector<InstalledLanguage> list;
    for (int number = kFirstNumber; number <= kLastNumber; ++number)
        if (const std::optional<QByteArray> id = LocaleOf(number))
            list.push_back({number, LanguageEntry(EnglishName(*id), number)});
    // QString's operator< compares UTF-16 code units, so the order is by code point, not by the
    // user's locale.
    std::stable_sort(
        list.begin(), list.end(),
        [](const InstalledLanguage& a, const InstalledLanguage& b) { return a.entry < b.entry; });
    return list;
}

std::optional<CalendarNames> LanguageCalendarNames(int number) {
    const std::optional<QByteArray> id = LocaleOf(number);
    if (!id)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(id->constData());
    // Forces the Gregorian calendar even for a locale whose default calendar is another one;
    // resetting the status on the next line means a failure here is not acted on.
    locale.setKeywordValue("calendar", "gregorian", status);
    status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status))
        return std::nullopt;
    using Symbols = icu::DateFormatSymbols;
    CalendarNames names;
    int32_t count = 0;
    // ICU counts weekdays from Sunday at index 1; Monday comes first here, Sunday last.
    auto weekdays = [&](std::array<QString, 7>& into, Symbols::DtWidthType width) {
        const icu::UnicodeString* days = symbols.getWeekdays(count, Symbols::STANDALONE, width);
        std::array<QString, 7> fromSunday;
        // ICU's weekday array leaves index 0 unused and holds Sunday at 1 to Saturday at 7, so
        // reading from 1 gives Sunday through Saturday.
        TakeNames(fromSunday, days, count, 1);
        // For example, into[0] takes fromSunday[1] (Monday) and into[6] takes fromSunday[0]
        // (Sunday).
        for (size_t i = 0; i < 7; ++i)
            into[i] = fromSunday[(i + 1) % 7];
    };
    weekdays(names.weekdayLong, Symbols::WIDE);
    weekdays(names.weekdayShort, Symbols::ABBREVIATED);
    const icu::UnicodeString* months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
    // Months start at index 0 for January; only the first 12 are taken.
    TakeNames(names.monthLong, months, count, 0);
    months = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    TakeNames(names.monthShort, months, count, 0);
    return names;
}

} // namespace zentavo
