/*
 * Runs the Options dialog, whose four tabs edit program_.settings. Many controls write to the
 * settings as soon as they change: the check boxes, flag choice, first day of week, colours,
 * fonts, alert days, hour style and the format box. The 38 weekday and month boxes reach the
 * settings only through Save, after CheckTexts() has accepted every text. Cancel, Esc and the
 * close box undo only the time format. eventsEnabled_, switched by EventsOff, stops the format box
 * and the hour buttons from re-entering each other and keeps Load() from firing handlers. The
 * language chooser is created on demand and closed on Save or Cancel.
 */
#include "ui/options/frm_options.h"

#include "ui/options/dst_alert_option.h"

#include "clock/option_boxes.h"
#include "clock/update_files.h"
#include "core/placement.h"
#include "core/program.h"
#include "options/display_options.h"
#include "ui/main/frm_time_zone.h"
#include "ui/msgbox/window_rules.h"
#include "ui/options/frm_languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentavo {

namespace {

// Captions of the 38 name boxes, in the order of LiteralBoxes().
const std::array<const char*, 38> kLiteralCaptions{
    "Mon",     "Tue",       "Wed",       "Thu",      "Fri",      "Sat",     "Sun", "Monday",
    "Tuesday", "Wednesday", "Thursday",  "Friday",   "Saturday", "Sunday",  "Jan", "Feb",
    "Mar",     "Apr",       "May",       "Jun",      "Jul",      "Aug",     "Sep", "Oct",
    "Nov",     "Dec",       "January",   "February", "March",    "April",   "May", "June",
    "July",    "August",    "September", "October",  "November", "December"};

// The legend of the format tokens on the Date display tab.
const std::array<std::pair<const char*, const char*>, 18> kLegend{{
    {"YYYY", "Year (2001)"},
    {"YY", "Year (01)"},
    {"MMMM", "Month (January)"},
    {"MMM", "Month (Jan)"},
    {"MM", "Month (01)"},
    {"DD", "Day in month (05)"},
    {"D", "Day in month (5)"},
    {"WWWW", "Weekday (Monday)"},
    {"WWW", "Weekday (Mon)"},
    {"TZO", "Time zone offset (-0600)"},
    {"TZA", "Time zone acronym (CST)"},
    {"'free text'", "Delimited text is not formatted"},
    {"hh", "Hour (08)"},
    {"h", "Hour (8)"},
    {"mm", "Minute (04)"},
    {"m", "Minute (4)"},
    {"ss", "Second (03)"},
    {"s", "Second (3)"},
}};

// Shown by the Date display tab's Hint button through the program's message sink.
const QString kFormatHint = QStringLiteral(
    "How do you want to display the time? There are many ways to display the time, "
    "and here you can define exactly which format you want to use, either by selecting "
    "one of the predefined formats, or by typing it directly in the selected line. The "
    "simplest would be 'h:mm' corresponding to '11:45'. Note that if you don't include "
    "some literal which shows which day you are talking about, you will have difficulty "
    "determining which day a certain time belongs to.\r\r"
    "Please note that Uppercase/Lowercase is important, for instance 'H:MM' will be "
    "translated to 'H:02' because 'H' is not translated, while 'MM' is the month specified "
    "in 2 digits. If you want to avoid translation of some text, delimit it with '-delimiters.");

// Shown by the Weekday/Month tab's Hint button.
const QString kLiteralsHint = QStringLiteral(
    "The Weekday and Month literals are used in Zentavo "
    "when displaying Date and Time strings, and in the Calendar. By clicking "
    "on 'Get Windows literals' you can get them automatically selecting your language "
    "of preference. If you are very patient, you could also type them in yourself one "
    "by one.");

// Returns the same widget after naming it, so creating, naming and assigning fit one expression.
template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The Window role is what the swatch fills, because it is created with autoFillBackground.
void PaintSwatch(QLabel* swatch, const QColor& colour) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

// Text carries the foreground colour and Base the background of the line edit.
void PaintSample(QLineEdit* sample, const FontSetting& font, qint64 fore, qint64 back) {
    sample->setFont(EntryFont(font));
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, ColourFromSetting(fore));
    palette.setColor(QPalette::Base, ColourFromSetting(back));
    sample->setPalette(palette);
}

