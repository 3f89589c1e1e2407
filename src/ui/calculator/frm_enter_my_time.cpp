/*
 * The Time Calculator window builds its widgets, layouts, tab order and connections in the
 * constructor, then fills them through Load from the program clock and the place of entry 1. Each
 * edit of the time fields, the month, the Daylight Saving box or an output option runs
 * UpdateResult, which reads Fields and refreshes the live result, the DST edge note and the
 * history notes; FitNotes then sizes the notes area. Places are kept as names in fixedCity_ and
 * singleCity_ and turned into lines through the line table at each use, so showEvent blanks a name
 * the current tables lack. GenerateReport and YearlyReport check the input, write the report files
 * and show them; Cancel hides the window and clears program.calculatorOpen, while the close box
 * deletes it.
 */
#include "ui/calculator/frm_enter_my_time.h"

#include "ui/favorites/frm_favorites.h"

#include "core/placement.h"
#include "core/program.h"
#include "core/tables.h"
#include "reports/calculator_report.h"
#include "reports/dst_edge.h"
#include "reports/report_file.h"
#include "reports/report_notes.h"
#include "reports/serial_date.h"
#include "reports/yearly_report.h"
#include "ui/calculator/frm_daily_planner.h"
#include "ui/calculator/show_report.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/window_rules.h"
#include "ui/places/frm_search.h"
#include "ui/places/place_pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zentavo {

namespace {

using namespace std::chrono;

// A bold caption coloured blue through SetCaptionColour; the object name lets the window's
// controls be found by name.
QLabel* BlueLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    SetCaptionColour(label, Qt::blue);
    return label;
}

// A maxLength of 0 leaves the box unlimited at its default width; a positive limit caps typing and
// sizes the box to that many zeros, so the year box with 4 fits "0000".
QLineEdit* Box(const char* name, int maxLength, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
        FitBoxToText(box, QString(maxLength, QLatin1Char('0')));
    }
    return box;
}

} // namespace

