/*
 * Builds the Search City dialog and drives it through flags shared on the Program: searchOpen,
 * searchPickMode, selectedLine, selectionFromSearch, settings.useAllCities and cityListStale are
 * written here for other windows to read. showEvent runs Load once, on the first show, and
 * Activate on every show. Load places the window over its owner and fills the entry row. Activate
 * takes up a search text handed over from the map and reads the entry names again. PickPlace wraps
 * a modal run in pick mode and returns selectedLine, which SelectClicked fills and reject sets to
 * -1. Event filters make the option labels tick their boxes, let Down leave the text for the
 * results, and keep typing out of the entry combo.
 */
#include "ui/places/frm_search.h"

#include "core/placement.h"
#include "core/program.h"
#include "places/place_search.h"
#include "ui/msgbox/list_choice.h"
#include "ui/msgbox/window_flags.h"
#include "ui/msgbox/window_rules.h"
#include "ui/places/frm_show.h"
#include "ui/places/place_pictures.h"
#include "ui/places/selected_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace zentavo {

namespace {

// Makes a bold blue caption. A pointSize of 0 or less keeps the label's own font size, as the
// three captions that pass 0 below do.
QLabel* BlueLabel(const QString& text, const QString& name, double pointSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(true);
    label->setFont(font);
    SetCaptionColour(label, Qt::blue);
    return label;
}

} // namespace

