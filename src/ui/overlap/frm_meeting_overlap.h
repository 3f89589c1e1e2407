// Meeting Overlap: up to nine places with their working hours on one day of the first
// place, the grid of their hours (a place's holidays that day beside its name), the common
// working time and the next day that has some.
#pragma once

#include "overlap/meeting_overlap.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;

namespace zentavo {

class Program;
class OverlapGrid;

class FrmMeetingOverlap : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxPlaces = 9;

    // Starts with the places of the main window's entries 1 and 3 to 9, each 9-17, on the
    // first place's present date.
    explicit FrmMeetingOverlap(Program& program, QWidget* parent = nullptr);

    // Opens the window (one per parent, kept when closed), or brings it to the front.
    static FrmMeetingOverlap* Open(Program& program, QWidget* parent);

    std::vector<OverlapPlace> Places() const;
    std::chrono::local_days Date() const;

    // Picks a place with Search City and adds it at the end; false after Cancel or at nine.
    bool AddPlace();
    void AddPlace(int line, WorkingHours hours = {}, const QString& label = {});
    void RemoveCurrent();
    // Moves the current place one row up (-1) or down (+1).
    void MoveCurrent(int step);

    QLabel* lblPlaces;
    QListWidget* lstPlaces;
    QLabel* lblHours;
    QLineEdit* txtHours;
    QPushButton *cmdAdd, *cmdRemove, *cmdUp, *cmdDown;
    QLabel* lblDate;
    QDateEdit* dtpDate;
    QPushButton *cmdPrevDay, *cmdNextDay;
    QCheckBox* chkWeekdays;
    QCheckBox* chkSkipHolidays; // no place's public holiday counts as its working time
    QScrollArea* scrGrid;
    OverlapGrid* picGrid;
    QWidget* fraLegend;
    QLabel* lblResult;
    QLabel* lblExported; // where the last meeting was saved
    QPushButton* cmdExportMeeting;
    QPushButton* cmdNextOverlap;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void CurrentChanged();
    void HoursEdited(const QString& text);
    void UpdateItem(int row, int line, WorkingHours hours, const QString& label);
    void UpdateButtons();
    void GoToNextOverlap();
    // The span picked in the grid as an iCalendar file, where the user saves it.
    void ExportMeeting();

    Program& program;
    std::optional<NextOverlap> next_;
};

// Adds "&Meeting Overlap..." at the end of the menu; it opens the window over the parent.
void AddMeetingOverlapItem(QMenu* menu, Program& program, QWidget* parent);

} // namespace zentavo
