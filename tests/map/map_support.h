// The shipped world map, read once for all the map tests of a program.
#pragma once

#include "map/world_map.h"

#include <gtest/gtest.h>

namespace zentavo::test {

inline const QString kShippedMap = QStringLiteral(ZENTAVO_DATA "/WorldMap");

inline const WorldMapData& ShippedMap() {
    // Loaded once, on the first call, and shared by every later caller. A failed load only marks
    // the current test failed, with the loader's message, and the map is returned anyway.
    static const WorldMapData map = [] {
        WorldMapData m;
        QString message;
        EXPECT_TRUE(LoadWorldMapFrom(kShippedMap + QStringLiteral("/Country.shp"),
                                     kShippedMap + QStringLiteral("/Cities.shp"), m, message))
            << message.toStdString();
        return m;
    }();
    return map;
}

// Returns the index of the first city whose country and name both match exactly, or -1 if none
// does.
inline int CityNamed(const WorldMapData& map, const QString& country, const QString& name) {
    for (size_t i = 0; i < map.cities.cities.size(); ++i)
        if (map.cities.cities[i].country == country && map.cities.cities[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace zentavo::test