FrmSearch::FrmSearch(Program& program, QWidget* parent)
    : QDialog(parent, DialogFlags()), program(program) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search City"));

    // At 13.5 points the window's title stands out from the other blue captions, which keep the
    // default size.
    lblSearchTimezone =
        BlueLabel(QStringLiteral("Search City"), QStringLiteral("lblSearchTimezone"), 13.5, this);
    chkAccents = new QCheckBox(this);
    chkAccents->setObjectName(QStringLiteral("chkAccents"));
    lblAccents = new QLabel(QStringLiteral("Search acc&ents"), this);
    lblAccents->setObjectName(QStringLiteral("lblAccents"));
    // The checkbox has no text of its own. The buddy label carries the mnemonic, so Alt+E moves
    // the focus to chkAccents, while a click on the label is handled in eventFilter.
    lblAccents->setBuddy(chkAccents);
    chkUseAll = new QCheckBox(this);
    chkUseAll->setObjectName(QStringLiteral("chkUseAll"));
    lblChkUse = new QLabel(QStringLiteral("&Use all cities"), this);
    lblChkUse->setObjectName(QStringLiteral("lblChkUse"));
    lblChkUse->setBuddy(chkUseAll);
    lblSearchText =
        BlueLabel(QStringLiteral("Search text"), QStringLiteral("lblSearchText"), 0, this);
    txtSearchText = new QLineEdit(this);
    txtSearchText->setObjectName(QStringLiteral("txtSearchText"));
    cmdSearch = new QPushButton(QStringLiteral("Se&arch"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // As the default button, Search takes Enter from the search text. The other push buttons turn
    // autoDefault off, so gaining the focus never makes one of them take Enter instead.
    cmdSearch->setDefault(true);
    // The lines come sorted from the logic, in the order every list of places shows.
    lstTimezones = new QListWidget(this);
    lstTimezones->setObjectName(QStringLiteral("lstTimezones"));
    lstTimezones->setUniformItemSizes(true);
    lstTimezones->setMinimumSize(420, 240);
    cmdInformation = new QPushButton(QStringLiteral("&Info"), this);
    cmdInformation->setObjectName(QStringLiteral("cmdInformation"));
    cmdInformation->setAutoDefault(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    picMap = new QToolButton(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->setIcon(MapIcon());
    picMap->setIconSize(QSize(32, 32));
    picMap->setAutoRaise(true);
    picMap->setToolTip(QStringLiteral("Show on the world map"));
    // Shown as its picture alone; the caption gives its shortcut and its name.
    picMap->setText(QStringLiteral("Show on the &world map"));
    lblSelect = BlueLabel(QStringLiteral("Select"), QStringLiteral("lblSelect"), 0, this);
    lblForEntry = BlueLabel(QStringLiteral("instead of"), QStringLiteral("lblForEntry"), 0, this);
    cmbEntry = new QComboBox(this);
    cmbEntry->setObjectName(QStringLiteral("cmbEntry"));
    cmbEntry->setMinimumContentsLength(24);

    auto* options = new QHBoxLayout;
    options->addWidget(chkAccents);
    options->addWidget(lblAccents);
    options->addSpacing(16);
    options->addWidget(chkUseAll);
    options->addWidget(lblChkUse);
    options->addStretch();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearchText);
    searchRow->addWidget(txtSearchText, 1);
    searchRow->addWidget(cmdSearch);
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(lblSelect);
    entryRow->addWidget(lblForEntry);
    entryRow->addWidget(cmbEntry, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picMap);
    buttons->addStretch();
    buttons->addWidget(cmdInformation);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    // The entry box and the map were made after the buttons they stand above or beside.
    SetTabOrder({chkAccents, chkUseAll, txtSearchText, cmdSearch, lstTimezones, cmbEntry, picMap,
                 cmdInformation, cmdSelect, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSearchTimezone);
    layout->addLayout(options);
    layout->addLayout(searchRow);
    layout->addWidget(lstTimezones, 1);
    layout->addLayout(entryRow);
    layout->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this, &FrmSearch::Search);
    connect(cmdSelect, &QPushButton::clicked, this, &FrmSearch::SelectClicked);
    TakeLineWith(lstTimezones, cmdSelect);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmSearch::reject);
    connect(cmdInformation, &QPushButton::clicked, this, &FrmSearch::InformationClicked);
    connect(picMap, &QToolButton::clicked, this, &FrmSearch::MapClicked);
    connect(chkUseAll, &QCheckBox::toggled, this, &FrmSearch::UseAllToggled);
    // Only these four widgets pass through eventFilter; the list and the buttons keep their plain
    // handling.
    lblChkUse->installEventFilter(this);
    txtSearchText->installEventFilter(this);
    lblAccents->installEventFilter(this);
    cmbEntry->installEventFilter(this);
    // Each change of the application's focus window updates returningFromOwn, which event()
    // consults when this window is activated again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FrmSearch::FocusWindowChanged);
}

// A visible window gets no new showEvent, so Activate is called directly to take up map text and
// entry names. A hidden one gets Load, if needed, and Activate from showEvent.
void FrmSearch::ShowReplaceMode() {
    if (isVisible()) {
        Activate();
    } else {
        show();
    }
    raise();
    activateWindow();
}

// searchPickMode must be set before the run, because FillEntryRow, reached through Load and
// Activate, hides the entry row from it. Both flags are reset however the run ends. The value
// returned is what SelectClicked or reject left in selectedLine.
int FrmSearch::PickPlace() {
    if (isVisible())
        hide(); // a modeless use gives way to the modal one
    program.searchPickMode = true;
    picking_ = true;
    aside.Exec(*this);
    picking_ = false;
    program.searchPickMode = false;
    return program.selectedLine;
}

// Also rerun by SelectClicked after a choice, so the entry row reads the entry names again once a
// replacement may have changed them.
void FrmSearch::Load() {
    WaitCursor wait;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect screen = owner->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
    FillEntryRow();
    program.searchOpen = true;
    // When the stored setting differs from the box, toggled fires and UseAllToggled writes the
    // value back and marks the city list stale.
    chkUseAll->setChecked(program.settings.useAllCities);
    loaded = true;
}

// A non-empty mapSearchText is a search handed over from the map. It is copied into the field and
// cleared, so the next activation does not repeat it, and it is searched at once.
void FrmSearch::Activate() {
    if (!program.mapSearchText.isEmpty()) {
        txtSearchText->setText(program.mapSearchText);
        program.mapSearchText.clear();
        Search();
    }
    txtSearchText->setFocus();
    // With the old text selected, the first key typed replaces it.
    txtSearchText->selectAll();
    FillEntryRow();
    chkUseAll->setChecked(program.settings.useAllCities);
    program.searchOpen = true;
}

bool FrmSearch::event(QEvent* event) {
    // Coming back from another window of the program (the main window, the map) the entry
    // names and "Use all cities" may have changed there. A box or dialog of this window
    // closing is no such return: the user's choices stay as they were.
    if (event->type() == QEvent::WindowActivate && loaded && isVisible() && !returningFromOwn)
        Activate();
    return QDialog::event(event);
}

// A null window (the focus left the application) or this window's own handle leaves the flag as it
// was, so the verdict on the last window still holds when this window is activated. For any other
// window the flag turns true only if that window has this dialog among its parents. The FrmShow
// that InformationClicked opens with this dialog as owner is one such window.
void FrmSearch::FocusWindowChanged(QWindow* window) {
    if (!window || window == windowHandle())
        return;
    returningFromOwn = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window)
            continue;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == this)
                returningFromOwn = true;
    }
}

void FrmSearch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded)
        Load();
    Activate();
}

// In pick mode the entry row is hidden, since the place goes back to the caller rather than into
// an entry. Otherwise the combo holds eight items, "number name", for entries 1 and 3 to 9. Index
// 0 is entry 1, and index k is entry k+2 after it.
void FrmSearch::FillEntryRow() {
    const bool pick = program.searchPickMode;
    lblSelect->setVisible(!pick);
    lblForEntry->setVisible(!pick);
    cmbEntry->setVisible(!pick);
    if (pick)
        return;
    cmbEntry->clear();
    for (int entry = 1; entry <= 9; ++entry)
        if (entry != 2) // GMT is never replaced
            cmbEntry->addItem(QString::number(entry) + QLatin1Char(' ') +
                              program.entry(entry).name);
    FitComboToItems(cmbEntry);
    cmbEntry->setCurrentIndex(1); // entry 3
}

