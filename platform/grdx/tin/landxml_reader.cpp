#include "grdx/tin/landxml_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "grdx/tin/number_text.h"
#include "grdx/tin/xml_text_encoding.h"
#include "text/encoding.h"

namespace grdx::tin {
namespace {

// Point ids below this many times the point count are looked up in a plain table.
constexpr std::int64_t kDenseIdFactor = 4;
// CDATA counts as text. References, line ends and white space in attribute values are
// left as written: numbers need none of that, and the parse is a tenth faster without
// it; the few values that do are decoded on their own (decoded()). Text embedded in
// its element saves a node for each point and face.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_embed_pcdata;
// Elements of a point or face list read between two givings-back of their text, and the
// least that is worth a call.
constexpr std::size_t kReleaseEvery = 4096;
constexpr std::size_t kReleaseStep = std::size_t{1} << 20;

// An attribute value or the text of an element as a parse with the default options
// gives it: `raw` parsed again on its own, where it holds a reference (or, in an
// attribute, a line end or tab), so that it comes out exactly as the parser makes it.
std::string decoded(std::string_view raw, bool attribute) {
  if (raw.find_first_of(attribute ? "&\t\r\n" : "&") == std::string_view::npos) return std::string(raw);
  // A value holds at most one kind of quote: the other one delimits it.
  const char quote = raw.find('"') == std::string_view::npos ? '"' : '\'';
  std::string text = attribute ? std::string("<a v=") + quote : std::string("<a>");
  text += raw;
  text += attribute ? std::string(1, quote) + "/>" : std::string("</a>");
  pugi::xml_document doc;
  if (!doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
    return std::string(raw);
  const pugi::xml_node a = doc.first_child();
  return attribute ? a.attribute("v").value() : a.child_value();
}

std::string attributeText(pugi::xml_node n, const char* name) { return decoded(n.attribute(name).value(), true); }

// The text of an element where child_value() finds it, resolved as the default parse
// would: CDATA holds no references.
std::string elementText(pugi::xml_node n) {
  pugi::xml_node text = n;
  if (!*n.value())
    for (text = n.first_child(); text; text = text.next_sibling())
      if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata) break;
  if (!text) return {};
  return text.type() == pugi::node_cdata ? std::string(text.value()) : decoded(text.value(), false);
}

// Names as UTF-8. Files that declare no encoding sometimes carry single bytes of a
// Western code page (an 'Ä' as one byte beside UTF-8 umlauts); such bytes are taken as
// ISO 8859-1 instead of being passed on as broken UTF-8.
std::string utf8Text(std::string_view in) { return RepairedUtf8(in); }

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
  // in firstRepeat(). `offsetOf()` gives the point's offset, asked only for a list.
  template <class Offset>
  bool add(std::int64_t id, std::int32_t index, const Offset& offsetOf) {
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
    m_offsets.push_back(offsetOf());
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

std::uintptr_t pageSize() {
  static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return kPage;
}
std::uintptr_t pageUp(const void* at) {
  return (reinterpret_cast<std::uintptr_t>(at) + pageSize() - 1) / pageSize() * pageSize();
}
std::uintptr_t pageDown(const void* at) { return reinterpret_cast<std::uintptr_t>(at) / pageSize() * pageSize(); }

// `size` bytes of text that the parser may change in place, then kReadAhead NUL bytes
// for the numbers, in pages of their own: pages of text already read are given back
// (Reader::release) and nothing else lives there.
class TextBuffer {
 public:
  TextBuffer() = default;
  // The pages are filled at once, which costs less than a fault for each as the text comes.
  explicit TextBuffer(std::size_t size) : m_size(size), m_mapped(size + kReadAhead) {
    void* pages = ::mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<char*>(pages);
  }
  TextBuffer(TextBuffer&& other) noexcept { *this = std::move(other); }
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_mapped, other.m_mapped);
    return *this;
  }
  ~TextBuffer() {
    if (m_data) ::munmap(m_data, m_mapped);
  }

  char* data() { return m_data; }
  std::size_t size() const { return m_size; }

  // Ends the text after `size` bytes (no more than it has).
  void cut(std::size_t size) {
    m_size = std::min(size, m_size);
    std::memset(m_data + m_size, 0, kReadAhead);
  }

