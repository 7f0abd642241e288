// A named feature line in a site from plan vertices with bulges: drawn as a temporary
// polyline in model space, made into a feature line by the civil host, erased again.

#include "common/plugin/export_guard.h"
#include "common/core/style_choice.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/connection.h"
#include "libs/civil/plugin/creation_rules.h"
#include "pwsdk/database.h"
#include "pwsdk/db/db_polyline.h"

namespace velmlib {
namespace {

// Whether a feature line of any site bears the name.
bool nameTaken(IGrdxDatabase* database, const wchar_t* name) {
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (FAILED(database->get_Sites(&sites)) || !sites || FAILED(sites->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxFeatureLines> lines;
    LONG n = 0;
    if (FAILED(sites->Item(CComVariant(i), &site)) || !site || FAILED(site->get_FeatureLines(&lines)) || !lines ||
        FAILED(lines->get_Count(&n)))
      continue;
    for (LONG k = 0; k < n; ++k) {
      CComPtr<IGrdxFeatureLine> line;
      if (SUCCEEDED(lines->Item(CComVariant(k), &line)) && line && nameOf(line.p) == name) return true;
    }
  }
  return false;
}

// The temporary polyline: x, y and the bulge of each point, not closed, at elevation 0.
// Null id when model space cannot take it.
PwDbObjectId drawPolyline(const PwGePoint3dArray& vertices, const std::wstring& layer) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, PwDb::kForRead) != Pwdb::eOk) return {};
  PwDbSymbolTableRecord* record = nullptr;
  const Pwdb::Status opened = table->getAt(PWDB_MODEL_SPACE, record, PwDb::kForWrite);
  table->close();
  if (opened != Pwdb::eOk) return {};
  auto* space = PwDbBlockTableRecord::cast(record);
  auto* polyline = new PwDbPolyline;
  for (int i = 0; i < vertices.length(); ++i) {
    const auto index = static_cast<unsigned int>(i);
    polyline->addVertexAt(index, PwGePoint2d(vertices[i].x, vertices[i].y), 0.0, -1.0, -1.0, 0);
    polyline->setBulgeAt(index, vertices[i].z);
  }
  polyline->setLayer(layer.c_str());
  PwDbObjectId id;
  if (!space || space->appendPwDbEntity(id, polyline) != Pwdb::eOk) {
    delete polyline;
    id = PwDbObjectId();
  } else {
    polyline->close();
  }
  record->close();
  return id;
}

void erase(PwDbObjectId id) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForWrite) != Pwdb::eOk) return;
  entity->erase();
  entity->close();
}

int createFeatureLine(const wchar_t* siteName, const wchar_t* name, const PwGePoint3dArray& vertices,
                      const wchar_t* styleName, const wchar_t* layerName, long long* objectId) {
  IGrdxDatabase* database = cachedDatabase();
  // Nothing is made without a site name and a name (no site either).
  if (!siteName || !name || !database) return 0;
  const std::wstring layer = settingOr(layerName, kGrdxDefaultFeatureLineLayer, kLayerZero);
  if (nameTaken(database, name)) return -1;
  const CComPtr<IGrdxStyle> style = chooseStyle(kGrdxFeatureLineStyles, styleName ? styleName : kStandardStyle);

  // A feature line always belongs to a site: a name for no site makes a new one of it.
  CreationSite target(siteName, isNoSite(siteName));
  CComPtr<IGrdxFeatureLines> lines;
  if (!target.site() || FAILED(target.site()->get_FeatureLines(&lines)) || !lines) return 0;
  makeLayerExist(layer);
  const PwDbObjectId polyline = drawPolyline(vertices, layer);
  if (polyline.isNull()) return 0;
  CComPtr<IGrdxFeatureLine> line;
  if (SUCCEEDED(lines->AddFromPolyline(polyline.asOldId(), style, &line)) && line) {
    line->put_Name(CComBSTR(name));
    line->put_Layer(CComBSTR(layer.c_str()));
    if (objectId) {
      LONGLONG id = 0;
      line->get_ObjectId(&id);
      *objectId = id;
    }
    target.keep();
  }
  erase(polyline);
  return line ? 1 : 0;
}

}  // namespace
}  // namespace velmlib

int zarn_gwx_createFeatureLine(const wchar_t* siteName, const wchar_t* featureLineName,
                               const PwGePoint3dArray& vertices, const wchar_t* styleName, const wchar_t* layerName,
                               long long* objectId) {
  return guardExport(0, [&] {
    return velmlib::createFeatureLine(siteName, featureLineName, vertices, styleName, layerName, objectId);
  });
}
