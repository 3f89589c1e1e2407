#include "ui/msgbox/control_names.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocumentFragment>

namespace zentavo {

QString Indexed(QAnyStringView name, int index) {
    return name.toString() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

namespace {

// Marks a name given by NameControls, so that it is worked out again rather than kept as if
// set by hand.
constexpr char kGivenName[] = "zentavoGivenAccessibleName";

QString Caption(QString text, Qt::TextFormat format = Qt::PlainText) {
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&&" is one ampersand, "&X" is X
        plain += text[i];
    }
    plain = plain.simplified();
    while (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain.trimmed();
}

QString LabelCaption(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label ? Caption(label->text(), label->textFormat()) : QString();
}

// The layout that holds the widget itself, searched from the layout of its parent.
QLayout* LayoutHolding(QLayout* layout, const QWidget* widget) {
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout* found = LayoutHolding(item->layout(), widget))
            return found;
    }
    return nullptr;
}

QWidget* GridNeighbour(QGridLayout* grid, int index, int rowStep, int columnStep) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const int r = rowStep > 0 ? row + rowSpan : row + rowStep;
    const int c = columnStep > 0 ? column + columnSpan : column + columnStep;
    if (r < 0 || c < 0 || r >= grid->rowCount() || c >= grid->columnCount())
        return nullptr;
    QLayoutItem* item = grid->itemAtPosition(r, c);
    return item ? item->widget() : nullptr;
}

// The widgets next to this one in its layout, before it (to its left, then above it in a
// grid) or after it; spacing between them is passed over.
QList<QWidget*> Neighbours(const QWidget* widget, bool after) {
    QWidget* parent = widget->parentWidget();
    QLayout* layout = parent ? LayoutHolding(parent->layout(), widget) : nullptr;
    if (!layout)
        return {};
    const int index = layout->indexOf(const_cast<QWidget*>(widget));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        if (after)
            return {GridNeighbour(grid, index, 0, 1)};
        return {GridNeighbour(grid, index, 0, -1), GridNeighbour(grid, index, -1, 0)};
    }
    const int step = after ? 1 : -1;
    for (int i = index + step; i >= 0 && i < layout->count(); i += step) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            return {item->widget()->isHidden() ? nullptr : item->widget()};
        if (item->layout())
            break;
    }
    return {};
}

QLabel* Buddy(const QWidget* control) {
    for (QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control && !LabelCaption(label).isEmpty())
            return label;
    return nullptr;
}

bool TickBox(const QWidget* control) {
    return qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}

// The label the layout puts beside the control: after a check box or radio button without
// text, before any other control.
QLabel* LabelBeside(const QWidget* control) {
    for (QWidget* beside : Neighbours(control, TickBox(control)))
        if (auto* label = qobject_cast<QLabel*>(beside); label && !LabelCaption(label).isEmpty())
            return label;
    return nullptr;
}

QString OwnName(const QWidget* control) {
    if (!control->accessibleName().isEmpty() &&
        control->accessibleName() != control->property(kGivenName).toString())
        return control->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return Caption(button->text());
    return {};
}

} // namespace

QString ControlName(const QWidget* control) {
    if (!control)
        return {};
    if (QString own = OwnName(control); !own.isEmpty())
        return own;
    // The line edit inside a combo or spin box goes by the name of its box.
    if (QWidget* box = control->parentWidget();
        box && (qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box)))
        return ControlName(box);
    if (const QLabel* buddy = Buddy(control))
        return LabelCaption(buddy);
    if (const QLabel* beside = LabelBeside(control))
        return LabelCaption(beside);
    if (QString tip = Caption(control->toolTip(), Qt::AutoText); !tip.isEmpty())
        return tip;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return Caption(edit->placeholderText());
    // A window's list, text, grid or picture without a caption is what the window shows.
    if (!qobject_cast<const QAbstractButton*>(control) &&
        !qobject_cast<const QComboBox*>(control) && !qobject_cast<const QAbstractSpinBox*>(control))
        return Caption(control->window()->windowTitle());
    return {};
}

void NameControls(QWidget* window) {
    if (!window)
        return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || control->focusPolicy() == Qt::NoFocus)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // On this platform a combo box's name is its value; screen readers take what it
            // is for from the label whose buddy it is.
            if (QLabel* label = LabelBeside(combo); label && !label->buddy() && !Buddy(combo))
                label->setBuddy(combo);
            continue;
        }
        const QString given = control->property(kGivenName).toString();
        if (!control->accessibleName().isEmpty() && control->accessibleName() != given)
            continue; // named by hand
        if (given.isEmpty()) {
            // Named already by what it shows (a button's caption, a label's text).
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            if (face && !face->text(QAccessible::Name).trimmed().isEmpty())
                continue;
        }
        const QString name = ControlName(control);
        if (name == given)
            continue;
        control->setProperty(kGivenName, name);
        control->setAccessibleName(name);
    }
}

namespace {

class WindowWatch : public QObject {
public:
    explicit WindowWatch(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                NameControls(widget);
        }
        return false;
    }
};

} // namespace

void NameControlsOfEveryWindow(QObject* owner) {
    if (qApp)
        new WindowWatch(owner);
}

} // namespace zentavo