  // The text as UTF-8: itself, or its conversion from another encoding.
  TextBuffer utf8() && {
    std::string converted;
    const std::string_view text = xmlTextAsUtf8({m_data, m_size}, converted);
    if (text.data() == m_data) return std::move(*this);
    TextBuffer out(converted.size());
    std::memcpy(out.data(), converted.data(), converted.size());
    return out;
  }

 private:
  char* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_mapped = 0;
};

// Whether `name` is `local` (which holds no NUL).
[[gnu::always_inline]] inline bool sameName(const char* name, std::string_view local) {
  for (char c : local)
    if (*name++ != c) return false;
  return *name == '\0';
}

// Whether an element's name without its prefix is `local`; names seldom have one.
[[gnu::always_inline]] inline bool named(const char* name, std::string_view local) {
  if (sameName(name, local)) return true;
  const char* colon = std::strrchr(name, ':');
  return colon && sameName(colon + 1, local);
}

bool named(pugi::xml_node n, std::string_view local) { return named(n.name(), local); }

// The first child element of that local name: only the first counts where a file may
// hold more.
pugi::xml_node child(pugi::xml_node n, std::string_view name) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (named(c, name)) return c;
  return {};
}

// Children of a list, estimated from the bytes the first of them take and the span of
// them all: walking them all to count would cost a tenth of the reading. An estimate a
// little high costs nothing until it is written.
std::size_t childCount(pugi::xml_node n) {
  constexpr std::size_t kSample = 256;
  const pugi::xml_node first = n.first_child();
  std::size_t count = 0;
  pugi::xml_node c = first;
  for (; c && count < kSample; c = c.next_sibling()) ++count;
  if (!c) return count;
  const std::ptrdiff_t sampled = c.offset_debug() - first.offset_debug();
  const std::ptrdiff_t span = n.last_child().offset_debug() - first.offset_debug();
  if (sampled <= 0 || span <= 0) return count;
  return static_cast<std::size_t>(static_cast<double>(span) / static_cast<double>(sampled) * 1.05 * count) + kSample;
}

// Gives back what an estimate reserved beyond a quarter of the list.
template <class T>
void shrink(std::vector<T>& list) {
  if (list.capacity() - list.size() > list.size() / 4 + 1024) list.shrink_to_fit();
}

// A point or face list read straight from the text, without the tree: most of a file's
// bytes and nodes are there. `at` is where the list element's name stands in the text
// that the tree is made of.
struct DirectList {
  std::size_t at = 0;
  bool faces = false;
  std::vector<Point3> points;
  PointIds ids;
  std::vector<TinTriangle> triangles;  // the ids of the points as the file gives them
};

// Finds the point and face lists in UTF-8 XML and reads those that keep to the plain
// form: P or F elements with attributes in quotes and numbers as text, white space and
// comments between them, and no fault. Anything else in a list leaves the list to the
// tree. The text around the lists is copied (`rest`), so the tree is made of that
// alone. Gives up (false) on what it does not follow outside the lists, such as a
// document type: the tree then reads the whole text.
class DirectLists {
 public:
  // `readable`: how far numbers may look; `release` lets go of text already read.
  DirectLists(std::string_view text, const char* readable, std::function<void(const char*, const char*)> release)
      : m_begin(text.data()), m_end(text.data() + text.size()), m_readable(readable), m_release(std::move(release)) {}

  bool run() {
    const char* p = m_begin;
    for (;;) {
      while (p < m_end && *p != '<') {
        if (*p == '\0') return false;
        ++p;
      }
      if (p == m_end) break;
      if (startsWith(p, "<!--")) {
        if (!skipPast(p + 4, "-->", p)) return false;
      } else if (startsWith(p, "<![CDATA[")) {
        if (!skipPast(p + 9, "]]>", p)) return false;
      } else if (startsWith(p, "<?")) {
        if (!skipPast(p + 2, "?>", p)) return false;
      } else if (startsWith(p, "<!")) {
        return false;
      } else if (startsWith(p, "</")) {
        if (!skipPast(p + 2, ">", p)) return false;
      } else if (!startTag(p)) {
        return false;
      }
    }
    if (m_lists.empty()) return true;
    m_rest.append(m_begin + m_copied, m_end);
    return true;
  }

  // Whether text was let go of: the tree can then no longer read the whole.
  bool damaged() const { return m_damaged; }
  std::vector<DirectList>& lists() { return m_lists; }
  std::string& rest() { return m_rest; }

