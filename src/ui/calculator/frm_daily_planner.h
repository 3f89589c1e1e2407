// The Daily Planner: one day of City 1 hour by hour beside City 2, with the working hours of
// both; writes the planner report.
#pragma once

#include "reports/daily_planner.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zentavo {

class Program;

class FrmDailyPlanner : public QDialog {
    Q_OBJECT
public:
    explicit FrmDailyPlanner(Program& program, QWidget* parent = nullptr);

    // Shows the window modally; the first opening loads it.
    void Open();

    int City1Line() const;
    int City2Line() const;
    PlannerFields Fields() const;

    QLabel *lblDay, *lblMonth, *lblYear;
    QLineEdit *txtDay, *txtYear;
    QComboBox* cmbMonth;
    QLabel* lblExplain;
    QLabel *lblCity1, *lblCity2;
    QLineEdit *txtCity1, *txtCity2;
    QLabel* lblWorkingHours;
    QLineEdit *txtCity1Start, *txtCity1End, *txtCity2Start, *txtCity2End;
    QScrollBar *VscrollCity1Start, *VScrollCity1End, *VScrollCity2Start, *VScrollCity2End;
    QPushButton* cmdGenerateReport;
    QPushButton* cmdCancel;
    // Where the chosen day lies outside the tables' period and a city's IANA zone showed
    // other times: the note; hidden otherwise.
    QLabel* lblHistoryNote;

    void reject() override; // Cancel: stores the working hours and hides

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void StoreHours();
    void PickCity(QString& name, QLineEdit* box);
    void GenerateReport();
    void UpdateHistoryNote();

    Program& program;
    QString city1_, city2_; // place names; the lines are found again at each use
    bool loaded_ = false;
};

} // namespace zentavo
