// A program folder with the favorites fixture's tables loaded.
#pragma once

#include "core/tables.h"
#include "support/test_program.h"

namespace zentavo::test {

struct FavoritesProgram : TestProgram {
    FavoritesProgram() {
        CopyFixture(QStringLiteral("favorites/TIMEZONE.INF"));
        CopyFixture(QStringLiteral("favorites/CITY.INF"));
        // The clock reads noon local and 11:00 GMT on 15 January, one hour ahead.
        clock.Set(MakeLocal(2024, 1, 15, 12), MakeGmt(2024, 1, 15, 11));
        // Keeps LoadTables' result so that each test can check it before using Line or Item.
        loaded = LoadTables(program);
    }
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }
    // Pairs the favorite's name with the table line found for the place's name.
    FavoriteItem Item(const QString& name, const QString& place) const {
        return FavoriteItem{name, Line(place)};
    }
    bool loaded = false;
};

} // namespace zentavo::test