// Load is called last, because it runs UpdateResult, which reads every widget made here.
FrmEnterMyTime::FrmEnterMyTime(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program(program) {
    setObjectName(QStringLiteral("frmEnterMyTime"));
    setWindowTitle(QStringLiteral("Time Calculator"));
    // A dialog owned by the main window: the task bar does not list it.
    setModal(false);
    // The close box unloads the window; the next opening starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);

    lblHour = BlueLabel(QStringLiteral("Hour"), "lblHour", this);
    lblMinute = BlueLabel(QStringLiteral("Minute"), "lblMinute", this);
    lblDay = BlueLabel(QStringLiteral("Day"), "lblDay", this);
    lblMonth = BlueLabel(QStringLiteral("Month"), "lblMonth", this);
    lblYear = BlueLabel(QStringLiteral("Year"), "lblYear", this);
    txtHour = Box("txtHour", 2, this);
    txtMinute = Box("txtMinute", 2, this);
    txtDay = Box("txtDay", 2, this);
    txtYear = Box("txtYear", 4, this);
    cmbMonth = new QComboBox(this);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    cmbMonth->setEditable(true);
    cmbMonth->setInsertPolicy(QComboBox::NoInsert);
    // Sample text only; Load replaces it through UpdateResult before the window is first shown.
    lblResultDate1 = new QLabel(QStringLiteral("5:41 am Wed 21 Feb 2001"), this);
    lblResultDate1->setObjectName(QStringLiteral("lblResultDate1"));
    lblResultDate1->setWordWrap(true);
    {
        QFont font = lblResultDate1->font();
        font.setBold(true);
        lblResultDate1->setFont(font);
        SetCaptionColour(lblResultDate1, Qt::red);
    }
    // Plain text, so a note is never read as rich text; hidden until UpdateResult has a note to
    // show.
    lblDstEdge = new QLabel(this);
    lblDstEdge->setObjectName(QStringLiteral("lblDstEdge"));
    lblDstEdge->setWordWrap(true);
    lblDstEdge->setTextFormat(Qt::PlainText);
    lblDstEdge->hide();
    lblHistoryNote = new QLabel(this);
    lblHistoryNote->setObjectName(QStringLiteral("lblHistoryNote"));
    lblHistoryNote->setWordWrap(true);
    lblHistoryNote->hide();
    chkDSTactive = new QCheckBox(this);
    chkDSTactive->setObjectName(QStringLiteral("chkDSTactive"));
    lblDSTactive = new QLabel(QStringLiteral("Daylight Saving"), this);
    lblDSTactive->setObjectName(QStringLiteral("lblDSTactive"));
    lblExplain = new QLabel(
        QStringLiteral("Use this form to find out what the time is in one or several other "
                       "places, given the time and the place to the left. The default is your "
                       "current place and time."),
        this);
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);
    lblFixedTime = BlueLabel(QStringLiteral("City for the above time"), "lblFixedTime", this);
    // No length limit; read-only, because a click on it opens the place search through eventFilter
    // instead of typing.
    txtFixedCity = Box("txtFixedCity", 0, this);
    txtFixedCity->setReadOnly(true);
    txtFixedCity->setCursor(Qt::PointingHandCursor);

    frameOutputType = new QGroupBox(QStringLiteral("Show time for ..."), this);
    frameOutputType->setObjectName(QStringLiteral("frameOutputType"));
    const char* outputs[] = {"Single city", "Main Window cities", "Favorites",
                             "All countries (distinct cities)"};
    // The index of each option is what Fields stores as output and what is cast to
    // CalculatorOutput, so the order of these captions must match that enum.
    for (int i = 0; i < 4; ++i) {
        optOutput[static_cast<size_t>(i)] =
            new QRadioButton(QString::fromLatin1(outputs[i]), frameOutputType);
        optOutput[static_cast<size_t>(i)]->setObjectName(Indexed("optOutput", i));
    }
    txtSingleCity = Box("txtSingleCity", 0, frameOutputType);
    txtSingleCity->setReadOnly(true);
    txtSingleCity->setCursor(Qt::PointingHandCursor);
    txtSingleCity->setAccessibleName(QStringLiteral("Single city"));
    chkShowDST = new QCheckBox(QStringLiteral("Show DST start and end"), frameOutputType);
    chkShowDST->setObjectName(QStringLiteral("chkShowDST"));
    cmdManageFavorites = new QPushButton(QStringLiteral("&Manage Favorites"), frameOutputType);
    cmdManageFavorites->setObjectName(QStringLiteral("cmdManageFavorites"));
    cmdManageFavorites->setAutoDefault(false);
    auto* outputLayout = new QVBoxLayout(frameOutputType);
    outputLayout->addWidget(optOutput[0]);
    // The single-city box sits right under its own option, before the other three.
    outputLayout->addWidget(txtSingleCity);
    for (int i = 1; i < 4; ++i)
        outputLayout->addWidget(optOutput[static_cast<size_t>(i)]);
    outputLayout->addWidget(chkShowDST);
    outputLayout->addWidget(cmdManageFavorites);

    frameOrder = new QGroupBox(QStringLiteral("Sort order"), this);
    frameOrder->setObjectName(QStringLiteral("frameOrder"));
    const char* orders[] = {"Country",
                            "City",
                            "GMT offset",
                            "Original order",
                            "Daylight saving start date",
                            "Daylight saving end date",
                            "ISO 3-letter country code"};
    auto* orderLayout = new QVBoxLayout(frameOrder);
    // The index of each option is cast to SortOrder in GenerateReport, so these seven captions
    // must stay in that enum's order.
    for (int i = 0; i < 7; ++i) {
        optSortOrder[static_cast<size_t>(i)] =
            new QRadioButton(QString::fromLatin1(orders[i]), frameOrder);
        optSortOrder[static_cast<size_t>(i)]->setObjectName(Indexed("optSortOrder", i));
        orderLayout->addWidget(optSortOrder[static_cast<size_t>(i)]);
    }
    // Children take the group box's font, so after the caption is made bold every child made so
    // far is set back to a normal weight; a child added after this loop would come out bold.
    for (QGroupBox* frame : {frameOutputType, frameOrder}) {
        QFont font = frame->font();
        font.setBold(true);
        frame->setFont(font);
        SetCaptionColour(frame, Qt::blue);
        for (QWidget* child : frame->findChildren<QWidget*>()) {
            QFont plain = child->font();
            plain.setBold(false);
            child->setFont(plain);
        }
    }

    cmdGenerateReport = new QPushButton(QStringLiteral("&Generate Report"), this);
    cmdGenerateReport->setObjectName(QStringLiteral("cmdGenerateReport"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdYearlyReport = new QPushButton(QStringLiteral("&Yearly DST report"), this);
    cmdYearlyReport->setObjectName(QStringLiteral("cmdYearlyReport"));
    cmdDailyPlan = new QPushButton(QStringLiteral("&Daily Planner"), this);
    cmdDailyPlan->setObjectName(QStringLiteral("cmdDailyPlan"));
    // With autoDefault off, Enter in any field goes to the one default button, Generate Report.
    for (QPushButton* b : {cmdGenerateReport, cmdCancel, cmdYearlyReport, cmdDailyPlan})
        b->setAutoDefault(false);
    cmdGenerateReport->setDefault(true);

    auto* fields = new QGridLayout;
    const std::pair<QLabel*, QWidget*> pairs[] = {{lblHour, txtHour},
                                                  {lblMinute, txtMinute},
                                                  {lblDay, txtDay},
                                                  {lblMonth, cmbMonth},
                                                  {lblYear, txtYear}};
    // Each caption sits in row 0 above its field in row 1; column 3 holds the month combo, which
    // the stretch of 2 widens.
    int column = 0;
    for (const auto& [label, field] : pairs) {
        fields->addWidget(label, 0, column);
        fields->addWidget(field, 1, column);
        ++column;
    }
    fields->setColumnStretch(3, 2);
    auto* dstRow = new QHBoxLayout;
    dstRow->addWidget(chkDSTactive);
    dstRow->addWidget(lblDSTactive);
    dstRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(lblResultDate1);
    // Both notes share one scroll area, hidden until FitNotes finds a visible note.
    auto* notes = new QWidget;
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    notesLayout->addWidget(lblDstEdge);
    notesLayout->addWidget(lblHistoryNote);
    notesArea = new QScrollArea(this);
    notesArea->setObjectName(QStringLiteral("notesArea"));
    notesArea->setFrameShape(QFrame::NoFrame);
    notesArea->setWidgetResizable(true);
    notesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notesArea->setFocusPolicy(Qt::NoFocus);
    notesArea->setWidget(notes);
    notesArea->hide();
    left->addWidget(notesArea);
    left->addLayout(dstRow);
    left->addWidget(lblFixedTime);
    left->addWidget(txtFixedCity);
    left->addWidget(lblExplain);
    left->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(frameOutputType);
    frames->addWidget(frameOrder);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerateReport);
    buttons->addWidget(cmdYearlyReport);
    buttons->addWidget(cmdDailyPlan);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* top = new QHBoxLayout;
    // The inputs take one share of the width and the two option frames two.
    top->addLayout(left, 1);
    top->addLayout(frames, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The fields were made Year before Month; Tab goes as the screen reads.
    SetTabOrder(
        {txtHour,         txtMinute,         txtDay,          cmbMonth,           txtYear,
         chkDSTactive,    txtFixedCity,      optOutput[0],    txtSingleCity,      optOutput[1],
         optOutput[2],    optOutput[3],      chkShowDST,      cmdManageFavorites, optSortOrder[0],
         optSortOrder[1], optSortOrder[2],   optSortOrder[3], optSortOrder[4],    optSortOrder[5],
         optSortOrder[6], cmdGenerateReport, cmdYearlyReport, cmdDailyPlan,       cmdCancel});

    // Any change of these boxes recomputes the result; the filter selects their text when they get
    // focus.
    for (QLineEdit* box : {txtHour, txtMinute, txtDay, txtYear}) {
        connect(box, &QLineEdit::textChanged, this, &FrmEnterMyTime::UpdateResult);
        box->installEventFilter(this);
    }
    connect(cmbMonth, &QComboBox::currentTextChanged, this, &FrmEnterMyTime::UpdateResult);
    // activated also fires when the user picks the month already shown, which currentTextChanged
    // does not report.
    connect(cmbMonth, &QComboBox::activated, this, &FrmEnterMyTime::UpdateResult);
    // The notes of other years follow the places and the reading of a repeated hour.
    connect(chkDSTactive, &QCheckBox::toggled, this, &FrmEnterMyTime::UpdateResult);
    for (QRadioButton* option : optOutput)
        connect(option, &QRadioButton::toggled, this, &FrmEnterMyTime::UpdateResult);
    // Mouse releases on the two place boxes are taken by eventFilter to open the place search.
    txtFixedCity->installEventFilter(this);
    txtSingleCity->installEventFilter(this);
    connect(cmdGenerateReport, &QPushButton::clicked, this, &FrmEnterMyTime::GenerateReport);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmEnterMyTime::reject);
    connect(cmdYearlyReport, &QPushButton::clicked, this, &FrmEnterMyTime::YearlyReport);
    connect(cmdDailyPlan, &QPushButton::clicked, this, &FrmEnterMyTime::DailyPlan);
    // The favorites window gets the program and this window as its owner.
    connect(cmdManageFavorites, &QPushButton::clicked, this,
            [this] { ManageFavorites(this->program, this); });

    Load();
}

// Only a direct child of the main window is reused. Cancel merely hides it, so it comes back with
// its inputs; after the close box deletes it, a new window is made and loaded. Without a main
// window a new one is made each time.
FrmEnterMyTime* FrmEnterMyTime::Open(Program& program, QWidget* mainWindow) {
    auto* window =
        mainWindow ? mainWindow->findChild<FrmEnterMyTime*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
    if (!window)
        window = new FrmEnterMyTime(program, mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void FrmEnterMyTime::Load() {
    WaitCursor wait;
    // adjustSize first, so frameGeometry has the laid-out size when the window is centred over its
    // owner and kept inside that screen's available area.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        adjustSize();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()),
                          owner->screen()->availableGeometry())
                 .topLeft());
    }
    // Cleared before filling, so a second load does not repeat the months.
    cmbMonth->clear();
    for (const QString& month : program.settings.monthLong)
        cmbMonth->addItem(month);
    FitComboToItems(cmbMonth);
    const LocalTime now = program.clock->Now().local;
    const year_month_day today = DateOf(now);
    // The time of day is now less its midnight; at 17:05:30 the fields get hour 17 and minute 5.
    const hh_mm_ss<seconds> clock{now - floor<days>(now)};
    txtHour->setText(QString::number(clock.hours().count()));
    txtMinute->setText(QString::number(clock.minutes().count()));
    txtYear->setText(QString::number(static_cast<int>(today.year())));
    // The combo index is the month number less one: March (3) selects item 2.
    cmbMonth->setCurrentIndex(static_cast<int>(static_cast<unsigned>(today.month())) - 1);
    txtDay->setText(QString::number(static_cast<unsigned>(DateOf(program.entry(1).time).day())));
    // The fixed place starts as the place of entry 1, kept by name.
    fixedCity_ = program.lineTable.NameOf(program.entry(1).line);
    txtFixedCity->setText(fixedCity_);
    // The defaults are Main Window cities in Original order.
    optOutput[1]->setChecked(true);
    optSortOrder[3]->setChecked(true);
    // Set here and cleared only by reject, so it stays set while the window is merely closed.
    program.calculatorOpen = true;
    UpdateResult();
}

