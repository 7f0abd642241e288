// A small civil drawing (a site with an alignment of line, spiral-arc-spiral and line,
// a layout profile with a parabolic and a circular curve, a profile view showing it) and
// a snapshot of everything automation reads of it, to compare a drawing before and
// after it went through a file.
#pragma once

#include <string>
#include <vector>

#include "grdx/automation/civil_model.h"
#include "grdx/tests/civil_fixture.h"

namespace grdx::testing {

// Plain values copied out of a drawing, so two snapshots can be compared after one of the drawings
// is closed. The defaults are what remains when there is no site or alignment to read.
struct Snapshot {
  std::wstring site, alignment, profile, view;
  double start = 0, end = 0;
  LONG entities = 0, pvis = 0;
  std::vector<double> samples;  // x, y, bearing and elevation at stations along the way
  VARIANT_BOOL display = VARIANT_FALSE;
};

// Follows the first item at each level: site, alignment, then its profile and its view with that
// view's first entry. A drawing without a site or an alignment gives a partly filled snapshot. An
// alignment that is found must have a profile, and a view with an entry, as buildSampleDrawing
// makes them.
inline Snapshot snapshot(IGrdxDatabase* database) {
  Snapshot s;
  CComPtr<IGrdxSites> sites;
  database->get_Sites(&sites);
  CComPtr<IGrdxSite> site;
  if (FAILED(sites->Item(CComVariant(0), &site))) return s;
  CComBSTR text;
  site->get_Name(&text);
  s.site = text.str();
  CComPtr<IGrdxAlignments> alignments;
  site->get_Alignments(&alignments);
  CComPtr<IGrdxAlignment> a;
  if (FAILED(alignments->Item(CComVariant(0), &a))) return s;
  a->get_Name(&text);
  s.alignment = text.str();
  a->get_StartingStation(&s.start);
  a->get_EndingStation(&s.end);
  CComPtr<IGrdxAlignmentEntities> entities;
  a->get_Entities(&entities);
  entities->get_Count(&s.entities);
  CComPtr<IGrdxProfiles> profiles;
  a->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> p;
  profiles->Item(CComVariant(0), &p);
  p->get_Name(&text);
  s.profile = text.str();
  CComPtr<IGrdxPVIs> pvis;
  p->get_PVIs(&pvis);
  pvis->get_Count(&s.pvis);
  // Steps of 7.5 from the starting station, four values each. Across the sample alignment,
  // stations 1000 to about 1420, they fall on the lines, the spirals, the arc and both vertical
  // curves. The offset of 1.5 makes x and y depend on the bearing as well.
  for (double station = s.start; station <= s.end; station += 7.5) {
    double x = 0, y = 0, bearing = 0, z = 0;
    a->PointLocation(station, 1.5, &x, &y, &bearing);
    // z is set to 0 in each pass, so a station without an elevation enters as 0 and not as the
    // value before it.
    p->ElevationAt(station, &z);
    s.samples.insert(s.samples.end(), {x, y, bearing, z});
  }
  CComPtr<IGrdxProfileViews> views;
  a->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Item(CComVariant(0), &view);
  view->get_Name(&text);
  s.view = text.str();
  CComPtr<IGrdxProfileEntries> entries;
  view->get_Entries(&entries);
  CComPtr<IGrdxProfileEntry> entry;
  entries->Item(0, &entry);
  entry->get_Display(&s.display);
  return s;
}


// Builds the drawing through automation into the sites of a drawing.
inline void buildSampleDrawing(IGrdxSites* s) {
  CComPtr<IGrdxSite> site;
  s->Add(CComBSTR(L"Ortsumgehung"), &site);
  CComPtr<IGrdxAlignments> alignments;
  site->get_Alignments(&alignments);
  CComPtr<IGrdxAlignment> a;
  alignments->Add(CComBSTR(L"Achse 1"), nullptr, nullptr, nullptr, &a);
  // The stations of the PVIs below count from this 1000.
  a->put_StartingStation(1000);
  CComPtr<IGrdxAlignmentEntities> list;
  a->get_Entities(&list);
  CComPtr<IGrdxAlignmentEntity> first;
  list->AddFixedLine(point(2000, 5000), point(2100, 5000), &first);
  LONG id = 0, group = 0;
  first->get_Id(&id);
  geom::AlignmentEntity sas;
  sas.type = geom::EntityType::SpiralArcSpiral;
  // The pieces start at (2100, 5000) in direction 0, where the first line ends. Each is a length
  // with its curvature at start and end: from straight to radius 250 over 60, along the arc for
  // 80, and back to straight over 60. The curvature has no jump, and the direction turns by 0.12 +
  // 0.32 + 0.12 = 0.56 radians.
  sas.pieces = geom::layOut({{2100, 5000}, 0}, {{60, 0, 1 / 250.0}, {80, 1 / 250.0, 1 / 250.0}, {60, 1 / 250.0, 0}});
  EXPECT_EQ(addAlignmentEntity(a, sas, id, &group), S_OK);
  const geom::Pose end = sas.pieces.back().element.end();
  // The last line goes on from the end of the spiral in its direction for 120, so it joins without
  // a kink.
  const geom::Point2 far = end.point + 120.0 * geom::unit(end.direction);
  EXPECT_EQ(list->AddFixedLine(point(end.point.x, end.point.y), point(far.x, far.y), nullptr), S_OK);

  CComPtr<IGrdxProfiles> profiles;
  a->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> p;
  profiles->Add(CComBSTR(L"Entwurf"), kGrdxProfileLayout, 0, &p);
  CComPtr<IGrdxPVIs> pvis;
  p->get_PVIs(&pvis);
  pvis->Add(1000, 100, kGrdxCurveNone, 0, 0, nullptr);
  double endStation = 0;
  // Asked for only now that all entities are in: 1000 + 100 + 200 + 120 gives about 1420.
  a->get_EndingStation(&endStation);
  // Both ends go in before the inner PVIs, since a curve needs a PVI on each side of it.
  pvis->Add(endStation, 104, kGrdxCurveNone, 0, 0, nullptr);
  pvis->Add(1150, 106, kGrdxCurveParabolic, 100, 100, nullptr);
  // The parabola takes 1100 to 1200. The grades here change from about -0.033 to 0.025, so radius
  // 3000 reaches about 87.5 to each side, from 1212.5 to 1387.5, and fits before the end.
  pvis->Add(1300, 101, kGrdxCurveCircular, 3000, 3000, nullptr);
  CComPtr<IGrdxProfileViews> views;
  a->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Add(CComBSTR(L"Höhenplan"), nullptr, point(0, -500), nullptr, nullptr, &view);
  CComPtr<IGrdxProfileEntries> entries;
  view->get_Entries(&entries);
  CComPtr<IGrdxProfileEntry> entry;
  entries->Item(0, &entry);
  // A new entry is off. Switching it on lets a comparison tell a stored switch from a default one.
  entry->put_Display(VARIANT_TRUE);
}

}  // namespace grdx::testing
