// The rows from the keyboard and for a screen reader, and their own names. A row takes the
// Tab focus and then shows a focus mark; Enter or Space opens its Select City, as the left click
// does; the right click, the menu key or Shift+F10 opens its menu, "Set &Label..." and
// "&Clear Label". A screen reader meets each row as a button whose default action is the
// click's, with the menu as its second action. A long label gives way to the place in the row.
#pragma once

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <initializer_list>

class QWidget;

namespace zentavo {

class Program;

class RowLabels : public QObject {
    Q_OBJECT
public:
    // refresh repaints the rows after a change; activate does what a click on the row does.
    RowLabels(Program& program, QWidget& window, std::function<void()> refresh,
              std::function<void(int entry)> activate);
    // The widgets of an entry's row; the first is the one the keyboard reaches and a screen
    // reader presses (it takes the focus, so the menu key finds it).
    void AddRow(int entry, std::initializer_list<QWidget*> widgets);

    // The row's menu at a point of the screen; what was chosen is done before it returns.
    void ShowMenu(int entry, QPoint globalPos);
    // The menu under the row, where the keyboard opens it.
    void ShowMenuAtRow(int entry);
    // Asks for the entry's label and takes it; false after Cancel or a text refused.
    bool EditLabel(int entry);
    // What a click on the row does.
    void Activate(int entry) { activate_(entry); }
    // The entry a row's widget belongs to; 0 for none.
    int EntryOf(const QObject* widget) const { return entryOf_.value(widget, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rectangle of the row's widgets, in their parent's coordinates.
    QRect RowRect(int entry) const;
    void PlaceFocusMark(int entry);

    Program& program_;
    QWidget& window_;
    std::function<void()> refresh_;
    std::function<void(int entry)> activate_;
    QHash<const QObject*, int> entryOf_;
    QHash<int, QList<QWidget*>> rowWidgets_;
    QPointer<QWidget> focusMark_;
};

// A row's place text ("label — place (GMT+1) ®"): its text stays whole, for the screen reader
// and the tooltip, while the row draws it fitted to its width, the label shortened first.
class RowPlaceLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The text as the row draws it at its present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zentavo
