// Finding places: the Select City list, the two-pass search of Search City, and taking a
// list line apart again. Logic only; the windows show what these return.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zentavo {

class Program;

// The lines of the Select City list: every zone line, or every line of the city side when
// all cities are used, as PlaceListItem texts in the order the list shows them.
QStringList SelectCityList(const Program& program);

// Puts list lines in the order the lists show them: by character code, as place names are
// compared everywhere in the program.
void SortPlaceList(QStringList& items);

// The place name inside a list line: the text before the two blanks ahead of "(GMT", then
// before the blank ahead of "[".
QString PlaceNameFromListItem(QStringView item);

// What the world map is given for a list line: the text before the first "[" (the blank
// before it stays), or the whole line.
QString MapTextFromListItem(QStringView item);

// The map icon of the place lists: hands the selected line's place to the world map, or
// tells the user to select one first when the text is empty.
void ShowListItemOnMap(Program& program, const QString& listText);

// The LineTable index of the place a list line names. When the name is not in the tables
// (they changed since the list was made) the user is told and the result is 0: no choice.
int LineFromListItem(Program& program, QStringView item);

// Folds a text for the accent-blind search: lower case, accented vowels, ç and ñ become the
// bare letter, æ and ø a single letter, and the apostrophe becomes the acute sign "´".
QString LCaseNoAccent(QStringView text);

// Searches the city side for the text (zone lines only unless allCities): first in the
// lower-cased lines, then, only when that finds nothing and accents is set, in the folded
// lines. Returns the PlaceListItem lines found, sorted as the list shows them. When nothing
// is found, the list is empty and *notFoundMessage (if given) holds the message to show.
QStringList SearchPlaces(Program& program, const QString& text, bool accents, bool allCities,
                         QString* notFoundMessage = nullptr);

} // namespace zentavo
