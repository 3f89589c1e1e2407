// Favorite cities as lines of text: the same two lines per favorite in TIMEZONE.INI and in
// the list files the user saves and opens to share a list.
//
//   Favorite005=Mother                   the index in three digits, then the free name
//   FavoriteCity005=Norway, Oslo         the same index, then the place name of its line
//
// A list may have empty slots below its count (a file that holds only Favorite005 gives
// five favorites, four of them empty). A place the tables do not know is kept as line 0: the
// favorite keeps its name, shows and writes an empty place name and stays out of reports.
#pragma once

#include "core/program.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zentavo {

using FavoriteList = std::vector<FavoriteItem>; // index 0 is favorite 1; size is the count

// Takes one line into the list when it is a favorite line: "Favorite" + three characters +
// "=" + name, or "FavoriteCity" + three characters + "=" + place name, whose three
// characters read as a number from 1 to 300. The count grows to the highest index taken.
// A control character in a name is taken as a blank.
// True for every line of either form (a bad index included): no other key can claim it.
bool TakeFavoriteLine(const QString& line, const LineTable& table, FavoriteList& list);

// The favorites of a file's lines; every other line is ignored.
FavoriteList FavoritesFromLines(const QStringList& lines, const LineTable& table);

// Both lines of every favorite 1 .. count, empty slots included.
QStringList FavoriteLines(const FavoriteList& list, const LineTable& table);

// The place name of a line (its name field), empty for line 0 or a line the table lacks.
QString FavoritePlaceName(const LineTable& table, int line);

// Reads the favorite lines of a whole file (a list file or a settings file). No value when
// the file cannot be read; nothing is changed then.
std::optional<FavoriteList> ReadFavoriteFile(const QString& path, const LineTable& table);

// Writes the list file whole or not at all. A file whose permissions forbid writing is left
// alone. On failure returns false and sets *reason (if given) to why (WriteFailureReason).
bool WriteFavoriteFile(const QString& path, const FavoriteList& list, const LineTable& table,
                       QString* reason = nullptr);

// True when a favorite's name survives a list file unchanged: every character exists in the
// file's code page and none would break the line.
bool FavoriteNameStorable(const QString& name);

// Edits of the list. Positions count from 0, as the list box shows them; -1 is no selection.
// Inserts the favorite after the selected one (at the end without a selection) and returns
// its position.
int InsertFavorite(FavoriteList& list, int selected, FavoriteItem item);
// Removes a favorite and returns the position to select next: the favorite that moved into
// its place, else the new last one, else -1 for an empty list.
int RemoveFavorite(FavoriteList& list, int position);
// Swaps a favorite with its neighbour above (-1) or below (+1); false when there is none.
bool MoveFavorite(FavoriteList& list, int position, int step);

// The positions of the favorites a report can show: those whose place the tables know.
std::vector<int> ReportableFavorites(const FavoriteList& list, const LineTable& table);

} // namespace zentavo
