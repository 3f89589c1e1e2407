#include "ui/msgbox/list_choice.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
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
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !list_->currentIndex().isValid())
            return false;
        // A line that only has the focus frame is not chosen: the button says so in its own
        // way (Select City closes and changes nothing), as it does when clicked.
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