// The list is replaced by the lines SearchPlaces returns for the text, with the accents box and
// useAllCities steering the search. Any message SearchPlaces leaves is shown after the list is
// filled.
void FrmSearch::Search() {
    WaitCursor wait;
    lstTimezones->clear();
    QString message;
    lstTimezones->addItems(SearchPlaces(program, txtSearchText->text(), chkAccents->isChecked(),
                                        program.settings.useAllCities, &message));
    if (!message.isEmpty())
        program.messages->Inform(message);
}

void FrmSearch::SelectClicked() {
    const QString text = SelectedPlaceText(lstTimezones);
    // With no line chosen the dialog stays open, and selectedLine keeps its value.
    if (text.isEmpty()) {
        program.messages->Inform(QStringLiteral("You didn't click on an entry to select it"));
        return;
    }
    program.selectedLine = LineFromListItem(program, text);
    // selectionFromSearch is true only around the entryReplace call below, so that code can tell
    // the replacement came from Search City.
    program.selectionFromSearch = true;
    // Without a line (the name left the tables) there is nothing to put into an entry.
    if (!program.searchPickMode && program.selectedLine > 0) {
        const QString combo = cmbEntry->currentText();
        // The entry number is the first character of the combo text: "7 name" gives 7. digitValue
        // returns -1 for a character that is not a digit, and the range check turns that away, as
        // it does 2.
        const int entry = combo.isEmpty() ? 0 : combo[0].digitValue();
        if ((entry == 1 || (entry >= 3 && entry <= 9)) && program.entryReplace)
            program.entryReplace(entry);
    }
    program.selectionFromSearch = false;
    // Load runs before searchOpen is cleared, since Load sets it to true again.
    Load();
    program.searchOpen = false;
    QDialog::accept();
}

// The -1 left in selectedLine is what PickPlace returns after Cancel. The accents box is cleared
// on Cancel but kept after Select.
void FrmSearch::reject() {
    program.selectedLine = -1;
    program.searchOpen = false;
    chkAccents->setChecked(false);
    QDialog::reject();
}

void FrmSearch::MapClicked() {
    // Modal, it makes way for the map as Select City does; modeless, the map simply comes
    // in front.
    if (picking_)
        ShowPickedOnMap(program, *this, aside, SelectedPlaceText(lstTimezones));
    else
        ShowListItemOnMap(program, SelectedPlaceText(lstTimezones));
}

void FrmSearch::InformationClicked() {
    const QString text = SelectedPlaceText(lstTimezones);
    // The index is -1 when no line is chosen.
    ShowPlaceInfo(program, text, text.isEmpty() ? -1 : lstTimezones->currentRow(), this);
    if (isVisible())
        Activate(); // back from the information window
}

// Marking the list stale makes Select City refill its list at its next show. The callback, when
// one is set, lets the rest of the program react at once.
void FrmSearch::UseAllToggled(bool checked) {
    program.settings.useAllCities = checked;
    program.cityListStale = true;
    if (program.useAllCitiesChanged)
        program.useAllCitiesChanged();
}

bool FrmSearch::eventFilter(QObject* watched, QEvent* event) {
    // The labels act on the release of the mouse, not on the press.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblChkUse) {
            chkUseAll->setChecked(true); // the label only ever ticks the box
            return true;
        }
        if (watched == lblAccents) {
            // Unlike the Use all cities label, the accents label ticks and unticks its box.
            chkAccents->toggle();
            return true;
        }
    }
    if (watched == txtSearchText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && lstTimezones->count() > 0) {
        // Down from the text goes on to the places found, as in any search field.
        // The focus alone makes the first line current without choosing it.
        lstTimezones->setFocus(Qt::TabFocusReason);
        // std::max turns -1, no current row, into row 0 and keeps a row that is already current.
        lstTimezones->setCurrentRow(std::max(lstTimezones->currentRow(), 0));
        return true;
    }
    if (watched == cmbEntry && event->type() == QEvent::KeyPress) {
        // The combo offers its items only; a typed character would pick or make up an entry.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace counts too, though its text is a control character. Arrows have empty text,
        // and Tab and Enter have text that is not printable, so these still reach the combo.
        const bool character =
            !typed.isEmpty() && (typed[0].isPrint() || key->key() == Qt::Key_Backspace);
        if (character) {
            program.messages->Inform(
                QStringLiteral("Please select which city to replace, don't type it"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zentavo
