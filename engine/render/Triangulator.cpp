/*
 * Cuts a polygon into index triples by removing one corner at a time, each time a corner whose
 * triangle holds no other vertex. The signed area settles the winding first, so the later tests
 * can assume counter-clockwise order. A pass over the ring stops at its first cut and starts
 * afresh; a pass without a cut ends the loop, and what is left is fanned out from ring[0].
 */
#include "engine/render/Triangulator.h"

namespace engine {

namespace {
// Twice the signed area of o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives 1.
double cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    // Counter-clockwise triangle; points on an edge count as inside so no ear swallows a vertex.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}
}  // namespace

std::vector<Triangulator::Triangle> Triangulator::triangulate(const std::vector<Vec2>& points) {
    std::vector<Triangle> out;
    int n = static_cast<int>(points.size());
    if (n < 3) return out;
    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (area2 == 0) return out;
    std::vector<int> ring(n);
    // Only the walking order is reversed: four clockwise points give 3, 2, 1, 0, and the triangles
    // still index the caller's points.
    for (int i = 0; i < n; ++i) ring[i] = area2 > 0 ? i : n - 1 - i;  // work counter-clockwise

    while (ring.size() > 3) {
        int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            double turn = cross(a, b, c);
            if (turn == 0) {  // straight or doubled point: drop it
                ring.erase(ring.begin() + i);
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool blocked = false;
            for (int k = 0; k < m && !blocked; ++k) {
                int ip = ring[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                const Vec2& p = points[ip];
                // A second vertex at a corner's position would count as inside and block the ear.
                if (p == a || p == b || p == c) continue;
                blocked = inside(p, a, b, c);
            }
            if (blocked) continue;
            out.push_back({ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (ring.size() > 3) {
        for (std::size_t i = 1; i + 1 < ring.size(); ++i) out.push_back({ring[0], ring[i], ring[i + 1]});
    } else if (ring.size() == 3 && cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0) {
        out.push_back({ring[0], ring[1], ring[2]});
    }
    return out;
}

}  // namespace engine