 private:
  static bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
  }
  static bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

  bool startsWith(const char* p, std::string_view s) const {
    return static_cast<std::size_t>(m_end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
  }
  // Moves `p` past the first `s` from `from` on; false at the end or at a NUL byte.
  bool skipPast(const char* from, std::string_view s, const char*& p) const {
    for (const char* q = from; q < m_end; ++q) {
      if (*q == '\0') return false;
      if (*q == s[0] && startsWith(q, s)) {
        p = q + s.size();
        return true;
      }
    }
    return false;
  }
  const char* blanks(const char* p) const {
    while (p < m_end && number_text::isBlank(*p)) ++p;
    return p;
  }
  std::string_view name(const char*& p) const {
    const char* from = p;
    if (p < m_end && isNameStart(*p))
      while (p < m_end && isNameChar(*p)) ++p;
    return {from, static_cast<std::size_t>(p - from)};
  }
  static bool localIs(std::string_view n, std::string_view local) {
    const std::size_t colon = n.rfind(':');
    return n == local || (colon != std::string_view::npos && n.substr(colon + 1) == local);
  }

  struct Attribute {
    std::string_view name, value;
  };
  // A start tag's attributes up to its end; `empty` when it closes itself. False on
  // anything else. Values hold no '<', '&', NUL, tab or line end, so they are read as
  // the tree would give them.
  bool attributes(const char*& p, std::vector<Attribute>& out, bool& empty, bool plain) const {
    out.clear();
    for (;;) {
      const char* q = blanks(p);
      if (q < m_end && *q == '>') {
        p = q + 1;
        empty = false;
        return true;
      }
      if (q + 1 < m_end && q[0] == '/' && q[1] == '>') {
        p = q + 2;
        empty = true;
        return true;
      }
      if (q == p) return false;  // attributes stand apart
      const std::string_view n = name(q);
      if (n.empty()) return false;
      q = blanks(q);
      if (q == m_end || *q != '=') return false;
      q = blanks(q + 1);
      if (q == m_end || (*q != '"' && *q != '\'')) return false;
      const char quote = *q++;
      const char* v = q;
      while (q < m_end && *q != quote) {
        if (*q == '\0' || (plain && (*q == '<' || *q == '&' || *q == '\t' || *q == '\r' || *q == '\n'))) return false;
        ++q;
      }
      if (q == m_end) return false;
      out.push_back({n, {v, static_cast<std::size_t>(q - v)}});
      p = q + 1;
    }
  }
  static const Attribute* find(const std::vector<Attribute>& list, std::string_view n) {
    for (const Attribute& a : list)
      if (a.name == n) return &a;
    return nullptr;
  }

  bool startTag(const char*& p) {
    const char* at = p + 1;
    const char* q = at;
    const std::string_view n = name(q);
    if (n.empty()) return false;
    bool empty = false;
    if (!attributes(q, m_attributes, empty, false)) return false;
    p = q;
    if (empty) return true;
    const bool points = localIs(n, "Pnts");
    if (!points && !localIs(n, "Faces")) return true;
    DirectList list;
    const char* end = nullptr;
    m_listReleased = false;
    // A list given up after some of its text went is text the tree can no longer read.
    if (!readList(q, n, points, list, end)) return !m_listReleased;
    // The list's content is left out of the text of the tree.
    m_rest.append(m_begin + m_copied, q);
    list.at = m_rest.size() - static_cast<std::size_t>(q - at);
    list.faces = !points;
    m_copied = static_cast<std::size_t>(end - m_begin);
    m_lists.push_back(std::move(list));
    p = end;
    return true;
  }

  // The elements from `p` up to the end tag of `listName`, which `end` is set to.
  bool readList(const char* p, std::string_view listName, bool points, DirectList& list, const char*& end) {
    const char* released = p;
    std::size_t read = 0;
    bool reserved = false;
    const char* first = nullptr;
    for (;;) {
      p = blanks(p);
      if (p + 1 >= m_end || *p != '<') return false;
      if (p[1] == '!') {
        if (!startsWith(p, "<!--") || !skipPast(p + 4, "-->", p)) return false;
        continue;
      }
      if (p[1] == '/') {
        const char* q = p + 2;
        if (name(q) != listName) return false;
        q = blanks(q);
        if (q == m_end || *q != '>') return false;
        end = p;
        break;
      }
      if (++read % kReleaseEvery == 0 && m_release && p - released >= static_cast<std::ptrdiff_t>(kReleaseStep)) {
        m_release(released, p - kReadAhead);
        released = p - kReadAhead;
        m_listReleased = m_damaged = true;
      }
      if (!first) first = p;
      if (!reserved && read == kSample) {
        reserve(list, points, first, p, listName);
        reserved = true;
      }
      const char* q = p + 1;
      const std::string_view element = name(q);
      if (!localIs(element, points ? "P" : "F")) return false;
      bool empty = false;
      if (!attributes(q, m_attributes, empty, true) || empty) return false;
      const char* text = q;
      while (q < m_end && *q != '<') {
        if (*q == '&' || *q == '\0') return false;
        ++q;
      }
      const std::string_view value(text, static_cast<std::size_t>(q - text));
      if (!startsWith(q, "</")) return false;
      q += 2;
      if (name(q) != element) return false;
      q = blanks(q);
      if (q == m_end || *q != '>') return false;
      p = q + 1;
      if (points ? !point(value, list) : !face(value, list)) return false;
    }
    if (points) {
      shrink(list.points);
      std::int64_t id = 0;
      std::size_t offset = 0;
      if (list.ids.firstRepeat(id, offset)) return false;
    } else {
      shrink(list.triangles);
    }
    return true;
  }

  // Room for the list, estimated from the bytes of its first elements and of its whole.
  void reserve(DirectList& list, bool points, const char* first, const char* sampled, std::string_view listName) {
    const std::string endTag = "</" + std::string(listName);
    const char* end = static_cast<const char*>(
        ::memmem(sampled, static_cast<std::size_t>(m_end - sampled), endTag.data(), endTag.size()));
    if (!end || sampled <= first) return;
    const auto count = static_cast<std::size_t>(static_cast<double>(end - first) /
                                                    static_cast<double>(sampled - first) * 1.05 * kSample) +
                       kSample;
    if (points)
      list.points.reserve(count);
    else
      list.triangles.reserve(count);
  }

  // Up to `max` numbers of an element's text, which the '<' of its end tag follows; as
  // the tree path reads them.
  template <class T>
  int numbersOf(std::string_view value, T* out, int max) const {
    if (m_readable - (value.data() + value.size()) >= static_cast<std::ptrdiff_t>(kReadAhead)) {
      const int count = shortNumbers<'<'>(value.data(), out, max);
      if (count != kNotShort) return count;
    }
    return numbers(value, m_readable, out, max);
  }

  bool point(std::string_view value, DirectList& list) {
    std::int64_t id = static_cast<std::int64_t>(list.points.size()) + 1;
    if (!m_attributes.empty())
      if (const Attribute* a = find(m_attributes, "id"))
        if (!isWholeNumber(a->value, id) || id < 0) return false;
    double v[3];
    if (numbersOf(value, v, 3) != 3) return false;
    if (!list.ids.add(id, static_cast<std::int32_t>(list.points.size()), [] { return std::size_t{0}; })) return false;
    list.points.push_back({v[1], v[0], v[2]});
    return true;
  }

  bool face(std::string_view value, DirectList& list) {
    if (!m_attributes.empty())
      if (const Attribute* a = find(m_attributes, "i"); a && a->value == "1") return true;
    std::int64_t ids[4];
    const int count = numbersOf(value, ids, 4);
    if (count != 3 && count != 4) return false;
    std::int32_t small[4] = {};
    for (int k = 0; k < count; ++k) {
      if (ids[k] < INT32_MIN || ids[k] > INT32_MAX) return false;
      small[k] = static_cast<std::int32_t>(ids[k]);
    }
    list.triangles.push_back({small[0], small[1], small[2]});
    if (count == 4) list.triangles.push_back({small[0], small[2], small[3]});
    return true;
  }

  static constexpr std::size_t kSample = 256;

  const char* m_begin;
  const char* m_end;
  const char* m_readable;
  std::function<void(const char*, const char*)> m_release;
  std::vector<Attribute> m_attributes;
  std::vector<DirectList> m_lists;
  std::string m_rest;
  std::size_t m_copied = 0;
  bool m_damaged = false;
  bool m_listReleased = false;
};

