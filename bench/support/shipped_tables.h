// A program on a scratch copy of the shipped tables, loaded and never written: the set-up
// of the benchmarks that measure work on the tables as users have them.
#pragma once

#include "core/program.h"
#include "core/tables.h"

#include "support/quiet_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <initializer_list>

namespace zentavo::bench {

struct ShippedTables {
    // Copies TIMEZONE.INF and CITY.INF, and the other shipped files named, then loads.
    explicit ShippedTables(std::initializer_list<const char*> others = {}) {
        auto copy = [this](const char* name) {
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(name),
                        program.PathOf(QLatin1String(name)));
        };
        copy("TIMEZONE.INF");
        copy("CITY.INF");
        for (const char* name : others)
            copy(name);
        program.tablesReadOnly = true;
        if (!LoadTables(program))
            std::abort();
    }

    QTemporaryDir dir;
    test::QuietMessages messages;
    test::StoppedClock clock;
    test::SilentZone zone;
    Program program{dir.path(), messages, clock, zone};
};

} // namespace zentavo::bench
