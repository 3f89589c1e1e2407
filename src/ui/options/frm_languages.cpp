#include "ui/options/frm_languages.h"

#include "core/placement.h"
#include "core/program.h"
#include "options/display_options.h"
#include "platform/installed_languages.h"
#include "ui/main/frm_time_zone.h"
#include "ui/options/frm_options.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

FrmLanguages::FrmLanguages(Program& program, FrmOptions& options, FrmTimeZone& mainWindow)
    : QDialog(&options, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program), options_(options), main_(mainWindow) {
    setObjectName(QStringLiteral("frmLanguages"));
    setWindowTitle(QStringLiteral("Choose Language for Weekday/Month"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblLanguages = new QLabel(QStringLiteral("Installed Languages to choose from:"), this);
    lblLanguages->setObjectName(QStringLiteral("lblLanguages"));
    lstLanguages = new QListWidget(this);
    lstLanguages->setObjectName(QStringLiteral("lstLanguages"));
    lstLanguages->setSortingEnabled(true);
    lstLanguages->setMinimumSize(320, 260);
    cmdPaste = new QPushButton(QStringLiteral("&Paste"), this);
    cmdPaste->setObjectName(QStringLiteral("cmdPaste"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdPaste, cmdSave, cmdCancel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPaste);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLanguages);
    layout->addWidget(lstLanguages, 1);
    layout->addLayout(buttons);

    connect(cmdPaste, &QPushButton::clicked, this, &FrmLanguages::Paste);
    // The pasted names stay in the Options dialog's boxes until it is saved or cancelled.
    connect(cmdSave, &QPushButton::clicked, this, &FrmLanguages::close);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        options_.FillLiteralBoxes();
        close();
    });
}

void FrmLanguages::Load() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    adjustSize();
    const QRect placed = CenterOver(main_.frameGeometry(), frameGeometry().size());
    const QRect screen = main_.screen() ? main_.screen()->availableGeometry() : QRect();
    move((screen.isValid() ? KeepOnScreen(placed, screen) : placed).topLeft());
    lstLanguages->setSortingEnabled(false);
    for (const InstalledLanguage& language : InstalledLanguages()) {
        auto* item = new QListWidgetItem(language.entry);
        item->setData(Qt::UserRole, language.number);
        lstLanguages->addItem(item);
    }
    lstLanguages->setSortingEnabled(true);
    QApplication::restoreOverrideCursor();
}

void FrmLanguages::Paste() {
    const QListWidgetItem* item = lstLanguages->currentItem();
    if (!item || !item->isSelected())
        return;
    const std::optional<CalendarNames> names =
        LanguageCalendarNames(item->data(Qt::UserRole).toInt());
    if (!names)
        return;
    const std::array<QLineEdit*, 38> boxes = options_.LiteralBoxes();
    Literals texts;
    for (size_t k = 0; k < boxes.size(); ++k)
        texts[k] = boxes[k]->text();
    const std::optional<Literals> pasted = PastedLiterals(texts, *names);
    if (!pasted) {
        program_.messages->Inform(NotCp1252LanguageText(item->text()));
        return;
    }
    for (size_t k = 0; k < boxes.size(); ++k)
        if (boxes[k]->text() != (*pasted)[k])
            boxes[k]->setText((*pasted)[k]);
}

} // namespace zentavo
