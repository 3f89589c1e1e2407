// The text of a place in every list: "Denmark [DNK]  (GMT+1) ®".
#pragma once

#include <QString>

namespace zentavo {

// Name, " [" code "]" when the country columns are not blank, "  (GMT" offset ")", and
// " ®" when the place has a daylight-saving rule.
QString PlaceListItem(QStringView line);

} // namespace zentavo