// Whether the first attribute of `e` is `name`, with its value.
bool firstAttribute(pugi::xml_node e, std::string_view name, const char*& value) {
  const pugi::xml_attribute a = e.first_attribute();
  value = a.value();
  return sameName(a.name(), name);
}

// What went wrong and where, as an offset into the parsed text (-1: nowhere).
struct Fault {
  std::ptrdiff_t offset = -1;
  std::string what;
  bool broken = false;  // the XML itself
};

// Where and why a parse with the default options stops in broken XML: the reader's
// own options find the same fault but may place it elsewhere (an open CDATA section
// at its end instead of its start). Nowhere (-1) when that parse finds none.
Fault brokenXml(std::string_view text) {
  std::string copy(text);
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer_inplace(copy.data(), copy.size(), pugi::parse_default, pugi::encoding_utf8);
  if (parsed) return {};
  return {std::max<std::ptrdiff_t>(parsed.offset, 0), std::string("the XML is broken: ") + parsed.description(), true};
}

class Reader {
 public:
  // `text` holds `size` bytes of UTF-8 that the parser changes; numbers may look at any
  // byte of it.
  // `direct`: lists read straight from the text, by where their element's name stands.
  Reader(char* text, std::size_t size, std::vector<DirectList>* direct = nullptr)
      : m_text(text), m_size(size), m_direct(direct) {}

