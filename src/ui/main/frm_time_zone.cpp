/*
 * The main window: nine rows of number, flag, city, time and daylight-saving box, with row 2 fixed
 * to GMT, plus the menu and a tray icon. Load reads tables and settings, places the window, fills
 * the rows, shows it and arms ClockTimer. That timer's single StartTick runs the first-run check,
 * starts the clocks and asks about stale tables and updates. From then on the single-shot
 * refreshTimer_ is re-armed after every tick, landing just after each second boundary. Shutdown
 * runs once, whether from Exit, closing or the application quitting.
 */
#include "ui/main/frm_time_zone.h"
#include "ui/main/startup_probe.h"

#include "clock/about.h"
#include "clock/option_boxes.h"
#include "clock/update_files.h"
#include "clock/window_placement.h"
#include "core/program.h"
#include "core/table_install.h"
#include "core/tables.h"
#include "options/entry_style.h"
#include "platform/unzip_flag.h"
#include "settings/settings_file.h"
#include "ui/alarms/alarm_watch.h"
#include "ui/alarms/frm_alarms.h"
#include "ui/calculator/frm_enter_my_time.h"
#include "ui/calculator/show_report.h"
#include "ui/calendar/frm_calendar.h"
#include "ui/main/change_alert_watch.h"
#include "ui/main/export_changes.h"
#include "ui/main/help_window.h"
#include "ui/main/icons.h"
#include "ui/main/refresh_tables_item.h"
#include "ui/main/row_labels.h"
#include "ui/main/stale_tables_notice.h"
#include "ui/main/taskbar.h"
#include "ui/main/time_travel.h"
#include "ui/main/tray_clocks.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/positioned_msg_box.h"
#include "ui/msgbox/window_rules.h"
#include "ui/net/online_module.h"

#include "ui/map/frm_map.h"
#include "ui/options/frm_options.h"
#include "ui/overlap/frm_meeting_overlap.h"
#include "ui/places/frm_search.h"
#include "ui/places/frm_select_zone.h"
#include "wincheck/windows_check.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace zentavo {

