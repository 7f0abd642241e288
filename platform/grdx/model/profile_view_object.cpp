#include "grdx/model/profile_view_object.h"

#include <algorithm>
#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/geom/plane.h"
#include "grdx/model/group_reader.h"
#include "grdx/model/profile_object.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makeView() { return new GrdxDbProfileView; }

// Stations plotted along a profile, m apart.
constexpr double kPlotStationStep = 5.0;
constexpr int kMaxPlotPoints = 20000;

}  // namespace

PwRxClass* GrdxDbProfileView::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbProfileView", L"PwDbEntity", 0, 0, 0, &makeView,
                                       L"GRDX_PROFILE_VIEW", grdx::kCivilAppName);
  return cls;
}

GrdxDbProfileView::GrdxDbProfileView() = default;

Pwdb::Status GrdxDbProfileView::setOrigin(const PwGePoint3d& origin) {
  return grdx::setChecked(*this, m_origin, origin);
}
Pwdb::Status GrdxDbProfileView::setAlignmentId(PwDbObjectId id) { return grdx::setChecked(*this, m_alignment, id); }

Pwdb::Status GrdxDbProfileView::setStyles(const std::wstring& style, const std::wstring& bandSet) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_style = style;
  m_bandSet = bandSet;
  return es;
}

bool GrdxDbProfileView::displays(PwDbObjectId profile) const {
  for (const auto& [id, on] : m_display)
    if (id == profile) return on;
  return false;
}

Pwdb::Status GrdxDbProfileView::setDisplay(PwDbObjectId profile, bool display) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  for (auto& entry : m_display) {
    if (entry.first == profile) {
      entry.second = display;
      return es;
    }
  }
  m_display.emplace_back(profile, display);
  return es;
}

// The view draws the profiles it displays, stations along x from its origin and
// elevations along y above the lowest elevation shown, inside a frame.
void GrdxDbProfileView::plot(PwDbPlotContext& context) const {
  std::vector<std::vector<PwGePoint2d>> lines;
  double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
  bool any = false;
  for (const auto& [id, on] : m_display) {
    if (!on) continue;
    GrdxDbProfile* profile = nullptr;
    if (pwdbOpenObject(profile, id, PwDb::kForRead) != Pwdb::eOk) continue;
    const grdx::geom::VerticalProfile& g = profile->geometry();
    std::vector<PwGePoint2d> line;
    if (g.pvis().size() >= 2) {
      const double a = g.startStation(), b = g.endStation();
      const int n = grdx::geom::boundedCount((b - a) / kPlotStationStep, 1, kMaxPlotPoints);
      for (int k = 0; k <= n; ++k) {
        const double s = a + (b - a) * k / n;
        double z = 0;
        if (!g.elevationAt(s, &z)) continue;
        line.emplace_back(s, z);
        s0 = any ? std::min(s0, s) : s;
        s1 = any ? std::max(s1, s) : s;
        z0 = any ? std::min(z0, z) : z;
        z1 = any ? std::max(z1, z) : z;
        any = true;
      }
    }
    profile->close();
    lines.push_back(std::move(line));
  }
  if (!any) return;
  const double datum = std::floor(z0);
  const auto place = [&](const PwGePoint2d& p) { return PwGePoint2d(m_origin.x + p.x - s0, m_origin.y + p.y - datum); };
  const double height = std::ceil(z1) - datum + 1.0;
  context.polyline({place({s0, datum}), place({s1, datum}), place({s1, datum + height}), place({s0, datum + height})},
                   true);
  for (auto& line : lines) {
    for (auto& p : line) p = place(p);
    if (line.size() >= 2) context.polyline(line);
  }
}

Pwdb::Status GrdxDbProfileView::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbProfileView");
  m_named.write(filer);
  filer->writeString(302, m_style);
  filer->writeString(303, m_bandSet);
  filer->writePoint3d(10, m_origin);
  filer->writeObjectId(340, m_alignment);
  std::vector<std::pair<PwDbObjectId, bool>> live;
  for (const auto& entry : m_display)
    if (entry.first.isValid() && !entry.first.isErased()) live.push_back(entry);
  filer->writeInt32(90, static_cast<int>(live.size()));
  for (const auto& [id, on] : live) {
    filer->writeObjectId(341, id);
    filer->writeInt16(71, on ? 1 : 0);
  }
  return filer->filerStatus();
}

Pwdb::Status GrdxDbProfileView::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int count = 0;
  std::wstring style, bandSet;
  PwGePoint3d origin;
  PwDbObjectId alignment;
  if (!r.classStart(L"GrdxDbProfileView") || !named.read(r) || !r.text(302, &style) || !r.text(303, &bandSet) ||
      !r.point(10, &origin.x, &origin.y, &origin.z) || !r.id(340, &alignment) || !r.count(90, &count))
    return Pwdb::eInvalidDxfCode;
  std::vector<std::pair<PwDbObjectId, bool>> display;
  for (int i = 0; i < count; ++i) {
    PwDbObjectId id;
    int on = 0;
    if (!r.id(341, &id) || !r.integer(71, &on)) return Pwdb::eInvalidDxfCode;
    display.emplace_back(id, on != 0);
  }
  m_named = std::move(named);
  m_style = style;
  m_bandSet = bandSet;
  m_origin = origin;
  m_alignment = alignment;
  m_display = std::move(display);
  return Pwdb::eOk;
}

void GrdxDbProfileView::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  m_named.dump(dumper);
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpText(dumper, L"band set", m_bandSet);
  dumper.field(L"origin", PwDbDumper::formatReal(m_origin.x) + L"," + PwDbDumper::formatReal(m_origin.y) + L"," +
                              PwDbDumper::formatReal(m_origin.z));
  grdx::dumpIds(dumper, L"alignment", {m_alignment});
  for (const auto& [id, on] : m_display)
    if (id.isValid() && !id.isErased()) dumper.field(L"displays", id.handle().text() + (on ? L" on" : L" off"));
}
