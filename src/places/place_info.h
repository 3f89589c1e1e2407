// The Time Zone Information text of a place: its names, country code, offset, rules, this
// year's changes, present time and offset from the user's own place. Logic only.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace zentavo {

class Program;

struct PlaceInfo {
    QString text;    // lines separated by carriage returns
    int flagRow = 0; // FlagTable row of the place, 0 for none
    bool isDst = false;
};

// The information about the place a list line names, at the present time of the program's
// clock; no value (the user is told) when the name is not in the tables.
std::optional<PlaceInfo> BuildPlaceInfo(Program& program, QStringView listText);

// The text part of ShowPlaceInfo. With a selected line (listIndex not -1) fills the
// program's infoText, infoFlagRow and infoIsDst and returns true; otherwise tells the user
// and returns false.
bool PreparePlaceInfo(Program& program, const QString& listText, int listIndex);

// The information text as separate lines, for the command line; empty when the place is
// not in the tables.
QStringList PlaceInfoLines(Program& program, const QString& listText);

// A difference in hours as the information text writes it: +5.5, -3, +0, +.75.
QString SignedHoursText(double hours);

} // namespace zentavo
