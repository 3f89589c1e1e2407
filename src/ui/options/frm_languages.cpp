/*
 * Lists the installed languages and pastes the chosen one's weekday and month names into the
 * Options dialog's 38 boxes. Load() builds the list, usable languages first and greyed, marked
 * ones after, then sizes and centres the window. Paste() reads all boxes, lets PastedLiterals
 * compute the new texts and writes only the boxes that change. Save just closes, leaving the
 * pasted texts for the Options dialog's own Save or Cancel. Cancel refills the boxes from the
 * settings first. The window deletes itself on close and is a child of the Options dialog.
 */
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
#include <QScrollBar>
#include <QVBoxLayout>

namespace zentavo {

namespace {
// The language's entry without a mark, for the messages.
constexpr int kEntryRole = Qt::UserRole + 1;
} // namespace

// Parented to the Options dialog, so deleting that dialog deletes this window too.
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
    lstLanguages->setMinimumSize(320, 260);
    cmdPaste = new QPushButton(QStringLiteral("&Paste"), this);
    cmdPaste->setObjectName(QStringLiteral("cmdPaste"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter triggers only Save, never the button that merely has focus.
    for (QPushButton* b : {cmdPaste, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    cmdSave->setDefault(true);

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
    // The boxes are refilled from the settings, which the Options dialog writes only on its Save.
    // This drops the pastes and also any text typed into those boxes since the Options dialog
    // opened.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        options_.FillLiteralBoxes();
        close();
    });
}

void FrmLanguages::Load() {
    // The override cursor is restored at the end of Load(); nothing in between returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The languages whose names Paste can take, in the order of their entries; then, greyed
    // and marked, those whose names TIMEZONE.INI cannot hold, so that the user sees it
    // before choosing.
    std::vector<QListWidgetItem*> unusable;
    for (const InstalledLanguage& language : InstalledLanguages()) {
        const std::optional<CalendarNames> names = LanguageCalendarNames(language.number);
        // A language counts as usable only when its names can be read and LanguageNamesFit accepts
        // them.
        const bool fits = names && LanguageNamesFit(*names);
        auto* item = new QListWidgetItem(
            fits ? language.entry : language.entry + QStringLiteral("  ") + kNamesCannotBeHeld);
        // Paste() reads the language number from UserRole to fetch the names again.
        item->setData(Qt::UserRole, language.number);
        item->setData(kEntryRole, language.entry);
        // Usable languages go in at once. The rest are held back and appended after the loop, so
        // they end up at the bottom in their original order.
        if (fits) {
            lstLanguages->addItem(item);
        } else {
            // The item is only drawn greyed; it stays selectable.
            item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            unusable.push_back(item);
        }
    }
    for (QListWidgetItem* item : unusable)
        lstLanguages->addItem(item);
    // As wide as the longest entry and the caption.
    const int listWidth = lstLanguages->sizeHintForColumn(0) + 2 * lstLanguages->frameWidth() +
                          lstLanguages->verticalScrollBar()->sizeHint().width();
    // Taking the maximum keeps the 320-pixel minimum set in the constructor.
    lstLanguages->setMinimumWidth(std::max(lstLanguages->minimumWidth(), listWidth));
    // The title bar's icon and buttons take about as much again as a few letters.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) +
                    fontMetrics().averageCharWidth() * 16);
    adjustSize();
    const QRect placed = CenterOver(main_.frameGeometry(), frameGeometry().size());
    // Without a screen the rectangle is invalid, and the centred position is used unclamped.
    const QRect screen = main_.screen() ? main_.screen()->availableGeometry() : QRect();
    move((screen.isValid() ? KeepOnScreen(placed, screen) : placed).topLeft());
    QApplication::restoreOverrideCursor();
}

void FrmLanguages::Paste() {
    const QListWidgetItem* item = lstLanguages->currentItem();
    // A current item may exist without being selected; both are required before anything is
    // pasted.
    if (!item || !item->isSelected())
        return;
    const std::optional<CalendarNames> names =
        LanguageCalendarNames(item->data(Qt::UserRole).toInt());
    // A language whose names cannot be read is skipped silently, with no message.
    if (!names)
        return;
    const std::array<QLineEdit*, 38> boxes = options_.LiteralBoxes();
    Literals texts;
    for (size_t k = 0; k < boxes.size(); ++k)
        texts[k] = boxes[k]->text();
    // No value means the names cannot be stored. The message uses the entry without its mark, and
    // no box changes.
    const std::optional<Literals> pasted = PastedLiterals(texts, *names);
    if (!pasted) {
        program_.messages->Inform(NotCp1252LanguageText(item->data(kEntryRole).toString()));
        return;
    }
    // Only differing boxes are set, because setText clears a box's undo history and cursor even
    // when the text stays the same.
    for (size_t k = 0; k < boxes.size(); ++k)
        if (boxes[k]->text() != (*pasted)[k])
            boxes[k]->setText((*pasted)[k]);
}

} // namespace zentavo
