/*
 * Applies the two option boxes to the settings: Use AM/PM edits the time format's marker and
 * parses the format again, and Use all cities marks the city list for rebuilding.
 */
#include "clock/option_boxes.h"

#include "core/program.h"
#include "core/time_format.h"

namespace zentavo {

void UseAmPmClick(Program& program, bool ticked) {
    Settings& s = program.settings;
    // The format is parsed again only when its text changed; useAmPm is stored either way.
    const bool hasMarker = s.timeFormat.contains(s.lastAmPmType);
    if (ticked && !hasMarker) {
        s.timeFormat = AddAmPmMarker(s.timeFormat, s.lastAmPmType);
        ParseTimeFormat(program);
    } else if (!ticked && hasMarker) {
        s.timeFormat = RemoveAmPmMarker(s.timeFormat, s.lastAmPmType);
        ParseTimeFormat(program);
    }
    s.useAmPm = ticked;
}

void UseAllCitiesClick(Program& program, bool ticked) {
    program.settings.useAllCities = ticked;
    program.cityListStale = true;
}

} // namespace zentavo
