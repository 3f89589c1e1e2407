// A program folder with the report tables loaded as start-up leaves them (tables, settings,
// entries), its clock on Monday 7 March 2005 at 9:12:45 in Oslo.
#pragma once

#include "core/local_time.h"
#include "core/tables.h"
#include "history/zone_history.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zentavo::test {

struct ReportsProgram : TestProgram {
    explicit ReportsProgram(const QString& fixture = QStringLiteral("reports")) {
        for (const char* file : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
            CopyFixture(fixture + QLatin1Char('/') + QLatin1String(file));
        clock.Set(MakeLocal(2005, 3, 7, 9, 12, 45), MakeGmt(2005, 3, 7, 8, 12, 45));
        program.noDstDate = clock.reading.local;
        loaded = LoadTables(program);
        ReadSettings(program);
        loaded = loaded && LoadTables(program);
        ComputeOwnPlaceNow(program);
    }
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }
    void SetEntry(int entry, const QString& name) {
        Entry& e = program.entry(entry);
        e.name = name;
        e.line = Line(name);
        e.offset = e.line ? program.lineTable.Rules(e.line).offset : 0;
    }
    // The bytes of a file, of the program folder or of the golden files.
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray FolderBytes(const QString& name) const { return Bytes(program.PathOf(name)); }
    static QByteArray Golden(const QString& name) {
        return Bytes(QStringLiteral(ZENTAVO_FIXTURES "/reports/golden/") + name);
    }
    bool loaded = false;
};

} // namespace zentavo::test
