// A program that reads the tables shipped in data/ as it starts (tables, settings, the
// tables again with the settings' daylight-saving exceptions), without writing anything.
#pragma once

#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

namespace zentavo::test {

struct ShippedProgram {
    ShippedProgram() {
        program.tablesReadOnly = true;
        loaded = LoadTables(program) && (ReadSettings(program), LoadTables(program));
    }
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }

    RecordingMessages messages;
    FixedClock clock;
    FakeSystemZone zone;
    Program program{QStringLiteral(ZENTAVO_DATA), messages, clock, zone};
    bool loaded = false;
};

} // namespace zentavo::test
