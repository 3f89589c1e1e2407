// The Time Calculator: collects a time, a date and the city where that time holds, shows
// the entered time as the user types, and makes the calculator and yearly reports; it also
// opens the Daily Planner and the favorites window.
#pragma once

#include "reports/calculator_input.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace zentavo {

class Program;
class FrmDailyPlanner;

class FrmEnterMyTime : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnterMyTime(Program& program, QWidget* parent = nullptr);

    // Opens the window of the main window (loading it first when there is none) without
    // waiting, and returns it.
    static FrmEnterMyTime* Open(Program& program, QWidget* mainWindow);

    // The places chosen, found again by name in the tables loaded now; 0 for none.
    int FixedCityLine() const;
    int SingleCityLine() const;

    // The fields as the checks and the reports read them.
    CalculatorFields Fields() const;

    QLabel *lblHour, *lblMinute, *lblDay, *lblMonth, *lblYear;
    QLineEdit *txtHour, *txtMinute, *txtDay, *txtYear;
    QComboBox* cmbMonth;
    QLabel* lblResultDate1;
    QLabel* lblDstEdge; // a skipped or repeated time of the fixed place, hidden otherwise
    // Under the live result: where the entered time lies outside the tables' period and
    // the places' IANA zones showed other times, the notes; hidden otherwise.
    QLabel* lblHistoryNote;
    // The two notes, shown whole: the window grows for them up to the screen's height, then
    // they scroll.
    QScrollArea* notesArea;
    QCheckBox* chkDSTactive;
    QLabel* lblDSTactive;
    QLabel* lblExplain;
    QLabel* lblFixedTime;
    QLineEdit* txtFixedCity;
    QGroupBox* frameOutputType;
    std::array<QRadioButton*, 4> optOutput{};
    QLineEdit* txtSingleCity;
    QCheckBox* chkShowDST;
    QPushButton* cmdManageFavorites;
    QGroupBox* frameOrder;
    std::array<QRadioButton*, 7> optSortOrder{};
    QPushButton* cmdGenerateReport;
    QPushButton* cmdCancel;
    QPushButton* cmdYearlyReport;
    QPushButton* cmdDailyPlan;

    void reject() override; // Cancel and Esc: hides, keeping the inputs

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void UpdateResult();
    void FitNotes();
    void PickFixedCity();
    void PickSingleCity();
    int PickPlace();
    void Problem(const InputProblem& problem);
    void GenerateReport();
    void YearlyReport();
    void DailyPlan();

    Program& program;
    QString fixedCity_, singleCity_; // place names; the lines are found again at each use
    QPointer<FrmDailyPlanner> planner_;
};

} // namespace zentavo
