/*
 * Builds the Time Zone Information window and fills it from the Program's infoText, infoIsDst and
 * infoFlagRow. ShowPlaceInfo calls PreparePlaceInfo first, opens nothing when that returns false,
 * and otherwise runs a window on the stack modally. Each show refreshes the text and the flags. It
 * then centres the window over Select City or Search City when the matching open flag is set and a
 * visible window of that name exists, and otherwise on its screen. showOpen is true while the
 * window is up.
 */
#include "ui/places/frm_show.h"

#include "core/placement.h"
#include "core/program.h"
#include "places/place_info.h"
#include "platform/unzip_flag.h"
#include "ui/places/place_pictures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

namespace {

// The visible top-level window of that name, if any.
QWidget* VisibleWindow(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == objectName)
            return w;
    return nullptr;
}

} // namespace

FrmShow::FrmShow(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), program(program) {
    setObjectName(QStringLiteral("frmShow"));
    setWindowTitle(QStringLiteral("Time Zone Information"));

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    picMainFlag = new QLabel(this);
    picMainFlag->setObjectName(QStringLiteral("picMainFlag"));
    picSubFlag = new QLabel(this);
    picSubFlag->setObjectName(QStringLiteral("picSubFlag"));
    picSun = new QLabel(this);
    picSun->setObjectName(QStringLiteral("picSun"));
    picSun->setPixmap(SunPicture());
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &FrmShow::accept);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(picMainFlag);
    pictures->addWidget(picSubFlag);
    pictures->addWidget(picSun);
    pictures->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lblMsg, 1, Qt::AlignTop);
    top->addLayout(pictures);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // With a fixed-size constraint the window follows its contents and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmShow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Activate();
}

void FrmShow::Activate() {
    // Carriage returns separate the lines of the information text.
    QString text = program.infoText;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblMsg->setText(text);
    // A screen reader reads the information itself, not the window's title.
    if (!text.isEmpty())
        lblMsg->setAccessibleName(text);
    picSun->setVisible(program.infoIsDst);
    // Both flags start hidden, and ShowFlag shows one only when its picture loads.
    picMainFlag->hide();
    picSubFlag->hide();
    if (program.flagTable.Valid(program.infoFlagRow)) {
        const FlagRow& row = program.flagTable[program.infoFlagRow];
        ShowFlag(picMainFlag, row.flagFile1);
        ShowFlag(picSubFlag, row.flagFile2);
    }
    // The size is settled before frameGeometry is read, so the centring uses the new size.
    adjustSize();

    QWidget* over = nullptr;
    if (program.selectZoneOpen)
        over = VisibleWindow(QStringLiteral("frmSelectZone"));
    else if (program.searchOpen)
        over = VisibleWindow(QStringLiteral("frmSearch"));
    const QRect screen = (over ? over->screen() : this->screen())->availableGeometry();
    // Without such a window the screen's own rectangle stands as the owner, so the window is
    // centred on the screen.
    const QRect owner = over ? over->frameGeometry() : screen;
    move(KeepOnScreen(CenterOver(owner, frameGeometry().size()), screen).topLeft());
    program.showOpen = true;
}

void FrmShow::ShowFlag(QLabel* picture, const QString& file) {
    // A blank or all-space file name leaves the picture hidden.
    if (file.trimmed().isEmpty())
        return;
    // Read from the archive into memory: no picture file ever lands in the program folder.
    const QPixmap pixmap = UnzipFlag(program, file);
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->show();
    }
}

void FrmShow::accept() {
    program.showOpen = false;
    QDialog::accept();
}

void FrmShow::reject() {
    program.showOpen = false;
    QDialog::reject();
}

void ShowPlaceInfo(Program& program, const QString& listText, int listIndex, QWidget* owner) {
    {
        // "You have to select a time zone…" belongs to the main window.
        const MessageOwnerScope scope(*program.messages, program.mainWindow);
        // The scope ends at the closing brace, before the window is built, so only messages raised
        // while preparing belong to the main window.
        if (!PreparePlaceInfo(program, listText, listIndex))
            return;
    }
    // The window lives on the stack and is destroyed when exec returns after OK or Escape.
    FrmShow window(program, owner);
    window.exec();
}

} // namespace zentavo
