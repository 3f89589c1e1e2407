#include "ui/calculator/frm_report.h"

#include "core/placement.h"
#include "core/text_file.h"
#include "ui/calculator/show_report.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

FrmReport::FrmReport(Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window), program(program) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    txtReport = new QPlainTextEdit(this);
    txtReport->setObjectName(QStringLiteral("txtReport"));
    txtReport->setReadOnly(true);
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cmdSaveAs = new QPushButton(QStringLiteral("Save &As..."), this);
    cmdSaveAs->setObjectName(QStringLiteral("cmdSaveAs"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSaveAs);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtReport, 1);
    layout->addLayout(buttons);
    resize(640, 520);
    connect(cmdSaveAs, &QPushButton::clicked, this, [this] { SaveReportAs(this->program, this); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmReport::Load(const QString& path) {
    const std::optional<QStringList> lines = ReadLines(path);
    txtReport->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
    setWindowTitle(QStringLiteral("Report - ") + path);
}

namespace {

// The program's top window: the report window belongs to it, so it outlives the window that
// made the report and is found again for the next one.
QWidget* TopWindow(QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}

} // namespace

FrmReport* FrmReport::Find(QWidget* owner) {
    if (QWidget* top = TopWindow(owner))
        return top->findChild<FrmReport*>(QStringLiteral("frmReport"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<FrmReport*>(w); r && !r->parentWidget())
            return r;
    return nullptr;
}

FrmReport* FrmReport::ShowFile(Program& program, QWidget* owner, const QString& path) {
    // Shown from a modal dialog (the planner) the window belongs to that dialog, which would
    // block it otherwise; else to the top window, so that it outlives the window that made
    // the report.
    QWidget* dialog = owner ? owner->window() : nullptr;
    QWidget* parent = dialog && dialog->isModal() ? dialog : TopWindow(owner);
    FrmReport* window = Find(owner);
    if (window && window->parentWidget() != parent)
        window->setParent(parent, window->windowFlags());
    if (!window) {
        window = new FrmReport(program, parent);
        if (owner)
            window->move(KeepOnScreen(CenterOver(owner->window()->frameGeometry(), window->size()),
                                      owner->screen()->availableGeometry())
                             .topLeft());
    }
    window->Load(path);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace zentavo
