/*
 * Converts surfaces to and from three flat lists of reals, ints and texts. Packer appends to the
 * lists, and Unpacker walks each with its own cursor, so the reads must follow the writes in the
 * same order, list by list. Variable-length parts are preceded by their count. Unpacker records a
 * failure instead of stopping, which lets the unpack functions read straight through and test once
 * at the end, before the caller's surface is replaced.
 */
#include "grdx/tin/tin_record.h"

#include <utility>

namespace grdx::tin {
namespace {

constexpr std::int64_t kSurfaceRecordVersion = 1;
constexpr std::int64_t kVolumeRecordVersion = 1;

// Writes no field tags or separators: a value is known only by its place in its list. A change in
// the order of calls here needs the same change on the reading side.
class Packer {
 public:
  void count(std::size_t n) { m_r.ints.push_back(static_cast<std::int64_t>(n)); }
  void whole(std::int64_t v) { m_r.ints.push_back(v); }
  void real(double v) { m_r.reals.push_back(v); }
  void text(const std::string& s) { m_r.texts.push_back(s); }
  void points(const std::vector<Point3>& ps) {
    count(ps.size());
    for (const Point3& p : ps) m_r.reals.insert(m_r.reals.end(), {p.x, p.y, p.z});
  }
  void triangles(const std::vector<TinTriangle>& ts) {
    count(ts.size());
    for (const TinTriangle& t : ts) m_r.ints.insert(m_r.ints.end(), {t[0], t[1], t[2]});
  }
  void mesh(const TinMesh& m) {
    points(m.vertices);
    triangles(m.triangles);
  }
  // Moves the record out, so this is the last call on a packer.
  TinRecord take() { return std::move(m_r); }

 private:
  TinRecord m_r;
};

// Reads back what Packer wrote; the first shortfall makes every later read fail.
class Unpacker {
 public:
  explicit Unpacker(const TinRecord& r) : m_r(r) {}
  bool ok() const { return m_ok; }
  // Entries left over count as damage too: all three cursors must stand exactly at the end of
  // their lists.
  bool done() const { return m_ok && m_i == m_r.ints.size() && m_d == m_r.reals.size() && m_t == m_r.texts.size(); }

  std::int64_t whole() {
    if (!m_ok || m_i >= m_r.ints.size()) return fail();
    return m_r.ints[m_i++];
  }
  // A count of items that take `perItem` further entries of the list they come from.
  std::size_t count(std::size_t perItemReals, std::size_t perItemInts) {
    const std::int64_t n = whole();
    if (!m_ok || n < 0) return static_cast<std::size_t>(fail());
    const auto u = static_cast<std::size_t>(n);
    // Checked before the caller sizes a vector, so a damaged count cannot ask for a huge
    // allocation. Dividing the remainder avoids the overflow that u * perItem could have: with 7
    // reals left and 3 per item, 2 items pass and 3 fail. An argument of 0 skips that list.
    if ((perItemReals && u > (m_r.reals.size() - m_d) / perItemReals) ||
        (perItemInts && u > (m_r.ints.size() - m_i) / perItemInts))
      return static_cast<std::size_t>(fail());
    return u;
  }
  double real() {
    if (!m_ok || m_d >= m_r.reals.size()) return static_cast<double>(fail());
    return m_r.reals[m_d++];
  }
  std::string text() {
    if (!m_ok || m_t >= m_r.texts.size()) {
      fail();
      return {};
    }
    return m_r.texts[m_t++];
  }
  std::vector<Point3> points() {
    std::vector<Point3> out(count(3, 0));
    // Braced initialisers are evaluated left to right, so the three reads arrive as x, y, z.
    for (Point3& p : out) p = {real(), real(), real()};
    return out;
  }
  std::vector<TinTriangle> triangles(std::size_t vertexCount) {
    std::vector<TinTriangle> out(count(0, 3));
    for (TinTriangle& t : out)
      for (std::int32_t& v : t) {
        const std::int64_t i = whole();
        // The loop runs on after a bad index, and the narrowed value is still stored; the failure
        // flag is what keeps such a triangle from reaching the caller.
        if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) fail();
        v = static_cast<std::int32_t>(i);
      }
    return out;
  }
  TinMesh mesh() {
    TinMesh m;
    m.vertices = points();
    m.triangles = triangles(m.vertices.size());
    return m;
  }

 private:
  // The flag is never set back. The 0 returned serves as a harmless value or an empty count, so
  // loops in the callers end early.
  std::int64_t fail() {
    m_ok = false;
    return 0;
  }
  // Held by reference: the record must outlive the reader.
  const TinRecord& m_r;
  std::size_t m_i = 0, m_d = 0, m_t = 0;
  bool m_ok = true;
};

TinStatus damaged(const char* what) {
  return TinStatus::failure(std::string("the ") + what + " record is damaged");
}

}  // namespace

