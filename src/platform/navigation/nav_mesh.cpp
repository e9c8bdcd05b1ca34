/*
 * Builds a single Detour tile from the authored polygons and answers point and path queries on it.
 * The constructor splits edges where polygons touch, triangulates each polygon, welds equal
 * corners, links triangles across shared edges and hands the result to Detour. A triangle has the
 * same index in triangles_, neighbours_, polygonOf_, part_ and Detour's tile, so results convert
 * back and forth with just the tile's base reference. Switching a polygon updates enabled_ and
 * Detour's flags and then relabels part_, which FindPath reads to turn down unreachable goals
 * before it searches.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/navigation/geometry2d.h"
#include "platform/navigation/triangulation.h"

namespace orvo::navigation {

namespace {

using engine::Vector2;
namespace g = geometry;

// Set on the triangles of enabled polygons and used as the query filter's include mask, so a
// triangle with flags 0 is passed over by Detour.
constexpr unsigned short kWalkable = 1;
// Detour addresses a tile's neighbours in 15 bits.
constexpr std::size_t kMaxTriangles = 0x7fff;
// Corners are handed over as 16-bit grid positions; the grid spans the area's larger side.
constexpr double kGridSteps = 60000;
constexpr int kSearchNodes = 4096;

// The order of the ends does not matter: two neighbours walk their common edge in opposite
// directions, and (3, 7) and (7, 3) must give one key.
std::uint64_t EdgeKey(std::uint32_t a, std::uint32_t b) {
  return (static_cast<std::uint64_t>(std::max(a, b)) << 32) | std::min(a, b);
}

// Compares exact bits, not closeness: corners weld only when both coordinates are equal.
std::uint64_t PointKey(Vector2 p) {
  // 0 and -0 are one place.
  const float x = p.x == 0 ? 0.0f : p.x;
  const float y = p.y == 0 ? 0.0f : p.y;
  return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(x)) << 32) | std::bit_cast<std::uint32_t>(y);
}

// Polygons join where their edges meet; an edge that another polygon's corner lies on gets that
// corner too, so that the stretch they share is an edge of both and the triangles across it are
// neighbours.
void SplitAtTouchingCorners(std::vector<AreaPolygon>& polygons) {
  double extent = 0;
  for (const AreaPolygon& p : polygons)
    for (const Vector2 v : p.points) extent = std::max({extent, std::fabs(double(v.x)), std::fabs(double(v.y))});
  // Grows with the largest coordinate because float spacing does: an area reaching out to 500 gets
  // 0.0005, a tiny one at least 0.000001.
  const double tolerance = 1e-6 * std::max(extent, 1.0);
  // A copy of the corners as authored, so that points inserted into one ring are not offered to
  // the next and the order of polygons has no effect.
  std::vector<std::vector<Vector2>> corners(polygons.size());
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    corners[p] = polygons[p].points;
    for (const auto& hole : polygons[p].holes) corners[p].insert(corners[p].end(), hole.begin(), hole.end());
  }
  auto split = [&](std::vector<Vector2>& ring, std::size_t self) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Vector2 a = ring[i];
      const Vector2 b = ring[(i + 1) % ring.size()];
      out.push_back(a);
      std::vector<std::pair<double, Vector2>> on;
      for (std::size_t p = 0; p < corners.size(); ++p) {
        if (p == self) continue;
        for (const Vector2 q : corners[p]) {
          if (q == a || q == b) continue;
          const Vector2 c = g::ClosestPointOnSegment(q, a, b);
          // A corner whose closest point is an end of the edge lies at or beyond that end and
          // would not divide the edge.
          if (c == a || c == b || g::DistanceSquared(q, c) > tolerance * tolerance) continue;
          // The other polygon's corner itself is inserted, not its projection onto this edge;
          // welding needs the same bits on both sides.
          on.emplace_back(g::DistanceSquared(a, q), q);
        }
      }
      // Ordered from a towards b to keep the ring's direction. A corner that several polygons
      // share arrives more than once, and the comparison with out.back() below keeps one.
      std::sort(on.begin(), on.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      for (const auto& [d, q] : on)
        if (!(out.back() == q)) out.push_back(q);
    }
    ring = std::move(out);
  };
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    split(polygons[p].points, p);
    for (auto& hole : polygons[p].holes) split(hole, p);
  }
}

}  // namespace

float NavigationPath::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += (corners[i] - corners[i - 1]).Magnitude();
  return length;
}

struct NavMesh::Detour {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtPolyRef base = 0;
  dtQueryFilter filter;
  float pickExtent = 0;

  // The query points into the mesh, so it is freed first. Both calls accept null, which they meet
  // when the constructor throws partway.
  ~Detour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  // The base reference has a zero polygon index, so the triangle index can be OR-ed in, and
  // subtracting the base gives it back.
  dtPolyRef Ref(int triangle) const { return base | static_cast<dtPolyRef>(triangle); }
  int Triangle(dtPolyRef ref) const { return static_cast<int>(ref - base); }
};

NavMesh::NavMesh(const std::vector<AreaPolygon>& authored) : detour_(std::make_unique<Detour>()) {
  if (authored.empty()) throw std::invalid_argument("an area needs at least one polygon");
  std::vector<AreaPolygon> polygons = authored;
  SplitAtTouchingCorners(polygons);
  // Shared by all polygons: a corner that two of them have in common gets one index, and only then
  // do their edge keys match.
  std::unordered_map<std::uint64_t, std::uint32_t> welded;
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    const Triangulation shape = Triangulate(polygons[p].points, polygons[p].holes);
    std::vector<std::uint32_t> global(shape.vertices.size());
    for (std::size_t v = 0; v < shape.vertices.size(); ++v) {
      const auto [it, added] =
          welded.try_emplace(PointKey(shape.vertices[v]), static_cast<std::uint32_t>(vertices_.size()));
      if (added) vertices_.push_back(shape.vertices[v]);
      global[v] = it->second;
    }
    for (const auto& t : shape.triangles) {
      triangles_.push_back({global[t[0]], global[t[1]], global[t[2]]});
      polygonOf_.push_back(p);
    }
    enabled_.push_back(polygons[p].enabled);
  }
  if (triangles_.empty()) throw std::invalid_argument("the polygons make no triangles");
  if (triangles_.size() > kMaxTriangles)
    throw std::invalid_argument("the area makes " + std::to_string(triangles_.size()) + " triangles, more than " +
                                std::to_string(kMaxTriangles));

  // Triangles that share an edge are neighbours, within a polygon and across polygons alike.
  neighbours_.assign(triangles_.size(), {-1, -1, -1});
  // Edges seen once so far, with the triangle and side that wait there. The second triangle links
  // both ways and closes the entry with -1, so a third one on the same edge stays unlinked.
  std::unordered_map<std::uint64_t, std::pair<int, int>> open;
  for (std::size_t t = 0; t < triangles_.size(); ++t) {
    for (int i = 0; i < 3; ++i) {
      const auto [it, added] =
          open.try_emplace(EdgeKey(triangles_[t][i], triangles_[t][(i + 1) % 3]), static_cast<int>(t), i);
      if (added) continue;
      const auto [u, j] = it->second;
      if (u >= 0) {
        neighbours_[t][i] = u;
        neighbours_[u][j] = static_cast<int>(t);
      }
      it->second = {-1, -1};
    }
  }

  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const Vector2 v : vertices_) {
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  const double extent = std::max(static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
  // An area 600 across has cells of 0.01, and a corner 3 from its left side lands on grid position
  // 300.
  const float cell = static_cast<float>(extent / kGridSteps);
  std::vector<unsigned short> verts;
  verts.reserve(vertices_.size() * 3);
  std::unordered_map<std::uint32_t, std::size_t> cells;
  for (std::size_t v = 0; v < vertices_.size(); ++v) {
    const auto x = static_cast<unsigned short>(std::lround((vertices_[v].x - minX) / cell));
    const auto z = static_cast<unsigned short>(std::lround((vertices_[v].y - minY) / cell));
    // Two different corners in one cell would become a single place on Detour's grid, so the area
    // is refused. Both 16-bit positions are packed into one key.
    if (const auto [it, added] = cells.try_emplace((std::uint32_t{x} << 16) | z, v); !added) {
      const Vector2 a = vertices_[it->second];
      const Vector2 b = vertices_[v];
      throw std::invalid_argument("corners [" + std::to_string(a.x) + ", " + std::to_string(a.y) + "] and [" +
                                  std::to_string(b.x) + ", " + std::to_string(b.y) +
                                  "] are too close together for an area this large");
    }
    verts.insert(verts.end(), {x, 0, z});
  }
  std::vector<unsigned short> polys;
  polys.reserve(triangles_.size() * 6);
  // Detour's plane is (x, z) seen from above, the mirror of ours: its triangles run the other way.
  for (std::size_t t = 0; t < triangles_.size(); ++t) {
    const auto& v = triangles_[t];
    const auto& n = neighbours_[t];
    // The reordered corners v0, v2, v1 walk the edges v0-v2, v2-v1 and v1-v0, which were sides 2,
    // 1 and 0, so the neighbours must follow in that order. 0xffff marks an edge with nothing
    // across it.
    for (const std::uint32_t corner : {v[0], v[2], v[1]}) polys.push_back(static_cast<unsigned short>(corner));
    for (const int neighbour : {n[2], n[1], n[0]})
      polys.push_back(neighbour < 0 ? 0xffff : static_cast<unsigned short>(neighbour));
  }
  std::vector<unsigned short> flags(triangles_.size());
  // Triangles of disabled polygons are built too, with no flag, so that switching one on later
  // needs no new mesh.
  for (std::size_t t = 0; t < triangles_.size(); ++t) flags[t] = enabled_[polygonOf_[t]] ? kWalkable : 0;
  std::vector<unsigned char> areas(triangles_.size(), 0);

  dtNavMeshCreateParams params{};
  params.verts = verts.data();
  params.vertCount = static_cast<int>(vertices_.size());
  params.polys = polys.data();
  params.polyFlags = flags.data();
  params.polyAreas = areas.data();
  params.polyCount = static_cast<int>(triangles_.size());
  params.nvp = 3;
  params.walkableHeight = 1;
  params.walkableRadius = 0;
  params.walkableClimb = 1;
  params.bmin[0] = minX;
  params.bmin[1] = 0;
  params.bmin[2] = minY;
  params.bmax[0] = maxX;
  params.bmax[1] = 1;
  params.bmax[2] = maxY;
  params.cs = cell;
  params.ch = 1;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) throw std::invalid_argument("the area's mesh could not be built");
  // The grid only carried the corners across; put back their exact places, so that paths turn at
  // the authored corners and not next to them. The corners follow the tile's header.
  {
    // The header size is rounded up to a multiple of four, as Detour pads it, to reach the vertex
    // array behind it.
    auto* exact = reinterpret_cast<float*>(data + ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}));
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
      exact[v * 3] = vertices_[v].x;
      exact[v * 3 + 1] = 0;
      exact[v * 3 + 2] = vertices_[v].y;
    }
  }
  detour_->mesh = dtAllocNavMesh();
  // Once init succeeds, DT_TILE_FREE_DATA makes the mesh own the buffer; after a failure it still
  // belongs to this function.
  if (!detour_->mesh || dtStatusFailed(detour_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    throw std::invalid_argument("the area's mesh could not be built");
  }
  detour_->query = dtAllocNavMeshQuery();
  if (!detour_->query || dtStatusFailed(detour_->query->init(detour_->mesh, kSearchNodes)))
    throw std::invalid_argument("the area's mesh could not be searched");
  const dtNavMesh& mesh = *detour_->mesh;
  detour_->base = mesh.getPolyRefBase(mesh.getTile(0));
  detour_->filter.setIncludeFlags(kWalkable);
  detour_->filter.setExcludeFlags(0);
  // Half the width of the box Locate searches. Detour's tree works with grid-rounded bounds, so
  // the box reaches at least one cell to each side.
  detour_->pickExtent = std::max(cell, 1e-4f);
  FindParts();
}

NavMesh::~NavMesh() = default;

void NavMesh::SetPolygonEnabled(std::size_t polygon, bool enabled) {
  // at() throws std::out_of_range on a bad index before anything has changed. An unchanged state
  // returns early and saves the relabelling.
  if (enabled_.at(polygon) == enabled) return;
  enabled_[polygon] = enabled;
  for (std::size_t t = 0; t < triangles_.size(); ++t)
    if (polygonOf_[t] == polygon)
      detour_->mesh->setPolyFlags(detour_->Ref(static_cast<int>(t)), enabled ? kWalkable : 0);
  // Must come after the update of enabled_, which it reads.
  FindParts();
}

// Groups enabled triangles with union-find; a label is the index of the group's root triangle, and
// -1 means switched off. Two triangles carry the same label exactly when a chain of enabled
// neighbours connects them. With three in a row and the middle one off, the labels are 0, -1, 2.
// Labels can change on each call, so they are only good for comparing with each other.
void NavMesh::FindParts() {
  const int n = static_cast<int>(triangles_.size());
  std::vector<int> root(n);
  std::iota(root.begin(), root.end(), 0);
  // Each step points x at its grandparent, which shortens later walks.
  auto find = [&root](int x) {
    while (root[x] != x) x = root[x] = root[root[x]];
    return x;
  };
  auto on = [this](int t) { return enabled_[polygonOf_[t]]; };
  for (int t = 0; t < n; ++t) {
    if (!on(t)) continue;
    for (const int u : neighbours_[t])
      if (u >= 0 && on(u)) root[find(u)] = find(t);
  }
  part_.assign(n, -1);
  for (int t = 0; t < n; ++t)
    if (on(t)) part_[t] = find(t);
}

// The triangle that holds the point, or -1. Detour's box query only gathers enabled candidates by
// their bounds; the exact test below decides. On a shared edge the first candidate wins.
int NavMesh::Locate(Vector2 point) const {
  const float e = detour_->pickExtent;
  // The mesh lies flat at height 0, and the box covers heights -0.5 to 1.5, so height never
  // excludes a triangle.
  const float centre[3] = {point.x, 0.5f, point.y};
  const float half[3] = {e, 1, e};
  dtPolyRef refs[32];
  int count = 0;
  detour_->query->queryPolygons(centre, half, &detour_->filter, refs, &count, 32);
  for (int i = 0; i < count; ++i) {
    const int t = detour_->Triangle(refs[i]);
    const auto& tri = triangles_[t];
    if (g::PointInTriangle(point, vertices_[tri[0]], vertices_[tri[1]], vertices_[tri[2]])) return t;
  }
  return -1;
}

// Scans every triangle, so callers try Locate first. A negative part accepts any enabled triangle;
// on equal distances the lowest index stays. Empty when no triangle qualifies, for example with
// all polygons off.
std::optional<std::pair<Vector2, int>> NavMesh::Nearest(Vector2 point, int part) const {
  std::optional<std::pair<Vector2, int>> best;
  double bestDistance = std::numeric_limits<double>::max();
  for (std::size_t t = 0; t < triangles_.size(); ++t) {
    if (part_[t] < 0 || (part >= 0 && part_[t] != part)) continue;
    const auto& tri = triangles_[t];
    const Vector2 q = g::ClosestPointOnTriangle(point, vertices_[tri[0]], vertices_[tri[1]], vertices_[tri[2]]);
    const double d = g::DistanceSquared(point, q);
    if (d < bestDistance) {
      bestDistance = d;
      best = std::pair{q, static_cast<int>(t)};
    }
  }
  return best;
}

bool NavMesh::Contains(Vector2 point) const { return Locate(point) >= 0; }

std::optional<Vector2> NavMesh::NearestPoint(Vector2 point) const {
  if (Locate(point) >= 0) return point;
  const auto nearest = Nearest(point, -1);
  if (!nearest) return std::nullopt;
  return nearest->first;
}

// Fixes both ends to triangles, lets Detour find the corridor of triangles between them, then
// pulls it tight into corners. The status is assigned only at the very end, so each early return
// hands back a path without corners and with its initial status.
NavigationPath NavMesh::FindPath(Vector2 from, Vector2 to) const {
  NavigationPath path;
  int start = Locate(from);
  Vector2 startPoint = from;
  if (start < 0) {
    // Standing off the area (placed there, or its ground switched off): walk onto it first.
    const auto nearest = Nearest(from, -1);
    if (!nearest) return path;
    startPoint = nearest->first;
    start = nearest->second;
  }
  const int part = part_[start];
  int end = Locate(to);
  Vector2 endPoint = to;
  PathStatus status = PathStatus::Complete;
  // No chain of enabled triangles joins different parts, so a search could not succeed.
  if (end >= 0 && part_[end] != part) return path;
  if (end < 0) {
    const auto nearest = Nearest(to, part);
    // Has a value without a check: the start triangle is enabled and belongs to this part, so
    // there is at least one candidate.
    endPoint = nearest->first;
    end = nearest->second;
    status = PathStatus::Nearest;
  }

  const float s[3] = {startPoint.x, 0, startPoint.y};
  const float e[3] = {endPoint.x, 0, endPoint.y};
  // A corridor enters a triangle at most once, so room for all of them is enough.
  std::vector<dtPolyRef> corridor(triangles_.size());
  int corridorSize = 0;
  const dtStatus found = detour_->query->findPath(detour_->Ref(start), detour_->Ref(end), s, e, &detour_->filter,
                                                  corridor.data(), &corridorSize, static_cast<int>(corridor.size()));
  if (dtStatusFailed(found) || corridorSize == 0) return path;
  // Three floats a point. A corridor of 4 triangles has 3 crossings, which with both ends makes 5
  // points, within the 6 allowed.
  std::vector<float> straight(static_cast<std::size_t>(corridorSize + 2) * 3);
  int cornerCount = 0;
  const dtStatus pulled = detour_->query->findStraightPath(s, e, corridor.data(), corridorSize, straight.data(), nullptr,
                                                           nullptr, &cornerCount, corridorSize + 2);
  if (dtStatusFailed(pulled) || cornerCount == 0) return path;
  // Keeps the caller's real position as the first corner when it was off the area, so the path
  // includes the step onto it.
  if (!(startPoint == from)) path.corners.push_back(from);
  for (int i = 0; i < cornerCount; ++i) {
    const Vector2 corner{straight[i * 3], straight[i * 3 + 2]};
    if (path.corners.empty() || !(path.corners.back() == corner)) path.corners.push_back(corner);
  }
  // Happens when start and goal coincide; the corner is doubled so that a found path has at least
  // two.
  if (path.corners.size() == 1) path.corners.push_back(path.corners.front());
  path.status = status;
  return path;
}

}  // namespace orvo::navigation
