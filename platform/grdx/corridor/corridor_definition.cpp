/*
 * Turns the bytes of a definition file into a CorridorDefinition, line by line.
 * parseCorridorDefinition() splits the text into words and gives each line that has any to Parser,
 * which writes straight into the caller's definition; reading ends at the first fault. Order
 * matters: elements need a start before them, the start an alignment, PVIs a profile, and points,
 * links and shapes a subassembly, as they go to the one opened last. Checks that need the whole
 * file, such as required names and links to existing points, wait for finish().
 */
#include "grdx/corridor/corridor_definition.h"

#include <cmath>
#include <limits>

#include "grdx/corridor/definition_text.h"
#include "grdx/corridor/road_limits.h"
#include "grdx/geom/plane.h"

namespace grdx::corridor {
namespace {

// 200 gon make half a circle, so an azimuth of 100 gon becomes pi/2.
constexpr double kGonToRad = geom::kPi / 200.0;
// More than this many lines of one kind is taken as a damaged file.
constexpr std::size_t kMaxItems = 100000;

// Borrows the caller's definition and error, which must outlive it. Whether a statement is allowed
// at this place is read from what the definition already holds, not from a separate state.
class Parser {
 public:
  Parser(CorridorDefinition* d, DefinitionError* e) : m_d(d), m_e(e) {}

  // Needs at least one word, since the first is read as the keyword without a check.
  bool line(int number, const std::vector<std::wstring>& w) {
    m_line = number;
    const std::wstring& k = w[0];
    if (sameKeyword(k, L"corridor")) return text(w, &m_d->name);
    if (sameKeyword(k, L"description")) {
      m_d->description = joinWords(w, 1);
      return true;
    }
    if (sameKeyword(k, L"alignment")) return text(w, &m_d->alignment.name);
    if (sameKeyword(k, L"start")) return start(w);
    if (sameKeyword(k, L"line") || sameKeyword(k, L"arc") || sameKeyword(k, L"spiral")) return element(w);
    if (sameKeyword(k, L"profile")) return text(w, &m_d->profile.name);
    if (sameKeyword(k, L"pvi")) return pvi(w);
    if (sameKeyword(k, L"assembly")) return text(w, &m_d->assembly.name);
    if (sameKeyword(k, L"subassembly")) {
      if (m_d->assembly.name.empty()) return fail(L"a subassembly needs an assembly line before it");
      if (!limit(m_d->assembly.subassemblies.size())) return false;
      // Added before its name is read, so that text() can fill it in place.
      m_d->assembly.subassemblies.emplace_back();
      return text(w, &m_d->assembly.subassemblies.back().name);
    }
    if (sameKeyword(k, L"side") || sameKeyword(k, L"lane") || sameKeyword(k, L"attach") || sameKeyword(k, L"point") ||
        sameKeyword(k, L"link") || sameKeyword(k, L"shape"))
      return subassemblyLine(w);
    if (sameKeyword(k, L"region")) return region(w);
    return fail(L"unknown line \"" + k + L"\"");
  }

  bool finish() {
    m_line = 0;
    if (m_d->name.empty()) return fail(L"the file names no corridor");
    if (m_d->alignment.name.empty()) return fail(L"the file names no alignment");
    if (m_d->profile.name.empty()) return fail(L"the file names no profile");
    if (m_d->assembly.name.empty()) return fail(L"the file names no assembly");
    if (m_d->regions.empty()) return fail(L"the file has no region");
    if (m_d->alignment.placed && m_d->alignment.entities.empty()) return fail(L"the alignment has a start but no element");
    if (!m_d->profile.pvis.empty()) {
      // A throwaway profile: only the verdict of assign() counts, and the PVIs stay in the
      // definition as they were read.
      geom::VerticalProfile check;
      if (m_d->profile.pvis.size() < 2 || !check.assign(m_d->profile.pvis))
        return fail(L"the profile's PVIs do not make a profile (two at least, in station order, curves that fit)");
    }
    if (!m_d->assembly.subassemblies.empty()) {
      const std::wstring why = checkAssembly(m_d->assembly);
      if (!why.empty()) return fail(why);
    }
    return true;
  }

