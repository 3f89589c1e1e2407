/*
 * Shows, in a modal dialog, the lines of the changes file for the timezone table version named in
 * the settings. The constructor only builds the list and the OK button. exec() runs Load() first,
 * so every showing re-reads the file. Load() also centres the window over its owner and sets
 * program_.infoOpen. OK, Esc and the close box all go through OkClicked(), which clears that flag
 * and accepts, so exec() returns Accepted however the window ends.
 */
#include "ui/net/frm_info.h"

#include "core/placement.h"
#include "core/program.h"
#include "core/text_file.h"
#include "net/download_site.h"
#include "ui/places/place_pictures.h"

#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

FrmInfo::FrmInfo(Program& program, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Time Zone Table changes"));
    lstChanges = new QListWidget(this);
    lstChanges->setObjectName(QStringLiteral("lstChanges"));
    lstChanges->setSortingEnabled(false);
    lstChanges->setMinimumSize(460, 260);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstChanges, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    // With SetFixedSize the dialog always takes the layout's size hint and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &FrmInfo::OkClicked);
}

void FrmInfo::Load() {
    WaitCursor wait;
    // The window is centred over the top-level window that holds the parent. With no parent it is
    // left wherever Qt places it.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // adjustSize() has to run first, so that frameGeometry() gives the laid-out size that gets
        // centred.
        adjustSize();
        const QRect screen = owner->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
    // Clearing first stops a second exec() from adding the file's lines again below the old ones.
    lstChanges->clear();
    // The version comes from the settings; it names a file only when it is a plain name.
    const QString version = program_.settings.timezonetableVersion;
    // If the version is not usable, or ReadLines gives no value, the list stays empty and the
    // window still opens.
    if (UsableTableVersion(version))
        if (const auto lines = ReadLines(ChangesFileToRead(program_.folder, version)))
            lstChanges->addItems(*lines);
    // Only OkClicked() clears this flag again.
    program_.infoOpen = true;
}

int FrmInfo::exec() {
    Load();
    return QDialog::exec();
}

void FrmInfo::OkClicked() {
    program_.infoOpen = false;
    QDialog::accept();
}

// Routing reject through OkClicked() clears infoOpen and accepts, so Esc and the close box end the
// window exactly as OK does.
void FrmInfo::reject() {
    OkClicked();
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_frm_info.cpp"
