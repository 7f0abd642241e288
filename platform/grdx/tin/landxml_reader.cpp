#include "grdx/tin/landxml_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "grdx/tin/number_text.h"
#include "grdx/tin/xml_scanner.h"

namespace grdx::tin {
namespace {

// Point ids below this many times the point count are looked up in a plain table.
constexpr std::int64_t kDenseIdFactor = 4;
// Points or faces read before the rest of their list is estimated and reserved; the
// bytes of the later half count, since ids that grow make later elements longer.
constexpr std::size_t kSampleElements = 4096;
// Bytes of a mapped file read before they are given back, so that a large file is
// never resident all at once.
constexpr std::size_t kReleaseStep = std::size_t{2} << 20;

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

std::string_view localName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ':') return name.substr(i + 1);
  return name;
}

// A list of northing easting elevation triples (PntList3D) or pairs (PntList2D); false
// when it does not hold whole coordinates.
bool pointList(std::string_view text, bool is3d, std::vector<Point3>& out) {
  const std::size_t stride = is3d ? 3 : 2;
  const char* p = text.data();
  const char* end = p + text.size();
  double v[3] = {};
  std::size_t count = 0;
  for (;;) {
    double value = 0.0;
    const int got = nextNumber(p, end, end, value);
    if (got < 0) return false;
    if (got == 0) return count % stride == 0;
    v[count++ % stride] = value;
    if (count % stride == 0) out.push_back({v[1], v[0], is3d ? v[2] : 0.0});
  }
}

// Point ids to positions in the point list. Ids that count up by one from the first need
// no table; ids that stay below kDenseIdFactor times the points so far a plain table;
// any others a sorted list.
class PointIds {
 public:
  // False when the id was given before and that shows at once; a sorted list shows it
  // in firstRepeat().
  bool add(std::int64_t id, std::int32_t index, std::size_t offset) {
    if (m_mode == Mode::Counting) {
      if (index == 0) m_first = id;
      if (id >= m_first && id - m_first == index) {
        m_count = index + 1;
        return true;
      }
      const std::int64_t top = std::max(id, m_first + m_count - 1);
      if (top <= bound(index)) {
        m_mode = Mode::Table;
        m_table.assign(static_cast<std::size_t>(top) + 1, -1);
        for (std::int32_t k = 0; k < m_count; ++k) m_table[static_cast<std::size_t>(m_first + k)] = k;
      } else {
        toList(index);
        for (std::int32_t k = 0; k < m_count; ++k) m_list.emplace_back(m_first + k, k);
      }
    }
    m_count = index + 1;
    if (m_mode == Mode::Table) {
      if (id > bound(index)) {
        toList(index);
        for (std::size_t k = 0; k < m_table.size(); ++k)
          if (m_table[k] >= 0) m_list.emplace_back(static_cast<std::int64_t>(k), m_table[k]);
        std::vector<std::int32_t>().swap(m_table);
      } else {
        if (static_cast<std::size_t>(id) >= m_table.size()) m_table.resize(static_cast<std::size_t>(id) + 1, -1);
        std::int32_t& slot = m_table[static_cast<std::size_t>(id)];
        if (slot >= 0) return false;
        slot = index;
        return true;
      }
    }
    m_list.emplace_back(id, index);
    m_offsets.push_back(offset);
    return true;
  }

  // After the last point: sorts a list, and gives the id and offset of the first point
  // in the file whose id a point before it had; false when there is none.
  bool firstRepeat(std::int64_t& id, std::size_t& offset) {
    if (m_mode != Mode::List) return false;
    std::sort(m_list.begin(), m_list.end());
    std::int32_t first = -1;
    for (std::size_t i = 1; i < m_list.size(); ++i) {
      // Within a run of equal ids, sorted by position, the second is the repeat.
      if (m_list[i].first != m_list[i - 1].first || (i >= 2 && m_list[i - 2].first == m_list[i].first)) continue;
      if (first < 0 || m_list[i].second < first) {
        first = m_list[i].second;
        id = m_list[i].first;
      }
    }
    if (first < 0) return false;
    // The points before the list began had no repeats among them, so a repeat is later.
    offset = m_offsets[static_cast<std::size_t>(first - m_listFrom)];
    return true;
  }

