// "Export Daylight-Saving Changes...": the changes of the main window's places over the
// coming twelve months, saved as an iCalendar file where the user chooses.
#pragma once

class QWidget;

namespace zentavo {

class Program;

void ExportDaylightSavingChanges(Program& program, QWidget* owner);

} // namespace zentavo
