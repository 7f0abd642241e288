/*
 * Holds an alignment as a drawing entity: its plan geometry, names and styles, and the ids of its
 * site, profiles, views and sample-line groups. The setters ask for write access and then change a
 * member. plot and curvePath both walk the geometry's chain of entities piece by piece, one to
 * draw a polyline, the other to build a path measured by distance. dxfOutFields and dxfInFields
 * must agree on group codes and order, since the reader takes the groups in the sequence the
 * writer gives them.
 */
#include "grdx/model/alignment_object.h"

#include <algorithm>
#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/geometry_filing.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

PwRxObject* makeAlignment() { return new GrdxDbAlignment; }

// Curved pieces are plotted as chords that turn by at most this much, rad.
constexpr double kPlotTurnStep = 0.02;
// With steps of 0.02 rad this limit is reached at a turn of 40 rad; beyond that the chords turn by
// more than the step.
constexpr int kMaxPlotSegments = 2000;

}  // namespace

PwRxClass* GrdxDbAlignment::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbAlignment", L"PwDbCurve", 0, 0, 0, &makeAlignment,
                                       L"GRDX_ALIGNMENT", grdx::kCivilAppName);
  return cls;
}

GrdxDbAlignment::GrdxDbAlignment() = default;

Pwdb::Status GrdxDbAlignment::setStyles(const std::wstring& style, const std::wstring& labelStyleSet) {
  // Access is checked before either name is assigned, so a failure changes neither.
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_style = style;
  m_labelStyleSet = labelStyleSet;
  return es;
}

Pwdb::Status GrdxDbAlignment::setSiteId(PwDbObjectId site) { return grdx::setChecked(*this, m_site, site); }

Pwdb::Status GrdxDbAlignment::setStartStation(double station) {
  // Bad input is refused before write access is asked for.
  if (!std::isfinite(station)) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_geometry.setStartStation(station);
  return es;
}

Pwdb::Status GrdxDbAlignment::addEntity(const grdx::geom::AlignmentEntity& entity, int previousId, int* id) {
  // The id is 0 on each failing path; 0 is also what the geometry's add returns for a refusal.
  if (id) *id = 0;
  // Tested ahead of the add, because the geometry is changed before assertWriteEnabled is reached.
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  // A refused entity leaves the geometry as it was, so no trial copy is needed (a copy
  // of every entity at each add made building an alignment grow with its square).
  const int added = m_geometry.add(entity, previousId);
  if (added == 0) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  if (id) *id = added;
  return Pwdb::eOk;
}

Pwdb::Status GrdxDbAlignment::setGeometry(grdx::geom::HorizontalAlignment geometry) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_geometry = std::move(geometry);
  return es;
}

Pwdb::Status GrdxDbAlignment::addProfile(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  // The id is appended as given; neither a null nor a repeated id is refused here. The two methods
  // below do the same.
  if (es == Pwdb::eOk) m_profiles.push_back(id);
  return es;
}

Pwdb::Status GrdxDbAlignment::addProfileView(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_views.push_back(id);
  return es;
}

Pwdb::Status GrdxDbAlignment::addSampleLineGroup(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_sampleLineGroups.push_back(id);
  return es;
}

void GrdxDbAlignment::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  for (int id : m_geometry.chain()) {
    for (const grdx::geom::Piece& piece : m_geometry.entity(id)->pieces) {
      const grdx::geom::Element& e = piece.element;
      // The greater end curvature times the length bounds the turn. An arc of radius 100 and
      // length 50 gives 0.5 rad, or 25 chords of 2 m. A spiral from straight to that radius gets
      // the same 25, which keeps the chords at its sharp end within the step.
      const double turn = std::max(std::fabs(e.startCurvature()), std::fabs(e.endCurvature())) * e.length();
      const int n = grdx::geom::boundedCount(turn / kPlotTurnStep, 1, kMaxPlotSegments);
      // Only the first piece adds its start point. Later pieces begin where the one before ended,
      // and adding that point again would double it.
      for (int k = points.empty() ? 0 : 1; k <= n; ++k) {
        const grdx::geom::Point2 p = e.poseAt(e.length() * k / n).point;
        points.emplace_back(p.x, p.y);
      }
    }
  }
  // An empty alignment has no points and draws nothing.
  if (points.size() >= 2) context.polyline(points);
}