namespace {

// A refresh lands this many milliseconds after the second boundary, so a timer that wakes a
// hair early still reads the new second.
constexpr int kTickMargin = 5;

// Without autoFillBackground the label paints no background, and the Window colour would never
// show.
void SetColours(QLabel* label, const QColor& text, const QColor& background) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// Shows a window and puts it in front of the others.
void BringWindowToFront(QWidget* window) {
    // show() alone leaves a minimised window minimised, so it is restored first.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

FrmTimeZone::FrmTimeZone(Program& program, QWidget* parent, OnlineWindows* online)
    : QMainWindow(parent), program_(program), online_(online) {
    setObjectName(QStringLiteral("frmTimeZone"));
    program_.mainWindow = this;
    setWindowTitle(kProgramTitle);
    setWindowIcon(ClockIcon());
    // No maximise button; with setFixedSize below, the window keeps one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kMainWindowSize);

    // Screen readers find a name on every control of every window the program shows.
    NameControlsOfEveryWindow(this);
    // Comes before BuildMenu, which enables World Map from program_.showWorldMap as it stands
    // then.
    InstallWorldMap(program_, this, online_);
    BuildMenu();
    BuildRows();

    // Fires once, after Load, to start StartTick from the event loop with the window already
    // shown.
    ClockTimer = new QTimer(this);
    ClockTimer->setObjectName(QStringLiteral("ClockTimer"));
    ClockTimer->setSingleShot(true);
    connect(ClockTimer, &QTimer::timeout, this, &FrmTimeZone::StartTick);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    // A precise timer, so the wake-up lands near the requested moment after the second boundary.
    refreshTimer_->setTimerType(Qt::PreciseTimer);
    connect(refreshTimer_, &QTimer::timeout, this, &FrmTimeZone::ClockTick);

    // AddAlarmsItem needs mnuTimezoneInfo, so this must follow BuildMenu; both watches read the
    // rows made in BuildRows.
    alerts_ = new ChangeAlertWatch(program_, *this);
    alarmWatch = new AlarmWatch(program_, *this);
    AddAlarmsItem(mnuTimezoneInfo, program_, *alarmWatch, this);
    // These callbacks capture this; the destructor clears them, so the program cannot call into a
    // deleted window.
    program_.entryReplace = [this](int entry) { EntryReplace(entry); };
    program_.refreshEntries = [this] { RefreshEntries(); };
    program_.useAllCitiesChanged = [this] {
        chkUseAllCities->setChecked(program_.settings.useAllCities);
    };

    // The end of the desktop session, or any other quit of the application.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &FrmTimeZone::Shutdown);
}

FrmTimeZone::~FrmTimeZone() {
    // Cleared only while it still points here, so another window registered later keeps its place.
    if (program_.mainWindow == this)
        program_.mainWindow = nullptr;
    program_.entryReplace = nullptr;
    program_.refreshEntries = nullptr;
    program_.useAllCitiesChanged = nullptr;
    program_.showWorldMap = nullptr;
}

void FrmTimeZone::BuildMenu() {
    QMenuBar* bar = menuBar();
    // A null menu puts the action on the menu bar itself, as for Search, Options, Help and Exit.
    auto item = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
        action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    mnuFile = bar->addMenu(QStringLiteral("Fi&le"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    item(mnuFile, mnuTimeCalculator, "mnuTimeCalculator", QStringLiteral("T&ime Calculator"));
    item(mnuFile, mnuSaveAs, "mnuSaveAs", QStringLiteral("S&ave Report As..."));
    item(mnuFile, mnuCalendar, "mnuCalendar", QStringLiteral("&Calendar"));
    connect(mnuTimeCalculator, &QAction::triggered, this,
            [this] { FrmEnterMyTime::Open(program_, this); });
    connect(mnuSaveAs, &QAction::triggered, this, [this] { SaveReportAs(program_, this); });
    connect(mnuCalendar, &QAction::triggered, this, [this] { ShowCalendar(program_, this); });

    item(nullptr, mnuSearch, "mnuSearch", QStringLiteral("S&earch"));
    connect(mnuSearch, &QAction::triggered, this, &FrmTimeZone::ShowSearch);

    mnuTimezoneInfo = bar->addMenu(QStringLiteral("T&imezone Info"));
    mnuTimezoneInfo->setObjectName(QStringLiteral("mnuTimezoneInfo"));
    item(mnuTimezoneInfo, mnuWorldMap, "mnuWorldMap", QStringLiteral("&World Map"));
    item(mnuTimezoneInfo, mnuDownload, "mnuDownload",
         QStringLiteral("D&ownload Time Zone Changes"));
    item(mnuTimezoneInfo, mnuCheckWindowsSettings, "mnuCheckWindowsSettings",
         QStringLiteral("C&heck Windows Settings"));
    item(mnuTimezoneInfo, mnuTimeSync, "mnuTimeSync", QStringLiteral("&Time Synchronization"));
    item(mnuTimezoneInfo, mnuAbout, "mnuAbout", QStringLiteral("&About"));
    // Items beyond the menu's own come after its last one, About.
    QAction* refreshTables = AddRefreshTablesItem(mnuTimezoneInfo, program_, this);
    // Handed to AskAboutStaleTables in StartTick, which can run the Refresh Tables item without
    // knowing about it.
    refreshFromThisComputer = [refreshTables] { refreshTables->trigger(); };
    AddMeetingOverlapItem(mnuTimezoneInfo, program_, this);
    item(mnuTimezoneInfo, mnuExportChanges, "mnuExportChanges",
         QStringLiteral("&Export Daylight-Saving Changes..."));
    connect(mnuExportChanges, &QAction::triggered, this,
            [this] { ExportDaylightSavingChanges(program_, this); });
    // Without an online module, Download and Time Synchronization do nothing.
    connect(mnuDownload, &QAction::triggered, this, [this] {
        if (online_)
            online_->RunMenuDownload(this, program_, mnuDownload);
    });
    connect(mnuTimeSync, &QAction::triggered, this, [this] {
        if (online_)
            online_->ShowTimeSync(this, program_);
    });
    // The map comes with its own window; the menu offers it once that window is there.
    mnuWorldMap->setEnabled(static_cast<bool>(program_.showWorldMap));
    connect(mnuTimezoneInfo, &QMenu::aboutToShow, this,
            [this] { mnuWorldMap->setEnabled(static_cast<bool>(program_.showWorldMap)); });
    // Opens the map, then the search window as well when the map has search text waiting.
    connect(mnuWorldMap, &QAction::triggered, this, [this] {
        if (!program_.showWorldMap)
            return;
        program_.showWorldMap();
        if (!program_.mapSearchText.isEmpty())
            ShowSearch();
    });
    connect(mnuCheckWindowsSettings, &QAction::triggered, this, &FrmTimeZone::CheckWindowsZone);
    connect(mnuAbout, &QAction::triggered, this, &FrmTimeZone::ShowAbout);
    item(mnuTimezoneInfo, mnuTimeTravel, "mnuTimeTravel", QStringLiteral("Time Tra&vel"));
    // timeTravel is created later, in BuildRows; the lambda dereferences it only when triggered,
    // by which time it is set.
    connect(mnuTimeTravel, &QAction::triggered, this, [this] { timeTravel->Begin(); });

    item(nullptr, mnuOptions, "mnuOptions", QStringLiteral("O&ptions"));
    connect(mnuOptions, &QAction::triggered, this, &FrmTimeZone::ShowOptions);
    item(nullptr, mnuHelp, "mnuHelp", QStringLiteral("&Help"));
    connect(mnuHelp, &QAction::triggered, this, &FrmTimeZone::ShowHelp);
    item(nullptr, mnuExit, "mnuExit", QStringLiteral("E&xit"));
    // Exit takes the same path as closing the window.
    connect(mnuExit, &QAction::triggered, this, &FrmTimeZone::Shutdown);
}

void FrmTimeZone::BuildRows() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 2, 6, 6);
    outer->setSpacing(2);

    lblMyDST = new QLabel(QStringLiteral("Daylight Saving active:"), central);
    lblMyDST->setObjectName(QStringLiteral("lblMyDST"));
    auto* heading = new QHBoxLayout;
    heading->addStretch();
    heading->addWidget(lblMyDST);
    outer->addLayout(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    QFont numberFont(QStringLiteral("Courier"));
    numberFont.setStyleHint(QFont::TypeWriter);
    numberFont.setPointSize(12);
    numberFont.setBold(true);
    // The callback lets RowLabels repaint the rows after it changes something.
    auto* rowLabels = new RowLabels(program_, *this, [this] { RefreshEntries(); });
    for (int k = 0; k < 9; ++k) {
        auto* num = new QLabel(QString::number(k + 1), central);
        num->setObjectName(Indexed("lblNum", k));
        num->setFont(numberFont);
        num->setAlignment(Qt::AlignCenter);
        num->setFixedWidth(20);
        // Row 1's number is red; the other eight keep the palette's colour.
        if (k == 0) {
            QPalette palette = num->palette();
            palette.setColor(QPalette::WindowText, Qt::red);
            num->setPalette(palette);
        }

        auto* flag = new QLabel(central);
        flag->setObjectName(Indexed("picFlag", k));
        flag->setFixedSize(32, 24);
        flag->setScaledContents(true);
        QSizePolicy keep = flag->sizePolicy();
        // A hidden flag keeps its 32×24 space, so the city column stays aligned whether or not a
        // flag shows.
        keep.setRetainSizeWhenHidden(true);
        flag->setSizePolicy(keep);
        if (k != 1)
            flag->hide(); // shown once its place has a picture; the GMT row has none

        // Index 1 is entry 2, the GMT row; its caption is fixed, and RefreshEntries never rewrites
        // it.
        auto* city = new QLabel(k == 1 ? kGmtCaption : QString(), central);
        city->setObjectName(Indexed("lblCity", k));
        city->setTextFormat(Qt::PlainText);
        QFont cityFont = city->font();
        cityFont.setPointSizeF(8.25);
        cityFont.setBold(true);
        city->setFont(cityFont);
        SetColours(city, Qt::blue, Qt::yellow);

        auto* time = new QLabel(central);
        time->setObjectName(Indexed("lblTime", k));
        time->setTextFormat(Qt::PlainText);
        QFont timeFont = time->font();
        timeFont.setBold(true);
        time->setFont(timeFont);
        SetColours(time, Qt::blue, QColor(0xFF, 0xFF, 0xC0));

        auto* dst = new QCheckBox(central);
        dst->setObjectName(Indexed("chkDST", k));
        dst->setAccessibleName(QStringLiteral("Daylight saving in entry ") +
                               QString::number(k + 1));
        // Disabled: the box only shows the entry's daylight-saving state and cannot be ticked by
        // the user.
        dst->setEnabled(false);
        QSizePolicy keepDst = dst->sizePolicy();
        keepDst.setRetainSizeWhenHidden(true);
        dst->setSizePolicy(keepDst);
        if (k == 1)
            dst->hide();

        // The rows share the window's height; each row's two lines stay together.
        city->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        time->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addStretch(1);
        texts->addWidget(city);
        texts->addWidget(time);
        texts->addStretch(1);
        // Equal stretch on every row, so the nine rows divide the height evenly.
        grid->setRowStretch(k, 1);

        grid->addWidget(num, k, 0);
        grid->addWidget(flag, k, 1);
        grid->addLayout(texts, k, 2);
        grid->addWidget(dst, k, 3, Qt::AlignCenter);

        // Clicks on these widgets reach eventFilter, which turns them into RowClicked.
        for (QLabel* clickable : {num, flag, city, time})
            clickable->installEventFilter(this);
        // The GMT row is not given to RowLabels, and its entry number is k + 1.
        if (k != 1)
            rowLabels->AddRow(k + 1, {city, num, flag, time});
        lblNum[k] = num;
        picFlag[k] = flag;
        lblCity[k] = city;
        lblTime[k] = time;
        chkDST[k] = dst;
    }
    // The city and time column takes all the extra width.
    grid->setColumnStretch(2, 1);
    outer->addLayout(grid, 1);
    outer->addSpacing(4);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    chkUseAMPM = new QCheckBox(central);
    chkUseAMPM->setObjectName(QStringLiteral("chkUseAMPM"));
    lblUseAMPM = new QLabel(QStringLiteral("Use AM/PM"), central);
    lblUseAMPM->setObjectName(QStringLiteral("lblUseAMPM"));
    chkUseAllCities = new QCheckBox(central);
    chkUseAllCities->setObjectName(QStringLiteral("chkUseAllCities"));
    lblUseAllCities = new QLabel(QStringLiteral("Use all cities"), central);
    lblUseAllCities->setObjectName(QStringLiteral("lblUseAllCities"));
    picHelp = new QLabel(central);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setPixmap(HelpPicture(22, devicePixelRatioF()));
    picHelp->setToolTip(QStringLiteral("Help"));
    picHelp->setCursor(Qt::PointingHandCursor);
    cmdRunClock = new QPushButton(QStringLiteral("R&un clocks"), central);
    cmdRunClock->setObjectName(QStringLiteral("cmdRunClock"));
    cmdStopClocks = new QPushButton(QStringLiteral("St&op Clocks"), central);
    cmdStopClocks->setObjectName(QStringLiteral("cmdStopClocks"));
    bottom->addWidget(chkUseAMPM);
    bottom->addWidget(lblUseAMPM);
    bottom->addSpacing(8);
    bottom->addWidget(chkUseAllCities);
    bottom->addWidget(lblUseAllCities);
    bottom->addStretch();
    bottom->addWidget(picHelp);
    bottom->addWidget(cmdRunClock);
    bottom->addWidget(cmdStopClocks);
    timeTravel = new TimeTravel(program_, *this, central);
    outer->addWidget(timeTravel);
    outer->addLayout(bottom);
    setCentralWidget(central);

    // These labels and the help picture act as clickable parts of their controls through
    // eventFilter.
    for (QLabel* clickable : {lblUseAMPM, lblUseAllCities, picHelp})
        clickable->installEventFilter(this);
    // clicked fires only on user action, so Load's setChecked does not reach these handlers; Load
    // calls the Click functions itself.
    connect(chkUseAMPM, &QCheckBox::clicked, this,
            [this](bool ticked) { UseAmPmClick(program_, ticked); });
    connect(chkUseAllCities, &QCheckBox::clicked, this,
            [this](bool ticked) { UseAllCitiesClick(program_, ticked); });
    connect(cmdRunClock, &QPushButton::clicked, this, &FrmTimeZone::RunClocks);
    connect(cmdStopClocks, &QPushButton::clicked, this, &FrmTimeZone::StopClocks);
}

bool FrmTimeZone::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // A click counts only when the left button is released inside the widget, so dragging off
        // before letting go does nothing.
        if (mouse->button() == Qt::LeftButton && widget &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == lblUseAMPM) {
                UseAmPmClick(program_, chkUseAMPM->isChecked());
                return true;
            }
            if (watched == lblUseAllCities) {
                UseAllCitiesClick(program_, chkUseAllCities->isChecked());
                return true;
            }
            if (watched == picHelp) {
                ShowHelp();
                return true;
            }
            // Any of a row's four widgets stands for that row; k is 0-based.
            for (int k = 0; k < 9; ++k) {
                if (watched == lblNum[k] || watched == lblCity[k] || watched == lblTime[k] ||
                    watched == picFlag[k]) {
                    RowClicked(k);
                    return true;
                }
            }
        }
    }
    // Events other than clicks go on to QMainWindow unchanged.
    return QMainWindow::eventFilter(watched, event);
}

