/*
 * Runs the drawing commands as series of prompts and lists their handlers in one static table.
 * PLINE, 3DPOLY and TEXT gather all their input before they make an entity, while LINE adds each
 * segment as soon as its end is known. New entities go through appendToModelSpace, which takes
 * ownership, adds them to the working database and reports the handle. LAYER and MOVE work on
 * database objects directly and close what they open for writing.
 */
#include "host/draw_commands.h"

#include <memory>
#include <numbers>
#include <string>

#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace pwhost {
namespace {

constexpr int kDefaultLayerColor = 7;
constexpr int kMaxColorIndex = 255;
constexpr size_t kMaxText = 1024;

void say(const std::wstring& text) { pwin::Console::instance().writeLine(text); }

PwGePoint3d toPoint(const double* p) { return {p[0], p[1], p[2]}; }

// Appends a new entity to model space of the working drawing; its id, or null (the
// entity is then deleted).
PwDbObjectId appendToModelSpace(PwDbEntity* entity) {
  // Holds the entity until the database has accepted it, so each early return below deletes it.
  std::unique_ptr<PwDbEntity> owned(entity);
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTableRecord* space = nullptr;
  if (db == nullptr || pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite) != Pwdb::eOk) {
    pwedCommandFailed(L"Model space cannot be opened; nothing was drawn.");
    return {};
  }
  PwDbObjectId id;
  const Pwdb::Status es = space->appendPwDbEntity(id, entity);
  // Closed before the status is looked at, so that model space does not stay open for writing when
  // the append fails.
  space->close();
  if (es != Pwdb::eOk) {
    pwedCommandFailed((std::wstring(L"The entity was not added: ") + Pwdb::statusName(es)).c_str());
    return {};
  }
  // From here on the database owns the entity. It is still open, which lets the next line read its
  // type and handle before it is closed.
  owned.release();
  say(L"Created " + std::wstring(entity->isA()->dxfName()) + L" " + entity->handle().text() + L".");
  entity->close();
  return id;
}

void cmdLayer() {
  pwin::Console& console = pwin::Console::instance();
  wchar_t name[PwDbSymbolUtilities::kMaxSymbolNameLength + 1];
  for (;;) {
    if (pwedGetString(1, L"Layer name: ", name) != RTNORM || name[0] == 0) return;
    if (PwDbSymbolUtilities::servicesPtr()->isValidName(name)) break;
    // A true result from mismatch asks for the name again; false ends the command.
    if (!console.mismatch(L"\"" + std::wstring(name) + L"\" is not a valid layer name")) return;
  }
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbLayerTable* table = nullptr;
  if (db == nullptr || db->getLayerTable(table, PwDb::kForWrite) != Pwdb::eOk) return;
  PwDbObjectCloser tableCloser(table);
  PwDbObjectId id;
  // The colour offered as the default: 7 for a new layer, or the layer's present colour when the
  // name is found below. `id` staying null is what later marks the layer as new.
  int color = kDefaultLayerColor;
  PwDbLayerTableRecord* layer = nullptr;
  if (table->getAt(name, id) == Pwdb::eOk && pwdbOpenObject(layer, id, PwDb::kForRead) == Pwdb::eOk) {
    color = layer->colorIndex();
    layer->close();
  }
  for (;;) {
    pwedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    int typed = 0;
    const std::wstring prompt = L"Colour index (1 to 255) <" + std::to_wstring(color) + L">: ";
    const int rc = pwedGetInt(prompt.c_str(), &typed);
    // An empty answer keeps the colour shown in the prompt.
    if (rc == RTNONE) break;
    if (rc != RTNORM) return;
    // The flags set before the prompt rule out zero and negative numbers, so only the upper bound
    // is tested: 255 is taken, 256 is reported as a mismatch.
    if (typed <= kMaxColorIndex) {
      color = typed;
      break;
    }
    if (!console.mismatch(L"expected a colour index from 1 to 255")) return;
  }
  if (id.isNull()) {
    // The unique_ptr deletes the record if the table refuses it. After a successful add it must be
    // released, not deleted, and closed.
    auto record = std::make_unique<PwDbLayerTableRecord>();
    record->setName(name);
    record->setColorIndex(color);
    if (table->add(record.get(), id) != Pwdb::eOk) {
      pwedCommandFailed(L"The layer was not added.");
      return;
    }
    record.release()->close();
  } else if (pwdbOpenObject(layer, id, PwDb::kForWrite) == Pwdb::eOk) {
    layer->setColorIndex(color);
    layer->close();
  }
  // Reached for new and existing layers alike, with `id` filled in by either the lookup or the
  // add.
  db->setClayer(id);
  say(L"Current layer: " + std::wstring(name) + L" (colour " + std::to_wstring(color) + L").");
}

