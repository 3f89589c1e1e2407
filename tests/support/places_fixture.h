// A program folder with the places fixture loaded, its clock fixed on a winter noon in
// Denmark, and helpers for the windows of city selection.
#pragma once

#include "clock/entries.h"
#include "core/tables.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {

struct PlacesProgram : TestProgram {
    PlacesProgram() {
        for (const char* file : {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP"})
            CopyFixture(QStringLiteral("places/") + QLatin1String(file));
        clock.Set(MakeLocal(2024, 1, 15, 12), MakeGmt(2024, 1, 15, 11));
        program.noDstDate = MakeLocal(2024, 1, 15, 12);
        loaded = LoadFlagTable(program) && LoadTables(program);
    }
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }
    // Gives an entry a place the way a choice in Select City does.
    void SetEntry(int entry, const QString& name) {
        program.selectedLine = Line(name);
        ApplySelectedLine(program, entry);
    }
    bool loaded = false;
};

} // namespace zentavo::test
