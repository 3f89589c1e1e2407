/*
 * Builds and fills the Calendar dialog: two panels of labels, each holding one month with day
 * headings, six week numbers and 42 day cells, plus five navigation buttons and a holiday place
 * chooser. Draw works out both months from ShownDate through CalendarPanels and hands each to
 * ShowPanel, which touches only the labels whose text, tooltip or face changed.
 * program.calendarOpen tells Draw whether this is an opening (centre the window, reset to today,
 * refill the places) or a plain redraw; reject clears it. ShowCalendar reuses the one dialog kept
 * as a direct child of the main window.
 */
#include "ui/calendar/frm_calendar.h"

#include "core/clock_text.h"
#include "core/placement.h"
#include "core/program.h"
#include "core/tables.h"
#include "holidays/holiday_table.h"
#include "options/readable_colour.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/msgbox/control_names.h"
#include "ui/places/place_pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentavo {

namespace {

using namespace std::chrono;

// The window's palette with the text in the colour given, or, where the window's background
// would leave that colour unreadable (a dark palette), in the nearest colour that reads.
QPalette TextPalette(const QPalette& base, const QColor& colour) {
    QPalette palette = base;
    palette.setColor(QPalette::WindowText, ReadableColour(colour, base.color(QPalette::Window)));
    return palette;
}

// Grid of a panel: the headings in row 0, the six weeks in rows 2, 4 .. 12, rules between
// them; the week numbers in column 0, the seven days in columns 2, 4 .. 14.
constexpr int kRows = 6, kDays = 7;
// Week w sits in row 2 + 2w, so week 0 is in row 2 and week 5 in row 12. The odd rows between them
// hold the horizontal rules.
int GridRow(int week) {
    return 2 + 2 * week;
}
// Day d sits in column 2 + 2d, so the days use columns 2 to 14 and column 0 is left to the week
// numbers.
int GridColumn(int day) {
    return 2 + 2 * day;
}

} // namespace

