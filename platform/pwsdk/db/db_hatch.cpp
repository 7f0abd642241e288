// PwDbHatch: boundary loops of polyline vertices with bulges.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_hatch.h"

#include "pwsdk/db/db_angles.h"
#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/plot_svg.h"

// Stores a hatch as closed loops of plan vertices with optional bulges, plus its pattern settings.
// Plotting draws each loop and, for a solid hatch, fills all of them together. The DXF reader
// takes the loops in a nested pass, because groups such as 10 and 72 mean something else inside a
// loop than outside it. Input that does not follow the expected loop layout ends the read with
// eInvalidDxfCode.
PWRX_DEFINE_MEMBERS(PwDbHatch, PwDbEntity, L"HATCH", []() -> PwRxObject* { return new PwDbHatch(); })

namespace {

// Bit of group 92 that marks a polyline loop. The writer adds it and the reader requires it, then
// strips it: a loop of type 1 is written as 3 and read back as 1.
constexpr int kPolylineLoopFlag = 2;

}  // namespace

PwDbHatch::PwDbHatch() = default;

double PwDbHatch::patternAngle() const { return pwdbDegreesToRadians(m_patternAngleDegrees); }

Pwdb::Status PwDbHatch::setPattern(HatchPatternType type, const wchar_t* name) {
  if (name == nullptr || *name == 0) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_patternType = type;
  m_patternName = name;
  // The comparison is exact, so only the upper-case name makes the hatch solid. On reading, the
  // flag comes from group 70 instead.
  m_solid = m_patternName == L"SOLID";
  return Pwdb::eOk;
}

Pwdb::Status PwDbHatch::setAssociative(bool associative) { return pwdbSetField(*this, m_associative, associative); }
Pwdb::Status PwDbHatch::setHatchStyle(HatchStyle style) { return pwdbSetField(*this, m_style, style); }
Pwdb::Status PwDbHatch::setElevation(double elevation) { return pwdbSetField(*this, m_elevation, elevation); }
// Stored at unit length, whatever length is passed in.
Pwdb::Status PwDbHatch::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }
// Takes radians but stores degrees, the unit group 52 is written in: half of pi is kept as 90.
Pwdb::Status PwDbHatch::setPatternAngle(double angle) {
  return pwdbSetField(*this, m_patternAngleDegrees, pwdbRadiansToDegrees(angle));
}
Pwdb::Status PwDbHatch::setPatternScale(double scale) {
  // Written as a negated test so that NaN is refused along with zero and negative values.
  if (!(scale > 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_patternScale, scale);
}

// Two vertices are enough because bulged segments can enclose an area: two vertices with a bulge
// of 1 each make a circle. The bulges are either left out, for straight segments, or given one for
// each vertex.
Pwdb::Status PwDbHatch::appendLoop(int loopType, const PwGePoint2dArray& vertices, const PwGeDoubleArray& bulges) {
  if (vertices.length() < 2) return Pwdb::eInvalidInput;
  if (!bulges.isEmpty() && bulges.length() != vertices.length()) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  Loop loop;
  loop.type = loopType;
  loop.vertices.assign(vertices.begin(), vertices.end());
  loop.bulges.assign(bulges.begin(), bulges.end());
  m_loops.push_back(std::move(loop));
  return Pwdb::eOk;
}

// The outputs are touched only once the index has passed. Bulges come back empty for a loop stored
// without them.
Pwdb::Status PwDbHatch::getLoopAt(int index, int& loopType, PwGePoint2dArray& vertices, PwGeDoubleArray& bulges) const {
  if (index < 0 || index >= numLoops()) return Pwdb::eInvalidIndex;
  const Loop& loop = m_loops[static_cast<size_t>(index)];
  loopType = loop.type;
  vertices.removeAll();
  bulges.removeAll();
  for (const PwGePoint2d& p : loop.vertices) vertices.append(p);
  for (double b : loop.bulges) bulges.append(b);
  return Pwdb::eOk;
}

// Loops after the removed one move down by one index.
Pwdb::Status PwDbHatch::removeLoopAt(int index) {
  if (index < 0 || index >= numLoops()) return Pwdb::eInvalidIndex;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_loops.erase(m_loops.begin() + index);
  return es;
}

// Computes nothing and only reports whether there is a loop to hatch.
Pwdb::Status PwDbHatch::evaluateHatch(bool) { return m_loops.empty() ? Pwdb::eInvalidInput : Pwdb::eOk; }

void PwDbHatch::plot(PwDbPlotContext& context) const {
  // The outline of every loop; a solid fill also fills them (even-odd for islands).
  std::vector<std::vector<PwGePoint2d>> rings;
  for (const Loop& loop : m_loops) {
    // A scratch context turns the bulged outline into plain points, which are gathered into one
    // ring for the fill. The same outline is then drawn into the real context.
    PwDbPlotContext outline;
    std::vector<double> bulges = loop.bulges;
    // A loop without bulges gets a zero for each vertex, so both lists have the same length.
    bulges.resize(loop.vertices.size(), 0.0);
    outline.bulgePolyline(loop.vertices, bulges, true);
    std::vector<PwGePoint2d> ring;
    for (const auto& primitive : outline.primitives()) ring.insert(ring.end(), primitive.points.begin(), primitive.points.end());
    rings.push_back(std::move(ring));
    context.bulgePolyline(loop.vertices, bulges, true);
  }
  // All rings go into one call, since filling them one at a time would paint over the islands.
  if (m_solid && !rings.empty()) context.fillPolygon(rings);
}

Pwdb::Status PwDbHatch::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassHatch);
  filer->writePoint3d(10, PwGePoint3d(0.0, 0.0, m_elevation));
  filer->writeVector3d(210, m_normal);
  filer->writeString(2, m_patternName);
  filer->writeInt16(70, m_solid ? 1 : 0);
  filer->writeInt16(71, m_associative ? 1 : 0);
  filer->writeInt32(91, numLoops());
  for (const Loop& loop : m_loops) {
    bool hasBulge = false;
    // A loop whose bulges are all zero is written without group 42, and so reads back with an
    // empty bulge list.
    for (double b : loop.bulges) hasBulge = hasBulge || b != 0.0;
    filer->writeInt32(92, loop.type | kPolylineLoopFlag);
    filer->writeInt16(72, hasBulge ? 1 : 0);
    filer->writeInt16(73, 1);
    filer->writeInt32(93, static_cast<int>(loop.vertices.size()));
    for (size_t i = 0; i < loop.vertices.size(); ++i) {
      filer->writePoint2d(10, loop.vertices[i]);
      if (hasBulge) filer->writeDouble(42, i < loop.bulges.size() ? loop.bulges[i] : 0.0);
    }
    // No source objects are written. The reader skips as many groups as this count says.
    filer->writeInt32(97, 0);
  }
  filer->writeInt16(75, m_style);
  filer->writeInt16(76, m_patternType);
  // A solid hatch leaves out angle and scale, so reading it back does not restore values set on
  // them.
  if (!m_solid) {
    filer->writeDouble(52, m_patternAngleDegrees);
    filer->writeDouble(41, m_patternScale);
    filer->writeInt16(77, 0);
    filer->writeInt16(78, 0);
  }
  filer->writeInt32(98, 0);
  return filer->filerStatus();
}

