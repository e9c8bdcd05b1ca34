/*
 * Cuts a polygon with holes into triangles. The constructor turns the outline counterclockwise and
 * the holes clockwise; Run then joins the holes to the outline as one ring, clips ears off it and
 * flips inner edges towards a Delaunay triangulation. Rings hold indices into the shared vertex
 * list, so turning or joining them never moves a vertex. A Builder serves for one Run, which moves
 * the result out.
 */
#include "platform/navigation/triangulation.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "platform/navigation/geometry2d.h"

namespace orvo::navigation {

namespace {

using engine::Vector2;
namespace g = geometry;
using Index = std::uint32_t;
using Ring = std::vector<Index>;

std::uint64_t EdgeKey(Index a, Index b) {
  // Ordering the two ends gives an edge one key in both directions: 2 to 5 and 5 to 2 both become
  // 5 in the high half and 2 in the low.
  const Index lo = std::min(a, b);
  const Index hi = std::max(a, b);
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

class Builder {
 public:
  Builder(const std::vector<Vector2>& outline, const std::vector<std::vector<Vector2>>& holes) {
    out_.vertices = outline;
    Ring outer(outline.size());
    std::iota(outer.begin(), outer.end(), Index{0});
    if (g::SignedArea(outline) < 0) std::reverse(outer.begin(), outer.end());
    AddConstraints(outer);
    for (const auto& hole : holes) {
      Ring ring(hole.size());
      // Must come before the insert below, since numbering starts at the current vertex count:
      // after an outline of 4, a hole of 3 gets 4, 5 and 6.
      std::iota(ring.begin(), ring.end(), static_cast<Index>(out_.vertices.size()));
      out_.vertices.insert(out_.vertices.end(), hole.begin(), hole.end());
      if (g::SignedArea(hole) > 0) std::reverse(ring.begin(), ring.end());  // holes run clockwise
      AddConstraints(ring);
      holes_.push_back(std::move(ring));
    }
    ring_ = std::move(outer);
  }

  Triangulation Run() {
    BridgeHoles();
    ClipEars();
    FlipToDelaunay();
    return std::move(out_);
  }

 private:
  Vector2 At(Index i) const { return out_.vertices[i]; }

  void AddConstraints(const Ring& ring) {
    // Only the given boundary edges are recorded. Bridges to holes are not, so FlipToDelaunay may
    // flip them away.
    for (std::size_t i = 0; i < ring.size(); ++i) constraints_.insert(EdgeKey(ring[i], ring[(i + 1) % ring.size()]));
  }

  // Rightmost holes first, each joined to the nearest ring corner it can see.
  void BridgeHoles() {
    std::vector<std::size_t> order(holes_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto rightmost = [this](const Ring& r) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < r.size(); ++i)
        if (At(r[i]).x > At(r[best]).x || (At(r[i]).x == At(r[best]).x && At(r[i]).y < At(r[best]).y)) best = i;
      return best;
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return At(holes_[a][rightmost(holes_[a])]).x > At(holes_[b][rightmost(holes_[b])]).x;
    });
    std::vector<bool> joined(holes_.size(), false);
    for (const std::size_t h : order) {
      const Ring& hole = holes_[h];
      const std::size_t m = rightmost(hole);
      const Vector2 from = At(hole[m]);
      std::vector<std::size_t> candidates(ring_.size());
      std::iota(candidates.begin(), candidates.end(), std::size_t{0});
      // Nearest first, so the first candidate that passes both tests gives the shortest bridge.
      std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        return g::DistanceSquared(from, At(ring_[a])) < g::DistanceSquared(from, At(ring_[b]));
      });
      std::size_t chosen = candidates.front();
      for (const std::size_t k : candidates) {
        if (InWedge(k, from) && Visible(from, k, joined)) {
          chosen = k;
          break;
        }
      }
      Ring bridged(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
      // Runs one past the end to close the hole, and the ring corner is then repeated to walk
      // back. Ring 0 1 2 3 joined at 1 to a hole 4 5 6 becomes 0 1 4 5 6 4 1 2 3.
      for (std::size_t i = 0; i <= hole.size(); ++i) bridged.push_back(hole[(m + i) % hole.size()]);
      bridged.push_back(ring_[chosen]);
      bridged.insert(bridged.end(), ring_.begin() + static_cast<std::ptrdiff_t>(chosen) + 1, ring_.end());
      ring_ = std::move(bridged);
      joined[h] = true;
    }
  }

