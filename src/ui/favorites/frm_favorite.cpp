/*
 * A modal dialog that edits one favorite's name and place. The constructor reads
 * program.favoriteEditMode, favoriteEditName and favoriteEditLine. The place field is read-only
 * and opens Search City on a click, Space or F4; a place picked there sets chosenLine. accept
 * checks both fields and the characters before writing the name and line back, and cancelling
 * leaves those program fields untouched.
 */
#include "ui/favorites/frm_favorite.h"

#include "core/placement.h"
#include "core/program.h"
#include "favorites/favorite_list.h"
#include "ui/places/frm_search.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

FrmFavorite::FrmFavorite(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program(program) {
    setObjectName(QStringLiteral("frmFavorite"));
    setWindowTitle(QStringLiteral("Edit Favorite"));

    lblName = new QLabel(QStringLiteral("Name"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMinimumWidth(300);
    lblName->setBuddy(txtName);
    lblTimezone = new QLabel(QStringLiteral("City"), this);
    lblTimezone->setObjectName(QStringLiteral("lblTimezone"));
    txtCity = new QLineEdit(this);
    txtCity->setObjectName(QStringLiteral("txtCity"));
    txtCity->setReadOnly(true);
    txtCity->setToolTip(QStringLiteral("Click to choose the city"));
    txtCity->setCursor(Qt::PointingHandCursor);
    txtCity->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is not an auto-default button, so pressing Enter in the fields still goes to OK.
    cmdCancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(lblName, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(lblTimezone, 1, 0);
    fields->addWidget(txtCity, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &FrmFavorite::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmFavorite::reject);

    if (program.favoriteEditMode == QLatin1String("Edit")) {
        setWindowTitle(QStringLiteral("\u00CBdit Favorite"));
        txtName->setText(program.favoriteEditName);
        // chosenLine starts from the line being edited, so pressing OK without a new pick keeps
        // the same place. In Add mode it stays 0 until a city is picked.
        chosenLine = program.favoriteEditLine;
        txtCity->setText(FavoritePlaceName(program.lineTable, chosenLine));
    } else {
        setWindowTitle(QStringLiteral("Add Favorite"));
    }
}

void FrmFavorite::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring happens on the first show only, after the base class has shown the dialog. Later
    // shows keep wherever the user moved it.
    if (centred)
        return;
    centred = true;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect screen = owner->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
}

void FrmFavorite::PickCity() {
    FrmSearch search(program, this);
    TakeCity(search.PickPlace());
}

void FrmFavorite::TakeCity(int line) {
    // A line of 0 or less leaves both the city text and chosenLine unchanged.
    if (line <= 0)
        return;
    chosenLine = line;
    txtCity->setText(FavoritePlaceName(program.lineTable, line));
}

void FrmFavorite::accept() {
    // Either field blank or spaces only refuses OK. Focus goes to the name when it is the empty
    // one, otherwise to the city.
    if (txtName->text().trimmed().isEmpty() || txtCity->text().trimmed().isEmpty()) {
        program.messages->Inform(
            QStringLiteral("You need to name the Favorite and select a city first"));
        (txtName->text().trimmed().isEmpty() ? txtName : txtCity)->setFocus();
        return;
    }
    // A list file keeps one byte per character: what it cannot hold would come back as "?".
    if (!FavoriteNameStorable(txtName->text())) {
        program.messages->Inform(QStringLiteral(
            "The name holds characters that a favorite list cannot keep, please change them"));
        txtName->setFocus();
        return;
    }
    // Only a valid OK writes back; the caller reads favoriteEditName and favoriteEditLine after
    // exec returns Accepted.
    program.favoriteEditName = txtName->text();
    program.favoriteEditLine = chosenLine;
    QDialog::accept();
}

bool FrmFavorite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtCity) {
        // Only a mouse button release, Space or F4 on the city field opens the picker, and the
        // event is consumed so the field does not also handle it. Every other event goes to the
        // base filter.
        const bool click = event->type() == QEvent::MouseButtonRelease;
        const bool key = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4);
        if (click || key) {
            PickCity();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zentavo
