/*
 * Stores one style's triangle display settings and files them as a fixed sequence of DXF groups.
 * The settings are handled as one value: setSettings replaces them whole, and dxfInFields fills a
 * local copy and assigns it at the end. The writer and the reader must keep the same group codes
 * in the same order.
 */
#include "grdx/model/surface_style_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {
PwRxObject* makeStyle() { return new GrdxDbSurfaceStyle; }
}  // namespace

PwRxClass* GrdxDbSurfaceStyle::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbSurfaceStyle", L"PwDbObject", 0, 0, 0, &makeStyle,
                                       L"GRDX_SURFACE_STYLE", grdx::kCivilAppName);
  return cls;
}

Pwdb::Status GrdxDbSurfaceStyle::setSettings(const Settings& settings) {
  // The settings change only when the object accepts a write; otherwise the status goes back and
  // the old ones stay.
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_settings = settings;
  return es;
}

Pwdb::Status GrdxDbSurfaceStyle::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbSurfaceStyle");
  filer->writeInt16(71, m_settings.elevationMode);
  filer->writeDouble(40, m_settings.flattenElevation);
  filer->writeDouble(41, m_settings.exaggerationFactor);
  // Visibility is filed as 1 or 0, next to the layer name of the same component: 72 and 300 for
  // plan, 73 and 301 for model.
  filer->writeInt16(72, m_settings.plan.visible ? 1 : 0);
  filer->writeString(300, m_settings.plan.layer);
  filer->writeInt16(73, m_settings.model.visible ? 1 : 0);
  filer->writeString(301, m_settings.model.layer);
  return filer->filerStatus();
}

Pwdb::Status GrdxDbSurfaceStyle::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  // The flags are read as integers and turned into bool afterwards, where any value other than 0
  // means visible.
  int planVisible = 1, modelVisible = 1;
  Settings s;
  if (!r.classStart(L"GrdxDbSurfaceStyle") || !r.integer(71, &s.elevationMode) ||
      !r.real(40, &s.flattenElevation) || !r.real(41, &s.exaggerationFactor) || !r.integer(72, &planVisible) ||
      !r.text(300, &s.plan.layer) || !r.integer(73, &modelVisible) || !r.text(301, &s.model.layer))
    return Pwdb::eInvalidDxfCode;
  s.plan.visible = planVisible != 0;
  s.model.visible = modelVisible != 0;
  // Reached only when each group was read, so a broken object keeps its earlier settings and not a
  // mixture.
  m_settings = s;
  return Pwdb::eOk;
}

void GrdxDbSurfaceStyle::dumpFields(PwDbDumper& dumper) const {
  dumper.field(L"elevation mode", m_settings.elevationMode);
  dumper.field(L"flatten elevation", m_settings.flattenElevation);
  dumper.field(L"exaggeration factor", m_settings.exaggerationFactor);
  dumper.line(std::wstring(L"plan ") + (m_settings.plan.visible ? L"visible " : L"hidden ") +
              PwDbDumper::quote(m_settings.plan.layer));
  dumper.line(std::wstring(L"model ") + (m_settings.model.visible ? L"visible " : L"hidden ") +
              PwDbDumper::quote(m_settings.model.layer));
}