int FrmEnterMyTime::FixedCityLine() const {
    return FindLineByName(program.lineTable, fixedCity_);
}

int FrmEnterMyTime::SingleCityLine() const {
    return FindLineByName(program.lineTable, singleCity_);
}

// Output falls back to 1 when no option is checked; if several were checked, the last one would
// win.
CalculatorFields FrmEnterMyTime::Fields() const {
    CalculatorFields f;
    f.hour = txtHour->text();
    f.minute = txtMinute->text();
    f.day = txtDay->text();
    f.month = cmbMonth->currentText();
    f.year = txtYear->text();
    f.fixedLine = FixedCityLine();
    f.singleLine = SingleCityLine();
    f.output = 1;
    for (int i = 0; i < 4; ++i)
        if (optOutput[static_cast<size_t>(i)]->isChecked())
            f.output = i;
    return f;
}

// The DST edge note needs only a date that parses. The history notes also need
// CheckCalculatorFields to find no problem, such as a missing place; otherwise the list stays
// empty and the label is hidden.
void FrmEnterMyTime::UpdateResult() {
    const CalculatorFields fields = Fields();
    lblResultDate1->setText(LiveResultText(program, fields));
    // The report keeps its format; the edge of the fixed place is told here only.
    QString note;
    if (const std::optional<LocalTime> entered = CalculatorDateTime(program.settings, fields))
        note = DstEdgeNote(program, fields.fixedLine, *entered, chkDSTactive->isChecked());
    lblDstEdge->setText(note);
    lblDstEdge->setVisible(!note.isEmpty());
    QStringList notes;
    if (const std::optional<LocalTime> entered = CalculatorDateTime(program.settings, fields);
        entered && !CheckCalculatorFields(program.settings, fields)) {
        CalculatorRequest request;
        request.entered = *entered;
        request.fixedLine = fields.fixedLine;
        request.singleLine = fields.singleLine;
        request.output = static_cast<CalculatorOutput>(fields.output);
        request.dstActive = chkDSTactive->isChecked();
        notes = CalculatorHistoryNotes(program, request);
    }
    lblHistoryNote->setText(NotesText(notes, 3));
    lblHistoryNote->setVisible(!notes.isEmpty());
    FitNotes();
}

