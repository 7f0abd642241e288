// The civil model's one entry in the named-objects dictionary: what a new drawing gets,
// what a file keeps, how a drawing of the older layout is taken in, and undo.
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "grdx/corridor/corridor_definition.h"
#include "grdx/model/civil_root.h"
#include "grdx/model/corridor_model.h"
#include "grdx/tests/terrain_fixture.h"

using namespace grdx;
using namespace grdx::testing;
namespace fs = std::filesystem;

namespace {

// The keys under the root and the ones the older layout had at the top.
const std::map<std::wstring, std::wstring> kOlderKeys = {
    {L"ASSEMBLIES", L"GRDX_ASSEMBLIES"},     {L"MODEL", L"GRDX_MODEL"},
    {L"POINT_GROUPS", L"GRDX_POINT_GROUPS"}, {L"SAMPLE_LINE_GROUPS", L"GRDX_SAMPLE_LINE_GROUPS"},
    {L"SITES", L"GRDX_SITES"},               {L"SURFACE_STYLES", L"GRDX_SURFACE_STYLES"},
    {L"TERRAIN", L"GRDX_TERRAIN"}};

using Entries = std::map<std::wstring, PwDbObjectId>;

// Reads the dictionary directly, without going through the civil model. An id that cannot be
// opened gives an empty map, the same as an empty dictionary. The map is sorted by key, so two
// results compare equal whatever order the dictionary keeps.
Entries entriesOf(PwDbObjectId dictionary) {
  Entries entries;
  PwDbDictionary* d = nullptr;
  if (pwdbOpenObject(d, dictionary, PwDb::kForRead) != Pwdb::eOk) return entries;
  for (const PwDbDictionary::Entry& e : d->entries()) entries[e.key] = e.id;
  d->close();
  return entries;
}

// The entries the civil model put there.
Entries civilOnly(const Entries& entries) {
  Entries civil;
  // Searching backwards from position 0 can match only at the start of the key, so this is a
  // prefix test: GRDX_SITES passes, a key with GRDX_ further in does not.
  for (const auto& [key, id] : entries)
    if (key.rfind(L"GRDX_", 0) == 0) civil[key] = id;
  return civil;
}

// Gives an empty string for a file that cannot be opened.
std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the names in index order, as in "A, B"; an empty collection gives an empty string. A
// question mark stands for a collection that is missing or cannot be counted, and for an item
// without a readable name, so that a failure shows up in the compared text.
template <typename Collection, typename Item>
std::wstring namesOf(Collection* collection) {
  std::wstring names;
  LONG count = 0;
  if (!collection || FAILED(collection->get_Count(&count))) return L"?";
  for (LONG k = 0; k < count; ++k) {
    CComPtr<Item> item;
    CComBSTR name;
    if (SUCCEEDED(collection->Item(CComVariant(k), &item))) item->get_Name(&name);
    names += (k ? L", " : L"") + std::wstring(name ? name.str() : L"?");
  }
  return names;
}

// Works on two levels. named() and root() look at the dictionaries as they stand, while found()
// asks the civil model, and that access is what takes older entries in. A test that wants to see
// the older layout must therefore look with the first two before it calls found().
class CivilRoot : public TerrainDrawing {
 protected:
  Entries named() const { return entriesOf(m_drawing->namedObjectsDictionaryId()); }
  // A drawing without the root entry gives an empty map, as an empty root does.
  Entries root() const {
    const Entries top = named();
    const auto it = top.find(kCivilRootKey);
    return it == top.end() ? Entries{} : entriesOf(it->second);
  }

