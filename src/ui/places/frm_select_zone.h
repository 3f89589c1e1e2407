// Select City: the modal dialog through which the main window changes or empties one of its
// entries. Kept alive between uses; the list is rebuilt only when it is marked stale.
#pragma once

#include "ui/msgbox/window_rules.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace zentavo {

class Program;

class FrmSelectZone : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectZone(Program& program, QWidget* parent = nullptr);

    QLabel* lblTitle;
    QListWidget* lstCountries;
    QPushButton* cmdInformation;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QToolButton* picMap;
    QToolButton* picRemove;

    // Fills the list afresh from the table: every zone, or every place with all cities.
    void LoadList();

    // Modal, but stepping aside while its map is shown.
    int exec() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    void SelectClicked();
    void RemoveClicked();
    void MapClicked();
    void InformationClicked();

    Program& program;
    bool loaded = false;
    StepAside aside;
};

} // namespace zentavo