pwge::CurvePath GrdxDbAlignment::curvePath() const {
  pwge::CurvePath path;
  double along = 0.0;
  // Gives each piece the next stretch of the parameter, so a parameter on the path is the distance
  // from the alignment's beginning. It starts at 0, not at the start station.
  auto add = [&](pwge::CurvePiece piece, double length) {
    piece.paramStart = along;
    piece.paramSpan = length;
    path.pieces.push_back(piece);
    along += length;
  };
  auto at = [](const grdx::geom::Element& e, double s) {
    const grdx::geom::Point2 p = e.poseAt(s).point;
    return PwGePoint3d(p.x, p.y, 0.0);
  };
  for (int id : m_geometry.chain()) {
    for (const grdx::geom::Piece& piece : m_geometry.entity(id)->pieces) {
      const grdx::geom::Element& e = piece.element;
      const double length = e.length();
      // Skips pieces without length, which would take up no parameter range; the negated test
      // drops NaN too.
      if (!(length > 0.0)) continue;
      if (e.kind() == grdx::geom::ElementKind::Line) {
        add(pwge::linePiece(at(e, 0.0), at(e, length)), length);
      } else if (e.kind() == grdx::geom::ElementKind::Arc) {
        const grdx::geom::Point2 c = e.centre();
        const grdx::geom::Point2 s = e.poseAt(0.0).point;
        // The radius is taken without sign, while the sweep keeps the sign of the curvature and so
        // the direction of the turn. Curvature -0.01 over 50 m gives radius 100 and a sweep of
        // -0.5 rad.
        add(pwge::arcPiece(PwGePoint3d(c.x, c.y, 0.0), std::fabs(1.0 / e.startCurvature()),
                           std::atan2(s.y - c.y, s.x - c.x), e.startCurvature() * length),
            length);
      } else {
        const double turn = std::max(std::fabs(e.startCurvature()), std::fabs(e.endCurvature())) * length;
        const int n = grdx::geom::boundedCount(turn / kPlotTurnStep, 1, kMaxPlotSegments);
        // Each chord is credited with its share of the curve's length, not with its own slightly
        // shorter one, so that distances after a spiral stay true.
        for (int k = 0; k < n; ++k) add(pwge::linePiece(at(e, length * k / n), at(e, length * (k + 1) / n)), length / n);
      }
    }
  }
  return path;
}

Pwdb::Status GrdxDbAlignment::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbAlignment");
  m_named.write(filer);
  filer->writeString(302, m_style);
  filer->writeString(303, m_labelStyleSet);
  // The single site is filed as a list, so the reader can take an empty list as no site.
  grdx::writeIds(filer, 90, 340, grdx::liveIds({m_site}));
  grdx::writeHorizontal(filer, m_geometry);
  grdx::writeIds(filer, 95, 340, grdx::liveIds(m_profiles));
  grdx::writeIds(filer, 96, 340, grdx::liveIds(m_views));
  grdx::writeIds(filer, 97, 340, grdx::liveIds(m_sampleLineGroups));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbAlignment::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  // All groups are read into locals first; a failure returns before any of the members below is
  // touched.
  grdx::NameAndDescription named;
  std::wstring style, labelStyleSet;
  std::vector<PwDbObjectId> site, profiles, views, groups;
  grdx::geom::HorizontalAlignment geometry;
  // More than one site is refused. The sample-line groups may be absent: data that ends after the
  // views is accepted and leaves that list empty.
  if (!r.classStart(L"GrdxDbAlignment") || !named.read(r) || !r.text(302, &style) || !r.text(303, &labelStyleSet) ||
      !r.ids(90, 340, &site) || site.size() > 1 || !grdx::readHorizontal(r, &geometry) ||
      !r.ids(95, 340, &profiles) || !r.ids(96, 340, &views) || (!r.atEnd() && !r.ids(97, 340, &groups)))
    return Pwdb::eInvalidDxfCode;
  m_named = std::move(named);
  m_style = style;
  m_labelStyleSet = labelStyleSet;
  m_site = site.empty() ? PwDbObjectId() : site.front();
  m_geometry = std::move(geometry);
  m_profiles = std::move(profiles);
  m_views = std::move(views);
  m_sampleLineGroups = std::move(groups);
  return Pwdb::eOk;
}

void GrdxDbAlignment::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  m_named.dump(dumper);
  grdx::dumpText(dumper, L"style", m_style);
  grdx::dumpText(dumper, L"label style set", m_labelStyleSet);
  grdx::dumpIds(dumper, L"site", {m_site});
  grdx::dumpHorizontal(dumper, m_geometry);
  grdx::dumpIds(dumper, L"profiles", m_profiles);
  grdx::dumpIds(dumper, L"profile views", m_views);
  grdx::dumpIds(dumper, L"sample-line groups", m_sampleLineGroups);
}