  // Something in every dictionary of the civil model: a site with an alignment and its
  // sample-line group, a surface with a style setting, a point group, and a corridor
  // with its assembly.
  void buildModel() {
    // A failed ASSERT leaves only this helper and not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    CComPtr<IGrdxSite> site;
    ASSERT_EQ(sites()->Add(CComBSTR(L"Baugebiet"), &site), S_OK);
    CComPtr<IGrdxAlignments> alignments;
    site->get_Alignments(&alignments);
    CComPtr<IGrdxAlignment> alignment = addAlignment(alignments, L"Achse");
    ASSERT_EQ(entities(alignment)->AddFixedLine(point(0, 15), point(30, 15), nullptr), S_OK);
    CComPtr<IGrdxSampleLineGroups> lineGroups;
    alignment->get_SampleLineGroups(&lineGroups);
    CComPtr<IGrdxSampleLineGroup> lineGroup;
    ASSERT_EQ(lineGroups->Add(CComBSTR(L"Querprofile"), nullptr, nullptr, nullptr, nullptr, &lineGroup), S_OK);

    CComPtr<IGrdxTinSurface> surface = addSurface(L"Urgelände");
    ASSERT_TRUE(surface);
    CComPtr<IGrdxSurfaceStyle> style;
    surface->get_Style(&style);
    CComPtr<IGrdxTriangleDisplay> display;
    style->get_TriangleDisplay(&display);
    // found() prints this mode, which brings the style settings into every comparison of the
    // model's text.
    ASSERT_EQ(display->put_ElevationMode(kGrdxElevationExaggerate), S_OK);
    CComPtr<IGrdxPointGroup> group;
    ASSERT_EQ(pointGroups()->Add(CComBSTR(L"Festpunkte"), &group), S_OK);

    corridor::CorridorDefinition definition;
    corridor::DefinitionError error;
    // The example definition supplies the assembly that later appears as "RQ 9" in the expected
    // text.
    ASSERT_TRUE(corridor::parseCorridorDefinition(fileText(fs::path(VELM_SOURCE_ROOT) / "examples/corridor.txt"),
                                                  &definition, &error))
        << error.line;
    const CorridorResult made = buildCorridor(m_drawing.get(), definition);
    ASSERT_TRUE(made.ok) << WideToUtf8(made.message);
  }

  // What the civil model finds of itself, as text.
  std::wstring found() {
    // Builds one line of text, so a single string comparison covers the whole model. Only the
    // first site, its first alignment and the first surface are followed further. Where one of
    // them is missing its part is left out: a drawing with no civil content gives "sites: ;
    // surfaces: ; point groups: ; assemblies:".
    std::wostringstream out;
    CComPtr<IGrdxSites> s = sites();
    out << L"sites: " << namesOf<IGrdxSites, IGrdxSite>(s);
    CComPtr<IGrdxSite> site;
    if (SUCCEEDED(s->Item(CComVariant(0), &site))) {
      CComPtr<IGrdxAlignments> alignments;
      site->get_Alignments(&alignments);
      CComPtr<IGrdxAlignment> alignment;
      if (SUCCEEDED(alignments->Item(CComVariant(0), &alignment))) {
        CComPtr<IGrdxSampleLineGroups> groups;
        alignment->get_SampleLineGroups(&groups);
        out << L"; sample-line groups: " << namesOf<IGrdxSampleLineGroups, IGrdxSampleLineGroup>(groups);
      }
    }
    CComPtr<IGrdxSurfaces> all = surfaces();
    out << L"; surfaces: " << namesOf<IGrdxSurfaces, IGrdxSurface>(all);
    CComPtr<IGrdxSurface> first;
    if (SUCCEEDED(all->Item(CComVariant(0), &first))) {
      CComPtr<IGrdxSurfaceStyle> style;
      first->get_Style(&style);
      CComPtr<IGrdxTriangleDisplay> display;
      // Stays at -1 when the style or its display cannot be reached, so the failure shows in the
      // text.
      LONG mode = -1;
      if (style && SUCCEEDED(style->get_TriangleDisplay(&display))) display->get_ElevationMode(&mode);
      out << L" (elevation mode " << mode << L")";
    }
    out << L"; point groups: " << namesOf<IGrdxPointGroups, IGrdxPointGroup>(pointGroups());
    out << L"; assemblies:";
    // The assemblies are listed by dictionary key, each after a space, in the sorted order of the
    // map.
    for (const auto& [key, id] : entriesOf(civilEntryOf(m_drawing.get(), CivilEntry::kAssemblies))) out << L" " << key;
    return out.str();
  }

