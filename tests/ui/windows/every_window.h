// Every window of the program, made on a running main window, for the checks that hold for
// all of them. A new window gets its line in kEveryWindow.
#pragma once

#include "support/main_fixture.h"

#include "platform/clock_setter.h"
#include "ui/alarms/frm_alarm.h"
#include "ui/alarms/frm_alarms.h"
#include "ui/calculator/frm_daily_planner.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/calculator/frm_report.h"
#include "ui/calendar/frm_calendar.h"
#include "ui/favorites/frm_favorite.h"
#include "ui/favorites/frm_favorites.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/help_window.h"
#include "ui/map/frm_map.h"
#include "ui/net/frm_info.h"
#include "ui/net/frm_time_sync.h"
#include "ui/options/frm_languages.h"
#include "ui/options/frm_options.h"
#include "ui/overlap/frm_meeting_overlap.h"
#include "ui/places/frm_search.h"
#include "ui/places/frm_select_zone.h"
#include "ui/places/frm_show.h"

#include <functional>
#include <memory>

namespace zentavo::test {

// A clock that is never set: the windows are only looked at.
class UnusedClockSetter : public ClockSetter {
public:
    // The time, the context and the callback are all ignored, so a window waiting for a result
    // never receives one.
    void SetClock(GmtTime, QObject*, std::function<void(ClockSetResult)>) override {}
};

// The program running with its main window shown; the windows made from it are its children
// and go with it.
struct RunningProgram {
    // TIMEZONE.INI is written before the main window exists, so Load reads a local city, two other
    // places and FirstTime=0. Tests check the result stored in loaded before they go on.
    RunningProgram() {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("Local1=Australia, Sydney"),
                 QStringLiteral("Local2=United States, New York"), QStringLiteral("FirstTime=0")});
        main = std::make_unique<FrmTimeZone>(f.program);
        loaded = main->Load();
        // The program's mainWindow and favoriteEditMode are set before any window from
        // kEveryWindow is made from it.
        f.program.mainWindow = main.get();
        f.program.favoriteEditMode = QStringLiteral("Add");
    }
    // Members are built in the order they are declared and destroyed in reverse. main therefore
    // goes first, together with the windows parented to it, while f and setter still exist.
    MainFixture f;
    UnusedClockSetter setter;
    std::unique_ptr<FrmTimeZone> main;
    bool loaded = false;
};

// name must equal the window's objectName: EveryWindow checks this, and every suite uses it to
// name its test instances.
struct WindowCase {
    const char* name; // the window's objectName
    std::function<QWidget*(RunningProgram&)> make;
};

// The first entry returns the main window itself. Entries passing p.main.get() hand their window
// to main, which destroys it.
inline const WindowCase kEveryWindow[] = {
    {"frmTimeZone", [](RunningProgram& p) -> QWidget* { return p.main.get(); }},
    {"frmSelectZone",
     [](RunningProgram& p) -> QWidget* { return new FrmSelectZone(p.f.program, p.main.get()); }},
    {"frmSearch",
     [](RunningProgram& p) -> QWidget* { return new FrmSearch(p.f.program, p.main.get()); }},
    {"frmShow",
     [](RunningProgram& p) -> QWidget* { return new FrmShow(p.f.program, p.main.get()); }},
    {"frmMap", [](RunningProgram& p) -> QWidget* { return new FrmMap(p.f.program, p.main.get()); }},
    {"frmEnterMyTime",
     [](RunningProgram& p) -> QWidget* { return new FrmEnterMyTime(p.f.program, p.main.get()); }},
    {"frmDailyPlanner",
     [](RunningProgram& p) -> QWidget* { return new FrmDailyPlanner(p.f.program, p.main.get()); }},
    {"frmReport",
     [](RunningProgram& p) -> QWidget* { return new FrmReport(p.f.program, p.main.get()); }},
    {"frmCalendar",
     [](RunningProgram& p) -> QWidget* { return new FrmCalendar(p.f.program, p.main.get()); }},
    {"frmFavorites",
     [](RunningProgram& p) -> QWidget* { return new FrmFavorites(p.f.program, p.main.get()); }},
    {"frmFavorite",
     [](RunningProgram& p) -> QWidget* { return new FrmFavorite(p.f.program, p.main.get()); }},
    {"frmMeetingOverlap",
     [](RunningProgram& p) -> QWidget* {
         return new FrmMeetingOverlap(p.f.program, p.main.get());
     }},
    {"frmOptions",
     [](RunningProgram& p) -> QWidget* { return new FrmOptions(p.f.program, *p.main); }},
    {"frmLanguages",
     [](RunningProgram& p) -> QWidget* {
         // The languages window needs the options window it belongs to, so one is made for it and
         // only the languages window is returned.
         auto* options = new FrmOptions(p.f.program, *p.main);
         return new FrmLanguages(p.f.program, *options, *p.main);
     }},
    {"frmInfo",
     [](RunningProgram& p) -> QWidget* { return new FrmInfo(p.f.program, p.main.get()); }},
    {"frmTimeSync",
     [](RunningProgram& p) -> QWidget* {
         // Time synchronization gets the setter that does nothing, so opening it cannot change the
         // clock.
         return new FrmTimeSync(p.f.program, p.setter, p.main.get());
     }},
    {"frmHelp",
     [](RunningProgram& p) -> QWidget* { return new HelpWindow(p.f.program, p.main.get()); }},
    {"frmAlarms",
     [](RunningProgram& p) -> QWidget* {
         // The alarms window uses the main window's own alarmWatch, which exists once the
         // program's constructor has made main.
         return new FrmAlarms(p.f.program, *p.main->alarmWatch, p.main.get());
     }},
    {"frmAlarm",
     [](RunningProgram& p) -> QWidget* { return new FrmAlarm(p.f.program, p.main.get()); }},
};

} // namespace zentavo::test