FrmCalendar::FrmCalendar(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program(program) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));

    // The faces of the days: the application's font at the sizes the calendar has always
    // used, bold for the month's own days.
    ownFont = font();
    // BuildPanel sizes every cell from these two fonts, so they must be set before the panels are
    // built.
    ownFont.setPointSizeF(11);
    ownFont.setBold(true);
    otherFont = font();
    otherFont.setPointSizeF(10);
    otherFont.setBold(false);
    todayPalette = TextPalette(palette(), Qt::red);
    ownPalette = TextPalette(palette(), Qt::blue);
    otherPalette = TextPalette(palette(), Qt::black);

    // The title label does not exist until BuildPanel makes it, so it starts null and is looked up
    // by object name below. BuildPanel fills the arrays these pointers lead to: WA, XA and ZA for
    // the left panel.
    panelA = PanelControls{nullptr, &WA, &XA, &ZA};
    panelB = PanelControls{nullptr, &WB, &XB, &ZB};
    QWidget* a = BuildPanel(QLatin1Char('A'), panelA, 1);
    // Panel B's rules are numbered from 16 because panel A takes Line1 to Line15. Each panel has
    // seven horizontal and eight vertical rules, so together they fill Line indexes 0 to 29.
    QWidget* b = BuildPanel(QLatin1Char('B'), panelB, 16);
    lblMonthA = findChild<QLabel*>(QStringLiteral("lblMonthA"));
    lblMonthB = findChild<QLabel*>(QStringLiteral("lblMonthB"));
    frameA = findChild<QFrame*>(QStringLiteral("frameA"));
    frameB = findChild<QFrame*>(QStringLiteral("frameB"));
    panelA.title = lblMonthA;
    panelB.title = lblMonthB;

    auto* panels = new QHBoxLayout;
    panels->addWidget(a);
    panels->addSpacing(16);
    panels->addWidget(b);

    // Made before the buttons below it, so that Tab follows the screen.
    lblHolidays = new QLabel(QStringLiteral("&Holidays of:"), this);
    lblHolidays->setObjectName(QStringLiteral("lblHolidays"));
    cboHolidays = new QComboBox(this);
    cboHolidays->setObjectName(QStringLiteral("cboHolidays"));
    cboHolidays->setAccessibleName(QStringLiteral("Holidays of"));
    cboHolidays->setToolTip(QStringLiteral("The place whose public holidays are underlined"));
    cboHolidays->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblHolidays->setBuddy(cboHolidays);
    // Choosing another place redraws the shown months with that place's holidays. activated fires
    // only on a user choice, so the refill in FillHolidayPlaces does not trigger a redraw.
    connect(cboHolidays, &QComboBox::activated, this, [this] { Draw(); });
    auto button = [this](const char* name, CalendarStep step, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(CalendarStepIcon(step));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, [this, step] { Navigate(step); });
        return b;
    };
    YearPrev = button("YearPrev", CalendarStep::YearPrev, QStringLiteral("A year back"));
    MonthPrev = button("MonthPrev", CalendarStep::MonthPrev, QStringLiteral("A month back"));
    ReturnCurrent =
        button("ReturnCurrent", CalendarStep::ReturnCurrent, QStringLiteral("This month"));
    MonthNext = button("MonthNext", CalendarStep::MonthNext, QStringLiteral("A month on"));
    YearNext = button("YearNext", CalendarStep::YearNext, QStringLiteral("A year on"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton* b : {YearPrev, MonthPrev, ReturnCurrent, MonthNext, YearNext})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* holidays = new QHBoxLayout;
    holidays->addWidget(lblHolidays);
    holidays->addWidget(cboHolidays, 1);


    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(holidays);
    layout->addLayout(buttons);
    // The dialog cannot be resized by the user. It grows or shrinks with its content, for example
    // a longer place name in the chooser.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Makes one panel's frame and title, 7 headings, 6 week numbers, 42 day cells and 15 rules, all
// named from the suffix. controls is passed by copy, but its pointers lead into this dialog's own
// arrays, and those arrays are what get filled.
QWidget* FrmCalendar::BuildPanel(QChar suffix, PanelControls controls, int firstLine) {
    auto* panel = new QWidget(this);
    const QString s(suffix);

    auto* frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frame") + s);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("lblMonth") + s);
    QFont titleFont = font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 2, 4, 2);
    frameLayout->addWidget(title);

    // Every cell is as wide as the widest day, so the grid never moves as the months change.
    const int cellWidth =
        std::max(QFontMetrics(ownFont).horizontalAdvance(QStringLiteral("88")),
                 QFontMetrics(otherFont).horizontalAdvance(QStringLiteral("88"))) +
        8;
    const int cellHeight = QFontMetrics(ownFont).height() + 2;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    auto label = [&](const QString& name, int row, int column) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedSize(cellWidth, cellHeight);
        grid->addWidget(l, row, column);
        return l;
    };
    for (int d = 0; d < kDays; ++d)
        (*controls.headings)[size_t(d)] =
            label(Indexed(QStringLiteral("W") + s, d), 0, GridColumn(d));
    for (int w = 0; w < kRows; ++w) {
        (*controls.weeks)[size_t(w)] = label(Indexed(QStringLiteral("Z") + s, w), GridRow(w), 0);
        // Cells are numbered w * 7 + d, row by row; for example, week 2, day 3 is cell 17.
        for (int d = 0; d < kDays; ++d) {
            QLabel* cell =
                label(Indexed(QStringLiteral("X") + s, w * kDays + d), GridRow(w), GridColumn(d));
            // New cells start in the other-month face. The face arrays start at None, so the first
            // ShowPanel still sets every cell's font and palette.
            cell->setFont(otherFont);
            cell->setPalette(otherPalette);
        }
    }
    // The cells are fetched again by object name, in the same w * 7 + d order. This only finds the
    // cell just made if each name is unique within the panel.
    for (int w = 0; w < kRows; ++w)
        for (int d = 0; d < kDays; ++d)
            (*controls.cells)[size_t(w * kDays + d)] =
                panel->findChild<QLabel*>(Indexed(QStringLiteral("X") + s, w * kDays + d));

    // The rules: one under the headings and under every week, one right of the week numbers
    // and of every day.
    int number = firstLine;
    auto rule = [&](QFrame::Shape shape) {
        auto* line = new QFrame(panel);
        line->setObjectName(QStringLiteral("Line") + QString::number(number));
        line->setFrameShape(shape);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        // Line is indexed by number − 1, so firstLine plus a panel's 15 rules must stay within its
        // 30 entries.
        Line[size_t(number - 1)] = line;
        ++number;
        return line;
    };
    // lastRow = 12 + 1 = 13 and lastColumn = 14 + 1 = 15. Horizontal rules go in rows 1, 3 .. 13
    // and span all 16 columns; vertical rules go in columns 1, 3 .. 15 and span all 14 rows.
    const int lastRow = GridRow(kRows - 1) + 1, lastColumn = GridColumn(kDays - 1) + 1;
    for (int r = 1; r <= lastRow; r += 2)
        grid->addWidget(rule(QFrame::HLine), r, 0, 1, lastColumn + 1);
    for (int c = 1; c <= lastColumn; c += 2)
        grid->addWidget(rule(QFrame::VLine), 0, c, lastRow + 1, 1);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    layout->addLayout(grid);
    return panel;
}