 private:
  // Returns false so that callers can report and leave in one statement. A method that returns
  // false without coming through here would leave the caller an empty message.
  bool fail(const std::wstring& message) {
    m_e->line = m_line;
    m_e->message = message;
    return false;
  }
  // A value of the line within what a road can have (road_limits.h).
  bool inRange(double value, double low, double high, const wchar_t* what, const wchar_t* unit) {
    const std::wstring why = outsideRange(value, low, high, what, unit);
    return why.empty() || fail(why);
  }
  // Takes the size before the new item is added, so 100000 items fit and the next is refused.
  // Points, links and shapes are counted per subassembly.
  bool limit(std::size_t count) { return count < kMaxItems || fail(L"too many lines of one kind"); }

  bool text(const std::vector<std::wstring>& w, std::wstring* into) {
    if (w.size() < 2) return fail(L"\"" + w[0] + L"\" needs a name");
    *into = joinWords(w, 1);
    return true;
  }

  // Reads count words from position first and ignores those after them, so callers that allow no
  // extra words must test the size themselves. On failure out may be partly written.
  bool numbers(const std::vector<std::wstring>& w, std::size_t first, std::size_t count, double* out) {
    if (w.size() < first + count) return fail(L"\"" + w[0] + L"\" needs " + std::to_wstring(count) + L" numbers");
    for (std::size_t k = 0; k < count; ++k)
      if (!parseNumber(w[first + k], &out[k])) return fail(L"\"" + w[first + k] + L"\" is no number");
    return true;
  }

  bool start(const std::vector<std::wstring>& w) {
    if (m_d->alignment.name.empty()) return fail(L"a start needs an alignment line before it");
    if (m_d->alignment.placed) return fail(L"the alignment has a start already");
    double v[4] = {0, 0, 0, 0};
    if (!numbers(w, 1, 3, v)) return false;
    // The station is optional; without it v[3] stays 0.
    if (w.size() > 4 && !numbers(w, 4, 1, v + 3)) return false;
    if (w.size() > 5) return fail(L"too many values after \"start\"");
    if (!inRange(v[0], -kMaxCoordinate, kMaxCoordinate, L"the easting", L"m") ||
        !inRange(v[1], -kMaxCoordinate, kMaxCoordinate, L"the northing", L"m") ||
        !inRange(v[3], -kMaxStation, kMaxStation, L"the start station", L"m"))
      return false;
    // Set only once all values have passed, because element() takes it as the sign that the start
    // pose is there.
    m_d->alignment.placed = true;
    m_d->alignment.start = {{v[0], v[1]}, geom::directionOf(v[2] * kGonToRad)};
    m_d->alignment.startStation = v[3];
    return true;
  }

  // Left is positive and right negative, both for the curvature in element() and for the choice of
  // side in subassemblyLine().
  bool turn(const std::wstring& word, double* sign) {
    if (sameKeyword(word, L"left")) *sign = 1.0;
    else if (sameKeyword(word, L"right")) *sign = -1.0;
    else return fail(L"\"" + word + L"\" is neither left nor right");
    return true;
  }

