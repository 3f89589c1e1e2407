/*
 * The Daily Planner dialog compares one day's hours in two cities. The constructor builds the
 * fields, ties each hour scroll bar to its box and refreshes the history note when the date or a
 * city changes. Open runs Load only the first time, then shows the dialog modally. Load places the
 * window and fills City 1 from entry 1, the date, the month names and the stored hours. The cities
 * are kept as names in city1_ and city2_ and looked up in the line table each time they are
 * needed. GenerateReport checks the fields, focuses the first one at fault, or writes and shows
 * the report. Cancel and the close box both store the hours in the settings.
 */
#include "ui/calculator/frm_daily_planner.h"

#include "core/placement.h"
#include "core/program.h"
#include "core/tables.h"
#include "reports/report_file.h"
#include "ui/calculator/show_report.h"
#include "ui/msgbox/window_rules.h"
#include "ui/places/frm_search.h"
#include "ui/places/place_pictures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zentavo {

namespace {

using namespace std::chrono;

// Labels asked for as blue are also bold; the others keep the default font and colour.
QLabel* Label(const QString& text, const char* name, bool blue, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (blue) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        SetCaptionColour(label, Qt::blue);
    }
    return label;
}

QLineEdit* Box(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QScrollBar* Bar(const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(QString::fromLatin1(name));
    // The range 0 to 24 covers the working hours; single and page steps of 1 move one hour per
    // click.
    bar->setRange(0, 24);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

} // namespace

FrmDailyPlanner::FrmDailyPlanner(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program(program) {
    setObjectName(QStringLiteral("frmDailyPlanner"));
    setWindowTitle(QStringLiteral("Daily Planner"));
    lblDay = Label(QStringLiteral("Day"), "lblDay", true, this);
    lblMonth = Label(QStringLiteral("Month"), "lblMonth", true, this);
    lblYear = Label(QStringLiteral("Year"), "lblYear", true, this);
    txtDay = Box("txtDay", this);
    txtYear = Box("txtYear", this);
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setEditable(true);
    cmbMonth->setInsertPolicy(QComboBox::NoInsert);
    lblExplain = Label(
        QStringLiteral("Use this form to make meetings with people in other parts of the "
                       "world. You will get a list of each hour from 0-24 for one city, "
                       "compared to another city. Put working hours for each city and then a * "
                       "in the output marks the possible meeting time."),
        "lblExplain", false, this);
    lblExplain->setWordWrap(true);
    lblCity1 = Label(QStringLiteral("City 1"), "lblCity1", false, this);
    lblCity2 = Label(QStringLiteral("City 2"), "lblCity2", false, this);
    txtCity1 = Box("txtCity1", this);
    txtCity2 = Box("txtCity2", this);
    for (QLineEdit* box : {txtCity1, txtCity2}) {
        box->setReadOnly(true);
        // Read-only and filtered: a mouse release on either box opens Search City through
        // eventFilter.
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
    }
    lblWorkingHours = Label(QStringLiteral("Working hours"), "lblWorkingHours", false, this);
    txtCity1Start = Box("txtCity1Start", this);
    txtCity1End = Box("txtCity1End", this);
    txtCity2Start = Box("txtCity2Start", this);
    txtCity2End = Box("txtCity2End", this);
    // The four boxes share one caption; each says which city and which end it is.
    txtCity1Start->setAccessibleName(QStringLiteral("City 1 working hours start"));
    txtCity1End->setAccessibleName(QStringLiteral("City 1 working hours end"));
    txtCity2Start->setAccessibleName(QStringLiteral("City 2 working hours start"));
    txtCity2End->setAccessibleName(QStringLiteral("City 2 working hours end"));
    VscrollCity1Start = Bar("VscrollCity1Start", this);
    VScrollCity1End = Bar("VScrollCity1End", this);
    VScrollCity2Start = Bar("VScrollCity2Start", this);
    VScrollCity2End = Bar("VScrollCity2End", this);
    cmdGenerateReport = new QPushButton(QStringLiteral("&Generate Report"), this);
    cmdGenerateReport->setObjectName(QStringLiteral("cmdGenerateReport"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Neither button becomes default when it takes focus, so Enter runs Generate Report, even from
    // Cancel.
    cmdGenerateReport->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdGenerateReport->setDefault(true);

    auto* date = new QGridLayout;
    date->addWidget(lblDay, 0, 0);
    date->addWidget(lblMonth, 0, 1);
    date->addWidget(lblYear, 0, 2);
    date->addWidget(txtDay, 1, 0);
    date->addWidget(cmbMonth, 1, 1);
    date->addWidget(txtYear, 1, 2);
    auto* cities = new QGridLayout;
    // The working-hours caption spans columns 2 to 5, above both cities' hour boxes and bars.
    cities->addWidget(lblWorkingHours, 0, 2, 1, 4);
    // Both cities are laid out alike: label, city, start box, start bar, end box, end bar in
    // columns 0 to 5.
    const std::tuple<QLabel*, QLineEdit*, QLineEdit*, QScrollBar*, QLineEdit*, QScrollBar*> rows[] =
        {{lblCity1, txtCity1, txtCity1Start, VscrollCity1Start, txtCity1End, VScrollCity1End},
         {lblCity2, txtCity2, txtCity2Start, VScrollCity2Start, txtCity2End, VScrollCity2End}};
    int row = 1;
    for (const auto& [label, city, start, startBar, end, endBar] : rows) {
        cities->addWidget(label, row, 0);
        cities->addWidget(city, row, 1);
        cities->addWidget(start, row, 2);
        cities->addWidget(startBar, row, 3);
        cities->addWidget(end, row, 4);
        cities->addWidget(endBar, row, 5);
        start->setMaximumWidth(48);
        end->setMaximumWidth(48);
        ++row;
    }
    cities->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerateReport);
    buttons->addWidget(cmdCancel);
    // Stays hidden until UpdateHistoryNote has notes to show.
    lblHistoryNote = Label(QString(), "lblHistoryNote", false, this);
    lblHistoryNote->setWordWrap(true);
    lblHistoryNote->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addWidget(lblExplain);
    layout->addLayout(cities);
    layout->addWidget(lblHistoryNote);
    layout->addLayout(buttons);

    // A bar writes its value into its box; typing into a box leaves the bar alone.
    const std::pair<QScrollBar*, QLineEdit*> bars[] = {{VscrollCity1Start, txtCity1Start},
                                                       {VScrollCity1End, txtCity1End},
                                                       {VScrollCity2Start, txtCity2Start},
                                                       {VScrollCity2End, txtCity2End}};
    // box = box copies the pointer, because a structured binding cannot be captured by name in
    // C++17.
    for (const auto& [bar, box] : bars)
        connect(bar, &QScrollBar::valueChanged, box,
                [box = box](int value) { box->setText(QString::number(value)); });
    // The fields were made Year before Month, the hours after both cities.
    SetTabOrder({txtDay, cmbMonth, txtYear, txtCity1, txtCity1Start, txtCity1End, txtCity2,
                 txtCity2Start, txtCity2End, cmdGenerateReport, cmdCancel});
    connect(cmdGenerateReport, &QPushButton::clicked, this, &FrmDailyPlanner::GenerateReport);
    // City boxes change through PickCity and showEvent, whose setText also emits textChanged, so a
    // picked city refreshes the note too.
    for (QLineEdit* box : {txtDay, txtYear, txtCity1, txtCity2})
        connect(box, &QLineEdit::textChanged, this, &FrmDailyPlanner::UpdateHistoryNote);
    connect(cmbMonth, &QComboBox::currentTextChanged, this, &FrmDailyPlanner::UpdateHistoryNote);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmDailyPlanner::reject);
}

void FrmDailyPlanner::Open() {
    // Load runs once per dialog object, so a later Open after Cancel keeps the user's fields.
    // After the close box the dialog is deleted, and a new one loads again.
    if (!loaded_)
        Load();
    exec();
}

void FrmDailyPlanner::Load() {
    loaded_ = true;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // The size is fixed first, so the frame size centred over the owner and held on its screen
        // is the final one.
        adjustSize();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()),
                          owner->screen()->availableGeometry())
                 .topLeft());
    }
    // Only City 1 is preset; city2_ stays as it was.
    city1_ = program.lineTable.NameOf(program.entry(1).line);
    txtCity1->setText(city1_);
    // The day comes from entry 1's time; the month and year below come from the clock's local now.
    txtDay->setText(QString::number(static_cast<unsigned>(DateOf(program.entry(1).time).day())));
    cmbMonth->clear();
    for (const QString& month : program.settings.monthLong)
        cmbMonth->addItem(month);
    FitComboToItems(cmbMonth);
    const year_month_day today = DateOf(program.clock->Now().local);
    // month() runs 1 to 12, so 1 less indexes the month names from 0.
    cmbMonth->setCurrentIndex(static_cast<int>(static_cast<unsigned>(today.month())) - 1);
    txtYear->setText(QString::number(static_cast<int>(today.year())));
    const Settings& s = program.settings;
    const std::tuple<QScrollBar*, QLineEdit*, const QString&> hours[] = {
        {VscrollCity1Start, txtCity1Start, s.city1Start},
        {VScrollCity1End, txtCity1End, s.city1End},
        {VScrollCity2Start, txtCity2Start, s.city2Start},
        {VScrollCity2End, txtCity2End, s.city2End}};
    // Each tuple holds a reference to the settings' text; it is copied into stored before use.
    for (const auto& [bar, box, text] : hours) {
        // A stored value the bar cannot show is held to 0 to 24 there; the box keeps it.
        const QString stored = text;
        // Setting the bar emits valueChanged, which writes the bar's number into the box, so the
        // box is set afterwards and the stored text is what stays shown.
        bar->setValue(WorkingHourBarValue(stored));
        box->setText(stored);
    }
}

