/*
 * Refreshes the parsed format tokens from the settings' time format.
 */
#include "core/program.h"

#include "core/program_folder.h"

namespace zentavo {

void ParseTimeFormat(Program& program) {
    program.formatTokens = ParseTimeFormat(program.settings.timeFormat);
}

} // namespace zentavo
