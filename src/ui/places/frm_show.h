// The Time Zone Information window: the text ShowPlaceInfo composed, the place's flags, and
// a sun while daylight saving is in force there.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace zentavo {

class Program;

class FrmShow : public QDialog {
    Q_OBJECT
public:
    explicit FrmShow(Program& program, QWidget* parent = nullptr);

    QLabel* lblMsg;
    QLabel* picMainFlag;
    QLabel* picSubFlag;
    QLabel* picSun;
    QPushButton* cmdOK;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void ShowFlag(QLabel* picture, const QString& file);

    Program& program;
};

// Shows the information about the place of the selected list line (listIndex -1 when none
// is selected) modally; owner is the window whose Info button was pressed.
void ShowPlaceInfo(Program& program, const QString& listText, int listIndex,
                   QWidget* owner = nullptr);

} // namespace zentavo