bool FrmTimeZone::Load() {
    hide();
    program_.startingUp = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor restores the cursor on every return, including the early false returns below.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;

    // Leftovers from an earlier run are cleared, and backups restored, before any table is read.
    RemoveServerLeftover(program_);
    RemoveLeftoverScratchFolders(program_.folder);
    RestoreTableBackups(program_);
    ShowTrayIcon();
    program_.cityListStale = false;
    program_.selectionFromSearch = false;
    program_.noDstDate = program_.clock->Now().local;
    program_.systemZoneWarning = true;

    // On failure the function returns with startingUp still true and the window hidden.
    if (!LoadTables(program_))
        return false;
    StartupMark("tables 1");
    ReadSettings(program_);

    Settings& s = program_.settings;
    // The style is settled before the box is ticked, so ticking gives the format its marker.
    if (s.lastAmPmType.isEmpty())
        s.lastAmPmType = QStringLiteral("AM/PM");
    // The Click function is called here explicitly, since setChecked does not emit clicked.
    if (s.useAmPm) {
        chkUseAMPM->setChecked(true);
        UseAmPmClick(program_, true);
    }
    if (s.useAllCities) {
        chkUseAllCities->setChecked(true);
        UseAllCitiesClick(program_, true);
    }

    // Comes after ReadSettings, because the saved position is in the settings.
    PlaceWindow();
    ApplyEntryFonts();
    if (!LoadFlagTable(program_) || !LoadTables(program_))
        return false;
    StartupMark("tables 2");
    program_.searchPickMode = false;
    // Fills the rows before the window is first shown.
    RefreshEntries();
    StartupMark("entries");
    // The table backups are deleted only after both loads have succeeded.
    DeleteTableBackups(program_);
    program_.startingUp = false;

    // A message box of the start-up may have been open when the session ended.
    if (shutDown_)
        return true;
    show();
    // 200 ms later, StartTick runs from the event loop with the window visible.
    ClockTimer->start(200);
    return true;
}

