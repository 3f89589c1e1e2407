/*
 * Makes each clock row's widgets behave as one control that can be reached by keyboard and by
 * screen reader. RowLabels records which entry each widget belongs to and filters their events.
 * The filter moves a focus frame and turns Enter, Space, the Menu key, Shift+F10 and context-menu
 * events into choosing a place or opening the row menu, which sets or clears the entry's label. An
 * accessibility factory, installed once, finds rows through a property on each row's first widget
 * and presents them as buttons. RowPlaceLabel draws its name shortened to fit the label's width.
 */
#include "ui/main/row_labels.h"

#include "clock/entries.h"
#include "core/program.h"
#include "ui/msgbox/window_rules.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QStyle>
#include <QWidget>

namespace zentavo {

namespace {

// Set on the first widget of each row and points back at its RowLabels. The factory reads it to
// decide which widgets become a RowAccessible.
const char kRowLabelsProperty[] = "zentavoRowLabels";

// The row as a screen reader meets it: a button named by the row's text, pressed to choose
// its place, with the row's menu as its second action. Both run once the reader's call has
// returned: the dialog and the menu each wait for the user.
class RowAccessible : public QAccessibleWidget {
public:
    RowAccessible(QWidget* widget, RowLabels* rows)
        : QAccessibleWidget(widget, QAccessible::Button), rows_(rows) {}
    QStringList actionNames() const override {
        return {pressAction(), showMenuAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        // Held in a QPointer, and passed as the single-shot's context, so a queued call is dropped
        // if RowLabels is destroyed first. An entry of 0 means the widget is no row.
        const QPointer<RowLabels> rows = rows_;
        const int entry = rows ? rows->EntryOf(widget()) : 0;
        if (entry == 0)
            return;
        if (name == pressAction())
            QTimer::singleShot(0, rows, [rows, entry] { rows->Activate(entry); });
        else if (name == showMenuAction())
            QTimer::singleShot(0, rows, [rows, entry] { rows->ShowMenuAtRow(entry); });
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<RowLabels> rows_;
};

// Qt asks this for every accessible object. Returning null for widgets without the property leaves
// them to Qt's default interfaces.
QAccessibleInterface* RowAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    auto* rows = qobject_cast<RowLabels*>(widget->property(kRowLabelsProperty).value<QObject*>());
    return rows ? new RowAccessible(widget, rows) : nullptr;
}

// The focus mark: a frame round the focused row in the palette's highlight colour, which
// keeps its contrast under light and dark palettes. It lies over the row and lets the mouse
// through.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("rowFocusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

RowLabels::RowLabels(Program& program, QWidget& window, std::function<void()> refresh,
                     std::function<void(int entry)> activate)
    : QObject(&window), program_(program), window_(window), refresh_(std::move(refresh)),
      activate_(std::move(activate)) {
    // The function-local static runs the lambda only for the first RowLabels constructed, so the
    // factory is installed once however many instances exist.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(RowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

// Only the first widget takes Tab focus and carries the property, so it alone is the row's focus
// target and accessible button. Every widget maps to the entry and is filtered, so a right click
// anywhere on the row reaches its menu.
void RowLabels::AddRow(int entry, std::initializer_list<QWidget*> widgets) {
    bool first = true;
    for (QWidget* w : widgets) {
        if (first) {
            w->setFocusPolicy(Qt::TabFocus);
            w->setProperty(kRowLabelsProperty, QVariant::fromValue<QObject*>(this));
        }
        first = false;
        entryOf_.insert(w, entry);
        rowWidgets_[entry].append(w);
        w->installEventFilter(this);
    }
}

// Hidden widgets add nothing; a row with none visible gives a null rect. Geometries are in parent
// coordinates.
QRect RowLabels::RowRect(int entry) const {
    QRect area;
    for (const QWidget* w : rowWidgets_.value(entry))
        if (w->isVisible())
            area = area.united(w->geometry());
    return area;
}

void RowLabels::PlaceFocusMark(int entry) {
    const QList<QWidget*> widgets = rowWidgets_.value(entry);
    if (widgets.isEmpty() || !widgets.front()->parentWidget())
        return;
    // A mark is made when there is none yet or the row's widgets sit under another parent, since
    // its geometry is in that parent's coordinates.
    if (!focusMark_ || focusMark_->parentWidget() != widgets.front()->parentWidget())
        focusMark_ = new FocusMark(widgets.front()->parentWidget());
    // Grown by 2 pixels on each side, so the 2-pixel frame drawn just inside the mark's edge
    // surrounds the row instead of covering its text.
    focusMark_->setGeometry(RowRect(entry).adjusted(-2, -2, 2, 2));
    focusMark_->raise();
    focusMark_->show();
}

void RowLabels::ShowMenuAtRow(int entry) {
    const QList<QWidget*> widgets = rowWidgets_.value(entry);
    if (widgets.isEmpty())
        return;
    const QWidget* w = widgets.front();
    // Opens just below the row's first widget, at its bottom-left corner.
    ShowMenu(entry, w->mapToGlobal(QPoint(0, w->height())));
}

bool RowLabels::eventFilter(QObject* watched, QEvent* event) {
    // Gives the entry only when the watched object is its row's first widget, the focus target;
    // other row widgets give 0.
    const auto focusedRow = [&]() -> int {
        const int entry = EntryOf(watched);
        const QList<QWidget*> widgets = rowWidgets_.value(entry);
        return !widgets.isEmpty() && widgets.front() == watched ? entry : 0;
    };
    switch (event->type()) {
    case QEvent::FocusIn:
        if (const int entry = focusedRow())
            PlaceFocusMark(entry);
        break;
    case QEvent::FocusOut:
        if (focusedRow() && focusMark_)
            focusMark_->hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Follows the focused row when its widget moves or resizes, such as after a relayout, so
        // the frame does not stay behind.
        if (focusMark_ && focusMark_->isVisible())
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->hasFocus())
                PlaceFocusMark(EntryOf(w));
        break;
    case QEvent::KeyPress:
        if (const int entry = focusedRow()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad flag is dropped so the number pad's Enter counts as an unmodified key.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Space)) {
                Activate(entry);
                // Consumed so the widget does not also handle the key.
                return true;
            }
            if ((mods == Qt::NoModifier && key->key() == Qt::Key_Menu) ||
                (mods == Qt::ShiftModifier && key->key() == Qt::Key_F10)) {
                ShowMenuAtRow(entry);
                return true;
            }
        }
        break;
    default:
        break;
    }
    // Checked for any widget of the row, not just the focus target, so a right click on the time
    // or flag also opens the menu.
    if (event->type() == QEvent::ContextMenu) {
        if (const int entry = EntryOf(watched)) {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            // From the keyboard the menu opens at the row, not wherever the mouse rests.
            if (menuEvent->reason() == QContextMenuEvent::Keyboard)
                ShowMenuAtRow(entry);
            else
                ShowMenu(entry, menuEvent->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Set Label is enabled only when the entry has a place name, and Clear Label only when there is a
// label to clear.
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
    // Blocks until the user picks an item or dismisses the menu; a dismissal returns null and
    // matches neither action.
    QAction* chosen = menu.exec(globalPos);
    if (chosen == set) {
        EditLabel(entry);
    } else if (chosen == clear) {
        SetEntryLabel(program_, entry, QString());
        refresh_();
    }
}

// Returns true once a label is stored and the rows refreshed; returns false when the user cancels.
bool RowLabels::EditLabel(int entry) {
    QInputDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("frmLabel"));
    dialog.setWindowTitle(QStringLiteral("Label"));
    dialog.setLabelText(QStringLiteral("Your own name for ") + program_.entry(entry).name +
                        QLatin1Char(':'));
    dialog.setTextValue(program_.entry(entry).label);
    // After a rejected label the same dialog reopens with the user's text still in it. This
    // repeats until a label is accepted or the dialog is cancelled.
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
    // Only the width left after the margins on both sides is offered to FitLabelledName for
    // shortening the name.
    return FitLabelledName(fontMetrics(), contentsRect().width() - 2 * margin(), text());
}

// Paints the frame and the fitted text itself instead of the full text, with the alignment
// mirrored for right-to-left layouts.
void RowPlaceLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

} // namespace zentavo