void cmdLine() {
  double from[3];
  if (pwedGetPoint(nullptr, L"From point: ", from) != RTNORM) return;
  for (;;) {
    double to[3];
    if (pwedGetPoint(from, L"To point <end>: ", to) != RTNORM) return;
    // Each segment is an entity of its own and is stored before the next prompt, so ending the
    // command keeps the segments already drawn.
    appendToModelSpace(new PwDbLine(toPoint(from), toPoint(to)));
    // The end becomes the next start: points A, B, C give the lines A-B and B-C.
    for (int i = 0; i < 3; ++i) from[i] = to[i];
  }
}

void cmdPline() {
  double last[3];
  if (pwedGetPoint(nullptr, L"Start point: ", last) != RTNORM) return;
  std::vector<PwGePoint2d> points{{last[0], last[1]}};
  // Runs parallel to `points`: bulges[i] shapes the segment that leaves points[i]. Both must grow
  // together, because the vertices are built from the two by one index.
  std::vector<double> bulges{0.0};
  bool closed = false;
  for (;;) {
    pwedInitGet(0, L"Bulge Close");
    double next[3];
    const int rc = pwedGetPoint(last, L"Next point [Bulge/Close] <end>: ", next);
    if (rc == RTKWORD) {
      wchar_t keyword[16];
      pwedGetInput(keyword);
      if (std::wstring(keyword) == L"Close") {
        closed = true;
        break;
      }
      double bulge = 0.0;
      const int brc = pwedGetReal(L"Bulge of the next segment <0>: ", &bulge);
      // The last entry belongs to the segment not yet given. Start, Bulge 1, second point leaves
      // bulges {1, 0}, a half circle between the two points.
      if (brc == RTNORM) bulges.back() = bulge;
      else if (brc != RTNONE) break;
      // The same point is asked for again. An empty answer to the bulge prompt leaves the stored
      // bulge alone, while other codes end the input.
      continue;
    }
    // Ending the input does not discard it: the points so far are drawn if there are at least two.
    if (rc != RTNORM) break;
    points.emplace_back(next[0], next[1]);
    bulges.push_back(0.0);
    // Keeps all three coordinates as the base of the next prompt, although the polyline itself
    // stores only x and y.
    for (int i = 0; i < 3; ++i) last[i] = next[i];
  }
  if (points.size() < 2) {
    say(L"A polyline needs two points; nothing was drawn.");
    return;
  }
  auto* polyline = new PwDbPolyline(static_cast<unsigned int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) polyline->addVertexAt(static_cast<unsigned int>(i), points[i], bulges[i]);
  polyline->setClosed(closed);
  appendToModelSpace(polyline);
}

void cmd3dPoly() {
  double last[3];
  if (pwedGetPoint(nullptr, L"Start point: ", last) != RTNORM) return;
  PwGePoint3dArray points;
  points.append(toPoint(last));
  bool closed = false;
  for (;;) {
    pwedInitGet(0, L"Close");
    double next[3];
    const int rc = pwedGetPoint(last, L"Next point [Close] <end>: ", next);
    // Close is the only keyword offered here, so there is no need to read which one was typed.
    if (rc == RTKWORD) {
      closed = true;
      break;
    }
    if (rc != RTNORM) break;
    points.append(toPoint(next));
    for (int i = 0; i < 3; ++i) last[i] = next[i];
  }
  if (points.length() < 2) {
    say(L"A polyline needs two points; nothing was drawn.");
    return;
  }
  appendToModelSpace(new PwDb3dPolyline(PwDb::k3dSimplePoly, points, closed));
}

