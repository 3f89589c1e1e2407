/*
 * Finds the nearest map city to a point within a radius, using a 2-d tree stored in one array.
 * Build partitions each range around its median, alternating between x and y, so the middle
 * element of a range is that subtree's node. Search walks the same layout and prunes the sides
 * that cannot hold a closer city. NearestCityByScan returns the same city by a linear scan, and
 * both prefer the lowest city index on a tie.
 */
#include "map/city_index.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

CityIndex::CityIndex(const std::vector<MapCity>& cities) {
    nodes_.reserve(cities.size());
    for (size_t i = 0; i < cities.size(); ++i)
        nodes_.push_back(Node{cities[i].pos.x(), cities[i].pos.y(), static_cast<int>(i)});
    Build(0, nodes_.size(), 0);
}

void CityIndex::Build(size_t begin, size_t end, int depth) {
    // Ranges of zero or one node are already leaves.
    if (end - begin < 2)
        return;
    const size_t mid = begin + (end - begin) / 2;
    // Even depths split by x and odd depths by y. Search must use the same rule, or its pruning
    // would skip the wrong side.
    const bool byX = depth % 2 == 0;
    std::nth_element(nodes_.begin() + static_cast<std::ptrdiff_t>(begin),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(mid),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(end),
                     [byX](const Node& a, const Node& b) { return byX ? a.x < b.x : a.y < b.y; });
    Build(begin, mid, depth + 1);
    Build(mid + 1, end, depth + 1);
}

void CityIndex::Search(size_t begin, size_t end, int depth, double x, double y, double& best2,
                       int& best) const {
    if (begin >= end)
        return;
    const size_t mid = begin + (end - begin) / 2;
    const Node& n = nodes_[mid];
    const double dx = n.x - x, dy = n.y - y;
    const double d2 = dx * dx + dy * dy;
    // At equal distance the smaller city index wins, which matches the scan's first-found order.
    // The best >= 0 test keeps a city exactly at the starting bound from winning by a tie alone.
    if (d2 < best2 || (d2 == best2 && best >= 0 && n.city < best)) {
        best2 = d2;
        best = n.city;
    }
    const double diff = depth % 2 == 0 ? x - n.x : y - n.y;
    const bool lowFirst = diff < 0;
    if (lowFirst)
        Search(begin, mid, depth + 1, x, y, best2, best);
    else
        Search(mid + 1, end, depth + 1, x, y, best2, best);
    // The far side can hold a closer city only if the splitting line lies within the best distance
    // found so far. Both sides of this test are squared distances.
    if (diff * diff <= best2) {
        if (lowFirst)
            Search(mid + 1, end, depth + 1, x, y, best2, best);
        else
            Search(begin, mid, depth + 1, x, y, best2, best);
    }
}

int CityIndex::Nearest(double x, double y, double radius) const {
    // A negative radius fails this test, and so does NaN, because every comparison with NaN is
    // false; both give -1.
    if (!(radius >= 0))
        return -1;
    double best2 = radius * radius;
    int best = -1;
    // A city exactly on the radius counts: start just above it.
    best2 = std::nextafter(best2, best2 + 1);
    Search(0, nodes_.size(), 0, x, y, best2, best);
    return best;
}

int NearestCityByScan(const std::vector<MapCity>& cities, double x, double y, double radius) {
    if (!(radius >= 0))
        return -1;
    double best2 = std::nextafter(radius * radius, radius * radius + 1);
    int best = -1;
    for (size_t i = 0; i < cities.size(); ++i) {
        const double dx = cities[i].pos.x() - x, dy = cities[i].pos.y() - y;
        const double d2 = dx * dx + dy * dy;
        if (d2 < best2) {
            best2 = d2;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace zentavo
