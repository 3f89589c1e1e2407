#include "ui/main/row_labels.h"

#include "clock/entries.h"
#include "core/program.h"
#include "ui/msgbox/window_rules.h"

#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace zentavo {

RowLabels::RowLabels(Program& program, QWidget& window, std::function<void()> refresh)
    : QObject(&window), program_(program), window_(window), refresh_(std::move(refresh)) {}

void RowLabels::AddRow(int entry, std::initializer_list<QWidget*> widgets) {
    bool first = true;
    for (QWidget* w : widgets) {
        if (first)
            w->setFocusPolicy(Qt::TabFocus);
        first = false;
        entryOf_.insert(w, entry);
        w->installEventFilter(this);
    }
}

bool RowLabels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        if (const auto it = entryOf_.constFind(watched); it != entryOf_.cend()) {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            QPoint at = menuEvent->globalPos();
            // From the keyboard the menu opens at the row, not wherever the mouse rests.
            if (menuEvent->reason() == QContextMenuEvent::Keyboard)
                if (auto* w = qobject_cast<QWidget*>(watched))
                    at = w->mapToGlobal(QPoint(0, w->height()));
            ShowMenu(*it, at);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RowLabels::ShowMenu(int entry, QPoint globalPos) {
    const Entry& e = program_.entry(entry);
    QMenu menu(&window_);
    menu.setObjectName(QStringLiteral("mnuRow"));
    QAction* set = menu.addAction(QStringLiteral("Set &Label..."));
    set->setObjectName(QStringLiteral("mnuSetLabel"));
    set->setEnabled(!e.name.isEmpty());
    QAction* clear = menu.addAction(QStringLiteral("&Clear Label"));
    clear->setObjectName(QStringLiteral("mnuClearLabel"));
    clear->setEnabled(!e.label.isEmpty());
    QAction* chosen = menu.exec(globalPos);
    if (chosen == set) {
        EditLabel(entry);
    } else if (chosen == clear) {
        SetEntryLabel(program_, entry, QString());
        refresh_();
    }
}

bool RowLabels::EditLabel(int entry) {
    QInputDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("frmLabel"));
    dialog.setWindowTitle(QStringLiteral("Label"));
    dialog.setLabelText(QStringLiteral("Your own name for ") + program_.entry(entry).name +
                        QLatin1Char(':'));
    dialog.setTextValue(program_.entry(entry).label);
    while (dialog.exec() == QDialog::Accepted) {
        if (SetEntryLabel(program_, entry, dialog.textValue())) {
            refresh_();
            return true;
        }
        // TIMEZONE.INI keeps one byte a character: what it cannot hold would come back as "?".
        const MessageOwnerScope scope(*program_.messages, &dialog);
        program_.messages->Inform(QStringLiteral(
            "The label holds characters that Timezone.ini cannot keep, please change them"));
    }
    return false;
}

QString RowPlaceLabel::ShownText() const {
    return FitLabelledName(fontMetrics(), contentsRect().width() - 2 * margin(), text());
}

void RowPlaceLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

} // namespace zentavo
