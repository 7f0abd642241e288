// An independent DXF reader (Debian's python3-ezdxf) reads the files this host writes
// and sees the same layers, entities, dictionaries, xrecords and extended data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <set>

#include "dxf_test_drawing.h"
#include "pwsdk/dxf/dxf_file.h"

namespace {

// Saves drawings as DXF, has Python's ezdxf read them back, and compares what both sides see as
// sets of text lines. runChecker returns the lines a script prints about a file, while
// expectedLines builds the matching lines from the open database, so the formatting helpers here
// and the script must agree character for character. The groups test runs its Python inline and
// compares against groupLines. Without ezdxf the first two tests skip at once, the groups test
// only after its own reading checks.
constexpr const char* kPython = "/usr/bin/python3";

// Zero comes back only if the interpreter starts and the import works, so a missing Python and a
// missing module both lead to a skip.
bool haveEzdxf() {
  const std::string command = std::string(kPython) + " -c \"import ezdxf\" >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The script's error output is merged into the result, so a Python traceback turns up among the
// lines instead of vanishing. As the result is a set, repeated lines collapse and their order is
// lost. If the pipe cannot be opened the set is empty, which the callers notice because the audit
// line is absent.
std::set<std::wstring> runChecker(const std::wstring& file) {
  const std::string command = std::string(kPython) + " " + VELM_SOURCE_ROOT +
                              "/platform/pwsdk/tests/dxf_ezdxf_check.py '" + pwdbToUtf8(file) + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  if (pipe) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  std::set<std::wstring> lines;
  size_t start = 0;
  // Decoded only once all output is collected: a UTF-8 character may straddle two reads of the
  // buffer and would be broken if each piece were converted alone.
  const std::wstring wide = pwdbFromUtf8(output);
  for (size_t end; (end = wide.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.insert(wide.substr(start, end - start));
  return lines;
}

// Seventeen significant digits are enough to tell any two doubles apart, so equal text means equal
// values; 0.1 gives 0.10000000000000001.
std::wstring real(double v) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.17g", v);
  return buffer;
}

// Writes one tag as code=value: an integer item of code 70 holding 5 gives 70=5, a point joins its
// three coordinates with commas, and an item of type kNone leaves nothing after the equals sign.
std::wstring formatTag(const PwRbItem& item) {
  std::wstring v;
  switch (item.type) {
    case PwRbType::kText: v = item.text; break;
    case PwRbType::kReal: v = real(item.v[0]); break;
    case PwRbType::kPoint: v = real(item.v[0]) + L"," + real(item.v[1]) + L"," + real(item.v[2]); break;
    case PwRbType::kInt16: case PwRbType::kInt32: case PwRbType::kInt64: case PwRbType::kBool:
      v = std::to_wstring(item.integer);
      break;
    case PwRbType::kHandle: v = item.handle.text(); break;
    case PwRbType::kObjectId: v = item.id.handle().text(); break;
    case PwRbType::kBinary:
      // Taking each byte as unsigned keeps it within 0 to 255, so two hex digits and the
      // terminator fit the three characters; the bytes 0A and FF give 0AFF.
      for (unsigned char b : item.bytes) {
        wchar_t hex[3];
        std::swprintf(hex, 3, L"%02X", b);
        v += hex;
      }
      break;
    case PwRbType::kNone: break;
  }
  return std::to_wstring(item.code) + L"=" + v;
}

std::wstring formatTags(const std::vector<PwRbItem>& items) {
  std::wstring out;
  // A formatted tag has at least its equals sign, so out is empty only before the first item and
  // no separator is lost; two tags give 1=a;70=5.
  for (const PwRbItem& item : items) out += (out.empty() ? L"" : L";") + formatTag(item);
  return out;
}

// What the checker must print for our drawing.
void expectedLines(PwDbDatabase* db, std::set<std::wstring>& exact, std::map<std::wstring, int>& entityCounts) {
  const auto* layers = PwDbLayerTable::cast(db->objectAt(db->layerTableId()));
  for (const PwDbObjectId& id : layers->recordIds())
    exact.insert(L"layer " + PwDbSymbolTableRecord::cast(db->objectAt(id))->name());
  const auto* named = PwDbDictionary::cast(db->objectAt(db->namedObjectsDictionaryId()));
  // A std::function, because the lambda calls itself for nested dictionaries. The prefix collects
  // the keys on the way down: an xrecord B inside dictionary A is listed as A/B. Objects that are
  // neither dictionary nor xrecord add no line.
  std::function<void(const PwDbDictionary*, const std::wstring&)> walk = [&](const PwDbDictionary* dict,
                                                                              const std::wstring& prefix) {
    for (const auto& entry : dict->entries()) {
      const PwDbObject* object = db->objectAt(entry.id);
      if (const auto* sub = PwDbDictionary::cast(object)) walk(sub, prefix + entry.key + L"/");
      if (const auto* xrecord = PwDbXrecord::cast(object))
        exact.insert(L"xrecord " + prefix + entry.key + L" " + formatTags(xrecord->items()));
    }
  };
  // Each top-level key gets a line whatever kind of object it names; keys of nested dictionaries
  // appear only as part of an xrecord's path.
  for (const auto& entry : named->entries()) exact.insert(L"dictionary " + entry.key);
  walk(named, L"");
  const auto* space = PwDbBlockTableRecord::cast(db->objectAt(db->modelSpaceId()));
  for (const PwDbObjectId& id : space->entityIds()) {
    const PwDbObject* entity = db->objectAt(id);
    ++entityCounts[entity->isA()->dxfName()];
    std::vector<PwRbItem> app;
    // Turns the tags gathered for one application into a line with the entity's handle and the
    // application name, then empties the list. The name is the text of the first tag, and that tag
    // is also repeated in the formatted list. An empty list adds nothing, which covers the call
    // before the first application.
    auto flush = [&] {
      if (!app.empty()) exact.insert(L"xdata " + id.handle().text() + L" " + app.front().text + L" " + formatTags(app));
      app.clear();
    };
    resbuf* chain = entity->xData();
    std::vector<PwRbItem> items;
    pwrbItemsFromChain(chain, items);
    // The chain belongs to this function and is released here; the loop below works on the items
    // taken from it.
    pwutRelRb(chain);
    for (const PwRbItem& item : items) {
      // Group 1001 names an application and so ends the data of the one before it.
      if (item.code == 1001) flush();
      app.push_back(item);
    }
    // No 1001 follows the last application, so its data has to be flushed separately.
    flush();
  }
}

TEST_F(DxfRoundTrip, AnIndependentReaderSeesWhatWasWritten) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  buildDrawing();
  const std::wstring file = path("for-ezdxf.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  const std::set<std::wstring> seen = runChecker(file);
  // Stops here if the line is absent, which also covers a script that failed to run; otherwise
  // each expected line would be reported as missing.
  ASSERT_TRUE(seen.count(L"audit errors 0")) << "the reader's audit finds no error";

  std::set<std::wstring> expected;
  std::map<std::wstring, int> counts;
  expectedLines(db(), expected, counts);
  // Checked in one direction only: the script also prints lines that expectedLines does not build,
  // such as the audit result.
  for (const std::wstring& line : expected) EXPECT_TRUE(seen.count(line)) << "missing: " << narrow(line);
  std::set<std::wstring> seenCounts;
  for (const std::wstring& line : seen) {
    if (line.rfind(L"entity ", 0) == 0) seenCounts.insert(line);
  }
  std::set<std::wstring> expectedCounts;
  for (const auto& [kind, n] : counts) expectedCounts.insert(L"entity " + kind + L" " + std::to_wstring(n));
  EXPECT_EQ(seenCounts, expectedCounts);
}

}  // namespace

namespace {

TEST_F(DxfRoundTrip, InsertedBlocksAndHeaderSettingsReadElsewhereWithoutErrors) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // A side drawing with a named block referenced from its model space, inserted as a
  // block and referenced here; an anonymous block filled while new; header settings.
  PwDbDatabase side(true, true);
  PwDbBlockTable* blocks = nullptr;
  ASSERT_EQ(side.getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  auto* tree = new PwDbBlockTableRecord();
  tree->setName(L"RE85 Baum");
  PwDbObjectId treeId;
  ASSERT_EQ(blocks->add(tree, treeId), Pwdb::eOk);
  auto* circle = new PwDbCircle(PwGePoint3d(0, 0, 0), PwGeVector3d::kZAxis, 2);
  tree->appendPwDbEntity(circle);
  circle->close();
  tree->close();
  blocks->close();
  // Goes into the side drawing's model space, so insert has to carry over a block whose content
  // refers to another block.
  append(new PwDbBlockReference(PwGePoint3d(5, 0, 0), treeId), &side);
  PwDbObjectId sideBlock;
  ASSERT_EQ(db()->insert(sideBlock, L"template", &side), Pwdb::eOk);
  append(new PwDbBlockReference(PwGePoint3d(0, 0, 0), sideBlock));

  auto* grid = new PwDbBlockTableRecord();
  grid->setName(L"*U");
  grid->appendPwDbEntity(new PwDbText(PwGePoint3d(1, 1, 0), L"+1.20", PwDbObjectId(), 2.5));
  // The pointer served the side drawing's block table above, which is closed by now; from here it
  // is this drawing's table.
  ASSERT_EQ(db()->getBlockTable(blocks, PwDb::kForWrite), Pwdb::eOk);
  PwDbObjectId gridId;
  ASSERT_EQ(blocks->add(grid, gridId), Pwdb::eOk);
  grid->close();
  blocks->close();
  append(new PwDbBlockReference(PwGePoint3d(0, 0, 0), gridId));
  db()->setLuprec(2);

  const std::wstring file = path("inserted.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  const std::set<std::wstring> seen = runChecker(file);
  EXPECT_TRUE(seen.count(L"audit errors 0")) << pwdbToUtf8(*seen.begin());
  // Counts the two references appended to this drawing's model space, to the inserted template and
  // to the anonymous block. The tree's reference came in as content of the template block and is
  // not among them.
  EXPECT_TRUE(seen.count(L"entity INSERT 2"));
}

}  // namespace

namespace {

// The groups of a database: name and the handles of its entities, one line each.
std::set<std::string> groupLines(PwDbDatabase* database) {
  std::set<std::string> lines;
  PwDbDictionary* groups = nullptr;
  // A drawing whose group dictionary cannot be opened yields an empty set rather than a failure,
  // so callers must check that the set holds what they expect.
  if (database->getGroupDictionary(groups, PwDb::kForRead) != Pwdb::eOk) return lines;
  for (const PwDbDictionary::Entry& entry : groups->entries()) {
    PwDbGroup* group = nullptr;
    if (pwdbOpenObject(group, entry.id, PwDb::kForRead) != Pwdb::eOk) continue;
    PwDbObjectIdArray ids;
    group->allEntityIds(ids);
    // Handles rather than ids, because ids belong to one database while handles can be compared
    // across drawings. The set sorts them as text, so the order in which members were added does
    // not affect the line.
    std::set<std::string> handles;
    for (const PwDbObjectId& id : ids) handles.insert(pwdbToUtf8(id.handle().text()));
    std::string line = pwdbToUtf8(entry.key);
    for (const std::string& h : handles) line += " " + h;
    lines.insert(line);
    group->close();
  }
  groups->close();
  return lines;
}

TEST_F(DxfRoundTrip, GroupsGoWhereOtherReadersLookAndOldDrawingsKeepTheirs) {
  const PwDbObjectId line = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(10, 0, 0)));
  const PwDbObjectId circle = append(new PwDbCircle(PwGePoint3d(5, 5, 0), PwGeVector3d::kZAxis, 2));
  const PwDbObjectId point = append(new PwDbPoint(PwGePoint3d(1, 2, 0)));
  PwDbDictionary* groups = nullptr;
  ASSERT_EQ(db()->getGroupDictionary(groups, PwDb::kForWrite), Pwdb::eOk);
  for (const auto& [name, ids] : {std::pair{L"Legende000", PwDbObjectIdArray{line, circle}},
                                  std::pair{L"Spuren000", PwDbObjectIdArray{point}}}) {
    auto* group = new PwDbGroup(L"");
    ASSERT_EQ(groups->setAt(name, group), Pwdb::eOk);
    group->append(ids);
    group->close();
  }
  groups->close();
  const std::set<std::string> expected = groupLines(db());
  // Makes sure both groups were found before the set serves as the yardstick; two empty sets would
  // agree as well.
  ASSERT_EQ(expected.size(), 2u);

  const std::wstring file = path("groups.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  const std::string text = readText(file);
  EXPECT_NE(text.find("\n  3\nACAD_GROUP\n"), std::string::npos);
  EXPECT_EQ(text.find("PWHOST_GROUP"), std::string::npos);

  // A drawing saved when the groups were kept under a key of this host's own opens with
  // them, and saves them where other readers look.
  std::string old = text;
  // Only the first occurrence changes, which is the dictionary key; the 10 is the length of
  // ACAD_GROUP.
  old.replace(old.find("ACAD_GROUP"), 10, "PWHOST_GROUP");
  const std::wstring oldFile = path("old-groups.dxf");
  writeText(oldFile, old);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(oldFile.c_str()), Pwdb::eOk);
  EXPECT_EQ(groupLines(&reopened), expected);
  const std::wstring again = path("old-groups-again.dxf");
  ASSERT_EQ(reopened.saveAs(again.c_str()), Pwdb::eOk);
  EXPECT_EQ(readText(again), text) << "the same file as if it had always kept them there";

  // Both keys, as a drawing saved by both versions may have them: the groups join, and a
  // name both hold keeps both groups.
  const size_t dictionary = text.find("\n  0\nDICTIONARY\n  5\n") + 18;
  const std::string namedHandle = text.substr(dictionary, text.find('\n', dictionary) - dictionary);
  // Builds the text of a GROUP record with a single member, owned by the dictionary F00 that is
  // added below. Group 340 carries the member's handle.
  auto group = [](const char* handle, PwDbObjectId member) {
    return "  0\nGROUP\n  5\n" + std::string(handle) + "\n330\nF00\n100\nAcDbGroup\n300\n\n 70\n0\n 71\n1\n340\n" +
           pwdbToUtf8(member.handle().text()) + "\n";
  };
  std::string both = text;
  // Finds the 350 that holds the handle for the ACAD_GROUP key. The search from entry + 5 starts
  // at the handle itself, so the new key lands after that complete pair and before the next one.
  const size_t entry = both.find("\n350\n", both.find("\n  3\nACAD_GROUP\n"));
  both.insert(both.find('\n', entry + 5), "\n  3\nPWHOST_GROUP\n350\nF00");
  both.insert(both.rfind("  0\nENDSEC\n"), "  0\nDICTIONARY\n  5\nF00\n330\n" + namedHandle +
                                                "\n100\nAcDbDictionary\n281\n1\n  3\nAlt000\n350\nF01\n"
                                                "  3\nLegende000\n350\nF02\n" +
                                                group("F01", point) + group("F02", line));
  const std::wstring bothFile = path("both-groups.dxf");
  writeText(bothFile, both);
  PwDbDatabase joined(false);
  ASSERT_EQ(joined.readDxfFile(bothFile.c_str()), Pwdb::eOk) << pwdbToUtf8(joined.lastError());
  std::set<std::string> joinedExpected = expected;
  // Only Alt000 is new. The old key's Legende000 holds just the line, whereas the expected one
  // holds line and circle, so an overwritten group would show up here.
  joinedExpected.insert("Alt000 " + pwdbToUtf8(point.handle().text()));
  EXPECT_EQ(groupLines(&joined), joinedExpected);
  PwDbObjectId left;
  PwDbDictionary* joinedNamed = nullptr;
  ASSERT_EQ(joined.getNamedObjectsDictionary(joinedNamed, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(joinedNamed->getAt(L"PWHOST_GROUP", left), Pwdb::eOk) << "the second Legende000 stays where it was";
  joinedNamed->close();

  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // Prints each group as its name and sorted handles separated by spaces, the same form as
  // groupLines, so the two sets can be compared directly.
  const std::string command = std::string(kPython) +
                              " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); print('audit errors', "
                              "len(d.audit().errors)); [print(n, *sorted(e.dxf.handle for e in g)) for n, g in "
                              "d.groups]\" '" +
                              pwdbToUtf8(again) + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> seen;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) seen.insert(std::string(buffer, std::strcspn(buffer, "\n")));
  ::pclose(pipe);
  // Equality rather than inclusion: a warning or traceback from Python, which arrives through the
  // same pipe, fails the test too.
  std::set<std::string> wanted = expected;
  wanted.insert("audit errors 0");
  EXPECT_EQ(seen, wanted);
}

}  // namespace
