/*
 * Runs a non-modal window for setting the clock from a time server. The constructor builds a
 * server combo box, a log list and buttons, then creates a TimeSync child that does the work. The
 * constructor then wires the TimeSync's LineAdded signal to append log lines and its Synchronized
 * signal to scroll the log. Load() fills the servers from the settings and centres the window over
 * its owner. The window deletes itself on close, taking the TimeSync with it. Esc is redirected to
 * the Add button.
 */
#include "ui/net/frm_time_sync.h"

#include "core/placement.h"
#include "core/program.h"
#include "net/time_sync.h"
#include "platform/date_settings.h"
#include "ui/msgbox/positioned_msg_box.h"
#include "ui/places/place_pictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

FrmTimeSync::FrmTimeSync(Program& program, ClockSetter& setter, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program) {
    setObjectName(QStringLiteral("frmTimeSync"));
    setWindowTitle(QStringLiteral("Time Synchronization"));
    // Closing (Cancel or the close box) deletes the window. A caller that keeps a pointer to it
    // must therefore hold it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // Turning autoDefault off means Enter never fires whichever button has focus, only the one
    // made default below.
    const auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
    };
    lblTimeServer = new QLabel(QStringLiteral("Time Server:"), this);
    lblTimeServer->setObjectName(QStringLiteral("lblTimeServer"));
    cmbServers = new QComboBox(this);
    cmbServers->setObjectName(QStringLiteral("cmbServers"));
    cmbServers->setEditable(true);
    // NoInsert means a typed server is used by Sync (through currentText) but never joins the
    // list; only Add stores a server.
    cmbServers->setInsertPolicy(QComboBox::NoInsert);
    cmbServers->setMinimumWidth(260);
    button(cmdAddServer, "cmdAddServer", QStringLiteral("&Add"));
    lblDebugOutput = new QLabel(QStringLiteral("Debug Output:"), this);
    lblDebugOutput->setObjectName(QStringLiteral("lblDebugOutput"));
    lstOutput = new QListWidget(this);
    lstOutput->setObjectName(QStringLiteral("lstOutput"));
    lstOutput->setMinimumSize(420, 220);
    button(cmdSyncSystemClock, "cmdSyncSystemClock", QStringLiteral("&Sync System Clock"));
    button(cmdOpenDateTime, "cmdOpenDateTime", QStringLiteral("&Open Date/Time"));
    button(cmdCancel, "cmdCancel", QStringLiteral("&Cancel"));
    cmdSyncSystemClock->setDefault(true);
    // The button is enabled only when the platform offers a date/time settings command. The
    // command is looked up again on each click.
    cmdOpenDateTime->setEnabled(DateTimeSettingsCommand().has_value());

    auto* server = new QHBoxLayout;
    server->addWidget(lblTimeServer);
    server->addWidget(cmbServers, 1);
    server->addWidget(cmdAddServer);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSyncSystemClock);
    buttons->addWidget(cmdOpenDateTime);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(server);
    layout->addWidget(lblDebugOutput);
    layout->addWidget(lstOutput, 1);
    layout->addLayout(buttons);

    // Parented to the window, so it is destroyed with it. The setter is held by reference and must
    // outlive both.
    sync_ = new TimeSync(program, setter, this);
    // Messages from the sync appear in a box placed over this window rather than the main window.
    sync_->showMessage = [this](const QString& text) {
        PositionedMsgBox(text, QMessageBox::Ok, QString(), this);
    };
    connect(sync_, &TimeSync::LineAdded, this,
            [this](const QString& line) { lstOutput->addItem(line); });
    // Synchronized carries the index of a log line, which is scrolled to the top. An index outside
    // the list gives a null item, and then nothing happens.
    connect(sync_, &TimeSync::Synchronized, this, [this](int index) {
        if (QListWidgetItem* item = lstOutput->item(index))
            lstOutput->scrollToItem(item, QAbstractItemView::PositionAtTop);
    });
    connect(cmdAddServer, &QPushButton::clicked, this, &FrmTimeSync::AddServerClicked);
    connect(cmdSyncSystemClock, &QPushButton::clicked, this, &FrmTimeSync::SyncClicked);
    connect(cmdOpenDateTime, &QPushButton::clicked, this, &FrmTimeSync::OpenDateTimeClicked);
    // close() together with WA_DeleteOnClose deletes the window.
    connect(cmdCancel, &QPushButton::clicked, this, &FrmTimeSync::close);
    Load();
}

void FrmTimeSync::Load() {
    // This runs before the list is read, so whatever it adds to the settings also shows in the
    // box.
    FillDefaultTimeServers(program_.settings);
    for (const QString& s : program_.settings.timeServerList)
        cmbServers->addItem(s);
    cmbServers->setCurrentIndex(0);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        adjustSize();
        const QRect screen = owner->screen()->availableGeometry();
        move(KeepOnScreen(CenterOver(owner->frameGeometry(), frameGeometry().size()), screen)
                 .topLeft());
    }
}

void FrmTimeSync::keyPressEvent(QKeyEvent* event) {
    // Only an unmodified Esc is redirected. Any other key, including Esc with a modifier, goes to
    // QDialog, where Esc would otherwise reject and so close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdAddServer->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmTimeSync::AddServerClicked() {
    bool ok = false;
    const QString server =
        QInputDialog::getText(this, QStringLiteral("Type server name"),
                              QStringLiteral("Type the URL of the server, e.g. ") +
                                  QString::fromLatin1(kExampleTimeServer),
                              QLineEdit::Normal, QString(), &ok);
    // A cancelled input dialog or empty text adds nothing.
    if (!ok || server.isEmpty())
        return;
    // The box gets the name only when the settings accepted it, which keeps the box and the
    // settings list in step.
    if (AddTimeServer(program_.settings, server))
        cmbServers->addItem(server);
}

void FrmTimeSync::SyncClicked() {
    // The wait cursor lasts only while Start() runs. Start() gets whatever the editable field
    // holds, typed or chosen.
    WaitCursor wait;
    sync_->Start(cmbServers->currentText());
}

void FrmTimeSync::OpenDateTimeClicked() {
    if (const auto command = DateTimeSettingsCommand())
        QProcess::startDetached(command->program, command->arguments);
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_frm_time_sync.cpp"
