// The line the user picked in a place list. A list of one line counts as picked, so a
// search that finds a single place needs no extra click.
#pragma once

#include <QString>

class QListWidget;

namespace zentavo {

// The picked line's text, or an empty text when none is picked.
QString SelectedPlaceText(QListWidget* list);

} // namespace zentavo
