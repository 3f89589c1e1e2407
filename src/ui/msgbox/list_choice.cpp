#include "ui/msgbox/list_choice.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>

namespace zentavo {

namespace {

class EnterTakesLine : public QObject {
public:
    EnterTakesLine(QAbstractItemView* list, QAbstractButton* button)
        : QObject(list), list_(list), button_(button) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = list_->currentIndex();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !current.isValid())
            return false;
        // The line with the focus frame is the one meant, chosen or not.
        if (!list_->selectionModel()->isSelected(current))
            list_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        if (button_ && button_->isEnabled())
            button_->click();
        return true;
    }

private:
    QAbstractItemView* list_;
    QPointer<QAbstractButton> button_;
};

} // namespace

void TakeLineWith(QAbstractItemView* list, QAbstractButton* button) {
    new EnterTakesLine(list, button);
    QObject::connect(list, &QAbstractItemView::doubleClicked, button, [button](const QModelIndex& index) {
        if (index.isValid() && button->isEnabled())
            button->click();
    });
}

} // namespace zentavo
