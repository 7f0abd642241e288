/*
 * Keeps a view's origin, alignment, style names and per-profile display flags, draws the flagged
 * profiles, and saves, loads and dumps those fields. Plotting takes two passes: the first opens
 * each displayed profile and samples it as station and elevation; the second, once the overall
 * range is known, turns the samples into drawing units and draws grid, ticks, frame, title and
 * curves in that order. The flag list m_display ties the parts together: setDisplay edits it, plot
 * reads it, and the two DXF methods, which must keep the same field order, carry it through a
 * file.
 */
#include "grdx/model/profile_view_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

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
// Caps the pieces one profile is cut into. At 5 m each the cap is met at 100 km; longer profiles
// get longer pieces.
constexpr int kMaxPlotPoints = 20000;
// A profile view is drawn ten times higher than long, as profiles are read.
constexpr double kVerticalExaggeration = 10.0;
// Its labels: stations every so many metres under the frame, elevations every metre
// at its left edge, the view's name above it (heights in drawing units).
constexpr double kStationLabelStep = 20.0;
constexpr double kLabelHeight = 2.0;
constexpr double kTitleHeight = 3.0;
// Bounds both grid loops, so a huge range cannot flood the plot: lines stop 500 m above the datum
// and ticks 10 km after the first one.
constexpr int kMaxLabels = 500;

// A station as kilometre + metres: 1+020.
std::wstring stationText(double station) {
  // Rounding comes before the split, so 1019.6 becomes 1020 and then 1+020.
  const long metres = std::lround(station);
  wchar_t text[32];
  std::swprintf(text, 32, L"%ld+%03ld", metres / 1000, std::labs(metres % 1000));
  return text;
}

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
  // Both names change together or, when the write check fails, neither does.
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
  // Reached only when no entry has this id, so repeated calls keep one entry per profile.
  // Switching a profile off keeps its entry with a false flag.
  m_display.emplace_back(profile, display);
  return es;
}

// The view draws the profiles it displays, each in its own colour, stations along x
// from its origin and elevations along y above the lowest elevation shown, ten times
// higher than long, inside a labelled frame with a line every metre of elevation.
void GrdxDbProfileView::plot(PwDbPlotContext& context) const {
  // lines and colors run in parallel, one entry per opened profile. Points stay as station and
  // elevation until the whole range is known, because the left edge and the datum depend on every
  // profile drawn.
  std::vector<std::vector<PwGePoint2d>> lines;
  std::vector<int> colors;
  double s0 = 0, s1 = 0, z0 = 0, z1 = 0;
  bool any = false;
  for (const auto& [id, on] : m_display) {
    if (!on) continue;
    GrdxDbProfile* profile = nullptr;
    // A profile that cannot be opened adds to neither list, so the indexes still match.
    if (pwdbOpenObject(profile, id, PwDb::kForRead) != Pwdb::eOk) continue;
    const grdx::geom::VerticalProfile& g = profile->geometry();
    std::vector<PwGePoint2d> line;
    if (g.pvis().size() >= 2) {
      const double a = g.startStation(), b = g.endStation();
      const int n = grdx::geom::boundedCount((b - a) / kPlotStationStep, 1, kMaxPlotPoints);
      for (int k = 0; k <= n; ++k) {
        const double s = a + (b - a) * k / n;
        double z = 0;
        // A station without an elevation is left out, and the curve then joins the samples on
        // either side of it.
        if (!g.elevationAt(s, &z)) continue;
        line.emplace_back(s, z);
        // The first sample sets all four limits; without the any flag their starting zeros would
        // count as real stations and elevations.
        s0 = any ? std::min(s0, s) : s;
        s1 = any ? std::max(s1, s) : s;
        z0 = any ? std::min(z0, z) : z;
        z1 = any ? std::max(z1, z) : z;
        any = true;
      }
    }
    colors.push_back(profile->effectiveColorIndex());
    // g refers into the profile, so all sampling and the colour lookup come before the close.
    profile->close();
    lines.push_back(std::move(line));
  }
  if (!any) return;
  // Whole metres around the curves: elevations 101.3 to 104.6 give datum 101 and top 106, a frame
  // 50 units high.
  const double datum = std::floor(z0);
  const double top = std::ceil(z1) + 1.0;
  const auto place = [&](const PwGePoint2d& p) {
    // With origin (500, 200), s0 = 40 and datum 101, station 60 at elevation 103.5 lands at x =
    // 520, y = 225.
    return PwGePoint2d(m_origin.x + p.x - s0, m_origin.y + (p.y - datum) * kVerticalExaggeration);
  };
  const int color = context.color();
  // The grid: a line every metre of elevation, labelled at the left edge.
  context.setLineWeight(kPwThinLineWeight);
  for (double z = datum; z <= top && z - datum <= kMaxLabels; z += 1.0) {
    context.line(place({s0, z}), place({s1, z}));
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", z);
    context.text(place({s0, z}) - PwGeVector2d(kLabelHeight, 0.0), kLabelHeight, 0.0, text, 2, 2);
  }
  // Ticks and stations under the frame.
  const double first = std::ceil(s0 / kStationLabelStep - 1e-6) * kStationLabelStep;
  // The first tick is the next multiple of 20: s0 = 47 starts at 60. The small tolerances keep a
  // tick at either end when rounding puts it a hair outside the range.
  for (double s = first; s <= s1 + 1e-9 && (s - first) / kStationLabelStep <= kMaxLabels; s += kStationLabelStep) {
    context.line(place({s, datum}), place({s, top}));
    context.text(place({s, datum}) - PwGeVector2d(0.0, kLabelHeight), kLabelHeight, 0.0, stationText(s), 1, 3);
  }
  context.setLineWeight(1.0);
  context.polyline({place({s0, datum}), place({s1, datum}), place({s1, top}), place({s0, top})}, true);
  context.text(place({s0, top}) + PwGeVector2d(0.0, kTitleHeight), kTitleHeight, 0.0,
               name() + L"  (heights " + std::to_wstring(static_cast<int>(kVerticalExaggeration)) + L":1)");
  for (size_t i = 0; i < lines.size(); ++i) {
    // The samples become drawing coordinates in place, so place must run just once on each point.
    for (auto& p : lines[i]) p = place(p);
    context.setColor(colors[i]);
    if (lines[i].size() >= 2) context.polyline(lines[i]);
  }
  // Hands the context back with the colour it had before the profiles set theirs.
  context.setColor(color);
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
  // Filtered into a list first because the count is written ahead of the pairs and has to match
  // them.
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
  // Reads follow the order dxfOutFields writes. Everything goes into locals, so a bad record
  // leaves this class's own fields as they were, though the base class has already read its part.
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
  // Skips the same invalid and erased ids that dxfOutFields leaves out.
  for (const auto& [id, on] : m_display)
    if (id.isValid() && !id.isErased()) dumper.field(L"displays", id.handle().text() + (on ? L" on" : L" off"));
}