// The notes get their full height up to the screen's room, never less than two text lines. With
// 1000 pixels available and 700 used by the rest of the window, a note wanting 450 gets 300 and
// scrolls, while one wanting 120 gets 120.
void FrmEnterMyTime::FitNotes() {
    const bool any = !lblDstEdge->isHidden() || !lblHistoryNote->isHidden();
    notesArea->setVisible(any);
    // With no note shown, the minimum goes back to 0 so the window can shrink again.
    if (!any) {
        notesArea->setMinimumHeight(0);
        return;
    }
    // The layout must run first, or the viewport's width would still be the width from before the
    // notes were shown.
    layout()->activate(); // the notes' width, now that they are shown
    const int wanted = notesArea->widget()->heightForWidth(notesArea->viewport()->width());
    const QRect screen = this->screen()->availableGeometry();
    const int others = frameGeometry().height() - notesArea->height();
    const int room = std::max(screen.height() - others, fontMetrics().height() * 2);
    notesArea->setMinimumHeight(std::min(wanted, room));
    layout()->activate(); // grows the window to its new minimum
    // Only a shown window is moved back onto the screen; while hidden, its place is set by Load.
    if (isVisible())
        move(KeepOnScreen(frameGeometry(), screen).topLeft());
}

void FrmEnterMyTime::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tables may have been loaded anew: a place they lack is no place.
    txtFixedCity->setText(FixedCityLine() ? fixedCity_ : QString());
    txtSingleCity->setText(SingleCityLine() ? singleCity_ : QString());
}

