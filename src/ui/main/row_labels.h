// The rows' own names: a right click or the menu key on a row opens its menu, "Set &Label..."
// and "&Clear Label". The left click keeps choosing the row's place. A long label gives way to
// the place in the row.
#pragma once

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <functional>
#include <initializer_list>

class QWidget;

namespace zentavo {

class Program;

class RowLabels : public QObject {
    Q_OBJECT
public:
    // refresh repaints the rows after a change.
    RowLabels(Program& program, QWidget& window, std::function<void()> refresh);
    // The widgets of an entry's row that answer a right click; the first is the one the
    // keyboard reaches (it takes the focus, so the menu key finds it).
    void AddRow(int entry, std::initializer_list<QWidget*> widgets);

    // The row's menu at a point of the screen; what was chosen is done before it returns.
    void ShowMenu(int entry, QPoint globalPos);
    // Asks for the entry's label and takes it; false after Cancel or a text refused.
    bool EditLabel(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Program& program_;
    QWidget& window_;
    std::function<void()> refresh_;
    QHash<const QObject*, int> entryOf_;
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