  // The direction from ring corner k towards p leaves into the inside of the ring.
  bool InWedge(std::size_t k, Vector2 p) const {
    const std::size_t n = ring_.size();
    const Vector2 prev = At(ring_[(k + n - 1) % n]);
    const Vector2 corner = At(ring_[k]);
    const Vector2 next = At(ring_[(k + 1) % n]);
    const bool leftOfIn = g::Cross(prev, corner, p) > 0;
    const bool leftOfOut = g::Cross(corner, next, p) > 0;
    // A convex corner needs p to the left of both edges, a reflex one to the left of either. This
    // also tells apart the copies of a corner that earlier bridges have repeated, as each copy has
    // its own neighbours.
    return g::Cross(prev, corner, next) > 0 ? leftOfIn && leftOfOut : leftOfIn || leftOfOut;
  }

  // The segment from p to ring corner k meets no edge of the ring or of a hole not yet joined,
  // other than at its own two ends.
  bool Visible(Vector2 p, std::size_t k, const std::vector<bool>& joined) const {
    const Vector2 corner = At(ring_[k]);
    auto blocks = [&](Vector2 a, Vector2 b) {
      // Compared by position, not index, so that edges at another copy of the same corner do not
      // block either.
      if (a == corner || b == corner || a == p || b == p) return false;
      return g::SegmentsTouch(p, corner, a, b);
    };
    for (std::size_t i = 0; i < ring_.size(); ++i)
      if (blocks(At(ring_[i]), At(ring_[(i + 1) % ring_.size()]))) return false;
    for (std::size_t h = 0; h < holes_.size(); ++h) {
      // The hole being joined is not marked yet, so its own edges are tested as well.
      if (joined[h]) continue;
      const Ring& r = holes_[h];
      for (std::size_t i = 0; i < r.size(); ++i)
        if (blocks(At(r[i]), At(r[(i + 1) % r.size()]))) return false;
    }
    return true;
  }

  void ClipEars() {
    const std::size_t n = ring_.size();
    // A linked list over places in ring_, not over vertex indices, because a bridged vertex stands
    // in the ring more than once.
    std::vector<std::size_t> prev(n);
    std::vector<std::size_t> next(n);
    for (std::size_t i = 0; i < n; ++i) {
      prev[i] = (i + n - 1) % n;
      next[i] = (i + 1) % n;
    }
    std::size_t count = n;
    std::size_t current = 0;
    std::size_t misses = 0;
    auto remove = [&](std::size_t i) {
      next[prev[i]] = next[i];
      prev[next[i]] = prev[i];
      --count;
    };
    auto emit = [&](std::size_t a, std::size_t b, std::size_t c) {
      // Flat and clockwise triangles are dropped. What remains is counterclockwise, which the edge
      // matching in FlipToDelaunay relies on.
      if (g::Cross(At(ring_[a]), At(ring_[b]), At(ring_[c])) > 0) out_.triangles.push_back({ring_[a], ring_[b], ring_[c]});
    };
    auto isEar = [&](std::size_t i) {
      const Vector2 a = At(ring_[prev[i]]);
      const Vector2 b = At(ring_[i]);
      const Vector2 c = At(ring_[next[i]]);
      if (g::Cross(a, b, c) <= 0) return false;
      for (std::size_t q = next[next[i]]; q != prev[i]; q = next[q]) {
        const Vector2 p = At(ring_[q]);
        // Bridge copies of the ear's own corners lie on the triangle and would otherwise rule it
        // out.
        if (p == a || p == b || p == c) continue;
        if (g::PointInTriangle(p, a, b, c)) return false;
      }
      return true;
    };
    while (count > 3) {
      if (isEar(current)) {
        emit(prev[current], current, next[current]);
        const std::size_t after = next[current];
        remove(current);
        current = after;
        misses = 0;
        continue;
      }
      current = next[current];
      // With 5 corners left, the sixth miss in a row gets past this line.
      if (++misses <= count) continue;
      // A whole round without an ear: only rounding can do that. Drop a corner on a straight
      // line if there is one, else cut the current corner off, so the loop always ends.
      std::size_t flat = current;
      bool found = false;
      for (std::size_t i = 0, q = current; i < count; ++i, q = next[q]) {
        if (g::Cross(At(ring_[prev[q]]), At(ring_[q]), At(ring_[next[q]])) == 0) {
          flat = q;
          found = true;
          break;
        }
      }
      if (!found) emit(prev[flat], flat, next[flat]);
      current = next[flat];
      remove(flat);
      misses = 0;
    }
    emit(prev[current], current, next[current]);
  }