// Select-all is queued with a zero timer, so it runs after the focus change has been handled. The
// two place boxes are left out: a release on them opens the search, and returning true consumes
// that click.
bool FrmEnterMyTime::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && box != txtFixedCity && box != txtSingleCity)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == txtFixedCity) {
            PickFixedCity();
            return true;
        }
        if (watched == txtSingleCity) {
            PickSingleCity();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A modal place search; the callers take any line below 1 as nothing picked and change nothing.
int FrmEnterMyTime::PickPlace() {
    FrmSearch search(program, this);
    return search.PickPlace();
}

void FrmEnterMyTime::PickFixedCity() {
    const int line = PickPlace();
    if (line < 1)
        return;
    fixedCity_ = program.lineTable.NameOf(line);
    txtFixedCity->setText(fixedCity_);
    UpdateResult();
}

// Picking a single city also checks its option, whose toggled signal runs UpdateResult; the call
// below covers the case where that option was already checked.
void FrmEnterMyTime::PickSingleCity() {
    const int line = PickPlace();
    if (line < 1)
        return;
    singleCity_ = program.lineTable.NameOf(line);
    txtSingleCity->setText(singleCity_);
    optOutput[0]->setChecked(true);
    UpdateResult();
}

// The message is shown first, then focus goes to the field at fault with its text selected; for
// the editable month combo that is its line edit. A problem tied to no field moves no focus.
void FrmEnterMyTime::Problem(const InputProblem& problem) {
    program.messages->Inform(problem.message);
    QWidget* field = nullptr;
    switch (problem.focus) {
    case InputField::Hour:
        field = txtHour;
        break;
    case InputField::Minute:
        field = txtMinute;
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
    case InputField::FixedCity:
        field = txtFixedCity;
        break;
    case InputField::SingleCity:
        field = txtSingleCity;
        break;
    default:
        break;
    }
    if (!field)
        return;
    field->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(field))
        box->selectAll();
    else if (field == cmbMonth && cmbMonth->lineEdit())
        cmbMonth->lineEdit()->selectAll();
}

