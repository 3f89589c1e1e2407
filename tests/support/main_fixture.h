// A program folder with the main window's small tables, on a fixed summer afternoon in
// Copenhagen: 1 July 2025, 14:30:00 local, 12:30:00 GMT.
#pragma once

#include "core/tables.h"
#include "support/test_program.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zentavo::test {

struct MainFixture : TestProgram {
    MainFixture() {
        for (const char* name : {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP"})
            CopyFixture(QStringLiteral("ui_main/") + QLatin1String(name));
        clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
    }

    // The tables as start-up leaves them, with the entries given by name.
    void LoadWithEntries(const std::array<const char*, 9>& names) {
        for (int i = 0; i < 9; ++i)
            program.entries[static_cast<size_t>(i)].name =
                QString::fromUtf8(names[static_cast<size_t>(i)]);
        program.noDstDate = clock.reading.local;
        ASSERT_TRUE(LoadFlagTable(program));
        ASSERT_TRUE(LoadTables(program));
    }

    // The files of the program folder, sub-folders included.
    QStringList Files() const {
        QStringList files;
        QDir root(program.folder);
        for (const QFileInfo& f :
             root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files.append(f.fileName());
        files.sort();
        return files;
    }
};

// Eight places: Copenhagen (own), GMT, Sydney, New York, India, Nepal, Berlin (no picture in
// the archive), Norway (no flag at all).
inline constexpr std::array<const char*, 9> kNinePlaces{"Copenhagen",
                                                        "",
                                                        "Australia, Sydney",
                                                        "United States, New York",
                                                        "India",
                                                        "Nepal",
                                                        "Berlin",
                                                        "Norway",
                                                        "Japan"};

} // namespace zentavo::test
