// The editor of one favorite: its free name and its place, picked through Search City. It
// takes what it edits from the program's favoriteEdit fields and gives the result back there
// on OK only.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentavo {

class Program;

class FrmFavorite : public QDialog {
    Q_OBJECT
public:
    // Loads for program.favoriteEditMode ("Add" or "Edit") and centres over the parent.
    explicit FrmFavorite(Program& program, QWidget* parent = nullptr);

    // Search City in pick mode; a place picked becomes the favorite's place.
    void PickCity();
    // The place that Search City handed back (above 0) becomes the chosen one.
    void TakeCity(int line);

    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblTimezone;
    QLineEdit* txtCity;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& program;
    int chosenLine = 0;
    bool centred = false;
};

} // namespace zentavo