  // The surfaces, or false with the fault.
  bool run(std::vector<LandXmlSurface>& surfaces) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(m_text, m_size, kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
      m_fault = {std::max<std::ptrdiff_t>(parsed.offset, 0), std::string("the XML is broken: ") + parsed.description(),
                 true};
      return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (!named(root, "LandXML")) return fail(root, "the file is not a LandXML file");
    for (pugi::xml_node group = root.first_child(); group; group = group.next_sibling()) {
      if (!named(group, "Surfaces")) continue;
      for (pugi::xml_node surface = group.first_child(); surface; surface = surface.next_sibling()) {
        if (!named(surface, "Surface")) continue;
        surfaces.emplace_back();
        if (!readSurface(surface, surfaces.back())) return false;
      }
    }
    return true;
  }

  const Fault& fault() const { return m_fault; }

 private:
  bool fail(std::ptrdiff_t offset, std::string what) {
    m_fault = {offset, std::move(what)};
    return false;
  }
  bool fail(pugi::xml_node n, std::string what) { return fail(n.offset_debug(), std::move(what)); }

  // Lets go of the whole pages of the text in [from, to): text of points or faces already
  // read, which nothing reads again, so that the text, the tree and the whole of the
  // points and faces are never held at once.
  void release(std::size_t& from, std::ptrdiff_t to) {
    if (to < 0 || static_cast<std::size_t>(to) < from + kReleaseStep) return;
    const std::uintptr_t begin = pageUp(m_text + from);
    const std::uintptr_t end = pageDown(m_text + to);
    from = static_cast<std::size_t>(to);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
  }

