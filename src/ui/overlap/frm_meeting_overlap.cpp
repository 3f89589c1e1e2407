/*
 * Shows, for a chosen date, the working hours of a list of places and when those hours overlap, in
 * a non-modal dialog. The list widget holds the data: each item keeps its place's line, start and
 * end hours and label in item data roles, and Places() reads them back in row order whenever a
 * result is needed. Every change to the list, the hours box, the date or the two check boxes ends
 * in Refresh. Refresh computes the day, writes the result text, remembers the next overlap when
 * the date has none, and hands the day to the grid. The grid's selection enables the export, and a
 * click on a grid row selects that place in the list.
 */
#include "ui/overlap/frm_meeting_overlap.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/placement.h"
#include "core/program.h"
#include "history/zone_history.h"
#include "holidays/holiday_table.h"
#include "overlap/meeting_export.h"
#include "reports/report_notes.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/save_file_dialog.h"
#include "ui/msgbox/window_rules.h"
#include "ui/overlap/overlap_grid.h"
#include "ui/places/frm_search.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentavo {

namespace {

using namespace std::chrono;

// The item data roles under which each list row keeps its place: line, working hours' start,
// working hours' end and label. UpdateItem writes them and Places reads them back, so both must
// use the same roles.
constexpr int kLineRole = Qt::UserRole;
constexpr int kStartRole = Qt::UserRole + 1;
constexpr int kEndRole = Qt::UserRole + 2;
constexpr int kLabelRole = Qt::UserRole + 3;

// A swatch of the legend filled with a colour.
QString Fill(const QColor& colour) {
    // Builds a style-sheet fragment from all four channels, alpha included; for example, the
    // colour (0,128,0,255) gives "background-color:rgba(0,128,0,255)".
    return QStringLiteral("background-color:rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Takes the GMT instant's count since the epoch as if it were a local time, so the text shows the
// GMT clock with no zone offset applied.
QString ClockText(GmtTime t) {
    return HourMinuteText(LocalTime{t.time_since_epoch()});
}

} // namespace

// The main window's places are added before any signal is connected. As a result, neither
// setCurrentRow(0) nor setDate below reaches a handler, and CurrentChanged and Refresh are called
// by hand at the end.
FrmMeetingOverlap::FrmMeetingOverlap(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program(program) {
    setObjectName(QStringLiteral("frmMeetingOverlap"));
    setWindowTitle(QStringLiteral("Meeting Overlap"));
    setModal(false);

    lblPlaces = new QLabel(QStringLiteral("&Places (at most 9):"), this);
    Named(lblPlaces, "lblPlaces");
    lstPlaces = new QListWidget(this);
    Named(lstPlaces, "lstPlaces");
    // Room for ten text lines plus a margin; a 15-pixel line height, for example, gives 162
    // pixels.
    lstPlaces->setMaximumHeight(lstPlaces->fontMetrics().height() * 10 + 12);
    // InternalMove lets the mouse reorder rows; the rowsMoved connection below refreshes the grid
    // after a drop.
    lstPlaces->setDragDropMode(QAbstractItemView::InternalMove);
    lstPlaces->setDefaultDropAction(Qt::MoveAction);
    lstPlaces->setToolTip(QStringLiteral(
        "Insert adds a place, Delete removes it, Ctrl+Up and Ctrl+Down move it; drag to reorder"));
    // Sends key presses on the list to eventFilter, which handles Insert, Delete and Ctrl+Up/Down.
    lstPlaces->installEventFilter(this);
    lblPlaces->setBuddy(lstPlaces);
    lblHours = new QLabel(QStringLiteral("Working &hours:"), this);
    Named(lblHours, "lblHours");
    txtHours = new QLineEdit(this);
    Named(txtHours, "txtHours");
    txtHours->setToolTip(QStringLiteral("Start-end in local hours: 9-17, 8.5-16, 22-6"));
    lblHours->setBuddy(txtHours);
    cmdAdd = new QPushButton(QStringLiteral("&Add..."), this);
    Named(cmdAdd, "cmdAdd");
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), this);
    Named(cmdRemove, "cmdRemove");
    cmdUp = new QPushButton(QStringLiteral("Move &Up"), this);
    Named(cmdUp, "cmdUp");
    cmdDown = new QPushButton(QStringLiteral("Move Do&wn"), this);
    Named(cmdDown, "cmdDown");

    lblDate = new QLabel(QStringLiteral("&Date:"), this);
    Named(lblDate, "lblDate");
    dtpDate = new QDateEdit(this);
    Named(dtpDate, "dtpDate");
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    lblDate->setBuddy(dtpDate);
    cmdPrevDay = new QPushButton(QStringLiteral("Pre&vious Day"), this);
    Named(cmdPrevDay, "cmdPrevDay");
    cmdNextDay = new QPushButton(QStringLiteral("N&ext Day"), this);
    Named(cmdNextDay, "cmdNextDay");
    chkWeekdays = new QCheckBox(QStringLiteral("Monday to Friday &only"), this);
    Named(chkWeekdays, "chkWeekdays");
    chkSkipHolidays = new QCheckBox(QStringLiteral("S&kip public holidays"), this);
    Named(chkSkipHolidays, "chkSkipHolidays");
    chkSkipHolidays->setToolTip(
        QStringLiteral("A place's public holidays do not count as working time there"));

    picGrid = new OverlapGrid(this);
    scrGrid = new QScrollArea(this);
    Named(scrGrid, "scrGrid");
    scrGrid->setWidget(picGrid);
    // The grid keeps its own size, and the scroll area scrolls it instead of squeezing its
    // columns.
    scrGrid->setWidgetResizable(false);
    // Tall enough for the header and nine rows, plus a margin.
    scrGrid->setMinimumHeight(OverlapGrid::kHeaderHeight + 9 * OverlapGrid::kRowHeight + 24);
    picGrid->SetWeekdayNames(program.settings.weekdayShort);
    // The legend: a swatch drawn as the grid draws it, and its meaning, for each colour.
    fraLegend = new QWidget(this);
    Named(fraLegend, "fraLegend");
    auto* legend = new QHBoxLayout(fraLegend);
    legend->setContentsMargins(0, 0, 0, 0);
    // Each legend entry is a square swatch as high as a text line, then its meaning, then a gap
    // two average characters wide.
    const auto addLegend = [this, legend](const QString& style, const QString& text) {
        auto* swatch = new QLabel(fraLegend);
        swatch->setFixedSize(fontMetrics().height(), fontMetrics().height());
        // A filled swatch is outlined in the text's colour, so that a dark one (a new day) stays
        // visible on a dark window.
        const QString outline = style.contains(QLatin1String("border"))
                                    ? QString()
                                    : QStringLiteral("; border: 1px solid %1")
                                          .arg(palette().color(QPalette::WindowText).name());
        swatch->setStyleSheet(QStringLiteral("QLabel { %1%2 }").arg(style, outline));
        legend->addWidget(swatch);
        legend->addWidget(new QLabel(text, fraLegend));
        legend->addSpacing(fontMetrics().averageCharWidth() * 2);
    };
    addLegend(Fill(HourKindColor(HourKind::Working)), QStringLiteral("working"));
    addLegend(Fill(HourKindColor(HourKind::Free)), QStringLiteral("free"));
    addLegend(Fill(HourKindColor(HourKind::Night)), QStringLiteral("night"));
    addLegend(QStringLiteral("border: 3px solid %1").arg(kCommonTimeColor.name()),
              QStringLiteral("common working time"));
    addLegend(Fill(kClocksChangeColor), QStringLiteral("clocks change"));
    addLegend(Fill(kNewDayColor), QStringLiteral("a new day begins"));
    addLegend(Fill(kPickedColor), QStringLiteral("meeting picked"));
    legend->addStretch();
    // Gives screen readers the meaning of every colour in one sentence, since the swatches have no
    // text of their own.
    fraLegend->setAccessibleName(QStringLiteral(
        "Legend: green working, beige free, dark blue night, blue outline common working time, "
        "red clocks change, dark line a new day begins, light blue meeting picked"));
    lblResult = new QLabel(this);
    Named(lblResult, "lblResult");
    lblResult->setWordWrap(true);
    lblResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblExported = new QLabel(this);
    Named(lblExported, "lblExported");
    lblExported->setWordWrap(true);
    lblExported->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdExportMeeting = new QPushButton(QStringLiteral("Export &Meeting..."), this);
    Named(cmdExportMeeting, "cmdExportMeeting");
    cmdExportMeeting->setToolTip(QStringLiteral(
        "Pick a span of the common time in the grid (drag, or Shift and the arrow keys), "
        "then save it as a calendar invitation"));
    cmdNextOverlap = new QPushButton(QStringLiteral("&Next Overlap"), this);
    Named(cmdNextOverlap, "cmdNextOverlap");
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    Named(cmdClose, "cmdClose");
    // As the default button, Close is what Enter presses in the dialog.
    cmdClose->setDefault(true);

    auto* placeButtons = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdRemove),
                       static_cast<QWidget*>(cmdUp), static_cast<QWidget*>(cmdDown)})
        placeButtons->addWidget(w);
    placeButtons->addStretch();
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(lblHours);
    hoursRow->addWidget(txtHours);
    auto* placesColumn = new QVBoxLayout;
    placesColumn->addWidget(lblPlaces);
    placesColumn->addWidget(lstPlaces);
    placesColumn->addLayout(hoursRow);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(lblDate);
    dateRow->addWidget(dtpDate);
    dateRow->addWidget(cmdPrevDay);
    dateRow->addWidget(cmdNextDay);
    dateRow->addWidget(chkWeekdays);
    dateRow->addWidget(chkSkipHolidays);
    dateRow->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(placesColumn, 1);
    top->addLayout(placeButtons);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblResult);
    texts->addWidget(lblExported);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(texts, 1);
    bottom->addWidget(cmdExportMeeting);
    bottom->addWidget(cmdNextOverlap);
    bottom->addWidget(cmdClose);
    // The buttons beside the list come before the hours box under it.
    SetTabOrder({lstPlaces, cmdAdd, cmdRemove, cmdUp, cmdDown, txtHours, dtpDate});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dateRow);
    layout->addWidget(scrGrid, 1);
    layout->addWidget(fraLegend);
    layout->addLayout(bottom);
    // Wide enough for the name column and 25 grid cells, plus a margin.
    resize(OverlapGrid::kNameWidth + 25 * OverlapGrid::kCellWidth + 40, 620);

    // The main window's places, then the first place's present date.
    for (int e : {1, 3, 4, 5, 6, 7, 8, 9})
        if (program.lineTable.Valid(program.entry(e).line))
            AddPlace(program.entry(e).line, {}, program.entry(e).label);
    // With no places the program's own local date is used. Otherwise the first place's time now
    // decides the date, so it shows the day it already is there, which may differ from the local
    // one.
    LocalTime today = program.clock->Now().local;
    if (const std::vector<OverlapPlace> places = Places(); !places.empty()) {
        LineTime t;
        t.line = places.front().line;
        t.gmt = program.clock->Now().utc;
        ComputePlaceTime(program, t);
        today = t.local;
    }
    dtpDate->setDate(ToQDate(year_month_day{floor<days>(today)}));
    if (lstPlaces->count() > 0)
        lstPlaces->setCurrentRow(0);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddPlace(); });
    connect(cmdRemove, &QPushButton::clicked, this, &FrmMeetingOverlap::RemoveCurrent);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    connect(lstPlaces, &QListWidget::currentRowChanged, this, &FrmMeetingOverlap::CurrentChanged);
    // A drop of the mouse reorders the rows.
    connect(lstPlaces->model(), &QAbstractItemModel::rowsMoved, this, [this] { Refresh(); });
    connect(txtHours, &QLineEdit::textEdited, this, &FrmMeetingOverlap::HoursEdited);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] { Refresh(); });
    // The day buttons only move the date; the dateChanged connection does the refresh.
    connect(cmdPrevDay, &QPushButton::clicked, this,
            [this] { dtpDate->setDate(dtpDate->date().addDays(-1)); });
    connect(cmdNextDay, &QPushButton::clicked, this,
            [this] { dtpDate->setDate(dtpDate->date().addDays(1)); });
    connect(chkWeekdays, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(chkSkipHolidays, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(cmdNextOverlap, &QPushButton::clicked, this, &FrmMeetingOverlap::GoToNextOverlap);
    connect(cmdExportMeeting, &QPushButton::clicked, this, &FrmMeetingOverlap::ExportMeeting);
    // The export button is enabled only while the grid holds a selection.
    connect(picGrid, &OverlapGrid::selectionChanged, this,
            [this] { cmdExportMeeting->setEnabled(picGrid->Selection().has_value()); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // A click on a grid row selects the same row in the list, since both follow the order of
    // Places().
    connect(picGrid, &OverlapGrid::placeClicked, this,
            [this](int place) { lstPlaces->setCurrentRow(place); });
    // Needed because setCurrentRow(0) ran before currentRowChanged was connected: it fills the
    // hours box for the first row and sets the buttons.
    CurrentChanged();
    Refresh();
}

// Hands OpenOwnedWindow the dialog's object name and a factory, then casts the result back. The
// cast depends on the window found under "frmMeetingOverlap" being this class.
FrmMeetingOverlap* FrmMeetingOverlap::Open(Program& program, QWidget* parent) {
    return static_cast<FrmMeetingOverlap*>(
        OpenOwnedWindow(parent, QStringLiteral("frmMeetingOverlap"),
                        [&] { return new FrmMeetingOverlap(program, parent); }));
}

// Rebuilds the places from the items' data in row order. The list order is therefore the grid's
// row order, and row 0 is the place whose clock the result text uses.
std::vector<OverlapPlace> FrmMeetingOverlap::Places() const {
    std::vector<OverlapPlace> places;
    for (int r = 0; r < lstPlaces->count(); ++r) {
        const QListWidgetItem* item = lstPlaces->item(r);
        places.push_back({item->data(kLineRole).toInt(),
                          {item->data(kStartRole).toDouble(), item->data(kEndRole).toDouble()},
                          item->data(kLabelRole).toString()});
    }
    return places;
}

local_days FrmMeetingOverlap::Date() const {
    return local_days{FromQDate(dtpDate->date())};
}

// The interactive form refuses when the list is full. It returns false when the search window
// yields no line of 1 or more; otherwise the new last row becomes current.
bool FrmMeetingOverlap::AddPlace() {
    if (lstPlaces->count() >= kMaxPlaces)
        return false;
    FrmSearch search(program, this);
    const int line = search.PickPlace();
    if (line < 1)
        return false;
    AddPlace(line);
    lstPlaces->setCurrentRow(lstPlaces->count() - 1);
    Refresh();
    return true;
}

// Silently ignores a full list or a line the table rejects. The new item is appended as the last
// row, draggable but not editable.
void FrmMeetingOverlap::AddPlace(int line, WorkingHours hours, const QString& label) {
    if (lstPlaces->count() >= kMaxPlaces || !program.lineTable.Valid(line))
        return;
    auto* item = new QListWidgetItem(lstPlaces);
    // Without ItemIsEditable the visible text cannot be edited in place; that text is always
    // rebuilt from the data roles.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    UpdateItem(lstPlaces->count() - 1, line, hours, label);
    Refresh();
}

// Keeps the data roles and the visible text in step. The text is the place's name followed by two
// spaces and its hours in parentheses.
void FrmMeetingOverlap::UpdateItem(int row, int line, WorkingHours hours, const QString& label) {
    QListWidgetItem* item = lstPlaces->item(row);
    item->setData(kLineRole, line);
    item->setData(kStartRole, hours.start);
    item->setData(kEndRole, hours.end);
    item->setData(kLabelRole, label);
    item->setText(OverlapPlaceName(program, {line, hours, label}) + QStringLiteral("  (") +
                  WorkingHoursText(hours) + QLatin1Char(')'));
}

void FrmMeetingOverlap::RemoveCurrent() {
    const int row = lstPlaces->currentRow();
    if (row < 0)
        return;
    // takeItem returns ownership, so the item is deleted here. The current row stays at the same
    // index, or moves to the new last row: removing row 2 of rows 0 to 2 leaves row 1 current.
    delete lstPlaces->takeItem(row);
    if (lstPlaces->count() > 0)
        lstPlaces->setCurrentRow(std::min(row, lstPlaces->count() - 1));
    Refresh();
}

// A step of -1 moves the current row up and +1 moves it down, by taking the item and reinserting
// it. Nothing happens at either end or when no row is current.
void FrmMeetingOverlap::MoveCurrent(int step) {
    const int row = lstPlaces->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstPlaces->count())
        return;
    QListWidgetItem* item = lstPlaces->takeItem(row);
    lstPlaces->insertItem(to, item);
    lstPlaces->setCurrentRow(to);
    Refresh();
}

// Runs on every change of the current row. It copies that place's hours into the box, or clears
// and disables the box when no row is current, and drops any red left from an unreadable entry.
void FrmMeetingOverlap::CurrentChanged() {
    const int row = lstPlaces->currentRow();
    txtHours->setEnabled(row >= 0);
    if (row >= 0) {
        const std::vector<OverlapPlace> places = Places();
        // The row index can index Places() directly, because Places reads the rows in order.
        txtHours->setText(WorkingHoursText(places[static_cast<size_t>(row)].hours));
    } else {
        txtHours->clear();
    }
    txtHours->setStyleSheet({});
    UpdateButtons();
}

// Connected to textEdited, not textChanged, so setText in CurrentChanged does not write hours back
// into the item.
void FrmMeetingOverlap::HoursEdited(const QString& text) {
    const int row = lstPlaces->currentRow();
    const std::optional<WorkingHours> hours = ParseWorkingHours(text);
    // Hours that cannot be read yet stay red and change nothing.
    txtHours->setStyleSheet(hours || row < 0 ? QString() : QStringLiteral("color: red"));
    if (!hours || row < 0)
        return;
    // Keeps the row's line and label and replaces only its hours.
    UpdateItem(row, lstPlaces->item(row)->data(kLineRole).toInt(), *hours,
               lstPlaces->item(row)->data(kLabelRole).toString());
    Refresh();
}

// With three rows and row 2 current, for example, Up is enabled and Down is not; Add is disabled
// once kMaxPlaces rows exist.
void FrmMeetingOverlap::UpdateButtons() {
    const int row = lstPlaces->currentRow();
    cmdAdd->setEnabled(lstPlaces->count() < kMaxPlaces);
    cmdRemove->setEnabled(row >= 0);
    cmdUp->setEnabled(row > 0);
    cmdDown->setEnabled(row >= 0 && row + 1 < lstPlaces->count());
}

// Recomputes everything from the controls; every change to the list, hours, date or check boxes
// comes here.
void FrmMeetingOverlap::Refresh() {
    const std::vector<OverlapPlace> places = Places();
    const bool weekdays = chkWeekdays->isChecked();
    const bool skipHolidays = chkSkipHolidays->isChecked();
    const local_days date = Date();
    OverlapDay day = ComputeOverlapDay(program, places, date, weekdays, skipHolidays);
    // names holds plain place names for the result text, while rowNames adds each place's holidays
    // for the grid.
    QStringList names, rowNames; // the grid's rows add the place's holidays that day
    for (size_t p = 0; p < places.size(); ++p) {
        names << OverlapPlaceName(program, places[p]);
        QString name = names.back();
        // The holidays of the place's own dates during the day.
        if (p < day.cells.size() && !day.cells[p].empty()) {
            const std::vector<QuarterCell>& row = day.cells[p];
            const QString holidays =
                PlaceHolidayNames(program, places[p].line, floor<days>(row.front().local),
                                  floor<days>(row.back().local));
            if (!holidays.isEmpty())
                name += QStringLiteral(" \u2013 holiday: ") + holidays;
        }
        rowNames << name;
    }

    // next_ is cleared on every refresh and is set only when the date has no common time. The Next
    // Overlap button is enabled only while it holds a date.
    next_.reset();
    QString text;
    if (places.empty()) {
        text = QStringLiteral("Add the places that are to meet.");
    } else if (day.intervals.empty()) {
        next_ = FindNextOverlap(program, places, date, weekdays, skipHolidays);
        text = NoOverlapMessage(date, next_);
    } else {
        QStringList parts;
        // Each interval is given in the first place's clock, followed by the same interval in GMT;
        // intervals are joined with semicolons.
        for (const OverlapInterval& iv : day.intervals)
            parts << QStringLiteral("%1\u2013%2 in %3 (%4\u2013%5 GMT)")
                         .arg(HourMinuteText(iv.localStart.front()),
                              HourMinuteText(iv.localEnd.front()), names.front(),
                              ClockText(iv.gmtStart), ClockText(iv.gmtEnd));
        text = QStringLiteral("Common working time: ") + parts.join(QStringLiteral("; "));
    }
    // Notes from the computation go on a line of their own below the result.
    if (!day.notes.isEmpty())
        text += QLatin1Char('\n') + NotesText(day.notes, 2);
    lblResult->setText(text);
    cmdNextOverlap->setEnabled(next_.has_value());
    // The day is moved into the grid and not used here afterwards.
    picGrid->SetDay(std::move(day), rowNames);
    // The new day may keep or drop the grid's selection, so the button follows whatever selection
    // the grid still holds.
    cmdExportMeeting->setEnabled(picGrid->Selection().has_value());
    UpdateButtons();
}

// Does nothing without a picked span or when the save dialog returns an empty path. On success the
// path is shown; on failure the old message is cleared and the error is shown with this dialog as
// its owner.
void FrmMeetingOverlap::ExportMeeting() {
    const std::optional<MeetingSpan> span = picGrid->SelectedSpan();
    if (!span)
        return;
    SaveFileDialog dialog(program, this, QStringLiteral("dlgExportMeeting"),
                          QStringLiteral("Export Meeting"), QStringLiteral("Meeting.ics"),
                          QStringLiteral("iCalendar files (*.ics);;All files (*)"),
                          QStringLiteral("ics"));
    const QString chosen = dialog.Choose();
    if (chosen.isEmpty())
        return;
    if (WriteMeetingCalendar(program, Places(), *span, chosen)) {
        lblExported->setText(QStringLiteral("The meeting was saved to ") +
                             QDir::toNativeSeparators(chosen) + QLatin1Char('.'));
    } else {
        lblExported->clear();
        const MessageOwnerScope scope(*program.messages, this);
        program.messages->Inform(QStringLiteral("The file ") + QDir::toNativeSeparators(chosen) +
                                 QStringLiteral(" could not be written."));
    }
}

// Only sets the date; the dateChanged connection refreshes, which finds the next overlap again.
void FrmMeetingOverlap::GoToNextOverlap() {
    if (next_)
        dtpDate->setDate(ToQDate(year_month_day{next_->date}));
}

// Insert, Delete and Ctrl+Up/Down are consumed by returning true, so the list does not also act on
// them. Plain arrow keys pass through and still move the current row.
bool FrmMeetingOverlap::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstPlaces && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Insert) {
            AddPlace();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            RemoveCurrent();
            return true;
        }
        if (ctrl && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The lambda holds program by reference, so program must outlive the menu action. Using parent as
// the connection's context ends the connection when parent is destroyed.
void AddMeetingOverlapItem(QMenu* menu, Program& program, QWidget* parent) {
    QAction* item = menu->addAction(QStringLiteral("&Meeting Overlap..."));
    item->setObjectName(QStringLiteral("mnuMeetingOverlap"));
    QObject::connect(item, &QAction::triggered, parent,
                     [&program, parent] { FrmMeetingOverlap::Open(program, parent); });
}

} // namespace zentavo
