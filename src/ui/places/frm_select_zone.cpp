/*
 * Builds the Select City dialog, which is kept between uses, and keeps the Program's
 * selectZoneOpen, selectedLine and cityListStale in step with it. showEvent runs Load when the
 * dialog is not loaded or the city list is stale; Load centres the dialog over its owner and
 * refills the list. Closing by the close box clears loaded, so the next show loads again. The
 * caller reads the result from selectedLine: Select overwrites it only with a line the tables
 * still hold, and Remove empties an entry after asking. exec runs through the StepAside member,
 * which MapClicked hands to ShowPickedOnMap as well.
 */
#include "ui/places/frm_select_zone.h"

#include "core/placement.h"
#include "core/program.h"
#include "places/entry_choice.h"
#include "places/place_search.h"
#include "ui/msgbox/list_choice.h"
#include "ui/msgbox/window_rules.h"
#include "ui/msgbox/window_flags.h"
#include "ui/places/frm_show.h"
#include "ui/places/place_pictures.h"
#include "ui/places/selected_place.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentavo {

FrmSelectZone::FrmSelectZone(Program& program, QWidget* parent)
    : QDialog(parent, DialogFlags()), program(program) {
    setObjectName(QStringLiteral("frmSelectZone"));
    setWindowTitle(QStringLiteral("Select City"));

    lblTitle = new QLabel(QStringLiteral("Select City"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // RemoveClicked reads the entry number back from this label's text.
    lblTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    SetCaptionColour(lblTitle, Qt::blue);

    // The lines come sorted from the logic, in the order every list of places shows.
    lstCountries = new QListWidget(this);
    lstCountries->setObjectName(QStringLiteral("lstCountries"));
    lstCountries->setUniformItemSizes(true);
    lstCountries->setMinimumSize(420, 300);

    cmdInformation = new QPushButton(QStringLiteral("&Info"), this);
    cmdInformation->setObjectName(QStringLiteral("cmdInformation"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // As the default button, Select takes Enter from the list.
    cmdSelect->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    picMap = new QToolButton(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->setIcon(MapIcon());
    picMap->setIconSize(QSize(32, 32));
    picMap->setAutoRaise(true);
    picMap->setToolTip(QStringLiteral("Show on the world map"));
    // Shown as its picture alone; the caption gives its shortcut and its name.
    picMap->setText(QStringLiteral("Show on the &world map"));
    picRemove = new QToolButton(this);
    picRemove->setObjectName(QStringLiteral("picRemove"));
    picRemove->setIcon(RemoveIcon());
    picRemove->setIconSize(QSize(32, 32));
    picRemove->setAutoRaise(true);
    picRemove->setToolTip(QStringLiteral("Remove this entry"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(picMap);
    buttons->addWidget(picRemove);
    buttons->addStretch();
    buttons->addWidget(cmdInformation);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    // The map and remove icons stand left of the buttons.
    SetTabOrder({lstCountries, picMap, picRemove, cmdInformation, cmdSelect, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lstCountries, 1);
    layout->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, &FrmSelectZone::SelectClicked);
    TakeLineWith(lstCountries, cmdSelect);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmSelectZone::reject);
    connect(cmdInformation, &QPushButton::clicked, this, &FrmSelectZone::InformationClicked);
    connect(picMap, &QToolButton::clicked, this, &FrmSelectZone::MapClicked);
    connect(picRemove, &QToolButton::clicked, this, &FrmSelectZone::RemoveClicked);
}

void FrmSelectZone::LoadList() {
    WaitCursor wait;
    lstCountries->clear();
    lstCountries->addItems(SelectCityList(program));
    // Clearing the flag stops showEvent from reloading until Use all cities changes again in
    // Search City.
    program.cityListStale = false;
}

void FrmSelectZone::Load() {
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect screen = owner->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
    LoadList();
    program.selectZoneOpen = true;
    loaded = true;
}

void FrmSelectZone::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list is reloaded on the first show, after a close by the close box, or when Use all
    // cities changed since the last load.
    if (!loaded || program.cityListStale)
        Load();
    lstCountries->setFocus();
    // Set on every show because Select, Cancel and Remove clear it. FrmShow reads it to decide
    // which window to centre over.
    program.selectZoneOpen = true;
}

void FrmSelectZone::closeEvent(QCloseEvent* event) {
    // Closed by its close box the dialog starts afresh next time, list and all.
    loaded = false;
    QDialog::closeEvent(event);
}

void FrmSelectZone::SelectClicked() {
    // A name the tables no longer hold (they were loaded again since the list was made) is
    // no choice: SelectedLine keeps the entry's own line, so the entry stays as it is.
    if (const QString text = SelectedPlaceText(lstCountries); !text.isEmpty())
        if (const int line = LineFromListItem(program, text))
            program.selectedLine = line;
    program.selectZoneOpen = false;
    QDialog::accept();
}

int FrmSelectZone::exec() {
    return aside.Exec(*this);
}

void FrmSelectZone::reject() {
    program.selectZoneOpen = false;
    QDialog::reject();
}

void FrmSelectZone::RemoveClicked() {
    // The entry number comes from the title. Entry 1 is refused with a message, any other number
    // below 3 returns silently, and entries 3 and up are emptied only after the user agrees.
    const QString title = lblTitle->text();
    const int entry = EntryNumberFromTitle(title);
    if (entry == 1) {
        program.messages->Inform(QStringLiteral("Sorry, you can't remove the first entry"));
        return;
    }
    if (entry < 3) // the title names no entry that can be emptied
        return;
    if (!program.messages->Ask(RemoveQuestion(title)))
        return;
    RemoveEntry(program, entry);
    program.selectZoneOpen = false;
    QDialog::accept();
}

void FrmSelectZone::MapClicked() {
    // The same StepAside as the modal run is passed, so the map is shown while this dialog steps
    // aside.
    ShowPickedOnMap(program, *this, aside, SelectedPlaceText(lstCountries));
}

void FrmSelectZone::InformationClicked() {
    const QString text = SelectedPlaceText(lstCountries);
    // The index is -1 when no line is chosen, as in Search City.
    ShowPlaceInfo(program, text, text.isEmpty() ? -1 : lstCountries->currentRow(), this);
}

} // namespace zentavo
