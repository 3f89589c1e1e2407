// Search City: finds places by a piece of text. In replace mode (modeless, from the menu or
// the map) the place found replaces an entry of the main window; in pick mode (modal) it is
// handed back to the window that asked for one.
#pragma once

#include "ui/msgbox/window_rules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWindow;

namespace zentavo {

class Program;

class FrmSearch : public QDialog {
    Q_OBJECT
public:
    explicit FrmSearch(Program& program, QWidget* parent = nullptr);

    // Shows the window without waiting, to replace an entry.
    void ShowReplaceMode();
    // Shows the window modally to choose one place; returns the chosen LineTable index, -1
    // after Cancel and 0 when the place is no longer in the tables.
    int PickPlace();

    QLabel* lblSearchTimezone;
    QCheckBox* chkAccents;
    QLabel* lblAccents;
    QCheckBox* chkUseAll;
    QLabel* lblChkUse;
    QLabel* lblSearchText;
    QLineEdit* txtSearchText;
    QPushButton* cmdSearch;
    QListWidget* lstTimezones;
    QPushButton* cmdInformation;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QToolButton* picMap;
    QLabel* lblSelect;
    QLabel* lblForEntry;
    QComboBox* cmbEntry;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Load();
    void Activate();
    void FillEntryRow();
    void Search();
    void SelectClicked();
    void MapClicked();
    void InformationClicked();
    void UseAllToggled(bool checked);

    Program& program;
    void FocusWindowChanged(QWindow* window);

    bool loaded = false;
    bool picking_ = false; // shown modally by PickPlace
    StepAside aside;
    bool returningFromOwn = false; // the window that had the focus last is one of ours
};

} // namespace zentavo