  std::int32_t find(std::int64_t id) const {
    switch (m_mode) {
      case Mode::Counting:
        return id >= m_first && id - m_first < m_count ? static_cast<std::int32_t>(id - m_first) : -1;
      case Mode::Table:
        return id >= 0 && static_cast<std::size_t>(id) < m_table.size() ? m_table[static_cast<std::size_t>(id)] : -1;
      case Mode::List: {
        auto it = std::lower_bound(m_list.begin(), m_list.end(), std::make_pair(id, std::int32_t{-1}));
        return it != m_list.end() && it->first == id ? it->second : -1;
      }
    }
    return -1;
  }

 private:
  enum class Mode { Counting, Table, List };

  static std::int64_t bound(std::int32_t index) { return kDenseIdFactor * (std::int64_t{index} + 1) + 16; }
  void toList(std::int32_t index) {
    m_mode = Mode::List;
    m_listFrom = index;
  }

  Mode m_mode = Mode::Counting;
  std::int64_t m_first = 0;
  std::int32_t m_count = 0;
  std::int32_t m_listFrom = 0;
  std::vector<std::int32_t> m_table;
  std::vector<std::pair<std::int64_t, std::int32_t>> m_list;
  std::vector<std::size_t> m_offsets;  // of the points from m_listFrom on
};

// A file mapped read-only; the part already read can be given back.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (m_data) ::munmap(m_data, m_size);
  }

  // False when the file is no regular file that can be mapped; `opened` tells whether it
  // could be opened at all.
  bool map(const std::string& path, bool& opened) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    opened = fd >= 0;
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && st.st_size > 0) {
      m_size = static_cast<std::size_t>(st.st_size);
      void* data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (data == MAP_FAILED) {
        ok = false;
      } else {
        m_data = data;
        ::madvise(m_data, m_size, MADV_SEQUENTIAL);
      }
    }
    ::close(fd);
    return ok;
  }

  std::string_view text() const { return {static_cast<const char*>(m_data), m_data ? m_size : 0}; }

  // Maps the pages from `offset` on ahead of the reading, in one call rather than a fault
  // for each; a kernel without the call just leaves them to fault.
  void prefetch(std::size_t offset, std::size_t length) {
#ifdef MADV_POPULATE_READ
    const std::size_t from = offset / pageSize() * pageSize();
    if (!m_data || from >= m_size) return;
    ::madvise(static_cast<char*>(m_data) + from, std::min(length, m_size - from), MADV_POPULATE_READ);
#else
    (void)offset;
    (void)length;
#endif
  }

  // Gives back the whole pages before `offset`; reading them again reads the file.
  void release(std::size_t offset) {
    const std::size_t end = std::min(offset, m_size) / pageSize() * pageSize();
    if (!m_data || end <= m_released) return;
    ::madvise(static_cast<char*>(m_data) + m_released, end - m_released, MADV_DONTNEED);
    m_released = end;
  }

 private:
  static std::size_t pageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

  void* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_released = 0;
};

// What an element is to the reader, given by its parent's role and its own name.
enum class Role : std::uint8_t {
  Other,
  Root,
  Surfaces,
  Surface,
  Definition,
  Pnts,
  P,
  Faces,
  F,
  SourceData,
  Breaklines,
  Breakline,
  Boundaries,
  Boundary,
  PointList3,
  PointList2,
};

// Errors of one surface, in the order they are looked for: each kind before the next,
// and within a kind the first in the file.
enum ErrorRank { kPointError, kRepeatedId, kFaceError, kBreaklineError, kBoundaryError };

// The point lists of one breakline or boundary: a 3D list wins over a 2D one.
struct PendingList {
  bool seen = false;
  bool textSeen = false;
  bool good = true;
  std::size_t offset = 0;
  std::vector<Point3> points;
};