  // Where the text that a list may let go of begins: past what the numbers of an element
  // before the list may look at.
  static std::size_t firstReleased(pugi::xml_node list) {
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(list.first_child().offset_debug(), 0)) + kReadAhead;
  }

  bool inText(const char* text) const { return text >= m_text && text < m_text + m_size; }

  // Up to `max` numbers of an element's text as numbers() reads them; most texts, those
  // the element embeds, are read at once by shortNumbers().
  template <class T>
  [[gnu::always_inline]] int numbersOf(pugi::xml_node e, T* out, int max) const {
    const char* text = e.value();
    if (text && *text && inText(text)) {
      const int count = shortNumbers(text, out, max);
      if (count != kNotShort) return count;
    }
    return textNumbers(e, out, max);
  }

  template <class T>
  [[gnu::noinline]] static int textNumbers(pugi::xml_node n, T* out, int max) {
    const std::string text = elementText(n);
    return numbers(std::string_view(text), text.data() + text.size(), out, max);
  }

  bool readSurface(pugi::xml_node surface, LandXmlSurface& s) {
    s.name = utf8Text(attributeText(surface, "name"));
    s.description = utf8Text(attributeText(surface, "desc"));
    const pugi::xml_node definition = child(surface, "Definition");
    PointIds ids;
    const pugi::xml_node pnts = child(definition, "Pnts"), faces = child(definition, "Faces");
    if (!readPoints(pnts, s.definition.points, ids) || !readFaces(faces, ids, s.definition.fixedTriangles))
      return false;
    const pugi::xml_node source = child(surface, "SourceData");
    return readBreaklines(child(source, "Breaklines"), s.definition.breaklines) &&
           readBoundaries(child(source, "Boundaries"), s.definition.boundaries);
  }

  // Any fault of a point comes before a repeated id.
  bool readPoints(pugi::xml_node pnts, std::vector<Point3>& points, PointIds& ids) {
    if (DirectList* list = direct(pnts, false)) {
      points = std::move(list->points);
      ids = std::move(list->ids);
      return true;
    }
    points.reserve(childCount(pnts));
    std::ptrdiff_t repeatAt = -1;
    std::int64_t repeatId = 0;
    std::size_t released = firstReleased(pnts);
    std::size_t read = 0;
    for (pugi::xml_node e = pnts.first_child(); e; e = e.next_sibling()) {
      if (++read % kReleaseEvery == 0) release(released, e.offset_debug());
      if (!named(e, "P")) continue;
      std::int64_t id = static_cast<std::int64_t>(points.size()) + 1;
      if (e.first_attribute()) {
        const char* text = nullptr;
        if (!firstAttribute(e, "id", text) || !inText(text) || !isShortWholeNumber(text, id)) {
          if (!pointId(e, id)) return false;
        }
      }
      double v[3];
      if (numbersOf(e, v, 3) != 3)
        return fail(e, "point " + std::to_string(id) + " does not hold northing, easting and elevation");
      const auto offset = [&e] { return static_cast<std::size_t>(e.offset_debug()); };
      if (!ids.add(id, static_cast<std::int32_t>(points.size()), offset) && repeatAt < 0) {
        repeatAt = e.offset_debug();
        repeatId = id;
      }
      points.push_back({v[1], v[0], v[2]});
    }
    shrink(points);
    std::size_t listed = 0;
    if (repeatAt < 0 && ids.firstRepeat(repeatId, listed)) repeatAt = static_cast<std::ptrdiff_t>(listed);
    if (repeatAt >= 0) return fail(repeatAt, "the point id " + std::to_string(repeatId) + " is given twice");
    return true;
  }

  // The id of a point, when it has one.
  [[gnu::noinline]] bool pointId(pugi::xml_node p, std::int64_t& id) {
    const pugi::xml_attribute a = p.attribute("id");
    if (!a) return true;
    const std::string text = decoded(a.value(), true);
    if (!isWholeNumber(text, id) || id < 0) return fail(p, "the point id \"" + text + "\" is not a whole number");
    return true;
  }

  bool readFaces(pugi::xml_node faces, const PointIds& ids, std::vector<TinTriangle>& triangles) {
    if (DirectList* list = direct(faces, true)) {
      // Any fault sends the whole text to the tree, which names it as always.
      triangles = std::move(list->triangles);
      for (TinTriangle& t : triangles) {
        t = {ids.find(t[0]), ids.find(t[1]), ids.find(t[2])};
        if ((t[0] | t[1] | t[2]) < 0) return fail(faces, "a face names a point that the surface does not have");
      }
      return true;
    }
    triangles.reserve(childCount(faces));  // more where faces have four points
    std::size_t released = firstReleased(faces);
    std::size_t read = 0;
    for (pugi::xml_node e = faces.first_child(); e; e = e.next_sibling()) {
      if (++read % kReleaseEvery == 0) release(released, e.offset_debug());
      if (!named(e, "F")) continue;
      if (e.first_attribute()) {
        const char* invisible = e.attribute("i").value();
        if (*invisible && decoded(invisible, true) == "1") continue;
      }
      std::int64_t pointIds[4];
      const int count = numbersOf(e, pointIds, 4);
      if (count != 3 && count != 4) return fail(e, "a face must name three or four points");
      // Corners apart: stored one by one and loaded as a triangle they would stall.
      const std::int32_t a = ids.find(pointIds[0]), b = ids.find(pointIds[1]), c = ids.find(pointIds[2]);
      const std::int32_t d = count == 4 ? ids.find(pointIds[3]) : 0;
      if ((a | b | c | d) < 0) {
        const std::int32_t found[4] = {a, b, c, d};
        const int k = static_cast<int>(std::find_if(found, found + 4, [](std::int32_t v) { return v < 0; }) - found);
        return fail(e, "a face names the point " + std::to_string(pointIds[k]) + ", which the surface does not have");
      }
      triangles.push_back({a, b, c});
      if (count == 4) triangles.push_back({a, c, d});
    }
    shrink(triangles);
    return true;
  }

  // The point list of a breakline or boundary: a 3D list wins over a 2D one.
  static pugi::xml_node pointListOf(pugi::xml_node n) {
    const pugi::xml_node list = child(n, "PntList3D");
    return list ? list : child(n, "PntList2D");
  }

  static bool readPointList(pugi::xml_node list, std::vector<Point3>& out) {
    return pointList(elementText(list), named(list, "PntList3D"), out);
  }

  bool readBreaklines(pugi::xml_node breaklines, std::vector<TinBreakline>& out) {
    for (pugi::xml_node b = breaklines.first_child(); b; b = b.next_sibling()) {
      if (!named(b, "Breakline")) continue;
      const pugi::xml_node list = pointListOf(b);
      if (!list) continue;
      TinBreakline line;
      line.description = utf8Text(attributeText(b, b.attribute("desc") ? "desc" : "name"));
      line.polylines.emplace_back();
      if (!readPointList(list, line.polylines.back()))
        return fail(list, "a breakline's point list does not hold whole coordinates");
      line.sourceIds.push_back(0);
      out.push_back(std::move(line));
    }
    return true;
  }

  bool readBoundaries(pugi::xml_node boundaries, std::vector<TinBoundary>& out) {
    for (pugi::xml_node b = boundaries.first_child(); b; b = b.next_sibling()) {
      if (!named(b, "Boundary")) continue;
      const std::string type = attributeText(b, "bndType");
      if (type != "outer" && type != "void") continue;
      const pugi::xml_node list = pointListOf(b);
      if (!list) continue;
      TinBoundary boundary;
      boundary.name = utf8Text(attributeText(b, "name"));
      boundary.kind = type == "outer" ? TinBoundaryKind::Outer : TinBoundaryKind::Hide;
      boundary.nonDestructive = attributeText(b, "edgeTrim") != "false";
      if (!readPointList(list, boundary.vertices))
        return fail(list, "a boundary's point list does not hold whole coordinates");
      out.push_back(std::move(boundary));
    }
    return true;
  }

  // The list read straight from the text for the element `list`, if any.
  DirectList* direct(pugi::xml_node list, bool faces) const {
    if (!m_direct || !list || !inText(list.name())) return nullptr;
    // Names are parsed in place: where the name stands in the text.
    const auto at = static_cast<std::size_t>(list.name() - m_text);
    auto it = std::lower_bound(m_direct->begin(), m_direct->end(), at,
                               [](const DirectList& d, std::size_t offset) { return d.at < offset; });
    return it != m_direct->end() && it->at == at && it->faces == faces ? &*it : nullptr;
  }

  char* m_text;
  std::size_t m_size;
  std::vector<DirectList>* m_direct;
  Fault m_fault;
};