void FrmEnterMyTime::GenerateReport() {
    const CalculatorFields f = Fields();
    // The check comes before the dereference below, so the date is read only once the fields are
    // known to pass.
    if (const std::optional<InputProblem> problem = CheckCalculatorFields(program.settings, f)) {
        Problem(*problem);
        return;
    }
    WaitCursor wait;
    CalculatorRequest request;
    request.entered = *CalculatorDateTime(program.settings, f);
    request.fixedLine = f.fixedLine;
    request.singleLine = f.singleLine;
    request.output = static_cast<CalculatorOutput>(f.output);
    // The last checked order wins; with none checked, the request keeps its own default order.
    for (int i = 0; i < 7; ++i)
        if (optSortOrder[static_cast<size_t>(i)]->isChecked())
            request.order = static_cast<SortOrder>(i);
    request.dstActive = chkDSTactive->isChecked();
    request.showDst = chkShowDST->isChecked();
    const ReportLines report = CalculatorReport(program, request);
    // A single city has nothing to sort, so no sort lines are written for it.
    const bool sorted = request.output != CalculatorOutput::SingleCity;
    // If the files cannot be written, no report window is opened.
    if (!WriteReportFiles(program, report.report, sorted ? &report.sortLines : nullptr))
        return;
    ShowReport(program, this);
}

// Only the year is checked, since the yearly report reads no other field.
void FrmEnterMyTime::YearlyReport() {
    if (!YearFromText(txtYear->text())) {
        Problem({QStringLiteral("Year must be numerical"), InputField::Year});
        return;
    }
    WaitCursor wait;
    const std::optional<ReportLines> report = zentavo::YearlyReport(program, txtYear->text());
    if (!report)
        return;
    if (!WriteReportFiles(program, report->report, &report->sortLines))
        return;
    // The report file keeps its format; what the rules got wrong that year is told here.
    const int year = *YearFromText(txtYear->text());
    const QString notes = YearlyNotesText(YearlyHistoryNotes(program, year), year, 3);
    // This replaces the history note of the live result until the next edit runs UpdateResult.
    lblHistoryNote->setText(notes);
    lblHistoryNote->setVisible(!notes.isEmpty());
    ShowReport(program, this);
}

void FrmEnterMyTime::DailyPlan() {
    // The QPointer becomes null if the planner is deleted, so at most one planner exists and it is
    // reused.
    if (!planner_)
        planner_ = new FrmDailyPlanner(program, this);
    planner_->Open();
}

// The window is hidden, not deleted, so Open shows it again with the same inputs.
void FrmEnterMyTime::reject() {
    program.calculatorOpen = false;
    hide();
}

// With WA_DeleteOnClose set, accepting the close deletes the window, and the next Open builds and
// loads a new one.
void FrmEnterMyTime::closeEvent(QCloseEvent* event) {
    // Unlike Cancel, closing leaves CalculatorOpen as it is.
    event->accept();
}

} // namespace zentavo
