// Finds the city nearest to a point on the map without looking at every city: a k-d tree
// over the city points, built once when the layer loads.
#pragma once

#include "map/map_layers.h"

#include <vector>

namespace zentavo {

class CityIndex {
public:
    CityIndex() = default;
    explicit CityIndex(const std::vector<MapCity>& cities);

    // Index of the city nearest to (x, y) in map units, among those no farther than the
    // radius; -1 when none is. Of two cities at the same distance the first in the layer.
    int Nearest(double x, double y, double radius) const;

private:
    struct Node {
        double x, y;
        int city;
    };
    void Build(size_t begin, size_t end, int depth);
    void Search(size_t begin, size_t end, int depth, double x, double y, double& best2,
                int& best) const;
    std::vector<Node> nodes_; // the tree laid out in place: each range's median is its root
};

// The same answer by looking at every city; the yardstick for the tree.
int NearestCityByScan(const std::vector<MapCity>& cities, double x, double y, double radius);

} // namespace zentavo
