// Steps of the drawing layer that programs repeat once per entity: the draw order's
// move, selection sets, anonymous block names and picks at a point. Each runs at two sizes, five times in
// child processes (the least counts); the time should grow with the size, not its square.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_util.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// A fresh drawing as the open document with n lines in model space.
std::vector<PwDbObjectId> drawingWithLines(long n) {
  pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), L"");
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTableRecord* space = nullptr;
  pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite);
  std::vector<PwDbObjectId> ids;
  for (long i = 0; i < n; ++i) {
    auto* line = new PwDbLine({i * 1.0, 0, 0}, {i * 1.0, 10, 0});
    PwDbObjectId id;
    space->appendPwDbEntity(id, line);
    line->close();
    ids.push_back(id);
  }
  space->close();
  return ids;
}

PwDbSortentsTable* sortentsOfModelSpace(PwDbDatabase* db) {
  PwDbBlockTableRecord* space = nullptr;
  pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite);
  if (space->extensionDictionary().isNull()) space->createExtensionDictionary();
  PwDbDictionary* xdict = nullptr;
  pwdbOpenObject(xdict, space->extensionDictionary(), PwDb::kForWrite);
  auto* table = new PwDbSortentsTable();
  xdict->setAt(PWDB_SORTENTS_KEY, table);
  table->setBlockId(db->modelSpaceId());
  xdict->close();
  space->close();
  return table;
}

// Every other entity to the top in one call.
double moveHalfAtOnce(long n) {
  const auto ids = drawingWithLines(n);
  PwDbSortentsTable* table = sortentsOfModelSpace(pwdbHostApplicationServices()->workingDatabase());
  PwDbObjectIdArray half;
  for (size_t i = 0; i < ids.size(); i += 2) half.append(ids[i]);
  const double s = bench::timed([&] { table->moveToTop(half); });
  table->close();
  return s;
}

// A hundred entities to the bottom one by one, as the drawing helpers do.
double moveOneByOne(long n) {
  const auto ids = drawingWithLines(n);
  PwDbSortentsTable* table = sortentsOfModelSpace(pwdbHostApplicationServices()->workingDatabase());
  const double s = bench::timed([&] {
    for (size_t i = 0; i < 100; ++i) {
      PwDbObjectIdArray one;
      one.append(ids[ids.size() - 1 - i]);
      table->moveToBottom(one);
    }
  });
  table->close();
  return s;
}

// Every entity added to a set, tested, then the set emptied by taking entity 0 and
// deleting it.
double selectionSet(long n) {
  const auto ids = drawingWithLines(n);
  std::vector<std::array<long long, 2>> names(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) pwdbGetPwName(names[i].data(), ids[i]);
  return bench::timed([&] {
    pw_name set{}, result{};
    pwedSSAdd(nullptr, nullptr, set);
    for (auto& name : names) pwedSSAdd(name.data(), set, result);
    for (auto& name : names) pwedSSMemb(name.data(), set);
    pw_name first{};
    while (pwedSSName(set, 0, first) == RTNORM) pwedSSDel(first, set);
    pwedSSFree(set);
  });
}

// n anonymous blocks, each added as "*U".
double anonymousBlocks(long n) {
  drawingWithLines(0);
  PwDbBlockTable* table = nullptr;
  pwdbHostApplicationServices()->workingDatabase()->getBlockTable(table, PwDb::kForWrite);
  const double s = bench::timed([&] {
    for (long i = 0; i < n; ++i) {
      auto* block = new PwDbBlockTableRecord();
      block->setName(L"*U");
      table->add(block);
      block->close();
    }
  });
  table->close();
  return s;
}

// A drawing of n lightweight polylines of four vertices on a square grid, about one
// polyline per 10 x 10 m.
void drawingWithPolylines(long n) {
  pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), L"");
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTableRecord* space = nullptr;
  pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite);
  const long side = static_cast<long>(std::sqrt(static_cast<double>(n))) + 1;
  for (long i = 0; i < n; ++i) {
    const double x = static_cast<double>(i % side) * 10.0, y = static_cast<double>(i / side) * 10.0;
    auto* pline = new PwDbPolyline(4);
    for (unsigned int k = 0; k < 4; ++k) pline->addVertexAt(k, {x + k * 2.0, y + (k % 2) * 3.0});
    space->appendPwDbEntity(pline);
    pline->close();
  }
  space->close();
}

constexpr int kPicks = 200;

// Answers for kPicks picks (and one more first) on polylines spread over the drawing,
// as a script gives them; the transcript is dropped.
void pickAnswers(long n) {
  const long side = static_cast<long>(std::sqrt(static_cast<double>(n))) + 1;
  std::wstring script = L"pick 1,0.5\n";
  for (int i = 0; i <= kPicks; ++i) {
    const long cell = (i * 7919L) % n;
    script += L"pick " + std::to_wstring((cell % side) * 10 + 3) + L"," + std::to_wstring((cell / side) * 10 + 1) + L"\n";
  }
  pwin::Console::instance().setSource(pwin::textSource(script, L"picks.scr"));
  pwin::Console::instance().setSink([](std::wstring_view) {});
}

bool pickOne(PwDbObjectId* picked = nullptr) {
  pw_name entity{};
  pw_point at{};
  if (pwedEntSel(nullptr, entity, at) != RTNORM) return false;
  if (picked) pwdbGetObjectId(*picked, entity);
  return true;
}

// The first pick in a drawing, which indexes it.
double firstPick(long n) {
  drawingWithPolylines(n);
  pickAnswers(n);
  return bench::timed([] { pickOne(); });
}

// kPicks picks after the first.
double pointPicks(long n) {
  drawingWithPolylines(n);
  pickAnswers(n);
  pickOne();
  int found = 0;
  const double s = bench::timed([&] {
    for (int i = 0; i < kPicks; ++i) found += pickOne();
  });
  if (found != kPicks) std::printf("only %d of %d picks found an entity\n", found, kPicks);
  return s;
}

// kPicks picks, each entity picked then moved by its write bracket, as an editing
// command does between picks.
double picksWithMoves(long n) {
  drawingWithPolylines(n);
  pickAnswers(n);
  pickOne();
  return bench::timed([&] {
    for (int i = 0; i < kPicks; ++i) {
      PwDbObjectId id;
      PwDbPolyline* pline = nullptr;
      if (!pickOne(&id) || pwdbOpenObject(pline, id, PwDb::kForWrite) != Pwdb::eOk) continue;
      for (unsigned int k = 0; k < pline->numVerts(); ++k) {
        PwGePoint2d p;
        pline->getPointAt(k, p);
        pline->setPointAt(k, {p.x + 1.0, p.y});
      }
      pline->close();
    }
  });
}

void atTwoSizes(const char* name, long small, double (*step)(long)) {
  const double a = bench::leastFromChildren(5, [&] { return step(small); });
  const double b = bench::leastFromChildren(5, [&] { return step(small * 2); });
  bench::printGrowth(name, small, a, small * 2, b);
}

}  // namespace

int main() {
  atTwoSizes("draw order: every other entity to the top", 10000, moveHalfAtOnce);
  atTwoSizes("draw order: 100 entities one by one", 10000, moveOneByOne);
  atTwoSizes("selection set: add, test, delete each", 20000, selectionSet);
  atTwoSizes("anonymous blocks", 5000, anonymousBlocks);
  atTwoSizes("point picks: the first, which indexes", 20000, firstPick);
  atTwoSizes("point picks: 200 among polylines", 20000, pointPicks);
  atTwoSizes("point picks: 200, each moving what it found", 20000, picksWithMoves);
  return 0;
}
