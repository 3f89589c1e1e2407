// The program's pictures, drawn rather than shipped so they are sharp at every size: the
// clock face of the window and the tray, and the question mark that opens the help.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zentavo {

QIcon ClockIcon();

// The help picture at a size in logical pixels, for the screen's pixel ratio.
QPixmap HelpPicture(int size, qreal devicePixelRatio);

} // namespace zentavo
