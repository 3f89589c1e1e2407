// The Calendar window: two consecutive months side by side with week numbers, today in red,
// and five buttons that move a year or a month back or on, or return to the present month.
// The public holidays of a chosen place (the user's own by default) are underlined and framed,
// with their names as the day's tooltip and accessible name.
#pragma once

#include "calendar/calendar_panels.h"
#include "core/civil_time.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace zentavo {

class Program;

class FrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendar(Program& program, QWidget* parent = nullptr);

    // The drawing: on opening (CalendarOpen not set) the window is centred over the main
    // window and shows the present month; after a navigation it shows ShownDate's.
    void Draw();
    // A click on one of the five navigation buttons.
    void Navigate(CalendarStep step);
    // Removes the border of all five navigation buttons.
    void ResetScrollBorders();

    // The controls, by the names the rest of the program knows them by.
    QFrame *frameA, *frameB;
    QLabel *lblMonthA, *lblMonthB;
    std::array<QLabel*, 7> WA{}, WB{};
    std::array<QLabel*, 42> XA{}, XB{};
    std::array<QLabel*, 6> ZA{}, ZB{};
    std::array<QFrame*, 30> Line{}; // Line1 .. Line30
    QToolButton *YearPrev, *MonthPrev, *ReturnCurrent, *MonthNext, *YearNext;
    QPushButton* cmdClose = nullptr; // the default and the cancel
    QLabel* lblHolidays;
    QComboBox* cboHolidays; // the places of the clock rows, the user's own first

    LocalTime TodayDate{}; // the day shown in red
    LocalTime ShownDate{}; // a day of the left month

    void reject() override;

private:
    struct PanelControls {
        QLabel* title;
        std::array<QLabel*, 7>* headings;
        std::array<QLabel*, 42>* cells;
        std::array<QLabel*, 6>* weeks;
    };
    // How a day cell is drawn; kept per cell so a redraw touches only what changed.
    enum class CellFace { None, Blank, OtherMonth, OwnMonth, Today };

    QWidget* BuildPanel(QChar suffix, PanelControls controls, int firstLine);
    void ShowPanel(const CalendarPanel& panel, const PanelControls& controls,
                   std::array<CellFace, 42>& faces);
    // The places of the rows into the chooser, keeping the one chosen where it still is.
    void FillHolidayPlaces();

    Program& program;
    PanelControls panelA{}, panelB{};
    std::array<CellFace, 42> facesA{}, facesB{};
    QFont ownFont, otherFont;
    QPalette todayPalette, ownPalette, otherPalette;
};

// Opens the calendar over the main window without waiting, or brings the open one to the
// front as it stands.
void ShowCalendar(Program& program, QWidget* mainWindow);

} // namespace zentavo
