#include "grdx/tin/landxml_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

namespace grdx::tin {
namespace {

// Point ids below this many times the point count are looked up in a plain table.
constexpr std::int64_t kDenseIdFactor = 4;

// Names as UTF-8. Files that declare no encoding sometimes carry single bytes of a
// Western code page (an 'Ä' as one byte beside UTF-8 umlauts); such bytes are taken as
// ISO 8859-1 instead of being passed on as broken UTF-8.
std::string utf8Text(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto c = static_cast<unsigned char>(in[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= in.size() && !(length == 2 && c < 0xC2);
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(in[i + k]) >> 6) == 0x2;
    if (valid) {
      out.append(in.substr(i, length));
      i += length;
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      ++i;
    }
  }
  return out;
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& fileName) : m_text(text), m_fileName(fileName) {}

  TinStatus run(std::vector<LandXmlSurface>& surfaces) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) return fail(lineAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0))),
                             std::string("the XML is broken: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (localName(root) != "LandXML") return fail(lineOf(root), "the file is not a LandXML file");

    std::vector<LandXmlSurface> read;
    for (pugi::xml_node group : root.children())
      if (localName(group) == "Surfaces")
        for (pugi::xml_node surface : group.children())
          if (localName(surface) == "Surface") {
            LandXmlSurface s;
            if (TinStatus st = readSurface(surface, s); !st) return st;
            read.push_back(std::move(s));
          }
    surfaces.insert(surfaces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return TinStatus::success();
  }

 private:
  static std::string_view localName(pugi::xml_node n) {
    std::string_view name = n.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
  }

  static pugi::xml_node child(pugi::xml_node n, std::string_view name) {
    for (pugi::xml_node c : n.children())
      if (localName(c) == name) return c;
    return {};
  }

  int lineAt(std::size_t offset) const {
    offset = std::min(offset, m_text.size());
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  }
  int lineOf(pugi::xml_node n) const {
    const std::ptrdiff_t offset = n.offset_debug();
    return offset < 0 ? 0 : lineAt(static_cast<std::size_t>(offset));
  }

  TinStatus fail(int line, const std::string& what) const {
    if (line <= 0) return TinStatus::failure(m_fileName + ": " + what);
    return TinStatus::failure(m_fileName + ", line " + std::to_string(line) + ": " + what, line);
  }

  // Splits blank-separated numbers; false on anything that is no finite number.
  template <class T>
  static bool numbers(const char* text, std::vector<T>& out) {
    out.clear();
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (true) {
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
      if (p == end) return true;
      if (*p == '+') ++p;
      T value{};
      auto [next, ec] = std::from_chars(p, end, value);
      if (ec != std::errc() || (next < end && !(*next == ' ' || *next == '\t' || *next == '\r' || *next == '\n')))
        return false;
      if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
      out.push_back(value);
      p = next;
    }
  }

  // A list of northing easting elevation triples (PntList3D) or pairs (PntList2D).
  bool pointList(pugi::xml_node n, std::vector<Point3>& out) {
    const bool is3d = localName(n) == "PntList3D";
    if (!numbers(n.child_value(), m_reals)) return false;
    const std::size_t stride = is3d ? 3 : 2;
    if (m_reals.size() % stride != 0) return false;
    for (std::size_t i = 0; i < m_reals.size(); i += stride)
      out.push_back({m_reals[i + 1], m_reals[i], is3d ? m_reals[i + 2] : 0.0});
    return true;
  }

  static pugi::xml_node pointListOf(pugi::xml_node n) {
    pugi::xml_node list = child(n, "PntList3D");
    return list ? list : child(n, "PntList2D");
  }

  TinStatus readSurface(pugi::xml_node surface, LandXmlSurface& s) {
    s.name = utf8Text(surface.attribute("name").value());
    s.description = utf8Text(surface.attribute("desc").value());
    TinDefinition& def = s.definition;
    const pugi::xml_node definition = child(surface, "Definition");

    std::vector<std::pair<std::int64_t, std::int32_t>> ids;
    std::int64_t maxId = 0;
    if (pugi::xml_node pnts = child(definition, "Pnts"))
      for (pugi::xml_node p : pnts.children()) {
        if (localName(p) != "P") continue;
        std::int64_t id = static_cast<std::int64_t>(def.points.size()) + 1;
        if (pugi::xml_attribute a = p.attribute("id")) {
          std::string_view text = a.value();
          auto [next, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
          if (ec != std::errc() || next != text.data() + text.size() || id < 0)
            return fail(lineOf(p), "the point id \"" + std::string(text) + "\" is not a whole number");
        }
        if (!numbers(p.child_value(), m_reals) || m_reals.size() != 3)
          return fail(lineOf(p), "point " + std::to_string(id) + " does not hold northing, easting and elevation");
        ids.emplace_back(id, static_cast<std::int32_t>(def.points.size()));
        maxId = std::max(maxId, id);
        def.points.push_back({m_reals[1], m_reals[0], m_reals[2]});
      }

    // Point ids to positions: a table when the ids are dense, else a sorted list.
    std::vector<std::int32_t> dense;
    const bool useDense = maxId <= kDenseIdFactor * static_cast<std::int64_t>(ids.size()) + 16;
    auto duplicate = [&](std::int64_t id) {
      // Report the second occurrence: the later P element with that id.
      for (pugi::xml_node p : child(definition, "Pnts").children())
        if (localName(p) == "P" && std::string_view(p.attribute("id").value()) == std::to_string(id)) {
          for (pugi::xml_node q = p.next_sibling(); q; q = q.next_sibling())
            if (localName(q) == "P" && std::string_view(q.attribute("id").value()) == std::to_string(id))
              return fail(lineOf(q), "the point id " + std::to_string(id) + " is given twice");
        }
      return fail(lineOf(definition), "the point id " + std::to_string(id) + " is given twice");
    };
    if (useDense) {
      dense.assign(static_cast<std::size_t>(maxId) + 1, -1);
      for (auto [id, index] : ids) {
        std::int32_t& slot = dense[static_cast<std::size_t>(id)];
        if (slot >= 0) return duplicate(id);
        slot = index;
      }
    } else {
      std::sort(ids.begin(), ids.end());
      for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i].first == ids[i - 1].first) return duplicate(ids[i].first);
    }
    auto lookup = [&](std::int64_t id) -> std::int32_t {
      if (useDense) return id >= 0 && id <= maxId ? dense[static_cast<std::size_t>(id)] : -1;
      auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, std::int32_t{-1}));
      return it != ids.end() && it->first == id ? it->second : -1;
    };

    if (pugi::xml_node faces = child(definition, "Faces"))
      for (pugi::xml_node f : faces.children()) {
        if (localName(f) != "F") continue;
        if (std::string_view(f.attribute("i").value()) == "1") continue;
        if (!numbers(f.child_value(), m_ints) || (m_ints.size() != 3 && m_ints.size() != 4))
          return fail(lineOf(f), "a face must name three or four points");
        std::int32_t v[4];
        for (std::size_t k = 0; k < m_ints.size(); ++k) {
          v[k] = lookup(m_ints[k]);
          if (v[k] < 0) return fail(lineOf(f), "a face names the point " + std::to_string(m_ints[k]) +
                                                   ", which the surface does not have");
        }
        def.fixedTriangles.push_back({v[0], v[1], v[2]});
        if (m_ints.size() == 4) def.fixedTriangles.push_back({v[0], v[2], v[3]});
      }

    const pugi::xml_node source = child(surface, "SourceData");
    if (pugi::xml_node breaklines = child(source, "Breaklines"))
      for (pugi::xml_node b : breaklines.children()) {
        if (localName(b) != "Breakline") continue;
        pugi::xml_node list = pointListOf(b);
        if (!list) continue;
        TinBreakline line;
        line.description = utf8Text(b.attribute("desc") ? b.attribute("desc").value() : b.attribute("name").value());
        line.polylines.emplace_back();
        if (!pointList(list, line.polylines.back()))
          return fail(lineOf(list), "a breakline's point list does not hold whole coordinates");
        line.sourceIds.push_back(0);
        def.breaklines.push_back(std::move(line));
      }
    if (pugi::xml_node boundaries = child(source, "Boundaries"))
      for (pugi::xml_node b : boundaries.children()) {
        if (localName(b) != "Boundary") continue;
        const std::string_view type = b.attribute("bndType").value();
        if (type != "outer" && type != "void") continue;
        pugi::xml_node list = pointListOf(b);
        if (!list) continue;
        TinBoundary boundary;
        boundary.name = utf8Text(b.attribute("name").value());
        boundary.kind = type == "outer" ? TinBoundaryKind::Outer : TinBoundaryKind::Hide;
        boundary.nonDestructive = std::string_view(b.attribute("edgeTrim").value()) != "false";
        if (!pointList(list, boundary.vertices))
          return fail(lineOf(list), "a boundary's point list does not hold whole coordinates");
        def.boundaries.push_back(std::move(boundary));
      }
    return TinStatus::success();
  }

  std::string_view m_text;
  const std::string& m_fileName;
  std::vector<double> m_reals;
  std::vector<std::int64_t> m_ints;
};

}  // namespace

TinStatus readLandXmlText(std::string_view text, const std::string& fileName, std::vector<LandXmlSurface>& surfaces) {
  return Reader(text, fileName).run(surfaces);
}

TinStatus readLandXmlSurfaces(const std::string& path, std::vector<LandXmlSurface>& surfaces) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return TinStatus::failure(path + ": the file cannot be opened");
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
  }
  if (in.bad() || (size > 0 && in.gcount() != size)) return TinStatus::failure(path + ": the file cannot be read");
  return readLandXmlText(text, path, surfaces);
}

}  // namespace grdx::tin
