// The Time Calculator's report: the entered time of the fixed city converted to one city,
// the main window's places, the favorites or one place of every time zone, in one of seven
// orders.
#pragma once

#include "core/civil_time.h"
#include "reports/report_lines.h"

#include <QString>

namespace zentavo {

class Program;

enum class CalculatorOutput { SingleCity = 0, MainWindow = 1, Favorites = 2, AllCountries = 3 };

enum class SortOrder {
    Country = 0,
    City = 1,
    GmtOffset = 2,
    OriginalOrder = 3,
    DstStartDate = 4,
    DstEndDate = 5,
    IsoCode = 6
};

struct CalculatorRequest {
    LocalTime entered{}; // the fixed city's wall-clock time
    int fixedLine = 0;
    int singleLine = 0;
    CalculatorOutput output = CalculatorOutput::MainWindow;
    SortOrder order = SortOrder::OriginalOrder;
    bool dstActive = false; // the repeated hour at the fixed city's end of saving is daylight
    bool showDst = false;   // the daylight-saving start and end lines
};

// The sort line of a place: its key for the order, ":", the identifier in at least
// idDigits digits. The date orders use the rules of the year given.
QString MakeSortLine(const Program& program, int countryIndx, int thisId, int year, SortOrder order,
                     int idDigits = 4);

// The sort line of the main window's GMT (UTC) entry.
QString GmtSortLine(SortOrder order);

// The report's lines. "Report was generated" shows the computer's present time with entry
// 1's offset and daylight saving. The fixed city (and the single city for that output) must
// be lines of the table.
ReportLines CalculatorReport(Program& program, const CalculatorRequest& request);

} // namespace zentavo