struct DeferredFace {
  std::int64_t ids[4];
  int count;
  std::size_t offset;
};

class Reader {
 public:
  Reader(std::string_view text, const std::string& fileName, MappedFile* mapped)
      : m_text(text), m_fileName(fileName), m_mapped(mapped) {}

  TinStatus run(std::vector<LandXmlSurface>& surfaces) {
    XmlScanner xml(m_text);
    std::size_t releasedAt = 0;
    if (m_mapped) m_mapped->prefetch(0, 2 * kReleaseStep);
    for (;;) {
      switch (xml.next()) {
        case XmlScanner::Token::Error:
          return fail(lineAt(xml.errorOffset()), std::string("the XML is broken: ") + xml.error());
        case XmlScanner::Token::End:
          return finish(surfaces);
        case XmlScanner::Token::StartTag:
          startTag(xml);
          break;
        case XmlScanner::Token::EndTag:
          endTag();
          break;
        case XmlScanner::Token::Text:
          text(xml);
          break;
      }
      if (m_mapped && xml.position() - releasedAt >= kReleaseStep) {
        releasedAt = xml.position();
        m_mapped->release(releasedAt);
        m_mapped->prefetch(releasedAt, 2 * kReleaseStep);
      }
    }
  }

 private:
  TinStatus finish(std::vector<LandXmlSurface>& surfaces) {
    if (!m_landXml) return fail(lineAt(m_rootOffset), "the file is not a LandXML file");
    if (m_failed) return fail(lineAt(m_errorOffset), m_errorWhat);
    surfaces.insert(surfaces.end(), std::make_move_iterator(m_read.begin()), std::make_move_iterator(m_read.end()));
    return TinStatus::success();
  }

  int lineAt(std::size_t offset) const {
    offset = std::min(offset, m_text.size());
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  }

  TinStatus fail(int line, const std::string& what) const {
    if (line <= 0) return TinStatus::failure(m_fileName + ": " + what);
    return TinStatus::failure(m_fileName + ", line " + std::to_string(line) + ": " + what, line);
  }

  // Keeps the error that the surface reports first; `what` is only made for that one.
  template <class Message>
  void note(ErrorRank rank, std::size_t offset, Message&& what) {
    if (m_errorRank >= 0 && (rank > m_errorRank || (rank == m_errorRank && offset >= m_errorOffset))) return;
    m_errorRank = rank;
    m_errorOffset = offset;
    m_errorWhat = what();
  }

  // Only the first element of a name counts where the file may hold one.
  static bool first(bool& seen) {
    if (seen) return false;
    seen = true;
    return true;
  }

  void startTag(XmlScanner& xml) {
    const std::string_view name = localName(xml.name());
    Role role = Role::Other;
    if (m_roles.empty()) {
      if (!m_sawRoot) {
        m_sawRoot = true;
        m_rootOffset = xml.offset();
        m_landXml = name == "LandXML";
        if (m_landXml) role = Role::Root;
      }
    } else {
      switch (m_roles.back()) {
        case Role::Root:
          if (name == "Surfaces") role = Role::Surfaces;
          break;
        case Role::Surfaces:
          if (name == "Surface" && !m_failed) {
            role = Role::Surface;
            beginSurface(xml);
          }
          break;
        case Role::Surface:
          if (name == "Definition" && first(m_sawDefinition))
            role = Role::Definition;
          else if (name == "SourceData" && first(m_sawSourceData))
            role = Role::SourceData;
          break;
        case Role::Definition:
          if (name == "Pnts" && first(m_sawPnts))
            role = Role::Pnts;
          else if (name == "Faces" && first(m_sawFaces))
            role = Role::Faces;
          break;
        case Role::Pnts:
          if (name == "P") role = beginPoint(xml);
          break;
        case Role::Faces:
          if (name == "F") role = beginFace(xml);
          break;
        case Role::SourceData:
          if (name == "Breaklines" && first(m_sawBreaklines))
            role = Role::Breaklines;
          else if (name == "Boundaries" && first(m_sawBoundaries))
            role = Role::Boundaries;
          break;
        case Role::Breaklines:
          if (name == "Breakline") role = beginBreakline(xml);
          break;
        case Role::Boundaries:
          if (name == "Boundary") role = beginBoundary(xml);
          break;
        case Role::Breakline:
        case Role::Boundary:
          if (name == "PntList3D" && first(m_list3.seen)) {
            role = Role::PointList3;
            m_list3.offset = xml.offset();
          } else if (name == "PntList2D" && first(m_list2.seen)) {
            role = Role::PointList2;
            m_list2.offset = xml.offset();
          }
          break;
        default:
          break;
      }
    }
    m_roles.push_back(role);
  }

