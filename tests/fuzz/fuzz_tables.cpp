// Feeds arbitrary bytes to the loaders: the input is split at 0xFF bytes into
// TIMEZONE.INF, CITY.INF, FLAG.INF and TIMEZONE.INI, which are loaded as the program starts,
// the favorite lines are read as Open List reads them, and every place is computed.
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "favorites/favorite_list.h"
#include "history/rule_time.h"
#include "settings/settings_file.h"
#include "support/quiet_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace zentavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = all.split('\xff');
    const char* names[] = {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "TIMEZONE.INI"};
    for (int i = 0; i < 4; ++i) {
        QFile f(dir.filePath(QString::fromLatin1(names[i])));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        if (i < parts.size())
            f.write(parts[i]);
    }
    test::QuietMessages messages(false);
    test::StoppedClock clock;
    test::SilentZone zone;
    Program p(dir.path(), messages, clock, zone);
    if (LoadTables(p) && (ReadSettings(p), LoadFlagTable(p)) && LoadTables(p)) {
        // Open List takes the settings file as a list file, and Save List writes it back.
        if (const auto list =
                ReadFavoriteFile(dir.filePath(QStringLiteral("TIMEZONE.INI")), p.lineTable))
            (void)FavoriteLines(*list, p.lineTable);
        for (int line = 1; line <= p.lineTable.CityCount(); ++line) {
            LineTime t;
            t.line = line;
            t.gmt = MakeGmt(2026, 3, 29, 1);
            ComputeLineTime(p, t);
            t.fromLocal = true;
            ComputeLineTime(p, t);
        }
    }
    return 0;
}