TinRecord packSurface(const TinSurface& s) {
  Packer p;
  const TinDefinition& d = s.definition;
  p.whole(kSurfaceRecordVersion);
  p.text(s.name);
  p.text(s.description);
  // One bit per option: point files and boundaries without breaklines give 1 | 4 = 5.
  p.whole((d.options.usePointFiles ? 1 : 0) | (d.options.useBreaklines ? 2 : 0) | (d.options.useBoundaries ? 4 : 0));
  p.points(d.points);
  p.count(d.pointFiles.size());
  for (const TinPointFile& f : d.pointFiles) {
    p.text(f.path);
    p.text(f.formatName);
    p.points(f.points);
  }
  p.count(d.breaklines.size());
  for (const TinBreakline& b : d.breaklines) {
    p.whole(static_cast<std::int64_t>(b.kind));
    p.text(b.description);
    p.real(b.midOrdinate);
    p.count(b.polylines.size());
    for (std::size_t i = 0; i < b.polylines.size(); ++i) {
      // sourceIds may be shorter than polylines; a missing id is written as 0, so after unpacking
      // both lists have the same length.
      p.whole(i < b.sourceIds.size() ? b.sourceIds[i] : 0);
      p.points(b.polylines[i]);
    }
  }
  p.count(d.boundaries.size());
  for (const TinBoundary& b : d.boundaries) {
    p.text(b.name);
    p.whole(static_cast<std::int64_t>(b.kind));
    p.whole(b.nonDestructive ? 1 : 0);
    p.real(b.midOrdinate);
    p.whole(b.sourceId);
    p.points(b.vertices);
  }
  p.triangles(d.fixedTriangles);
  p.mesh(s.mesh);
  return p.take();
}

TinStatus unpackSurface(const TinRecord& record, TinSurface& surface) {
  Unpacker u(record);
  // An empty record ends here as well, since the failed read gives 0, which is not the version.
  if (u.whole() != kSurfaceRecordVersion) return damaged("surface");
  TinSurface s;
  TinDefinition& d = s.definition;
  s.name = u.text();
  s.description = u.text();
  const std::int64_t options = u.whole();
  d.options = {(options & 1) != 0, (options & 2) != 0, (options & 4) != 0};
  d.points = u.points();
  // The item sizes passed to count are lower bounds. A point file puts at least one entry into
  // ints, the count of its points.
  d.pointFiles.resize(u.count(0, 1));
  for (TinPointFile& f : d.pointFiles) {
    f.path = u.text();
    f.formatName = u.text();
    f.points = u.points();
  }
  // Each breakline takes one real, its mid-ordinate, and at least two ints, its kind and its
  // number of polylines.
  d.breaklines.resize(u.count(1, 2));
  for (TinBreakline& b : d.breaklines) {
    b.kind = static_cast<TinBreaklineKind>(u.whole());
    b.description = u.text();
    b.midOrdinate = u.real();
    const std::size_t lines = u.count(0, 2);
    b.polylines.resize(lines);
    b.sourceIds.resize(lines);
    for (std::size_t i = 0; i < lines; ++i) {
      b.sourceIds[i] = u.whole();
      b.polylines[i] = u.points();
    }
  }
  d.boundaries.resize(u.count(1, 3));
  for (TinBoundary& b : d.boundaries) {
    b.name = u.text();
    b.kind = static_cast<TinBoundaryKind>(u.whole());
    b.nonDestructive = u.whole() != 0;
    b.midOrdinate = u.real();
    b.sourceId = u.whole();
    b.vertices = u.points();
  }
  // Fixed triangles index the definition's own points, not the mesh vertices, so those points must
  // have been read by now.
  d.fixedTriangles = u.triangles(d.points.size());
  s.mesh = u.mesh();
  if (!u.done()) return damaged("surface");
  surface = std::move(s);
  return TinStatus::success();
}

TinRecord packVolumeSurface(const TinVolumeSurface& s) {
  Packer p;
  p.whole(kVolumeRecordVersion);
  p.text(s.name);
  p.text(s.description);
  p.whole(s.baseId);
  p.whole(s.comparisonId);
  p.mesh(s.mesh);
  return p.take();
}

// Follows the same pattern as unpackSurface, with a version of its own; the two surface ids are
// restored as plain numbers and not looked up.
TinStatus unpackVolumeSurface(const TinRecord& record, TinVolumeSurface& surface) {
  Unpacker u(record);
  if (u.whole() != kVolumeRecordVersion) return damaged("volume surface");
  TinVolumeSurface s;
  s.name = u.text();
  s.description = u.text();
  s.baseId = u.whole();
  s.comparisonId = u.whole();
  s.mesh = u.mesh();
  if (!u.done()) return damaged("volume surface");
  surface = std::move(s);
  return TinStatus::success();
}

}  // namespace grdx::tin