void FrmTimeZone::ShowTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return; // the window keeps its taskbar entry and minimises the ordinary way
    // The icon is built once; later calls only show it again.
    if (!tray_) {
        tray_ = new QSystemTrayIcon(windowIcon(), this);
        tray_->setObjectName(QStringLiteral("picHook"));
        tray_->setToolTip(kProgramTitle);
        connect(tray_, &QSystemTrayIcon::activated, this, &FrmTimeZone::OnTrayActivated);
        auto* restore = new QAction(QStringLiteral("&Restore"), tray_);
        connect(restore, &QAction::triggered, this, &FrmTimeZone::RestoreFromTray);
        // The tray's menu offers Restore and the main menu's own Exit action.
        trayClocks_ = new TrayClocks(program_, *tray_, {restore, mnuExit});
    }
    tray_->show();
    // While the tray icon is shown, the window is kept off the taskbar.
    SetSkipTaskbar(this, true);
}

void FrmTimeZone::PlaceWindow() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, an 800×600 area is assumed.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    // A position saved on another screen (or at another scale) is brought onto this one; the
    // corrected position is what the next save writes.
    PlaceOnScreen(this, MainWindowPosition(program_.settings, frameGeometry().size(), area));
}

// Replaces the fonts and colours set in BuildRows with the settings' own, on all nine rows
// including GMT.
void FrmTimeZone::ApplyEntryFonts() {
    const Settings& s = program_.settings;
    const QFont cityFont = EntryFont(CityFont(s));
    const QFont timeFont = EntryFont(TimeFont(s));
    for (int k = 0; k < 9; ++k) {
        lblCity[k]->setFont(cityFont);
        SetColours(lblCity[k], ColourFromSetting(s.cityForeground),
                   ColourFromSetting(s.cityBackground));
        lblTime[k]->setFont(timeFont);
        SetColours(lblTime[k], ColourFromSetting(s.timeForeground),
                   ColourFromSetting(s.timeBackground));
    }
}