  static bool InCircle(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double adx = static_cast<double>(a.x) - d.x, ady = static_cast<double>(a.y) - d.y;
    const double bdx = static_cast<double>(b.x) - d.x, bdy = static_cast<double>(b.y) - d.y;
    const double cdx = static_cast<double>(c.x) - d.x, cdy = static_cast<double>(c.y) - d.y;
    const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                       (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                       (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    // The determinant grows with the fourth power of length and scale with the second, so the
    // tolerance is relative to size. The corners of a unit square give exactly 0 and are not
    // flipped back and forth.
    const double scale = (adx * adx + ady * ady) + (bdx * bdx + bdy * bdy) + (cdx * cdx + cdy * cdy);
    return det > 1e-9 * scale * scale;
  }

  void FlipToDelaunay() {
    auto& tris = out_.triangles;
    // Entry i is the triangle across the edge from corner i to corner i + 1, or -1 where there is
    // none.
    std::vector<std::array<int, 3>> adjacent(tris.size(), {-1, -1, -1});
    std::unordered_map<std::uint64_t, std::pair<int, int>> open;
    for (std::size_t t = 0; t < tris.size(); ++t) {
      for (int i = 0; i < 3; ++i) {
        const std::uint64_t key = EdgeKey(tris[t][i], tris[t][(i + 1) % 3]);
        const auto [it, inserted] = open.try_emplace(key, static_cast<int>(t), i);
        if (inserted) continue;
        const auto [u, j] = it->second;
        if (u >= 0 && adjacent[u][j] < 0) {
          adjacent[t][i] = u;
          adjacent[u][j] = static_cast<int>(t);
        }
        // The edge has its pair now; a further triangle with the same edge stays unlinked.
        it->second = {-1, -1};
      }
    }
    auto edgeOf = [&](int t, Index a, Index b) {
      for (int k = 0; k < 3; ++k)
        if (tris[t][k] == a && tris[t][(k + 1) % 3] == b) return k;
      return -1;
    };
    auto repoint = [&](int x, Index a, Index b, int to) {
      if (x < 0) return;
      const int k = edgeOf(x, a, b);
      if (k >= 0) adjacent[x][k] = to;
    };
    // The limit ends the loop even if rounding keeps edges flipping.
    const std::size_t passes = tris.size() + 8;
    for (std::size_t pass = 0; pass < passes; ++pass) {
      bool flipped = false;
      for (int t = 0; t < static_cast<int>(tris.size()); ++t) {
        for (int i = 0; i < 3; ++i) {
          const int u = adjacent[t][i];
          if (u < 0) continue;
          const Index a = tris[t][i], b = tris[t][(i + 1) % 3], c = tris[t][(i + 2) % 3];
          if (constraints_.contains(EdgeKey(a, b))) continue;
          // Both triangles run counterclockwise, so the neighbour holds the shared edge from b to
          // a.
          const int j = edgeOf(u, b, a);
          if (j < 0) continue;
          const Index d = tris[u][(j + 2) % 3];
          if (!InCircle(At(a), At(b), At(c), At(d))) continue;
          // Both new triangles must have positive area, which fails when the four corners do not
          // form a convex quadrilateral.
          if (g::Cross(At(a), At(d), At(c)) <= 0 || g::Cross(At(d), At(b), At(c)) <= 0) continue;
          // The outer neighbours are read before the triangles are overwritten. With a (0,0), b
          // (4,0), c (2,1) and d (2,-1), the shared edge a-b of length 4 gives way to d-c of
          // length 2.
          const int nAD = adjacent[u][(j + 1) % 3];
          const int nDB = adjacent[u][(j + 2) % 3];
          const int nBC = adjacent[t][(i + 1) % 3];
          const int nCA = adjacent[t][(i + 2) % 3];
          tris[t] = {a, d, c};
          tris[u] = {d, b, c};
          adjacent[t] = {nAD, u, nCA};
          adjacent[u] = {nDB, nBC, t};
          // Only these two neighbours change sides; those across d-b and c-a still border u and t.
          repoint(nAD, d, a, t);
          repoint(nBC, c, b, u);
          flipped = true;
        }
      }
      if (!flipped) break;
    }
  }

  Triangulation out_;
  Ring ring_;
  std::vector<Ring> holes_;
  std::unordered_set<std::uint64_t> constraints_;
};

}  // namespace

// The outline's vertices come first in the result, then each hole's in turn, in the order given.
Triangulation Triangulate(const std::vector<Vector2>& outline, const std::vector<std::vector<Vector2>>& holes) {
  return Builder(outline, holes).Run();
}

}  // namespace orvo::navigation
