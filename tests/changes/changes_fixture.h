// The four-zone program folder of the command line (Sydney with a half-hour exception,
// Denmark, India, New York), loaded as the program starts.
#pragma once

#include "core/tables.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {

struct ChangesProgram : TestProgram {
    ChangesProgram() {
        for (const char* f : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
            CopyFixture(QStringLiteral("cli/") + QLatin1String(f));
        EXPECT_TRUE(LoadTables(program));
        ReadSettings(program);
        EXPECT_TRUE(messages.informed.isEmpty());
    }
    int Line(const char* name) const {
        const int line = FindLineByName(program.lineTable, QString::fromUtf8(name));
        EXPECT_NE(line, 0) << name;
        return line;
    }
};

} // namespace zentavo::test