int FrmDailyPlanner::City1Line() const {
    // Looked up by name on each call, so after the tables are reloaded a name they lack gives a
    // line that reads as false, which showEvent treats as no place.
    return FindLineByName(program.lineTable, city1_);
}

int FrmDailyPlanner::City2Line() const {
    return FindLineByName(program.lineTable, city2_);
}

PlannerFields FrmDailyPlanner::Fields() const {
    PlannerFields f;
    f.day = txtDay->text();
    f.month = cmbMonth->currentText();
    f.year = txtYear->text();
    f.city1Line = City1Line();
    f.city2Line = City2Line();
    f.city1Start = txtCity1Start->text();
    f.city1End = txtCity1End->text();
    f.city2Start = txtCity2Start->text();
    f.city2End = txtCity2End->text();
    return f;
}

void FrmDailyPlanner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tables may have been loaded anew: a place they lack is no place.
    txtCity1->setText(City1Line() ? city1_ : QString());
    txtCity2->setText(City2Line() ? city2_ : QString());
}

bool FrmDailyPlanner::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse release opens Search City; keys typed in the read-only boxes do nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == txtCity1) {
            PickCity(city1_, txtCity1);
            return true;
        }
        if (watched == txtCity2) {
            PickCity(city2_, txtCity2);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// name is city1_ or city2_; when Search City gives no place, both the name and the box stay as
// they were.
void FrmDailyPlanner::PickCity(QString& name, QLineEdit* box) {
    FrmSearch search(program, this);
    const int line = search.PickPlace();
    if (line < 1)
        return;
    name = program.lineTable.NameOf(line);
    box->setText(name);
}

// The hours are stored as typed, without checks, since Cancel and close store them whatever they
// hold.
void FrmDailyPlanner::StoreHours() {
    Settings& s = program.settings;
    s.city1Start = txtCity1Start->text();
    s.city1End = txtCity1End->text();
    s.city2Start = txtCity2Start->text();
    s.city2End = txtCity2End->text();
}

void FrmDailyPlanner::reject() {
    StoreHours();
    QDialog::reject();
}

void FrmDailyPlanner::closeEvent(QCloseEvent* event) {
    // The close box stores the hours too, and unloads the window.
    StoreHours();
    // Set only when the close box closes the dialog, so that path deletes it while Cancel keeps it
    // for the next Open.
    setAttribute(Qt::WA_DeleteOnClose);
    QDialog::closeEvent(event);
}

void FrmDailyPlanner::GenerateReport() {
    const PlannerFields f = Fields();
    // Only the first problem found is shown. Problems in a city field match no case, so no field
    // takes focus.
    if (const std::optional<InputProblem> problem = CheckPlannerFields(program.settings, f)) {
        program.messages->Inform(problem->message);
        QWidget* field = nullptr;
        switch (problem->focus) {
        case InputField::City1Start:
            field = txtCity1Start;
            break;
        case InputField::City1End:
            field = txtCity1End;
            break;
        case InputField::City2Start:
            field = txtCity2Start;
            break;
        case InputField::City2End:
            field = txtCity2End;
            break;
        case InputField::Day:
            field = txtDay;
            break;
        case InputField::Month:
            field = cmbMonth;
            break;
        case InputField::Year:
            field = txtYear;
            break;
        default:
            break;
        }
        if (field) {
            field->setFocus();
            // Boxes get their text selected so the next keystroke replaces it; the month combo is
            // only focused.
            if (auto* box = qobject_cast<QLineEdit*>(field))
                box->selectAll();
        }
        return;
    }
    WaitCursor wait;
    if (!WriteReportFiles(program, PlannerReport(program, f)))
        return;
    ShowReport(program, this);
}

void FrmDailyPlanner::UpdateHistoryNote() {
    const PlannerFields f = Fields();
    QStringList notes;
    // The note is worked out only when the fields pass the check. PlannerReport fills notes, and
    // the report it returns is discarded.
    if (!CheckPlannerFields(program.settings, f))
        PlannerReport(program, f, &notes);
    lblHistoryNote->setText(notes.join(QLatin1Char('\n')));
    lblHistoryNote->setVisible(!notes.isEmpty());
}

} // namespace zentavo