void FrmCalendar::Draw() {
    WaitCursor wait;
    if (!program.calendarOpen) {
        // On opening only, the window is sized to its content, centred over the owner's top window
        // and kept within that screen's available area. Without a parent it stays where it is.
        if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
            adjustSize();
            const QRect screen = owner->screen()->availableGeometry();
            move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                     .topLeft());
        }
        // Opening resets both dates to the clock's local now, so a reopened calendar shows this
        // month rather than the one left before closing.
        TodayDate = program.clock->Now().local;
        ShownDate = TodayDate;
        FillHolidayPlaces();
    }
    const year_month_day shown = DateOf(ShownDate);
    const std::array<CalendarPanel, 2> panels =
        CalendarPanels(shown.year() / shown.month(), program.settings,
                       WeekStartOf(program.settings), DateOf(TodayDate));
    ShowPanel(panels[0], panelA, facesA);
    ShowPanel(panels[1], panelB, facesB);
    // This is set last, so a redraw after navigation or a new place choice skips the centring and
    // date reset above.
    program.calendarOpen = true;
}

void FrmCalendar::ShowPanel(const CalendarPanel& panel, const PanelControls& controls,
                            std::array<CellFace, 42>& faces) {
    // Only what changed is touched: a label set to its own text or font still repaints.
    auto setText = [](QLabel* label, const QString& text) {
        if (label->text() != text)
            label->setText(text);
    };
    setText(controls.title, panel.title);
    for (size_t d = 0; d < 7; ++d)
        setText((*controls.headings)[d], panel.headings[d]);
    for (size_t w = 0; w < 6; ++w)
        setText((*controls.weeks)[w], panel.weeks[w] ? QString::number(panel.weeks[w]) : QString());
    // The chosen place's holidays over the panel's days, read at the first use of the table.
    std::vector<Holiday> holidays;
    std::shared_ptr<const HolidayTable> table;
    const local_days first = FirstCellDay(panel.month, WeekStartOf(program.settings));
    const int line = FindLineByName(program.lineTable, cboHolidays->currentText());
    // Holidays are looked up only when the chooser names a known place (line above 0) and the
    // table can be had; otherwise no day is marked. The range covers every cell: with 42 cells it
    // ends 41 days after the first.
    if (line > 0 && (table = HolidaysOf(program, nullptr)))
        holidays = table->Between(PlaceHolidayList(program, *table, line), first,
                                  first + days{static_cast<int>(panel.cells.size()) - 1});
    for (size_t c = 0; c < panel.cells.size(); ++c) {
        const CalendarCell& cell = panel.cells[c];
        QLabel* label = (*controls.cells)[c];
        const local_days date = first + days{static_cast<int>(c)};
        std::vector<Holiday> today;
        // Blank cells (day 0) get no holidays, even when a holiday falls on their date.
        if (cell.day)
            for (const Holiday& h : holidays)
                if (h.date == date)
                    today.push_back(h);
        const QString names = HolidayNamesText(today);
        if (label->toolTip() != names) {
            // More than a colour: the day is underlined and framed.
            label->setToolTip(names);
            label->setAccessibleName(
                names.isEmpty() ? QString()
                                : QStringLiteral("%1: %2").arg(IsoDateText(year_month_day{date}),
                                                               names));
            label->setFrameShape(names.isEmpty() ? QFrame::NoFrame : QFrame::Box);
            // Resetting the face to None makes the face check below fail. The font is then set
            // again, with or without the underline, even when the day's face is unchanged.
            faces[c] = CellFace::None; // the font below takes the underline
        }
        // The tests run in order: an empty cell is Blank whatever its flags, and today takes
        // precedence over the month flag.
        const CellFace face = cell.day == 0   ? CellFace::Blank
                              : cell.today    ? CellFace::Today
                              : cell.ownMonth ? CellFace::OwnMonth
                                              : CellFace::OtherMonth;
        setText(label, cell.day ? QString::number(cell.day) : QString());
        if (faces[c] == face)
            continue;
        faces[c] = face;
        const bool own = face == CellFace::OwnMonth || face == CellFace::Today;
        QFont font = own ? ownFont : otherFont;
        font.setUnderline(!names.isEmpty());
        label->setFont(font);
        label->setPalette(face == CellFace::Today ? todayPalette : own ? ownPalette : otherPalette);
    }
}