void FrmTimeZone::RefreshEntries() {
    ComputeEntries(program_, rows_);
    // During time travel the rows are worked out a second time, at the travel instant, overwriting
    // the present times.
    if (timeTravel && timeTravel->Active())
        ComputeEntriesAt(program_, timeTravel->Instant(), rows_);
    UpdateRowSpeech(program_, rows_, speech_);
    QStringList failedFlags;
    for (int k = 0; k < 9; ++k) {
        const EntryRow& row = rows_[static_cast<size_t>(k)];
        // The flag file is read only when the place text has changed or flags are marked stale,
        // not every second.
        if (k != 1 && (lblCity[k]->text() != row.place || program_.flagsStale)) {
            lblCity[k]->setText(row.place);
            picFlag[k]->setAccessibleName(FlagName(program_, k + 1));
            chkDST[k]->setAccessibleName(DaylightSavingBoxName(program_, k + 1));
            if (row.hasLine) {
                // An empty flag file hides the picture. A picture that fails to load leaves the
                // old one as it was and records the file's name.
                if (row.flagFile.isEmpty()) {
                    picFlag[k]->hide();
                } else if (const QPixmap flag = ReadFlagPicture(program_, row.flagFile);
                           !flag.isNull()) {
                    picFlag[k]->setPixmap(flag);
                    picFlag[k]->show();
                } else {
                    failedFlags.append(row.flagFile);
                }
            }
        }
        // Text is set only when it differs, so an unchanged label is not repainted.
        if (lblTime[k]->text() != row.time)
            lblTime[k]->setText(row.time);
        // Changes when a minute turns, not with every second.
        if (lblCity[k]->accessibleName() != speech_.text[static_cast<size_t>(k)])
            lblCity[k]->setAccessibleName(speech_.text[static_cast<size_t>(k)]);
        if (k != 1) {
            if (chkDST[k]->isChecked() != row.dst)
                chkDST[k]->setChecked(row.dst);
            // Rows without a line lose their flag.
            if (!row.hasLine && !picFlag[k]->isHidden())
                picFlag[k]->hide();
        }
    }
    // Reset only after every row has been handled, so all nine rows see the stale mark.
    program_.flagsStale = false;
    if (trayClocks_)
        trayClocks_->Update();
    if (alerts_)
        alerts_->Check();
    if (failedFlags.isEmpty())
        return;
    // Told once the tick has returned and armed the next one: a box open from here must not
    // stop the clocks.
    const bool scheduled = !pendingFlagFailures_.isEmpty();
    pendingFlagFailures_ += failedFlags;
    if (!scheduled)
        QTimer::singleShot(0, this, &FrmTimeZone::TellFlagFailures);
}