// Shows the dialog's events only while the flag allows them, and restores it after.
struct EventsOff {
    // The destructor sets the flag to true rather than to its earlier value. For this reason each
    // handler checks the flag and returns before making a guard of its own.
    explicit EventsOff(bool& flag) : flag(flag) { flag = false; }
    ~EventsOff() { flag = true; }
    bool& flag;
};

} // namespace

// Parented to the main window. Load() runs last, once all four tabs exist.
FrmOptions::FrmOptions(Program& program, FrmTimeZone& mainWindow)
    : QDialog(&mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program), main_(mainWindow) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setAttribute(Qt::WA_DeleteOnClose);

    optionsTab = Named(new QTabWidget(this), "optionsTab");
    optionsTab->addTab(BuildGeneralTab(), QStringLiteral("General"));
    optionsTab->addTab(BuildColorFontTab(), QStringLiteral("Color/Font"));
    optionsTab->addTab(BuildLiteralsTab(), QStringLiteral("Weekday/Month display"));
    optionsTab->addTab(BuildDateTab(), QStringLiteral("Date display"));
    cmdSave = Named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdCancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdSave->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optionsTab);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &FrmOptions::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmOptions::Cancel);
    // Opening the Date tab reruns FormatChanged(), which refreshes the sample and the hour button
    // from the box's text.
    connect(optionsTab, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kDateTab)
            FormatChanged();
    });
    // Load() fills the controls with their handlers switched off.
    Load();
}

FrmOptions::~FrmOptions() = default;

QWidget* FrmOptions::BuildGeneralTab() {
    auto* page = new QWidget;
    chkUseAutomaticDownload =
        Named(new QCheckBox(AutomaticCheckCaption(program_)), "chkUseAutomaticDownload");
    Frame2 = Named(new QGroupBox(QStringLiteral("Flag Use in Main Window")), "Frame2");
    optShowCountryFlag =
        Named(new QRadioButton(QStringLiteral("Show country flag")), "optShowCountryFlag");
    optShowStateFlag = Named(new QRadioButton(QStringLiteral("Show State flag (or local flag)")),
                             "optShowStateFlag");
    auto* flags = new QVBoxLayout(Frame2);
    flags->addWidget(optShowCountryFlag);
    flags->addWidget(optShowStateFlag);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkUseAutomaticDownload);
    layout->addWidget(Frame2);
    chkUseZoneHistory = Named(
        new QCheckBox(QStringLiteral("Use the computer's time-zone history for dates outside the "
                                     "period the timezone tables cover")),
        "chkUseZoneHistory");
    layout->addWidget(chkUseZoneHistory);
    // The spin box writes its setting itself, at once, like the check boxes below.
    txtDstAlertDays = AddDstAlertDaysControl(layout, program_);
    layout->addStretch();

    // These settings change as soon as the control does; Cancel does not undo them.
    connect(chkUseAutomaticDownload, &QCheckBox::toggled, this,
            [this](bool ticked) { program_.settings.useAutomaticDownload = ticked; });
    connect(chkUseZoneHistory, &QCheckBox::toggled, this,
            [this](bool ticked) { program_.settings.useZoneHistory = ticked; });
    connect(optShowCountryFlag, &QRadioButton::clicked, this,
            [this] { program_.settings.showStateFlag = false; });
    connect(optShowStateFlag, &QRadioButton::clicked, this,
            [this] { program_.settings.showStateFlag = true; });
    return page;
}