// Lines and lightweight polylines only: enough to drag an edge in a script.
void cmdMove() {
  pw_name set = {0, 0};
  if (pwedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return;
  double base[3], to[3];
  if (pwedGetPoint(nullptr, L"Base point: ", base) != RTNORM ||
      pwedGetPoint(base, L"Second point: ", to) != RTNORM) {
    // The selection set exists from the first prompt on, so it has to be freed on this way out as
    // well.
    pwedSSFree(set);
    return;
  }
  // One displacement for the whole set: base (1, 1, 0) and second point (4, 3, 0) move everything
  // by (3, 2, 0).
  const double dx = to[0] - base[0], dy = to[1] - base[1], dz = to[2] - base[2];
  long n = 0;
  pwedSSLength(set, &n);
  for (long i = 0; i < n; ++i) {
    pw_name ent = {0, 0};
    PwDbObjectId id;
    PwDbEntity* entity = nullptr;
    // An entity that cannot be named, found or opened is passed over; nothing is open at that
    // point, so nothing needs closing.
    if (pwedSSName(set, i, ent) != RTNORM || pwdbGetObjectId(id, ent) != Pwdb::eOk ||
        pwdbOpenObject(entity, id, PwDb::kForWrite) != Pwdb::eOk)
      continue;
    if (auto* line = PwDbLine::cast(entity)) {
      const PwGePoint3d s = line->startPoint(), e = line->endPoint();
      line->setStartPoint({s.x + dx, s.y + dy, s.z + dz});
      line->setEndPoint({e.x + dx, e.y + dy, e.z + dz});
    } else if (auto* pl = PwDbPolyline::cast(entity)) {
      // Vertices are 2D, so dx and dy are applied and dz has no part in it.
      for (unsigned int k = 0; k < pl->numVerts(); ++k) {
        PwGePoint2d p;
        pl->getPointAt(k, p);
        pl->setPointAt(k, PwGePoint2d(p.x + dx, p.y + dy));
      }
    } else {
      // Each is told; the first is the command's failure.
      const std::wstring unmoved =
          std::wstring(entity->isA()->dxfName()) + L" " + entity->handle().text() + L" cannot be moved.";
      say(L"*** " + unmoved);
      pwedCommandFailedAsShown(unmoved.c_str());
    }
    entity->close();
  }
  pwedSSFree(set);
}

void cmdText() {
  double at[3];
  if (pwedGetPoint(nullptr, L"Insertion point: ", at) != RTNORM) return;
  resbuf size{};
  // The default height comes from the TEXTSIZE variable, or is 2.5 when that cannot be read.
  double height = pwedGetVar(L"TEXTSIZE", &size) == RTNORM ? size.resval.rreal : 2.5;
  pwedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  const std::wstring heightPrompt = L"Height <" + PwDbDumper::formatReal(height) + L">: ";
  int rc = pwedGetReal(heightPrompt.c_str(), &height);
  // RTNONE is an empty answer, for which `height` is used with the default it already holds. The
  // rotation below works the same way, starting from 0.
  if (rc != RTNORM && rc != RTNONE) return;
  double degrees = 0.0;
  rc = pwedGetReal(L"Rotation in degrees <0>: ", &degrees);
  if (rc != RTNORM && rc != RTNONE) return;
  wchar_t text[kMaxText];
  if (pwedGetString(1, L"Text: ", text) != RTNORM || text[0] == 0) return;
  // The rotation is typed in degrees and stored in radians: 90 becomes about 1.5708.
  appendToModelSpace(new PwDbText(toPoint(at), text, PwDbObjectId(), height, degrees * std::numbers::pi / 180.0));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<DrawingCommand>& drawingCommands() {
  static const std::vector<DrawingCommand> commands = {
      {L"LAYER", cmdLayer}, {L"LINE", cmdLine}, {L"PLINE", cmdPline}, {L"3DPOLY", cmd3dPoly}, {L"TEXT", cmdText},
      {L"MOVE", cmdMove},
  };
  return commands;
}

}  // namespace pwhost
