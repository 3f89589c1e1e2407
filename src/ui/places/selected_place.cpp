/*
 * Gives the line picked in a place list, and shows that place on the world map from a modal
 * dialog. The dialog is run through StepAside while the map is found.
 */
#include "ui/places/selected_place.h"

#include "places/place_search.h"
#include "ui/msgbox/window_rules.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>

namespace zentavo {

QString SelectedPlaceText(QListWidget* list) {
    // A list with exactly one line gets that line made current, so a search with one result counts
    // as picked without a click.
    if (list->count() == 1)
        list->setCurrentRow(0);
    const QListWidgetItem* item = list->currentItem();
    // A current item counts only while it is also selected; otherwise the result is an empty text.
    return item && item->isSelected() ? item->text() : QString();
}

void ShowPickedOnMap(Program& program, QDialog& dialog, StepAside& aside, const QString& text) {
    if (text.isEmpty()) {
        ShowListItemOnMap(program, text);
        return;
    }
    // The lambda captures text by value. It returns the visible top-level window named frmMap, or
    // null when none is showing.
    aside.For(dialog, [&program, text]() -> QWidget* {
        ShowListItemOnMap(program, text);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmMap") && window->isVisible())
                return window;
        return nullptr;
    });
}

} // namespace zentavo
