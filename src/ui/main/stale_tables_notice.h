// Once per start, when the tables' period has ended: the user chooses where new tables come
// from, or later.
#pragma once

#include <functional>

class QWidget;

namespace zentavo {

class Program;

// Asks when the tables are stale and runs the chosen way of refreshing them; nothing when
// they are not. An unset way leaves its button out.
void AskAboutStaleTables(Program& program, QWidget* owner,
                         const std::function<void()>& fromThisComputer,
                         const std::function<void()>& fromUpdateSite);

} // namespace zentavo