QWidget* FrmOptions::BuildColorFontTab() {
    auto* page = new QWidget;
    lblMainFonts = Named(new QLabel(QStringLiteral("Main Window cities")), "lblMainFonts");
    // A framed 24 by 24 label that fills its own background, later coloured by PaintSwatch.
    auto swatch = [](const char* name) {
        auto* label = Named(new QLabel, name);
        label->setFixedSize(24, 24);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
        return label;
    };
    cmdCityBack = Named(new QPushButton(QStringLiteral("City Background")), "cmdCityBack");
    cmdCityFore = Named(new QPushButton(QStringLiteral("City Text")), "cmdCityFore");
    cmdCityFont = Named(new QPushButton(QStringLiteral("City Font")), "cmdCityFont");
    picCityBack = swatch("picCityBack");
    picCityFore = swatch("picCityFore");
    txtCitySample = Named(new QLineEdit(QStringLiteral("Sample Text")), "txtCitySample");
    txtCitySample->setReadOnly(true);
    cmdTimeBack = Named(new QPushButton(QStringLiteral("Time Background")), "cmdTimeBack");
    cmdTimeFore = Named(new QPushButton(QStringLiteral("Time Text")), "cmdTimeFore");
    cmdTimeFont = Named(new QPushButton(QStringLiteral("Time Font")), "cmdTimeFont");
    picTimeBack = swatch("picTimeBack");
    picTimeFore = swatch("picTimeFore");
    txtTimeSample = Named(new QLineEdit(QStringLiteral("Sample Text")), "txtTimeSample");
    // Both show "Sample Text": what a screen reader calls them says which sample it is.
    txtCitySample->setAccessibleName(QStringLiteral("City sample"));
    txtTimeSample->setAccessibleName(QStringLiteral("Time sample"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(lblMainFonts, 0, 0, 1, 5);
    grid->addWidget(cmdCityBack, 1, 0);
    grid->addWidget(picCityBack, 1, 1);
    grid->addWidget(cmdCityFore, 1, 2);
    grid->addWidget(picCityFore, 1, 3);
    grid->addWidget(cmdCityFont, 1, 4);
    grid->addWidget(txtCitySample, 2, 0, 1, 5);
    grid->addWidget(cmdTimeBack, 3, 0);
    grid->addWidget(picTimeBack, 3, 1);
    grid->addWidget(cmdTimeFore, 3, 2);
    grid->addWidget(picTimeFore, 3, 3);
    grid->addWidget(cmdTimeFont, 3, 4);
    grid->addWidget(txtTimeSample, 4, 0, 1, 5);
    grid->setRowStretch(5, 1);

    // Each colour lambda passes the settings field itself, which PickColour overwrites. The flag
    // says whether the sample's background (true) or its text (false) is repainted.
    Settings& s = program_.settings;
    connect(cmdCityBack, &QPushButton::clicked, this,
            [this, &s] { PickColour(s.cityBackground, picCityBack, txtCitySample, true); });
    connect(cmdCityFore, &QPushButton::clicked, this,
            [this, &s] { PickColour(s.cityForeground, picCityFore, txtCitySample, false); });
    connect(cmdTimeBack, &QPushButton::clicked, this,
            [this, &s] { PickColour(s.timeBackground, picTimeBack, txtTimeSample, true); });
    connect(cmdTimeFore, &QPushButton::clicked, this,
            [this, &s] { PickColour(s.timeForeground, picTimeFore, txtTimeSample, false); });
    connect(cmdCityFont, &QPushButton::clicked, this, [this] { PickFont(true); });
    connect(cmdTimeFont, &QPushButton::clicked, this, [this] { PickFont(false); });
    return page;
}

QWidget* FrmOptions::BuildLiteralsTab() {
    auto* page = new QWidget;
    // Pointers to the member pointers let the loop below store each new box in its field by index.
    // The order must match kLiteralCaptions, names and LiteralBoxes().
    const std::array<QLineEdit**, 38> boxes{
        {&txtMon,      &txtTue,     &txtWed,     &txtThu,       &txtFri,       &txtSat,
         &txtSun,      &txtMonday,  &txtTuesday, &txtWednesday, &txtThursday,  &txtFriday,
         &txtSaturday, &txtSunday,  &txtJan,     &txtFeb,       &txtMar,       &txtApr,
         &txtMay,      &txtJun,     &txtJul,     &txtAug,       &txtSep,       &txtOct,
         &txtNov,      &txtDec,     &txtJanuary, &txtFebruary,  &txtMarch,     &txtApril,
         &txtMay1,     &txtJune,    &txtJuly,    &txtAugust,    &txtSeptember, &txtOctober,
         &txtNovember, &txtDecember}};
    const std::array<const char*, 38> names{
        "txtMon",      "txtTue",     "txtWed",     "txtThu",       "txtFri",       "txtSat",
        "txtSun",      "txtMonday",  "txtTuesday", "txtWednesday", "txtThursday",  "txtFriday",
        "txtSaturday", "txtSunday",  "txtJan",     "txtFeb",       "txtMar",       "txtApr",
        "txtMay",      "txtJun",     "txtJul",     "txtAug",       "txtSep",       "txtOct",
        "txtNov",      "txtDec",     "txtJanuary", "txtFebruary",  "txtMarch",     "txtApril",
        "txtMay1",     "txtJune",    "txtJuly",    "txtAugust",    "txtSeptember", "txtOctober",
        "txtNovember", "txtDecember"};
    auto* grid = new QGridLayout;
    // Four columns: short weekdays, long weekdays, short months, long months.
    const int firsts[4] = {0, 7, 14, 26};
    const int counts[4] = {7, 7, 12, 12};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < counts[column]; ++row) {
            const auto i = static_cast<size_t>(firsts[column] + row);
            auto* label = new QLabel(QString::fromLatin1(kLiteralCaptions[i]));
            // The label is named after its box with the three-letter prefix swapped, so "txtMon"
            // gives "lblMon".
            label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(names[i]).mid(3));
            auto* box = Named(new QLineEdit, names[i]);
            label->setBuddy(box);
            *boxes[i] = box;
            grid->addWidget(label, row, column * 2);
            grid->addWidget(box, row, column * 2 + 1);
        }
    }
    frmFirstDayWeek = Named(new QGroupBox(QStringLiteral("First day of week")), "frmFirstDayWeek");
    optSunday = Named(new QRadioButton(QStringLiteral("Sunday")), "optSunday");
    optMonday = Named(new QRadioButton(QStringLiteral("Monday")), "optMonday");
    auto* days = new QVBoxLayout(frmFirstDayWeek);
    days->addWidget(optSunday);
    days->addWidget(optMonday);
    // Placed at row 8, spanning rows 8 to 11 and grid columns 0 to 3. That puts it under the two
    // weekday columns, which use rows 0 to 6, and beside the months, which run to row 11.
    grid->addWidget(frmFirstDayWeek, 8, 0, 4, 4);
    cmdGetWeekLiterals =
        Named(new QPushButton(QStringLiteral("Get &Windows literals")), "cmdGetWeekLiterals");
    cmdHint2 = Named(new QPushButton(QStringLiteral("H&int")), "cmdHint2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGetWeekLiterals);
    buttons->addStretch();
    buttons->addWidget(cmdHint2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch();

    // True makes Monday the first day; the setting changes at once.
    connect(optMonday, &QRadioButton::clicked, this,
            [this] { SetFirstDayOfWeek(program_.settings, true); });
    connect(optSunday, &QRadioButton::clicked, this,
            [this] { SetFirstDayOfWeek(program_.settings, false); });
    connect(cmdGetWeekLiterals, &QPushButton::clicked, this, &FrmOptions::ShowLanguages);
    connect(cmdHint2, &QPushButton::clicked, this,
            [this] { program_.messages->Inform(kLiteralsHint); });
    return page;
}

QWidget* FrmOptions::BuildDateTab() {
    auto* page = new QWidget;
    lblShowTimeTitle =
        Named(new QLabel(QStringLiteral("Current time based on your format:")), "lblShowTimeTitle");
    lblShowTime = Named(new QLabel, "lblShowTime");
    lblShowTime->setTextFormat(Qt::PlainText);
    // A format of any length gives a sample of any length: it never widens the dialog.
    lblShowTime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = lblShowTime->font();
    bold.setBold(true);
    lblShowTime->setFont(bold);
    cmbCurrentFormat = Named(new QComboBox, "cmbCurrentFormat");
    cmbCurrentFormat->setEditable(true);
    cmbCurrentFormat->setInsertPolicy(QComboBox::NoInsert);
    // The box is sized for 36 characters whatever its items are. Load() later fits it to its
    // items.
    cmbCurrentFormat->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbCurrentFormat->setMinimumContentsLength(36);
    Frame1 = Named(new QGroupBox(QStringLiteral("Hour format")), "Frame1");
    optAMPM = Named(new QRadioButton(QStringLiteral("AM/PM")), "optAMPM");
    optampmx = Named(new QRadioButton(QStringLiteral("am/pm")), "optampmx");
    optAP = Named(new QRadioButton(QStringLiteral("a/p")), "optAP");
    opt24hr = Named(new QRadioButton(k24Hour), "opt24hr");
    auto* hours = new QVBoxLayout(Frame1);
    for (QRadioButton* b : {optAMPM, optampmx, optAP, opt24hr}) {
        hours->addWidget(b);
        // Each button passes itself, so one handler tells the four apart.
        connect(b, &QRadioButton::clicked, this, [this, b] { HourStyleClicked(b); });
    }
    cmdHint = Named(new QPushButton(QStringLiteral("&Hint")), "cmdHint");

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(12);
    legend->setVerticalSpacing(0);
    // half = (18 + 1) / 2 = 9. Entry i goes to row i % 9, in grid columns (i / 9) * 2 and the one
    // after. For example, entry 12 ("hh") lands in row 3, columns 2 and 3.
    const int half = static_cast<int>(kLegend.size() + 1) / 2;
    for (int i = 0; i < static_cast<int>(kLegend.size()); ++i) {
        const auto& [token, meaning] = kLegend[static_cast<size_t>(i)];
        auto* t = new QLabel(QString::fromLatin1(token));
        t->setObjectName(QStringLiteral("lblToken(%1)").arg(i));
        auto* m = new QLabel(QString::fromLatin1(meaning));
        m->setObjectName(QStringLiteral("lblTokenMeaning(%1)").arg(i));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        legend->addWidget(t, i % half, (i / half) * 2);
        legend->addWidget(m, i % half, (i / half) * 2 + 1);
    }
    auto* caseNote = Named(new QLabel(QStringLiteral("Upper/lower case is important. Example:")),
                           "lblExampleTitle");
    auto* example =
        Named(new QLabel(QStringLiteral("h:mm:ssa/p TZO (TZA) 'hours on'  WWWW DD. MMMM YYYY")),
              "lblExampleFormat");
    example->setTextFormat(Qt::PlainText);
    auto* result =
        Named(new QLabel(QStringLiteral("4:17:33p -0600 (CST) hours on Tuesday 11. December 2001")),
              "lblExampleResult");

    auto* top = new QHBoxLayout;
    auto* formatColumn = new QVBoxLayout;
    formatColumn->addWidget(lblShowTimeTitle);
    formatColumn->addWidget(lblShowTime);
    formatColumn->addWidget(cmbCurrentFormat);
    formatColumn->addStretch();
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(Frame1);
    rightColumn->addWidget(cmdHint);
    top->addLayout(formatColumn, 1);
    top->addLayout(rightColumn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(legend);
    layout->addWidget(caseNote);
    layout->addWidget(example);
    layout->addWidget(result);
    layout->addStretch();

    // editTextChanged fires for typing and for setEditText() alike, which is why FormatChanged()
    // checks the guard.
    connect(cmbCurrentFormat, &QComboBox::editTextChanged, this, &FrmOptions::FormatChanged);
    connect(cmdHint, &QPushButton::clicked, this,
            [this] { program_.messages->Inform(kFormatHint); });
    return page;
}

// The order must match BuildLiteralsTab() and the settings arrays that FillLiteralBoxes() and
// Save() walk: 7 short weekdays, 7 long weekdays, 12 short months, 12 long months.
std::array<QLineEdit*, 38> FrmOptions::LiteralBoxes() const {
    return {txtMon,      txtTue,     txtWed,     txtThu,       txtFri,       txtSat,
            txtSun,      txtMonday,  txtTuesday, txtWednesday, txtThursday,  txtFriday,
            txtSaturday, txtSunday,  txtJan,     txtFeb,       txtMar,       txtApr,
            txtMay,      txtJun,     txtJul,     txtAug,       txtSep,       txtOct,
            txtNov,      txtDec,     txtJanuary, txtFebruary,  txtMarch,     txtApril,
            txtMay1,     txtJune,    txtJuly,    txtAugust,    txtSeptember, txtOctober,
            txtNovember, txtDecember};
}

void FrmOptions::Load() {
    // With the guard off, setEditText() and the tab change below run no handler while the controls
    // are filled.
    EventsOff off(eventsEnabled_);
    Settings& s = program_.settings;
    // The size is fixed before frameGeometry() is read, so the true size is centred. Without a
    // screen the position is left unclamped.
    adjustSize();
    const QRect screen = main_.screen() ? main_.screen()->availableGeometry() : QRect();
    const QRect placed = CenterOver(main_.frameGeometry(), frameGeometry().size());
    move((screen.isValid() ? KeepOnScreen(placed, screen) : placed).topLeft());

    // reject() restores this value if the format has been changed in the meantime.
    formatAtOpening_ = s.timeFormat;
    chkUseAutomaticDownload->setChecked(s.useAutomaticDownload);
    chkUseZoneHistory->setChecked(s.useZoneHistory);
    FillLiteralBoxes();
    cmbCurrentFormat->addItems(FormatBoxEntries(s.timeFormat));
    FitComboToItems(cmbCurrentFormat);
    cmbCurrentFormat->setEditText(s.timeFormat);
    // lastAmPmType is brought in line with the format before a button is chosen by its caption.
    s.lastAmPmType = SetLastAmPmType(s.timeFormat, s.lastAmPmType);
    // 24-hour is the default. It also stays selected when useAmPm is set but no caption equals
    // lastAmPmType.
    QRadioButton* hour = opt24hr;
    if (s.useAmPm)
        for (QRadioButton* b : {optAMPM, optampmx, optAP})
            if (b->text() == s.lastAmPmType)
                hour = b;
    hour->setChecked(true);
    (s.firstDayOfWeek == QLatin1String("Sun") ? optSunday : optMonday)->setChecked(true);
    ShowSampleStyle();
    (s.showStateFlag ? optShowStateFlag : optShowCountryFlag)->setChecked(true);
    // Save() compares the flag with this value to decide whether the flags are stale.
    showStateFlagAtOpening_ = s.showStateFlag;
    ShowSample();
    // The dialog always opens on the Weekday/Month tab.
    optionsTab->setCurrentIndex(kLiteralsTab);
}

// Walks the four settings arrays in order with one running index, so their sizes must add up to
// the 38 boxes. Each box is overwritten with its stored text.
void FrmOptions::FillLiteralBoxes() {
    const Settings& s = program_.settings;
    const std::array<QLineEdit*, 38> boxes = LiteralBoxes();
    size_t i = 0;
    for (const QString& t : s.weekdayShort)
        boxes[i++]->setText(t);
    for (const QString& t : s.weekdayLong)
        boxes[i++]->setText(t);
    for (const QString& t : s.monthShort)
        boxes[i++]->setText(t);
    for (const QString& t : s.monthLong)
        boxes[i++]->setText(t);
}

void FrmOptions::ShowSampleStyle() {
    const Settings& s = program_.settings;
    PaintSwatch(picCityBack, ColourFromSetting(s.cityBackground));
    PaintSwatch(picCityFore, ColourFromSetting(s.cityForeground));
    PaintSwatch(picTimeBack, ColourFromSetting(s.timeBackground));
    PaintSwatch(picTimeFore, ColourFromSetting(s.timeForeground));
    PaintSample(txtCitySample, CityFont(s), s.cityForeground, s.cityBackground);
    PaintSample(txtTimeSample, TimeFont(s), s.timeForeground, s.timeBackground);
}

void FrmOptions::ShowSample() {
    // The sample is built from the format held in the settings, not from the box, so it shows what
    // FormatChanged() last stored.
    lblShowTime->setText(OptionsSample(program_, program_.settings.timeFormat));
}

void FrmOptions::FormatChanged() {
    if (!eventsEnabled_)
        return;
    EventsOff off(eventsEnabled_);
    // The typed format enters the settings at once and is parsed. This is why reject() has to put
    // the old one back.
    program_.settings.timeFormat = cmbCurrentFormat->currentText();
    ParseTimeFormat(program_);
    ShowSample();
    // The button whose caption equals the format's hour style is checked. setChecked() does not
    // emit clicked, and if no caption matches, the buttons stay as they are.
    const QString style = HourStyleOfFormat(program_.settings.timeFormat);
    for (QRadioButton* b : {optAMPM, optampmx, optAP, opt24hr})
        if (b->text() == style)
            b->setChecked(true);
}

void FrmOptions::HourStyleClicked(QRadioButton* button) {
    if (!eventsEnabled_)
        return;
    EventsOff off(eventsEnabled_);
    Settings& s = program_.settings;
    // The marker of the previous style is removed first, so switching styles never leaves two
    // markers.
    QString text = RemoveAmPmMarker(cmbCurrentFormat->currentText(), s.lastAmPmType);
    if (button == opt24hr) {
        s.useAmPm = false;
    } else {
        s.lastAmPmType = button->text();
        text = AddAmPmMarker(text, s.lastAmPmType);
        s.useAmPm = true;
    }
    // The guard makes FormatChanged() skip this edit. The new text reaches settings.timeFormat and
    // the sample only at the next FormatChanged(), for example on returning to the Date tab, or at
    // Save.
    cmbCurrentFormat->setEditText(text);
}

void FrmOptions::PickColour(qint64& setting, QLabel* swatch, QLineEdit* sample, bool background) {
    const QColor picked = QColorDialog::getColor(ColourFromSetting(setting), this);
    // No value from PickedColour leaves the setting, swatch and sample untouched.
    const std::optional<qint64> changed = PickedColour(setting, picked);
    if (!changed)
        return;
    setting = *changed;
    PaintSwatch(swatch, ColourFromSetting(setting));
    QPalette palette = sample->palette();
    // Only the role that changed is repainted; the sample's other colour stays.
    palette.setColor(background ? QPalette::Base : QPalette::Text, ColourFromSetting(setting));
    sample->setPalette(palette);
}

void FrmOptions::PickFont(bool city) {
    Settings& s = program_.settings;
    const FontSetting stored = city ? CityFont(s) : TimeFont(s);
    QFontDialog picker(this);
    picker.setObjectName(QStringLiteral("CommonDialog"));
    picker.setOption(QFontDialog::DontUseNativeDialog);
    picker.setCurrentFont(EntryFont(stored));
    // What the picker shows at its start: a font this computer lacks shows as its substitute.
    const QFont shown = picker.currentFont();
    if (picker.exec() != QDialog::Accepted)
        return;
    const std::optional<FontSetting> changed = PickedFont(stored, shown, picker.selectedFont());
    if (!changed)
        return;
    (city ? SetCityFont : SetTimeFont)(s, *changed);
    (city ? txtCitySample : txtTimeSample)->setFont(EntryFont(*changed));
}

FrmLanguages* FrmOptions::languages() const {
    return languages_;
}

// One chooser at a time. languages_ becomes null when the chooser deletes itself on close, so
// Load() runs only for a new one.
void FrmOptions::ShowLanguages() {
    if (!languages_) {
        languages_ = new FrmLanguages(program_, *this, main_);
        languages_->Load();
    }
    languages_->show();
    languages_->raise();
    languages_->activateWindow();
}

void FrmOptions::CloseLanguages() {
    // Deleting through a null QPointer does nothing, so this is harmless when no chooser is open.
    delete languages_.data();
}

// Stops at the first text outside code page 1252. It shows the tab holding that text, reports it
// and focuses the control. The boxes are checked before the format.
bool FrmOptions::CheckTexts() {
    for (QLineEdit* box : LiteralBoxes()) {
        if (!FitsCp1252(box->text())) {
            optionsTab->setCurrentIndex(kLiteralsTab);
            program_.messages->Inform(NotCp1252Text(box->text()));
            box->setFocus();
            return false;
        }
    }
    if (const QString format = cmbCurrentFormat->currentText(); !FitsCp1252(format)) {
        optionsTab->setCurrentIndex(kDateTab);
        program_.messages->Inform(NotCp1252Text(format));
        cmbCurrentFormat->setFocus();
        return false;
    }
    return true;
}

void FrmOptions::Save() {
    // Nothing is written unless every text passes.
    if (!CheckTexts())
        return;
    EventsOff off(eventsEnabled_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Settings& s = program_.settings;
    const std::array<QLineEdit*, 38> boxes = LiteralBoxes();
    size_t i = 0;
    for (QString& t : s.weekdayShort)
        t = boxes[i++]->text();
    for (QString& t : s.weekdayLong)
        t = boxes[i++]->text();
    for (QString& t : s.monthShort)
        t = boxes[i++]->text();
    for (QString& t : s.monthLong)
        t = boxes[i++]->text();
    s.timeFormat = cmbCurrentFormat->currentText();
    ParseTimeFormat(program_);
    QApplication::restoreOverrideCursor();

    // The main window's box follows, and does what a click on it does.
    if (main_.chkUseAMPM->isChecked() != s.useAmPm) {
        // setChecked() does not emit clicked, so the box's click action is called explicitly.
        main_.chkUseAMPM->setChecked(s.useAmPm);
        UseAmPmClick(program_, s.useAmPm);
    }
    // Overwritten on every save: true only when the flag setting differs from its value at
    // opening.
    program_.flagsStale = s.showStateFlag != showStateFlagAtOpening_;
    main_.RefreshEntries();
    main_.ApplyEntryFonts();
    // The chooser is closed before accept(), so it cannot outlive the boxes it writes into.
    CloseLanguages();
    accept();
}

void FrmOptions::Cancel() {
    // Cancel shares reject() with Esc and the close box.
    reject();
}

// Cancel, Escape and the close box all end here.
void FrmOptions::reject() {
    Settings& s = program_.settings;
    // Only the time format is put back, and it is reparsed only if it changed. Every other setting
    // written live keeps its new value.
    if (s.timeFormat != formatAtOpening_) {
        s.timeFormat = formatAtOpening_;
        ParseTimeFormat(program_);
    }
    CloseLanguages();
    QDialog::reject();
}

} // namespace zentavo
