// The pictures of the calendar's navigation buttons, drawn rather than shipped so they are
// sharp at every size: a year back, a month back, the present month, a month and a year on.
#pragma once

#include "calendar/calendar_panels.h"

#include <QIcon>

namespace zentavo {

QIcon CalendarStepIcon(CalendarStep step);

} // namespace zentavo