void FrmTimeZone::TellFlagFailures() {
    // The list is emptied before any box opens, so failures during the boxes start a new call
    // instead of being told twice.
    const QStringList names = std::exchange(pendingFlagFailures_, {});
    const MessageOwnerScope scope(*program_.messages, this);
    for (const QString& name : names)
        program_.messages->Inform(FlagFailureText(name));
}

void FrmTimeZone::RowClicked(int index) {
    if (index == 1) {
        const MessageOwnerScope scope(*program_.messages, this);
        program_.messages->Inform(QStringLiteral("Sorry, you can't change the GMT/UTC time entry"));
        return;
    }
    // Rows are 0-based; entries are 1-based.
    EntryReplace(index + 1);
}

void FrmTimeZone::EntryReplace(int entry) {
    // Entry 2 is GMT, and numbers outside 1–9 are ignored.
    if (entry < 1 || entry > 9 || entry == 2)
        return;
    // When the search has already chosen the line, the dialog is skipped.
    if (!program_.selectionFromSearch) {
        program_.selectedLine = program_.entry(entry).line;
        auto* dialog = static_cast<FrmSelectZone*>(selectZone_.data());
        // The dialog is built once and reused while it exists; selectZoneOpen is true only while
        // its modal loop runs.
        if (!dialog) {
            dialog = new FrmSelectZone(program_, this);
            selectZone_ = dialog;
        }
        dialog->lblTitle->setText(SelectZoneTitle(program_, entry));
        program_.selectZoneOpen = true;
        dialog->exec();
        program_.selectZoneOpen = false;
    }
    // Runs whatever the dialog's result, then repaints the rows.
    ApplySelectedLine(program_, entry);
    RefreshEntries();
}