  bool element(const std::vector<std::wstring>& w) {
    AlignmentDefinition& a = m_d->alignment;
    if (!a.placed) return fail(L"an element needs a start line before it");
    if (!limit(a.entities.size())) return false;
    const bool isLine = sameKeyword(w[0], L"line"), isArc = sameKeyword(w[0], L"arc");
    const std::size_t values = isLine ? 1 : isArc ? 2 : 3;
    double v[3] = {0, 0, 0};
    if (!numbers(w, 1, values, v)) return false;
    // The keyword, its values and, except for a line, the turn: two words for a line, four for an
    // arc, five for a spiral. The exact count also ensures that w.back() below is the word after
    // the last value.
    if (w.size() != 1 + values + (isLine ? 0 : 1)) return fail(L"\"" + w[0] + L"\" has the wrong number of values");
    double sign = 0.0;
    if (!isLine && !turn(w.back(), &sign)) return false;
    if (v[0] <= 0) return fail(L"the length must be positive");
    if (!inRange(v[0], 0, kMaxElementLength, L"the length", L"m")) return false;
    for (std::size_t k = 1; k < values; ++k) {
      if (v[k] < 0) return fail(L"a radius must not be negative");
      if (v[k] != 0 && !inRange(v[k], kMinRadius, kMaxRadius, L"a radius other than 0 (straight)", L"m"))
        return false;
    }
    // Radius 0 means straight and must not reach the division. "arc 50 200 right" gets -1/200 =
    // -0.005 at both ends, and "spiral 80 0 400 left" runs from 0 to 0.0025.
    const auto curvature = [&](double r) { return r == 0.0 ? 0.0 : sign / r; };
    geom::AlignmentEntity e;
    geom::PieceShape shape{v[0], 0.0, 0.0};
    if (isArc) {
      if (v[1] == 0) return fail(L"an arc needs a radius");
      e.type = geom::EntityType::Arc;
      shape.k0 = shape.k1 = curvature(v[1]);
    } else if (!isLine) {
      // Equal radii would keep the curvature constant, which is an arc or, with both 0, a line.
      if (v[1] == v[2]) return fail(L"a spiral needs two different radii");
      e.type = geom::EntityType::Spiral;
      shape.k0 = curvature(v[1]);
      shape.k1 = curvature(v[2]);
    }
    // Each element starts in the pose where the one before it ends, so the file gives only lengths
    // and radii and the chain has no gaps.
    const geom::Pose from = a.entities.empty() ? a.start : a.entities.back().end();
    e.pieces = geom::layOut(from, {shape});
    a.entities.push_back(std::move(e));
    return true;
  }

  bool pvi(const std::vector<std::wstring>& w) {
    if (m_d->profile.name.empty()) return fail(L"a PVI needs a profile line before it");
    if (!limit(m_d->profile.pvis.size())) return false;
    double v[3] = {0, 0, 0};
    if (!numbers(w, 1, 2, v)) return false;
    geom::Pvi p;
    p.station = v[0];
    p.elevation = v[1];
    if (!inRange(v[0], -kMaxStation, kMaxStation, L"the station", L"m") ||
        !inRange(v[1], -kMaxElevation, kMaxElevation, L"the elevation", L"m"))
      return false;
    // Five words give a PVI with a curve and three one without; four, a curve word lacking its
    // value, are refused below.
    if (w.size() == 5) {
      if (!numbers(w, 4, 1, v + 2)) return false;
      if (v[2] <= 0) return fail(L"a vertical curve needs a positive value");
      if (sameKeyword(w[3], L"parabolic")) p.curve = geom::VerticalCurve::Parabolic;
      else if (sameKeyword(w[3], L"circular")) p.curve = geom::VerticalCurve::Circular;
      else return fail(L"\"" + w[3] + L"\" is neither parabolic nor circular");
      // The value is a length for a parabolic curve and a radius for a circular one, so the upper
      // limit differs although both are stored in parameter.
      const bool parabolic = p.curve == geom::VerticalCurve::Parabolic;
      if (!inRange(v[2], 0, parabolic ? kMaxElementLength : kMaxVerticalRadius,
                   parabolic ? L"the curve's length" : L"the curve's radius", L"m"))
        return false;
      p.parameter = v[2];
    } else if (w.size() != 3) {
      return fail(L"\"pvi\" has the wrong number of values");
    }
    m_d->profile.pvis.push_back(p);
    return true;
  }

  // Point indices up to the first word that is no whole number, codes after them.
  static void indicesAndCodes(const std::vector<std::wstring>& w, std::vector<int>* indices, Codes* codes) {
    // "shape 0 1 2 Pave" gives the ring 0, 1, 2 and the code Pave. A word such as 1.5 or -1 ends
    // the indices and becomes the first code, while a whole number directly after the indices
    // counts as one more index.
    std::size_t k = 1;
    for (; k < w.size(); ++k) {
      double v = 0;
      // The upper limit has to be tested before the cast, which is undefined for a value outside
      // int.
      if (!parseNumber(w[k], &v) || v != std::floor(v) || v < 0 || v > std::numeric_limits<int>::max()) break;
      indices->push_back(static_cast<int>(v));
    }
    codes->assign(w.begin() + static_cast<std::ptrdiff_t>(k), w.end());
  }