  // Writes the drawing in the older layout: the root's entries at the top of the
  // named-objects dictionary under their older keys, and no root. Gives those entries.
  Entries writeOlderLayout() {
    // Works on the dictionaries alone. A call into the civil model on the way could take the
    // entries back under a root. The root must exist, since its entries are what is moved.
    PwDbDictionary* nod = nullptr;
    EXPECT_EQ(m_drawing->getNamedObjectsDictionary(nod, PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId rootId;
    EXPECT_EQ(nod->getAt(kCivilRootKey, rootId), Pwdb::eOk);
    PwDbDictionary* r = nullptr;
    EXPECT_EQ(pwdbOpenObject(r, rootId, PwDb::kForWrite), Pwdb::eOk);
    Entries older;
    for (const PwDbDictionary::Entry& e : r->entries()) {
      PwDbObject* object = nullptr;
      EXPECT_EQ(pwdbOpenObject(object, e.id, PwDb::kForRead), Pwdb::eOk);
      // at() throws for a key that is not in the table, so a dictionary added to the civil model
      // needs its line in kOlderKeys before these tests can run.
      const std::wstring& key = kOlderKeys.at(e.key);
      // The object gets its entry at the top before it loses the one under the root. It is the
      // same object throughout, with its id and handle unchanged, and that is what the tests
      // compare.
      EXPECT_EQ(nod->setAt(key.c_str(), object), Pwdb::eOk);
      object->close();
      EXPECT_EQ(r->remove(e.key.c_str()), Pwdb::eOk);
      older[key] = e.id;
    }
    // The emptied root is erased and its key is taken out as well, so neither the object nor the
    // entry remains to be found.
    r->erase();
    r->close();
    EXPECT_EQ(nod->remove(kCivilRootKey), Pwdb::eOk);
    nod->close();
    return older;
  }

  // The root's entries by their older keys, to compare with what writeOlderLayout gave.
  Entries rootByOlderKeys() const {
    Entries entries;
    // A key missing from the table is kept as it is, so an unexpected entry makes the comparison
    // fail and does not vanish.
    for (const auto& [key, id] : root()) entries[kOlderKeys.count(key) ? kOlderKeys.at(key) : key] = id;
    return entries;
  }
  static std::map<std::wstring, std::wstring> handles(const Entries& entries) {
    std::map<std::wstring, std::wstring> out;
    // Ids belong to one database in memory, while handles are written to the file. Comparisons
    // across a save and a reopen therefore need handles.
    for (const auto& [key, id] : entries) out[key] = id.handle().text();
    return out;
  }
};

// The named-objects dictionary's GRDX_ keys and the root's keys, as an independent
// reader sees a file.
std::optional<std::string> civilKeysInFile(const fs::path& file) {
  // A non-zero exit means that Python or the ezdxf module is missing; the caller then skips this
  // check and does not fail.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) return std::nullopt;
  // Prints the number of audit errors, the GRDX_ keys at the top and the keys under the root, or
  // None without a root. Both lists are sorted, so the order in the file does not matter.
  const std::string check =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); a=d.audit(); "
      "top=sorted(k for k in d.rootdict.keys() if k.startswith('GRDX_')); "
      "r=d.rootdict.get('GRDX_ROOT'); print(len(a.errors), top, sorted(r.keys()) if r is not None else None)\" '" +
      file.string() + "'";
  return firstLineOf(check);
}

// The exact line the script prints for a file in the current layout, with Python's list notation
// and the line end: no audit errors, one key at the top and seven under the root.
const char kNewLayoutInFile[] =
    "0 ['GRDX_ROOT'] ['ASSEMBLIES', 'MODEL', 'POINT_GROUPS', 'SAMPLE_LINE_GROUPS', 'SITES', 'SURFACE_STYLES', "
    "'TERRAIN']\n";

}  // namespace

TEST_F(CivilRoot, ANewDrawingKeepsTheWholeCivilModelUnderOneEntryThroughAFile) {
  // Taken before the model is built, to show afterwards that nothing but the root was added.
  Entries before = named();
  ASSERT_NO_FATAL_FAILURE(buildModel());
  const std::wstring model = found();
  EXPECT_EQ(model, L"sites: Baugebiet; sample-line groups: Querprofile; surfaces: Urgelände (elevation mode " +
                       std::to_wstring(kGrdxElevationExaggerate) + L"); point groups: Festpunkte; assemblies: RQ 9");

  Entries after = named();
  ASSERT_EQ(civilOnly(after).size(), 1u);
  EXPECT_EQ(civilOnly(after).begin()->first, kCivilRootKey);
  // The root key is taken out of both maps, so the comparison holds whether or not the drawing
  // already had a root before the model was built.
  after.erase(kCivilRootKey);
  before.erase(kCivilRootKey);
  EXPECT_EQ(after, before) << "nothing else joined the named-objects dictionary";
  std::vector<std::wstring> rootKeys, expected;
  // Both maps are sorted by the same keys, so the two lists can be compared without sorting.
  for (const auto& [key, id] : root()) rootKeys.push_back(key);
  for (const auto& [key, older] : kOlderKeys) expected.push_back(key);
  EXPECT_EQ(rootKeys, expected) << "every dictionary of the civil model is under the root";

  const fs::path file = m_folder / "new.dxf";
  // Read before the save, because reopen replaces the drawing these entries belong to.
  const auto handlesBefore = handles(root());
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk) << m_drawing->lastError().c_str();
  ASSERT_NO_FATAL_FAILURE(reopen(file));
  EXPECT_EQ(found(), model);
  // Reading the file must find the root that is there and not add a second entry beside it.
  EXPECT_EQ(civilOnly(named()).size(), 1u);
  EXPECT_EQ(handles(root()), handlesBefore);
  const std::optional<std::string> keys = civilKeysInFile(file);
  // The skip comes after every check that needs no outside reader, so those have run in any case.
  if (!keys) GTEST_SKIP() << "no independent DXF reader";
  EXPECT_EQ(*keys, kNewLayoutInFile);
}