void FrmTimeZone::ShowSearch() {
    // Reused while it exists; otherwise a new one is made.
    auto* search = static_cast<FrmSearch*>(search_.data());
    if (!search) {
        search = new FrmSearch(program_, this);
        search_ = search;
    }
    search->ShowReplaceMode();
}

void FrmTimeZone::ShowOptions() {
    if (!options_)
        options_ = new FrmOptions(program_, *this);
    BringWindowToFront(options_);
}

void FrmTimeZone::StartTick() {
    // startTickDone_ makes the body run once, even if the timer fires again.
    ClockTimer->stop();
    if (startTickDone_ || shutDown_)
        return;
    startTickDone_ = true;
    // Read before the first-run check and the boxes, which can take any length of time.
    const bool checkDue = CountDownServerCheck(program_.settings);
    // On the first run, the system zone is checked before the clocks start.
    if (program_.settings.firstTime) {
        CheckWindowsZone();
        program_.settings.firstTime = false;
    }
    RunClocks();
    // Asked with the clocks running: the box must not stop them.
    AskAboutStaleTables(program_, this, refreshFromThisComputer, [this] {
        if (mnuDownload->isEnabled())
            mnuDownload->trigger();
    });
    // The check runs on its own once started; begun after the boxes above are answered, its
    // boxes come after them, never over them.
    if (checkDue && !shutDown_)
        RunAutomaticUpdateCheck();
}

void FrmTimeZone::RunAutomaticUpdateCheck() {
    // The rows are refreshed once the download returns.
    if (online_)
        online_->RunAutomaticDownload(this, program_);
    RefreshEntries();
}

void FrmTimeZone::RunClocks() {
    if (shutDown_)
        return;
    // Running the clocks leaves time travel.
    if (timeTravel)
        timeTravel->Return();
    clocksStopped_ = false;
    // Clearing the last second makes the ClockTick below paint at once rather than wait for the
    // next second.
    lastTickSecond_ = -1;
    ClockTick();
}

void FrmTimeZone::StopClocks() {
    clocksStopped_ = true;
    refreshTimer_->stop();
}

