// The line the user picked in a place list. A list of one line counts as picked, so a
// search that finds a single place needs no extra click.
#pragma once

#include <QString>

class QDialog;
class QListWidget;

namespace zentavo {

class Program;
class StepAside;

// The picked line's text, or an empty text when none is picked.
QString SelectedPlaceText(QListWidget* list);

// Shows a picked line's place on the world map from a modal dialog run by aside: the
// maximised map would lie under the dialog, blocked by it, so the dialog makes way for the
// map and comes back when the map closes. An empty text only tells that a place must be
// chosen first.
void ShowPickedOnMap(Program& program, QDialog& dialog, StepAside& aside, const QString& text);

} // namespace zentavo
