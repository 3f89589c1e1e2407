// Feeds arbitrary bytes to the holiday table as holidays.tsv, read as at its first use, then
// asks for a few lists over a few periods, wide and reversed ones among them.
#include "holidays/holiday_table.h"

#include "core/text_file.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

using namespace zentavo;
using namespace std::chrono;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HolidayTable table;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    if (!table.Parse(DecodeCp1252(bytes), &error))
        return 0;
    const local_days days[] = {local_days{1y / January / 1}, local_days{2027y / January / 1},
                               local_days{2027y / December / 31}, local_days{9999y / December / 31}};
    for (const QStringView country : {u"DEU", u"", u"USA"}) {
        for (const QStringView place : {u"Germany, Munich", u""}) {
            const HolidayList list = table.ListOf(place, country);
            (void)table.HasCountry(country);
            for (const local_days from : days)
                for (const local_days to : days) {
                    for (const Holiday& h : table.Between(list, from, to))
                        (void)h.name.size();
                    (void)table.IsPublicHoliday(list, from);
                }
        }
    }
    return 0;
}