  void endTag() {
    const Role role = m_roles.back();
    m_roles.pop_back();
    switch (role) {
      case Role::P:
        endPoint();
        break;
      case Role::F:
        endFace();
        break;
      case Role::Pnts:
        endPoints();
        break;
      case Role::Faces:
        shrink(m_surface.definition.fixedTriangles);
        break;
      case Role::Definition:
        endDefinition();
        break;
      case Role::Breakline:
        endBreakline();
        break;
      case Role::Boundary:
        endBoundary();
        break;
      case Role::Surface:
        endSurface();
        break;
      default:
        break;
    }
  }

  // Only the first text of an element counts. Numbers hold no entity references, so the
  // text as written is read first and the replaced text only when that fails.
  void text(XmlScanner& xml) {
    const Role role = m_roles.back();
    switch (role) {
      case Role::P:
      case Role::F:
        if (!m_leafText) {
          m_leafText = true;
          // Text as written lies in m_text, so whole words past it may be looked at.
          auto read = [&](std::string_view value, const char* readable) {
            return role == Role::P ? numbers(value, readable, m_reals, 3) : numbers(value, readable, m_ints, 4);
          };
          m_leafCount = read(xml.rawText(), m_text.data() + m_text.size());
          if (m_leafCount < 0 && xml.text().data() != xml.rawText().data())
            m_leafCount = read(xml.text(), xml.text().data() + xml.text().size());
        }
        break;
      case Role::PointList3:
      case Role::PointList2: {
        PendingList& list = role == Role::PointList3 ? m_list3 : m_list2;
        if (!list.textSeen) {
          list.textSeen = true;
          list.good = pointList(xml.text(), role == Role::PointList3, list.points);
        }
        break;
      }
      default:
        break;
    }
  }

  void beginSurface(XmlScanner& xml) {
    m_surface = LandXmlSurface{};
    std::string_view value;
    if (xml.attribute("name", value)) m_surface.name = utf8Text(value);
    if (xml.attribute("desc", value)) m_surface.description = utf8Text(value);
    m_ids = PointIds{};
    m_deferred.clear();
    m_sawDefinition = m_sawSourceData = m_sawPnts = m_sawFaces = m_pointsDone = false;
    m_sawBreaklines = m_sawBoundaries = false;
    m_errorRank = -1;
    m_pointsSampled = m_facesSampled = 0;
  }

  // Reserves the rest of a list once a sample of its elements shows how many bytes one
  // takes; the estimate counts everything after them, which costs nothing while untouched.
  template <class T>
  void reserveRest(std::vector<T>& list, std::size_t& sampled, std::size_t offset) {
    if (++sampled == kSampleElements / 2) m_sampleStart = offset;
    if (sampled != kSampleElements) return;
    const std::size_t perElement = std::max<std::size_t>((offset - m_sampleStart) / (kSampleElements / 2), 1);
    list.reserve(list.size() + (m_text.size() - offset) / perElement);
  }

  // Gives back what an estimate reserved beyond a quarter of the list.
  template <class T>
  static void shrink(std::vector<T>& list) {
    if (list.capacity() - list.size() > list.size() / 4 + 1024) list.shrink_to_fit();
  }

