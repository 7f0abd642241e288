/*
 * Writes a surface's elevations as texts on a regular grid. The drawing's system variables supply
 * the limits, spacing, rotation and text height; the surface supplies the elevations and colour
 * ranges. Everything that can be refused beforehand, the surface and the spacing, is checked
 * before the database is touched. The texts then go into a new anonymous block, and a reference to
 * it is put into the current space last.
 */
#include "tintools/plugin/depth_grid.h"

#include <memory>

#include "pwsdk/editor.h"
#include "tintools/core/annotation.h"
#include "tintools/plugin/surface_access.h"

namespace tintools {
namespace {

bool readPoint(const wchar_t* name, double& x, double& y) {
  resbuf value{};
  // On failure x and y keep the caller's values, so the caller's initial values act as defaults.
  if (pwedGetVar(name, &value) != RTNORM || (value.restype != RTPOINT && value.restype != RT3DPOINT)) return false;
  x = value.resval.rpoint[0];
  y = value.resval.rpoint[1];
  return true;
}

double readReal(const wchar_t* name) {
  resbuf value{};
  return pwedGetVar(name, &value) == RTNORM && value.restype == RTREAL ? value.resval.rreal : 0.0;
}

// The id passes through the civil document to become an automation object; the interface query
// then yields null for an object that is no TIN surface.
CComPtr<IGrdxTinSurface> tinSurface(PwDbObjectId id) {
  CComPtr<IGrdxDocument> document = civilDocument();
  CComPtr<IDispatch> object;
  if (!document || FAILED(document->ObjectIdToObject(id.asOldId(), &object))) return {};
  CComQIPtr<IGrdxTinSurface> tin(object);
  return tin;
}

}  // namespace

Pwdb::Status appendGridText(PwDbObjectId& id, const PwGePoint3d& position, const wchar_t* text, double height,
                            double rotation, int colour, PwDbBlockTableRecord* block) {
  auto made = std::make_unique<PwDbText>();
  // USERR1 is read anew for every text; if it is not a real number the shift is 0.
  made->setPosition(PwGePoint3d(position.x + readReal(L"USERR1"), position.y, position.z));
  made->setTextString(text);
  made->setHeight(height);
  made->setRotation(rotation);
  made->setColorIndex(colour, true);
  // Until the append succeeds the unique_ptr owns the text and deletes it on failure. Afterwards
  // the database owns it, so it is released and closed, not deleted.
  const Pwdb::Status es = block->appendPwDbEntity(id, made.get());
  if (es != Pwdb::eOk) return es;
  made.release()->close();
  return Pwdb::eOk;
}

bool writeDepthNumberGrid(PwDbObjectId surfaceId, int depthMode) {
  CComPtr<IGrdxTinSurface> surface = tinSurface(surfaceId);
  if (!surface) return false;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0, gx = 0, gy = 0;
  // The results are not tested because the zeros above stand in: an unreadable GRIDUNIT leaves a
  // spacing of 0, which gridNodes refuses below.
  readPoint(L"LIMMIN", xmin, ymin);
  readPoint(L"LIMMAX", xmax, ymax);
  readPoint(L"GRIDUNIT", gx, gy);
  const double rotation = readReal(L"SNAPANG") - readReal(L"ANGBASE");
  std::vector<ElevationRange> ranges;
  // A failed read is tolerated: a node whose elevation lies in no range that was read is coloured
  // by layer.
  readElevationRanges(surface, ranges);
  const int decimals = drawingDecimals();
  // annotationScale returns a positive number, so the division is defined; TEXTSIZE 2.5 at scale
  // 0.5 gives 5 drawing units.
  const double height = readReal(L"TEXTSIZE") / annotationScale();
  const std::optional<std::vector<GridNode>> nodes = gridNodes(xmin, ymin, xmax, ymax, gx, gy);
  if (!nodes) {
    pwutPrintf(L"\nRasterabstand (GRIDUNIT) muss größer als 0 sein.");
    pwedCommandFailedAsShown(L"Rasterabstand (GRIDUNIT) muss größer als 0 sein.");
    return false;
  }

  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTable* blocks = nullptr;
  if (db == nullptr || db->getBlockTable(blocks, PwDb::kForWrite) != Pwdb::eOk) return false;
  auto record = std::make_unique<PwDbBlockTableRecord>();
  record->setName(L"*U");
  PwDbObjectId blockId;
  const Pwdb::Status added = blocks->add(record.get(), blockId);
  blocks->close();
  if (added != Pwdb::eOk) return false;
  // The block table now owns the record, which stays open for write until the texts are in.
  PwDbBlockTableRecord* block = record.release();
  for (const GridNode& n : *nodes) {
    double z = kNoElevation;
    // Nodes the surface cannot answer for, or answers with the no-elevation value, get no text.
    if (FAILED(surface->FindElevationAtXY(n.x, n.y, &z)) || z <= kNoElevation) continue;
    PwDbObjectId textId;
    appendGridText(textId, PwGePoint3d(n.x, n.y, 0), gridNumberText(z, depthMode != 0, decimals).c_str(), height,
                   rotation, colorForElevation(z, ranges), block);
  }
  block->close();

  PwDbBlockTableRecord* model = nullptr;
  if (pwdbOpenObject(model, db->currentSpaceId(), PwDb::kForWrite) != Pwdb::eOk) return false;
  // The texts hold drawing coordinates already, so an insertion at the origin leaves them on their
  // nodes.
  auto reference = std::make_unique<PwDbBlockReference>(PwGePoint3d(0, 0, 0), blockId);
  if (model->appendPwDbEntity(reference.get()) == Pwdb::eOk) reference.release()->close();
  model->close();
  return true;
}

}  // namespace tintools