Pwdb::Status PwDbHatch::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  m_loops.clear();
  // Group 10 gives the elevation only before the loops. This flag keeps a later one from
  // overwriting it.
  bool loopsDone = false;
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) {
    switch (item.code) {
      case 10: if (!loopsDone) m_elevation = item.v[2]; break;
      case 210: m_normal = pwdbItemVector(item); break;
      case 2: m_patternName = item.text; break;
      case 70: m_solid = item.integer != 0; break;
      case 71: m_associative = item.integer != 0; break;
      // A value outside 0 to 2 falls back to 0 here and to 1 for the pattern type below.
      case 75: m_style = static_cast<HatchStyle>(item.integer >= 0 && item.integer <= 2 ? item.integer : 0); break;
      case 76: m_patternType = static_cast<HatchPatternType>(item.integer >= 0 && item.integer <= 2 ? item.integer : 1); break;
      case 52: m_patternAngleDegrees = item.real(); break;
      case 41: if (item.real() > 0.0) m_patternScale = item.real(); break;
      case 91: {
        const long long count = item.integer;
        // Each loop is read in full here, so its groups never reach the outer switch. An early
        // return leaves the loops read so far in m_loops, and the caller must go by the status.
        for (long long n = 0; n < count; ++n) {
          PwRbItem g;
          if (filer->readItem(g) != Pwdb::eOk || g.code != 92) return Pwdb::eInvalidDxfCode;
          // Loops of lines, arcs and splines are not kept; the reader keeps such a hatch as it was.
          if ((g.integer & kPolylineLoopFlag) == 0) return Pwdb::eInvalidDxfCode;
          Loop loop;
          loop.type = static_cast<int>(g.integer & ~kPolylineLoopFlag);
          bool hasBulge = false;
          long long vertices = 0;
          // Skips ahead to the vertex count and notes only the bulge flag on the way. If the input
          // ends first, the count below becomes 0.
          while (filer->readItem(g) == Pwdb::eOk && g.code != 93) {
            if (g.code == 72) hasBulge = g.integer != 0;
          }
          vertices = g.code == 93 ? g.integer : 0;
          for (long long v = 0; v < vertices; ++v) {
            if (filer->readItem(g) != Pwdb::eOk || g.code != 10) return Pwdb::eInvalidDxfCode;
            loop.vertices.emplace_back(g.v[0], g.v[1]);
            if (hasBulge) {
              // Peeks because group 42 may be missing for a vertex, and reading on would swallow
              // the next vertex. The zero pushed in its place keeps bulges and vertices in step.
              if (const PwRbItem* next = filer->peekItem(); next && next->code == 42) {
                filer->readItem(g);
                loop.bulges.push_back(g.real());
              } else {
                loop.bulges.push_back(0.0);
              }
            }
          }
          // The source count is optional, so it is peeked at too. The groups it announces are read
          // and dropped so that the next loop starts at its own group 92.
          if (const PwRbItem* next = filer->peekItem(); next && next->code == 97) {
            filer->readItem(g);
            PwRbItem source;
            for (long long k = 0; k < g.integer && filer->readItem(source) == Pwdb::eOk; ++k) {
            }
          }
          m_loops.push_back(std::move(loop));
        }
        loopsDone = true;
        break;
      }
      default: break;
    }
  }
  return Pwdb::eOk;
}
