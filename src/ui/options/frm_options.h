// Options: the time format with its presets and live sample, the hour style, the weekday and
// month names, the first day of the week, the fonts and colours of the main window's rows,
// the flag style and the automatic update check.
#pragma once

#include "options/entry_style.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace zentavo {

class Program;
class FrmTimeZone;
class FrmLanguages;

class FrmOptions : public QDialog {
    Q_OBJECT
public:
    // Made each time the menu opens it; deletes itself when it closes.
    FrmOptions(Program& program, FrmTimeZone& mainWindow);
    ~FrmOptions() override;

    // Copies the 38 weekday and month names of the settings into their boxes.
    void FillLiteralBoxes();
    // The 38 boxes in the order of the settings: short weekdays, long weekdays, short months,
    // long months.
    std::array<QLineEdit*, 38> LiteralBoxes() const;

    // The buttons' work: Save takes everything over and closes; Cancel (also the close box and
    // Escape) takes back the format only.
    void Save();
    void Cancel();

    // The languages window, while it is open.
    FrmLanguages* languages() const;

    QTabWidget* optionsTab = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // General
    QCheckBox* chkUseAutomaticDownload = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optShowCountryFlag = nullptr;
    QRadioButton* optShowStateFlag = nullptr;
    QCheckBox* chkUseZoneHistory = nullptr; // times outside the tables' period from the IANA zones
    QSpinBox* txtDstAlertDays = nullptr;    // change alerts: days ahead, 0 = off

    // Color/Font
    QLabel* lblMainFonts = nullptr;
    QPushButton *cmdCityBack = nullptr, *cmdCityFore = nullptr, *cmdCityFont = nullptr;
    QLabel *picCityBack = nullptr, *picCityFore = nullptr;
    QLineEdit* txtCitySample = nullptr;
    QPushButton *cmdTimeBack = nullptr, *cmdTimeFore = nullptr, *cmdTimeFont = nullptr;
    QLabel *picTimeBack = nullptr, *picTimeFore = nullptr;
    QLineEdit* txtTimeSample = nullptr;

    // Weekday/Month display
    QLineEdit *txtMon = nullptr, *txtTue = nullptr, *txtWed = nullptr, *txtThu = nullptr,
              *txtFri = nullptr, *txtSat = nullptr, *txtSun = nullptr, *txtMonday = nullptr,
              *txtTuesday = nullptr, *txtWednesday = nullptr, *txtThursday = nullptr,
              *txtFriday = nullptr, *txtSaturday = nullptr, *txtSunday = nullptr, *txtJan = nullptr,
              *txtFeb = nullptr, *txtMar = nullptr, *txtApr = nullptr, *txtMay = nullptr,
              *txtJun = nullptr, *txtJul = nullptr, *txtAug = nullptr, *txtSep = nullptr,
              *txtOct = nullptr, *txtNov = nullptr, *txtDec = nullptr, *txtJanuary = nullptr,
              *txtFebruary = nullptr, *txtMarch = nullptr, *txtApril = nullptr, *txtMay1 = nullptr,
              *txtJune = nullptr, *txtJuly = nullptr, *txtAugust = nullptr, *txtSeptember = nullptr,
              *txtOctober = nullptr, *txtNovember = nullptr, *txtDecember = nullptr;
    QGroupBox* frmFirstDayWeek = nullptr;
    QRadioButton* optSunday = nullptr;
    QRadioButton* optMonday = nullptr;
    QPushButton* cmdGetWeekLiterals = nullptr;
    QPushButton* cmdHint2 = nullptr;

    // Date display
    QLabel* lblShowTimeTitle = nullptr;
    QLabel* lblShowTime = nullptr;
    QComboBox* cmbCurrentFormat = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton *optAMPM = nullptr, *optampmx = nullptr, *optAP = nullptr, *opt24hr = nullptr;
    QPushButton* cmdHint = nullptr;

    static constexpr int kGeneralTab = 0, kColorFontTab = 1, kLiteralsTab = 2, kDateTab = 3;

    void reject() override;

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildColorFontTab();
    QWidget* BuildLiteralsTab();
    QWidget* BuildDateTab();
    void Load();

    void FormatChanged();
    void ShowSample();
    void HourStyleClicked(QRadioButton* button);
    void PickColour(qint64& setting, QLabel* swatch, QLineEdit* sample, bool background);
    void PickFont(bool city);
    void ShowSampleStyle();
    void ShowLanguages();
    void CloseLanguages();
    bool CheckTexts();

    Program& program_;
    FrmTimeZone& main_;
    QString formatAtOpening_;
    bool showStateFlagAtOpening_ = false;
    bool eventsEnabled_ = false;
    QPointer<FrmLanguages> languages_;
};

} // namespace zentavo