void FrmTimeZone::ClockTick() {
    if (clocksStopped_ || shutDown_)
        return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    // Example: the last tick painted second 1000 and the timer wakes at 1000.998 s; it is re-armed
    // for 1000−998+5 = 7 ms.
    if (nowMs / 1000 == lastTickSecond_) {
        // Woken before the second turned: wait for it rather than paint the same second twice.
        ArmNextTick();
        return;
    }
    lastTickSecond_ = nowMs / 1000;
    // Minimised and hidden leaves only the tray: the times are worked out for it, and the labels
    // are not painted.
    if (isMinimized() && isHidden()) {
        ComputeEntries(program_, rows_); // only the tray icon is left: the times, no painting
        if (trayClocks_)
            trayClocks_->Update();
    } else
        RefreshEntries();
    if (program_.mapClockTick)
        program_.mapClockTick();
    alarmWatch->Tick();
    // Once start-up is over, a window that is neither minimised nor visible is shown again by the
    // tick.
    if (!program_.startingUp && !isMinimized() && !isVisible())
        show();
    ArmNextTick();
}

bool FrmTimeZone::TickArmed() const {
    return refreshTimer_->isActive();
}

void FrmTimeZone::ArmNextTick() {
    if (clocksStopped_ || shutDown_)
        return;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() % 1000;
    // Example: at .420 s the timer waits 1000−420+5 = 585 ms, waking at .005 of the next second.
    refreshTimer_->start(static_cast<int>(1000 - ms) + kTickMargin);
}

void FrmTimeZone::CheckWindowsZone() {
    const MessageOwnerScope scope(*program_.messages, this);
    // Qualified so the call reaches the free function, not this member of the same name.
    zentavo::CheckWindowsZone(program_);
}

void FrmTimeZone::ShowAbout() {
    const MessageOwnerScope scope(*program_.messages, this);
    program_.messages->Inform(AboutText(program_));
}

void FrmTimeZone::ShowHelp() {
    if (!help_)
        help_ = new HelpWindow(program_, this);
    help_->ShowHelp();
}

void FrmTimeZone::changeEvent(QEvent* event) {
    // The base class handles the event first; the rest only reacts to a minimise while the tray
    // icon is shown.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ &&
        tray_->isVisible()) {
        // Only the tray icon remains; hiding is left to the event loop, as the window
        // system is still busy minimising.
        QTimer::singleShot(0, this, [this] {
            // Checked again, since the window may have been restored before the event loop got
            // here.
            if (isMinimized())
                hide();
        });
    }
}

void FrmTimeZone::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    // Only a plain click restores; the context menu and other reasons are left to the tray.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // Guards against a second activation arriving while RestoreFromTray is still running.
    if (trayGuard_)
        return;
    trayGuard_ = true;
    RestoreFromTray();
    trayGuard_ = false;
}

void FrmTimeZone::RestoreFromTray() {
    QWidget* target = nullptr;
    // Another of the program's visible windows with that object name comes to the front instead of
    // the main window.
    if (const QString name = FirstOpenWindowName(program_); !name.isEmpty()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->objectName() == name && w->isVisible()) {
                target = w;
                break;
            }
    }
    if (isHidden())
        RefreshEntries(); // the tick stopped painting while only the tray icon was left
    // Drops only the minimised flag, keeping maximised or full-screen bits, and makes the window
    // active.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    if (target)
        BringWindowToFront(target);
    else
        BringWindowToFront(this);
}

void FrmTimeZone::closeEvent(QCloseEvent* event) {
    // Closing takes the same path as Exit, and the close is always accepted.
    Shutdown();
    event->accept();
}

void FrmTimeZone::Shutdown() {
    // Reached from Exit, closeEvent and aboutToQuit; only the first call does the work.
    if (shutDown_)
        return;
    shutDown_ = true;
    program_.shuttingDown = true;
    if (online_)
        online_->AbortUpdateCheck(this);
    StopClocks();
    ClockTimer->stop();

    const QPoint position = pos();
    // The position is saved in twips, converted from pixels.
    program_.settings.mainTop = TwipsFromPixels(position.y());
    program_.settings.mainLeft = TwipsFromPixels(position.x());
    WriteSettings(program_);

    if (tray_)
        tray_->hide();
    DeleteTableBackups(program_);

    // Every other visible top-level window is hidden before the main one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != this)
            w->hide();
    hide();
    // Ends every running event loop, modal ones included; before the main loop has started
    // there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace zentavo