  Role beginPoint(XmlScanner& xml) {
    std::vector<Point3>& points = m_surface.definition.points;
    m_leafOffset = xml.offset();
    m_leafText = false;
    m_pointId = static_cast<std::int64_t>(points.size()) + 1;
    std::string_view id;
    if (xml.attribute("id", id)) {
      if (!isWholeNumber(id, m_pointId) || m_pointId < 0) {
        note(kPointError, m_leafOffset,
             [&] { return "the point id \"" + std::string(id) + "\" is not a whole number"; });
        return Role::Other;
      }
    }
    return Role::P;
  }

  void endPoint() {
    std::vector<Point3>& points = m_surface.definition.points;
    if ((m_leafText ? m_leafCount : 0) != 3) {
      note(kPointError, m_leafOffset,
           [&] { return "point " + std::to_string(m_pointId) + " does not hold northing, easting and elevation"; });
      return;
    }
    if (!m_ids.add(m_pointId, static_cast<std::int32_t>(points.size()), m_leafOffset))
      note(kRepeatedId, m_leafOffset, [&] { return "the point id " + std::to_string(m_pointId) + " is given twice"; });
    points.push_back({m_reals[1], m_reals[0], m_reals[2]});
    reserveRest(points, m_pointsSampled, m_leafOffset);
  }

  void endPoints() {
    if (m_pointsDone) return;
    m_pointsDone = true;
    shrink(m_surface.definition.points);
    std::int64_t id = 0;
    std::size_t offset = 0;
    if (m_ids.firstRepeat(id, offset))
      note(kRepeatedId, offset, [&] { return "the point id " + std::to_string(id) + " is given twice"; });
  }

  Role beginFace(XmlScanner& xml) {
    std::string_view invisible;
    if (xml.attribute("i", invisible) && invisible == "1") return Role::Other;
    m_leafOffset = xml.offset();
    m_leafText = false;
    return Role::F;
  }

  void endFace() {
    const int count = m_leafText ? m_leafCount : 0;
    if (count != 3 && count != 4) {
      note(kFaceError, m_leafOffset, [] { return std::string("a face must name three or four points"); });
      return;
    }
    if (!m_pointsDone) {
      DeferredFace face{{m_ints[0], m_ints[1], m_ints[2], count == 4 ? m_ints[3] : 0}, count, m_leafOffset};
      m_deferred.push_back(face);
      return;
    }
    addFace(m_ints, count, m_leafOffset);
  }

  void addFace(const std::int64_t* ids, int count, std::size_t offset) {
    std::vector<TinTriangle>& triangles = m_surface.definition.fixedTriangles;
    std::int32_t v[4];
    for (int k = 0; k < count; ++k) {
      v[k] = m_ids.find(ids[k]);
      if (v[k] < 0) {
        note(kFaceError, offset,
             [&] { return "a face names the point " + std::to_string(ids[k]) + ", which the surface does not have"; });
        return;
      }
    }
    triangles.push_back({v[0], v[1], v[2]});
    if (count == 4) triangles.push_back({v[0], v[2], v[3]});
    reserveRest(triangles, m_facesSampled, offset);
  }

  // Faces given before the points are looked up once the definition is complete.
  void endDefinition() {
    endPoints();
    for (const DeferredFace& f : m_deferred) addFace(f.ids, f.count, f.offset);
    m_deferred.clear();
  }

  Role beginBreakline(XmlScanner& xml) {
    m_list3 = {};
    m_list2 = {};
    std::string_view value;
    if (!xml.attribute("desc", value) && !xml.attribute("name", value)) value = {};
    m_listName = utf8Text(value);
    return Role::Breakline;
  }

  // The point list that counts, or nullptr when there is none.
  PendingList* chosenList() { return m_list3.seen ? &m_list3 : m_list2.seen ? &m_list2 : nullptr; }

  void endBreakline() {
    PendingList* list = chosenList();
    if (!list) return;
    if (!list->good) {
      note(kBreaklineError, list->offset,
           [] { return std::string("a breakline's point list does not hold whole coordinates"); });
      return;
    }
    TinBreakline line;
    line.description = std::move(m_listName);
    line.polylines.push_back(std::move(list->points));
    line.sourceIds.push_back(0);
    m_surface.definition.breaklines.push_back(std::move(line));
  }

