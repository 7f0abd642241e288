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

constexpr const char* kPython = "/usr/bin/python3";

bool haveEzdxf() {
  const std::string command = std::string(kPython) + " -c \"import ezdxf\" >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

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
  const std::wstring wide = pwdbFromUtf8(output);
  for (size_t end; (end = wide.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.insert(wide.substr(start, end - start));
  return lines;
}

std::wstring real(double v) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.17g", v);
  return buffer;
}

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
  for (const PwRbItem& item : items) out += (out.empty() ? L"" : L";") + formatTag(item);
  return out;
}

// What the checker must print for our drawing.
void expectedLines(PwDbDatabase* db, std::set<std::wstring>& exact, std::map<std::wstring, int>& entityCounts) {
  const auto* layers = PwDbLayerTable::cast(db->objectAt(db->layerTableId()));
  for (const PwDbObjectId& id : layers->recordIds())
    exact.insert(L"layer " + PwDbSymbolTableRecord::cast(db->objectAt(id))->name());
  const auto* named = PwDbDictionary::cast(db->objectAt(db->namedObjectsDictionaryId()));
  std::function<void(const PwDbDictionary*, const std::wstring&)> walk = [&](const PwDbDictionary* dict,
                                                                              const std::wstring& prefix) {
    for (const auto& entry : dict->entries()) {
      const PwDbObject* object = db->objectAt(entry.id);
      if (const auto* sub = PwDbDictionary::cast(object)) walk(sub, prefix + entry.key + L"/");
      if (const auto* xrecord = PwDbXrecord::cast(object))
        exact.insert(L"xrecord " + prefix + entry.key + L" " + formatTags(xrecord->items()));
    }
  };
  for (const auto& entry : named->entries()) exact.insert(L"dictionary " + entry.key);
  walk(named, L"");
  const auto* space = PwDbBlockTableRecord::cast(db->objectAt(db->modelSpaceId()));
  for (const PwDbObjectId& id : space->entityIds()) {
    const PwDbObject* entity = db->objectAt(id);
    ++entityCounts[entity->isA()->dxfName()];
    std::vector<PwRbItem> app;
    auto flush = [&] {
      if (!app.empty()) exact.insert(L"xdata " + id.handle().text() + L" " + app.front().text + L" " + formatTags(app));
      app.clear();
    };
    resbuf* chain = entity->xData();
    std::vector<PwRbItem> items;
    pwrbItemsFromChain(chain, items);
    pwutRelRb(chain);
    for (const PwRbItem& item : items) {
      if (item.code == 1001) flush();
      app.push_back(item);
    }
    flush();
  }
}

TEST_F(DxfRoundTrip, AnIndependentReaderSeesWhatWasWritten) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  buildDrawing();
  const std::wstring file = path("for-ezdxf.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  const std::set<std::wstring> seen = runChecker(file);
  ASSERT_TRUE(seen.count(L"audit errors 0")) << "the reader's audit finds no error";

  std::set<std::wstring> expected;
  std::map<std::wstring, int> counts;
  expectedLines(db(), expected, counts);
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
  append(new PwDbBlockReference(PwGePoint3d(5, 0, 0), treeId), &side);
  PwDbObjectId sideBlock;
  ASSERT_EQ(db()->insert(sideBlock, L"template", &side), Pwdb::eOk);
  append(new PwDbBlockReference(PwGePoint3d(0, 0, 0), sideBlock));

  auto* grid = new PwDbBlockTableRecord();
  grid->setName(L"*U");
  grid->appendPwDbEntity(new PwDbText(PwGePoint3d(1, 1, 0), L"+1.20", PwDbObjectId(), 2.5));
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
  EXPECT_TRUE(seen.count(L"entity INSERT 2"));
}

}  // namespace