void FrmCalendar::FillHolidayPlaces() {
    const QString chosen = cboHolidays->currentText();
    QStringList places;
    // Entries are numbered from 1. Entry 2 is left out, as are entries without a place line and
    // names already listed, so each name shows once, in entry order.
    for (int e = 1; e <= static_cast<int>(program.entries.size()); ++e) {
        const Entry& entry = program.entry(e);
        if (e != 2 && entry.line > 0 && !places.contains(entry.name))
            places.append(entry.name);
    }
    cboHolidays->clear();
    cboHolidays->addItems(places);
    const int kept = static_cast<int>(places.indexOf(chosen));
    cboHolidays->setCurrentIndex(kept >= 0 ? kept : 0);
}

void FrmCalendar::ResetScrollBorders() {
    for (QToolButton* b : {YearPrev, MonthPrev, ReturnCurrent, MonthNext, YearNext})
        b->setAutoRaise(true);
}

void FrmCalendar::Navigate(CalendarStep step) {
    ResetScrollBorders();
    QToolButton* const used[] = {YearPrev, MonthPrev, ReturnCurrent, MonthNext, YearNext};
    // The array is indexed by the step's value, so the five buttons must stay listed in the order
    // of CalendarStep's values.
    used[static_cast<int>(step)]->setAutoRaise(false); // the last button used keeps a border
    // Today is read again on every step, so a calendar left open past midnight moves the red day,
    // and ReturnCurrent reaches the real present month.
    TodayDate = program.clock->Now().local;
    const year_month_day next = StepShownDate(DateOf(ShownDate), step, DateOf(TodayDate));
    ShownDate = step == CalendarStep::ReturnCurrent ? TodayDate : LocalTime{local_days{next}};
    Draw();
}

void FrmCalendar::reject() {
    // Closing ends the calendar's state: the next opening centres it and shows this month.
    program.calendarOpen = false;
    QDialog::reject();
}

void ShowCalendar(Program& program, QWidget* mainWindow) {
    // The dialog is looked up among the main window's direct children, and closing only hides it.
    // So one calendar serves each main window.
    FrmCalendar* calendar =
        mainWindow ? mainWindow->findChild<FrmCalendar*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
    if (!calendar)
        calendar = new FrmCalendar(program, mainWindow);
    // A calendar that is visible and open is only brought to the front, keeping the months it
    // shows. Otherwise Draw runs, and it restarts at this month when calendarOpen is clear.
    if (!calendar->isVisible() || !program.calendarOpen)
        calendar->Draw();
    calendar->show();
    calendar->raise();
    calendar->activateWindow();
}

} // namespace zentavo
