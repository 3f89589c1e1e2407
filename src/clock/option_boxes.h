// The two boxes under the rows: Use AM/PM and Use all cities.
#pragma once

namespace zentavo {

class Program;

// The click rules of the two boxes under the rows. Ticking Use AM/PM gives the format its
// marker when it lacks it; unticking takes the marker away. Use all cities marks the city
// list stale so Select City rebuilds it.
void UseAmPmClick(Program& program, bool ticked);
void UseAllCitiesClick(Program& program, bool ticked);

} // namespace zentavo