  Role beginBoundary(XmlScanner& xml) {
    std::string_view type;
    if (!xml.attribute("bndType", type) || (type != "outer" && type != "void")) return Role::Other;
    m_list3 = {};
    m_list2 = {};
    m_boundaryOuter = type == "outer";
    std::string_view value;
    m_listName = xml.attribute("name", value) ? utf8Text(value) : std::string();
    m_boundaryNonDestructive = !(xml.attribute("edgeTrim", value) && value == "false");
    return Role::Boundary;
  }

  void endBoundary() {
    PendingList* list = chosenList();
    if (!list) return;
    if (!list->good) {
      note(kBoundaryError, list->offset,
           [] { return std::string("a boundary's point list does not hold whole coordinates"); });
      return;
    }
    TinBoundary boundary;
    boundary.name = std::move(m_listName);
    boundary.kind = m_boundaryOuter ? TinBoundaryKind::Outer : TinBoundaryKind::Hide;
    boundary.nonDestructive = m_boundaryNonDestructive;
    boundary.vertices = std::move(list->points);
    m_surface.definition.boundaries.push_back(std::move(boundary));
  }

  void endSurface() {
    endDefinition();
    if (m_errorRank >= 0) {
      m_failed = true;  // the file is not read; later surfaces need not be kept
      return;
    }
    m_read.push_back(std::move(m_surface));
  }

  std::string_view m_text;
  const std::string& m_fileName;
  MappedFile* m_mapped;

  std::vector<Role> m_roles;
  bool m_sawRoot = false;
  bool m_landXml = false;
  std::size_t m_rootOffset = 0;
  std::vector<LandXmlSurface> m_read;
  bool m_failed = false;

  // The surface being read.
  LandXmlSurface m_surface;
  PointIds m_ids;
  std::vector<DeferredFace> m_deferred;
  bool m_sawDefinition = false, m_sawSourceData = false, m_sawPnts = false, m_sawFaces = false;
  bool m_sawBreaklines = false, m_sawBoundaries = false, m_pointsDone = false;
  int m_errorRank = -1;
  std::size_t m_errorOffset = 0;
  std::string m_errorWhat;
  std::size_t m_sampleStart = 0, m_pointsSampled = 0, m_facesSampled = 0;

  // The point, face, breakline or boundary being read.
  std::size_t m_leafOffset = 0;
  bool m_leafText = false;
  int m_leafCount = 0;
  std::int64_t m_pointId = 0;
  double m_reals[3] = {};
  std::int64_t m_ints[4] = {};
  PendingList m_list3, m_list2;
  std::string m_listName;
  bool m_boundaryOuter = true;
  bool m_boundaryNonDestructive = true;
};

TinStatus readUtf8(std::string_view raw, const std::string& fileName, std::vector<LandXmlSurface>& surfaces,
                   MappedFile* mapped) {
  std::string converted;
  const std::string_view text = xmlTextAsUtf8(raw, converted);
  return Reader(text, fileName, text.data() == raw.data() ? mapped : nullptr).run(surfaces);
}

}  // namespace

TinStatus readLandXmlText(std::string_view text, const std::string& fileName, std::vector<LandXmlSurface>& surfaces) {
  return readUtf8(text, fileName, surfaces, nullptr);
}

TinStatus readLandXmlSurfaces(const std::string& path, std::vector<LandXmlSurface>& surfaces) {
  MappedFile mapped;
  bool opened = false;
  if (mapped.map(path, opened)) return readUtf8(mapped.text(), path, surfaces, &mapped);
  if (!opened) return TinStatus::failure(path + ": the file cannot be opened");
  // Not a regular file: read it as it comes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return TinStatus::failure(path + ": the file cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return TinStatus::failure(path + ": the file cannot be read");
  return readUtf8(text, path, surfaces, nullptr);
}

}  // namespace grdx::tin