TEST_F(CivilRoot, AnOlderDrawingIsTakenUnderTheRootKeepingIdsAndHandles) {
  ASSERT_NO_FATAL_FAILURE(buildModel());
  const std::wstring model = found();

  // In the drawing where it was written: the same objects, by id. A step of the move
  // refused once loses nothing; the move is made on a later access.
  struct Case {
    const char* refused;
    bool emptyRoot;  // beside the older entries, so the refusal meets the move itself
  };
  // With no root in place, the refused setAt can fall on entering the root itself. With an empty
  // root already there, it falls on moving an entry. The first case has no refusal and shows the
  // plain move.
  const Case cases[] = {
      {"", false}, {"PwDbDictionary::setAt", false}, {"PwDbDictionary::setAt", true}, {"PwDbObject::upgradeOpen", false}};
  Entries olderHere;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refused) + (c.emptyRoot ? " with an empty root" : ""));
    // Every round starts from the root the round before it restored, so a move left incomplete
    // would also show here as a wrong number of entries.
    olderHere = writeOlderLayout();
    ASSERT_EQ(olderHere.size(), kOlderKeys.size());
    EXPECT_EQ(civilOnly(named()), olderHere);
    if (c.emptyRoot) {
      PwDbDictionary* nod = nullptr;
      ASSERT_EQ(m_drawing->getNamedObjectsDictionary(nod, PwDb::kForWrite), Pwdb::eOk);
      // An empty root beside the older entries must not be taken as a sign that the move has been
      // made.
      auto* empty = new PwDbDictionary;
      ASSERT_EQ(nod->setAt(kCivilRootKey, empty), Pwdb::eOk);
      empty->close();
      nod->close();
    }
    // Armed only now, since writeOlderLayout and the empty root use setAt themselves and would use
    // up the single refusal.
    if (*c.refused) pwdbRefuseOnce(c.refused);
    // The first access may meet the refusal and must still show the full content. The second gives
    // the move its later chance, after which the ids under the root must be the ones written at
    // the top.
    EXPECT_EQ(found(), model);
    EXPECT_EQ(found(), model);
    EXPECT_EQ(rootByOlderKeys(), olderHere);
    EXPECT_EQ(civilOnly(named()).size(), 1u) << "no older entry is left at the top";
  }

  // An older entry whose key the root holds already is left as it is, and not used.
  PwDbDictionary* nod = nullptr;
  // The root already has SITES at this point, so the new empty GRDX_SITES competes with it. Had
  // the model used or merged it, the text or the ids would change.
  ASSERT_EQ(m_drawing->getNamedObjectsDictionary(nod, PwDb::kForWrite), Pwdb::eOk);
  auto* stray = new PwDbDictionary;
  ASSERT_EQ(nod->setAt(L"GRDX_SITES", stray), Pwdb::eOk);
  stray->close();
  nod->close();
  EXPECT_EQ(found(), model);
  EXPECT_EQ(civilOnly(named()).count(L"GRDX_SITES"), 1u);
  EXPECT_EQ(rootByOlderKeys(), olderHere);
  ASSERT_EQ(pwdbOpenObject(nod, m_drawing->namedObjectsDictionaryId(), PwDb::kForWrite), Pwdb::eOk);
  // The stray entry is removed by hand, because writeOlderLayout is about to put the real sites
  // under the same key.
  nod->remove(L"GRDX_SITES");
  nod->close();

  // Through a file of the older layout: the same objects, by handle.
  const auto olderHandles = handles(writeOlderLayout());
  const fs::path older = m_folder / "older.dxf";
  // Saved before anything asks the civil model again, as that would take the entries under a root
  // first. The search for GRDX_ROOT confirms that the file really has the older layout.
  ASSERT_EQ(m_drawing->saveAs(older.wstring().c_str()), Pwdb::eOk);
  ASSERT_EQ(fileText(older).find("GRDX_ROOT"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(reopen(older));
  EXPECT_EQ(found(), model);
  EXPECT_EQ(handles(rootByOlderKeys()), olderHandles);

  const fs::path saved = m_folder / "saved.dxf";
  ASSERT_EQ(m_drawing->saveAs(saved.wstring().c_str()), Pwdb::eOk);
  const std::string text = fileText(saved);
  // In a DXF dictionary the key stands on its own line and group code 350 with the entry's handle
  // follows. Searching for the key with "350" after it, such as "GRDX_SITES" then "350", finds
  // only dictionary entries and not the same words used elsewhere.
  for (const auto& [key, olderKey] : kOlderKeys)
    EXPECT_EQ(text.find("\n" + WideToUtf8(olderKey) + "\n350"), std::string::npos) << WideToUtf8(olderKey);
  const std::optional<std::string> keys = civilKeysInFile(saved);
  if (!keys) GTEST_SKIP() << "no independent DXF reader";
  EXPECT_EQ(*keys, kNewLayoutInFile);
}

TEST_F(CivilRoot, OlderDrawingsOfTheRepositoryOpenWithTheirContent) {
  struct Case {
    const char* file;
    const wchar_t* content;
  };
  // The first drawing has a site with an alignment but no groups, so the group part is there and
  // empty. The second has no site, so that part is absent.
  const Case cases[] = {
      {"fuzz/corpus/fuzz_dxf/civil.dxf", L"sites: Ortsumgehung; sample-line groups: ; surfaces: ; point groups: ; "
                                         L"assemblies:"},
      {"fuzz/corpus/fuzz_dxf/terrain.dxf", L"sites: ; surfaces: Planum (elevation mode 1); point groups: ; "
                                           L"assemblies:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = fs::path(VELM_SOURCE_ROOT) / c.file;
    // Guards the test's premise: had the file been saved again in the current layout, the checks
    // below would pass without any move.
    ASSERT_NE(fileText(file).find("GRDX_MODEL\n350"), std::string::npos) << "a drawing of the older layout";
    ASSERT_NO_FATAL_FAILURE(reopen(file));
    EXPECT_EQ(found(), c.content);
    // An assertion and not an expectation, because the next line dereferences the first entry.
    ASSERT_EQ(civilOnly(named()).size(), 1u);
    EXPECT_EQ(civilOnly(named()).begin()->first, kCivilRootKey);

    const fs::path saved = m_folder / "saved.dxf";
    ASSERT_EQ(m_drawing->saveAs(saved.wstring().c_str()), Pwdb::eOk);
    // The second reading starts from the layout with a root, so the content is checked both
    // through the move and without it.
    ASSERT_NO_FATAL_FAILURE(reopen(saved));
    EXPECT_EQ(found(), c.content);
  }
}

TEST_F(CivilRoot, UndoOfTheFirstCreationLeavesNothingButKeepsWhatAnOlderDrawingHad) {
  // A drawing the civil model has not met yet; the first command reaches it.
  disconnect();
  // SetUp has already connected the civil model to its own drawing, so a new one is needed that it
  // has not reached. It becomes the working database before the old one is destroyed.
  auto fresh = std::make_unique<PwDbDatabase>();
  pwdbHostApplicationServices()->setWorkingDatabase(fresh.get());
  m_drawing.swap(fresh);
  fresh.reset();
  const Entries before = named();
  ASSERT_TRUE(civilOnly(before).empty());
  // The mark is set before connecting, so that whatever the first access creates belongs to the
  // step undone below.
  m_drawing->startUndoMark(L"SITE");
  ASSERT_NO_FATAL_FAILURE(connect());
  CComPtr<IGrdxSite> site;
  ASSERT_EQ(sites()->Add(CComBSTR(L"Baugebiet"), &site), S_OK);
  site.Release();
  ASSERT_NO_FATAL_FAILURE(addSurface(L"Urgelände"));
  ASSERT_EQ(civilOnly(named()).size(), 1u);
  // The automation references are given up before undo takes away the objects they refer to.
  disconnect();
  ASSERT_EQ(m_drawing->undo(), Pwdb::eOk);
  // Compares the whole dictionary, keys and ids, so an empty root left behind would show as well.
  EXPECT_EQ(named(), before);
  ASSERT_NO_FATAL_FAILURE(connect());
  EXPECT_EQ(found(), L"sites: ; surfaces: ; point groups: ; assemblies:") << "and it can be made again";

  // The move of older entries is no command's change: undoing the command that met
  // them takes back only what the command made.
  m_drawing->startUndoMark(L"BUILD");
  ASSERT_NO_FATAL_FAILURE(buildModel());
  const std::wstring model = found();
  const Entries older = writeOlderLayout();
  // A mark of its own separates the new group from the build and the older layout, so undo goes
  // back only this far.
  m_drawing->startUndoMark(L"GROUP");
  CComPtr<IGrdxPointGroup> group;
  // Adding the group is the first access after the older layout was written, so it both moves the
  // entries and makes "Neu".
  ASSERT_EQ(pointGroups()->Add(CComBSTR(L"Neu"), &group), S_OK);
  group.Release();
  ASSERT_EQ(m_drawing->undo(), Pwdb::eOk);
  // "Neu" is gone and the rest is whole: the ids under the root are still those that were at the
  // top.
  EXPECT_EQ(found(), model);
  EXPECT_EQ(rootByOlderKeys(), older);
}
