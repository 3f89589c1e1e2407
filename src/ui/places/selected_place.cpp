#include "ui/places/selected_place.h"

#include <QListWidget>

namespace zentavo {

QString SelectedPlaceText(QListWidget* list) {
    if (list->count() == 1)
        list->setCurrentRow(0);
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace zentavo