  bool subassemblyLine(const std::vector<std::wstring>& w) {
    if (m_d->assembly.subassemblies.empty()) return fail(L"\"" + w[0] + L"\" needs a subassembly line before it");
    Subassembly& s = m_d->assembly.subassemblies.back();
    const std::wstring& k = w[0];
    if (sameKeyword(k, L"side")) {
      double sign = 0;
      // turn() has already reported a bad word, so a message is set here only for a wrong number
      // of words; a second one would replace the better text.
      if (w.size() != 2 || !turn(w[1], &sign)) return w.size() == 2 ? false : fail(L"\"side\" needs left or right");
      s.side = sign > 0 ? Side::Left : Side::Right;
      return true;
    }
    if (sameKeyword(k, L"lane")) {
      s.lane = true;
      if (w.size() > 2) return fail(L"\"lane\" takes one cross fall at most");
      // Without a value the lane keeps the cross fall it has, -2.5 by default.
      return w.size() == 1 || (numbers(w, 1, 1, &s.crossFall) &&
                               inRange(s.crossFall, -kMaxCrossFall, kMaxCrossFall, L"the cross fall", L"%"));
    }
    if (sameKeyword(k, L"attach")) {
      if (w.size() != 2) return fail(L"\"attach\" needs one point code");
      s.attachCode = w[1];
      return true;
    }
    if (sameKeyword(k, L"point")) {
      if (!limit(s.points.size())) return false;
      double v[2] = {0, 0};
      if (!numbers(w, 1, 2, v) ||
          !inRange(v[0], -kMaxTemplateOffset, kMaxTemplateOffset, L"a point's offset outward", L"m") ||
          !inRange(v[1], -kMaxTemplateOffset, kMaxTemplateOffset, L"a point's elevation", L"m"))
        return false;
      // numbers() has made sure of three words, so begin() + 3 is at most the end, and a point
      // without codes gets an empty list.
      s.points.push_back({v[0], v[1], Codes(w.begin() + 3, w.end())});
      return true;
    }
    std::vector<int> indices;
    Codes codes;
    indicesAndCodes(w, &indices, &codes);
    if (sameKeyword(k, L"link")) {
      if (!limit(s.links.size())) return false;
      // Whether both numbers name points is left to checkAssembly() at the end, so a link may
      // stand before its points.
      if (indices.size() != 2) return fail(L"a link needs two point numbers");
      s.links.push_back({indices[0], indices[1], codes});
      return true;
    }
    if (!limit(s.shapes.size())) return false;
    if (indices.size() < 3) return fail(L"a shape needs three point numbers at least");
    s.shapes.push_back({indices, codes});
    return true;
  }

  bool region(const std::vector<std::wstring>& w) {
    if (!limit(m_d->regions.size())) return false;
    double v[3] = {0, 0, 0};
    if (w.size() != 4) return fail(L"\"region\" needs a start, an end and a frequency");
    if (!numbers(w, 1, 3, v) || !inRange(v[0], -kMaxStation, kMaxStation, L"the region's start", L"m") ||
        !inRange(v[1], -kMaxStation, kMaxStation, L"the region's end", L"m"))
      return false;
    RegionDefinition r;
    r.start = v[0];
    r.end = v[1];
    r.frequency = v[2];
    // Judges this region by itself; the regions are kept in the order of the file.
    const std::wstring why = checkRegion(r);
    if (!why.empty()) return fail(why);
    m_d->regions.push_back(r);
    return true;
  }

  CorridorDefinition* m_d;
  DefinitionError* m_e;
  int m_line = 0;
};

}  // namespace

// On false the definition still holds what was read before the fault, so callers must not use it.
bool parseCorridorDefinition(std::string_view bytes, CorridorDefinition* definition, DefinitionError* error) {
  *definition = {};
  *error = {};
  Parser parser(definition, error);
  const std::vector<std::wstring> lines = definitionLines(bytes);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::wstring> words = definitionWords(lines[k]);
    if (words.empty()) continue;
    // Lines without words are skipped but still counted, so the number matches the file.
    if (!parser.line(static_cast<int>(k) + 1, words)) return false;
  }
  return parser.finish();
}

}  // namespace grdx::corridor