// Parses `text` and appends its surfaces only when the whole text is good. A fault is
// named by its line in `original`, the text as it was before the parser changed it.
template <class Original>
TinStatus readText(TextBuffer text, const std::string& fileName, std::vector<LandXmlSurface>& surfaces,
                   Original&& original) {
  std::vector<LandXmlSurface> read;
  Fault fault;
  {
    Reader reader(text.data(), text.size());
    if (!reader.run(read)) fault = reader.fault();
  }
  text = {};  // the tree is gone; the text goes before the surfaces are used
  if (fault.what.empty()) {
    surfaces.insert(surfaces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return TinStatus::success();
  }
  if (fault.offset < 0) return TinStatus::failure(fileName + ": " + fault.what);
  std::string converted;
  const std::string_view lines = original(converted);
  if (fault.broken && !lines.empty()) {
    Fault again = brokenXml(lines);
    if (again.offset >= 0) fault = std::move(again);
  }
  const std::size_t offset = std::min(static_cast<std::size_t>(fault.offset), lines.size());
  const int line =
      1 + static_cast<int>(std::count(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  return TinStatus::failure(fileName + ", line " + std::to_string(line) + ": " + fault.what, line);
}

// The bytes of a file with one read; false with the reason ("it is a folder", the
// system's reason it cannot be opened or read). A file that shrinks meanwhile gives what
// it still had.
bool readFile(const std::string& path, TextBuffer& bytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = errno == ENOENT ? "it does not exist" : std::string("it cannot be opened: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    reason = "it is a folder";
    return false;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Not a regular file: read it as it comes.
    std::ifstream in(path, std::ios::binary);
    std::string all;
    if (in) {
      try {
        all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
      }
    }
    if (!in || in.bad()) {
      reason = "it cannot be read";
      return false;
    }
    bytes = TextBuffer(all.size());
    std::memcpy(bytes.data(), all.data(), all.size());
    return true;
  }
  const auto capacity = static_cast<std::size_t>(st.st_size);
  bytes = TextBuffer(capacity);
  std::size_t size = 0;
  while (size < capacity) {
    const ssize_t got = ::read(fd, bytes.data() + size, capacity - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::string("it cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.cut(size);
  return true;
}

// Reads `text` (UTF-8) with its point and face lists read straight from it and the tree
// made of the rest; false when that does not give the surfaces: the tree then reads the
// whole text, which names any fault. `readable`: how far numbers may look. `release`
// lets go of text already read; `damaged` tells whether that happened in a way that
// leaves the text unfit for reading again.
bool readDirect(std::string_view text, const char* readable, std::function<void(const char*, const char*)> release,
                std::vector<LandXmlSurface>& surfaces, bool& damaged) {
  DirectLists scan(text, readable, std::move(release));
  const bool scanned = scan.run();
  damaged = scan.damaged();
  if (!scanned || scan.lists().empty()) return false;
  TextBuffer rest(scan.rest().size());
  if (!scan.rest().empty()) std::memcpy(rest.data(), scan.rest().data(), scan.rest().size());
  std::string().swap(scan.rest());
  std::vector<LandXmlSurface> read;
  {
    Reader reader(rest.data(), rest.size(), &scan.lists());
    if (!reader.run(read)) return false;
  }
  surfaces.insert(surfaces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return true;
}

TinStatus readTextThroughTree(std::string_view text, const std::string& fileName,
                              std::vector<LandXmlSurface>& surfaces) {
  TextBuffer copy(text.size());
  if (!text.empty()) std::memcpy(copy.data(), text.data(), text.size());
  return readText(std::move(copy).utf8(), fileName, surfaces,
                  [&](std::string& converted) { return xmlTextAsUtf8(text, converted); });
}

}  // namespace

TinStatus readLandXmlText(std::string_view text, const std::string& fileName, std::vector<LandXmlSurface>& surfaces) {
  {
    std::string converted;
    const std::string_view utf8 = xmlTextAsUtf8(text, converted);
    bool damaged = false;
    if (readDirect(utf8, utf8.data() + utf8.size(), nullptr, surfaces, damaged)) return TinStatus::success();
  }
  return readTextThroughTree(text, fileName, surfaces);
}

TinStatus readLandXmlTextThroughTree(std::string_view text, const std::string& fileName,
                                     std::vector<LandXmlSurface>& surfaces) {
  return readTextThroughTree(text, fileName, surfaces);
}

TinStatus readLandXmlSurfaces(const std::string& path, std::vector<LandXmlSurface>& surfaces) {
  TextBuffer bytes;
  std::string reason;
  if (!readFile(path, bytes, reason)) return TinStatus::failure("the file " + path + " cannot be read: " + reason);
  bytes = std::move(bytes).utf8();
  {
    // Only whole pages of a list's text go: the text around the list stays for the tree.
    const auto release = [](const char* from, const char* to) {
      const std::uintptr_t first = pageUp(from), last = pageDown(to);
      if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    };
    bool damaged = false;
    if (readDirect({bytes.data(), bytes.size()}, bytes.data() + bytes.size() + kReadAhead, release, surfaces, damaged))
      return TinStatus::success();
    if (damaged && !readFile(path, bytes, reason))
      return TinStatus::failure("the file " + path + " cannot be read: " + reason);
    if (damaged) bytes = std::move(bytes).utf8();
  }
  // The parser changed the text it read, so a fault's line is counted in the file read again.
  return readText(std::move(bytes), path, surfaces, [&](std::string& converted) -> std::string_view {
    TextBuffer again;
    std::string ignored;
    if (!readFile(path, again, ignored)) return {};
    std::string decoded;
    const std::string_view text = xmlTextAsUtf8({again.data(), again.size()}, decoded);
    converted = text.data() == again.data() ? std::string(text) : std::move(decoded);
    return converted;
  });
}

}  // namespace grdx::tin
