// What the creation tests share: a drawing with the library's connection open,
// alignments built in the civil model piece by piece, element records read back from an
// alignment, and the entity lines of the dump that tell how each entity was placed.
#pragma once

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "libs/civil/tests/velmlib_fixture.h"
#include "pwsdk/database.h"

namespace velmlib::testing {

namespace geom = grdx::geom;

// A drawing whose test starts with the library's connection open.
class CreationDrawing : public VelmlibDrawing {
 protected:
  void SetUp() override {
    VelmlibDrawing::SetUp();
    ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  }
  // Names of the sites in order.
  std::vector<std::wstring> siteNames() {
    std::vector<std::wstring> names;
    CComPtr<IGrdxSites> s = sites();
    LONG count = 0;
    s->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSite> site;
      CComBSTR name;
      s->Item(CComVariant(i), &site);
      site->get_Name(&name);
      names.push_back(name.str());
    }
    return names;
  }
};

// Lays entities out end to end from a start pose and adds them to an alignment.
class EntityBuilder {
 public:
  EntityBuilder(IGrdxAlignment* alignment, geom::Pose start) : m_alignment(alignment), m_at(start) {}
  void add(geom::EntityType type, std::vector<geom::PieceShape> shapes) {
    geom::AlignmentEntity e;
    e.type = type;
    e.pieces = geom::layOut(m_at, shapes);
    LONG id = 0;
    ASSERT_EQ(grdx::addAlignmentEntity(m_alignment, e, m_last, &id), S_OK) << static_cast<int>(type);
    m_last = id;
    m_at = e.end();
    for (const auto& p : e.pieces) pieces.push_back(p.element);
  }
  // Every piece added, in order.
  std::vector<geom::Element> pieces;

 private:
  IGrdxAlignment* m_alignment;
  geom::Pose m_at;
  LONG m_last = 0;
};

// Records handed to or read from the library; deleted at the end.
template <typename T>
struct OwnedRecords {
  CTypedPtrArray<CPtrArray, T*> list;
  OwnedRecords() = default;
  explicit OwnedRecords(const std::vector<T>& records) {
    for (const T& r : records) list.Add(new T(r));
  }
  ~OwnedRecords() { deleteRecords<T>(list); }
  OwnedRecords(const OwnedRecords&) = delete;
  OwnedRecords& operator=(const OwnedRecords&) = delete;
};

inline std::vector<taxel> elementsOf(const wchar_t* site, const wchar_t* alignment, double* startStation = nullptr) {
  OwnedRecords<taxel> read;
  zarn_gwx_gethelem(site, alignment, startStation, &read.list, nullptr);
  std::vector<taxel> copy;
  for (INT_PTR i = 0; i < read.list.GetSize(); ++i) copy.push_back(*read.list[i]);
  return copy;
}

inline void expectSameElements(const std::vector<taxel>& actual, const std::vector<taxel>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "element " << i);
    const taxel &a = actual[i], &e = expected[i];
    EXPECT_EQ(a.kind, e.kind);
    for (auto [x, y] : {std::pair{a.x1, e.x1},
                        {a.y1, e.y1},
                        {a.x2, e.x2},
                        {a.y2, e.y2},
                        {a.radius, e.radius},
                        {a.length, e.length},
                        {a.radius2, e.radius2}})
      EXPECT_NEAR(x, y, tolerance);
    EXPECT_NEAR(std::remainder(a.dir1 - e.dir1, 2 * std::numbers::pi), 0.0, tolerance);
    EXPECT_NEAR(std::remainder(a.dir2 - e.dir2, 2 * std::numbers::pi), 0.0, tolerance);
  }
}

// A case name as an alignment name.
inline std::wstring wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// An alignment by names (as zarn_gwx_getAlignmentPtr finds it), or null.
inline CComPtr<IGrdxAlignment> findAlignment(const wchar_t* site, const wchar_t* name) {
  IGrdxAlignment* found = nullptr;
  CComPtr<IGrdxAlignment> held;
  if (zarn_gwx_getAlignmentPtr(site, name, &found) == 1) held.Attach(found);
  return held;
}

// "line fixed", "arc floating", ... for each entity of an alignment, in the order the
// entities were added (as the drawing's dump lists them).
inline std::vector<std::string> placements(IGrdxAlignment* alignment) {
  std::vector<std::string> out;
  LONGLONG raw = 0;
  if (!alignment || FAILED(alignment->get_ObjectId(&raw))) return out;
  PwDbObjectId id;
  id.setFromOldId(raw);
  std::wistringstream lines(pwdbDumpObject(id.database(), id.handle()));
  for (std::wstring line; std::getline(lines, line);) {
    std::wistringstream words(line);
    std::wstring first, number, type, constraint;
    words >> first >> number >> type >> constraint;
    if (first == L"entity")
      out.push_back(std::string(type.begin(), type.end()) + " " + std::string(constraint.begin(), constraint.end()));
  }
  return out;
}

}  // namespace velmlib::testing
