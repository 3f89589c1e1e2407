// "Refresh Tables from This Computer" of the Timezone Info menu: the zone table refreshed
// from the computer's own time-zone database, the outcome told in a box of the main window.
#pragma once

#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace zentavo {

class Program;
class TransitionSource;

// Adds the item (mnuRefreshTables) to the menu. The refresh reads the source, the system's
// database unless another is given; the owner owns the boxes it raises.
QAction* AddRefreshTablesItem(QMenu* menu, Program& program, QWidget* owner,
                              std::shared_ptr<const TransitionSource> source = nullptr);

} // namespace zentavo
