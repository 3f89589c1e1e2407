// The title-bar buttons of the program's windows, as flags that window managers honour:
// without Qt::CustomizeWindowHint most of them draw every button whatever the other hints
// say. A dialog with an owner is kept out of the task bar by the window manager.
#pragma once

#include <Qt>

namespace zentavo {

struct TitleButtons {
    bool close = true;
    bool minimise = false;
    bool maximise = false;
};

// A dialog's flags: a caption and the given buttons, nothing else.
constexpr Qt::WindowFlags DialogFlags(TitleButtons buttons = {}) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons.close)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (buttons.minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    if (buttons.maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace zentavo
