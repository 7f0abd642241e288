/*
 * Walks from the drawing's corridors down to their baselines, regions and applied sections,
 * copying what it reads into records that also keep the interface pointers the next step down
 * needs. A caller therefore passes the records of one step into the next: corridors, then
 * baselines, then regions or section. The helpers for codes, points, links and shapes do not note
 * failures themselves; they return whether everything was read, and section turns that into a
 * single note. The other steps append to the caller's failure list through note and carry on with
 * the next item.
 */
#include "common/plugin/corridor_walk.h"

#include "com/bstr.h"
#include "com/variant.h"
#include "common/core/cxmsg.h"
#include "common/core/station_text.h"

namespace velm {

namespace {

// A null BSTR is a valid empty string in COM, so it becomes an empty CString here.
CString textOf(const CComBSTR& text) { return CString(text.m_str != nullptr ? text.m_str : L""); }

CString numberText(int n) {
  CString t;
  t.Format(L"%d", n);
  return t;
}

// The codes of a shape, link or point; false when they cannot be read.
template <typename Owner>
bool readCodes(Owner* owner, std::vector<CString>& out) {
  CComPtr<IGrdxCodes> codes;
  LONG count = 0;
  if (FAILED(owner->get_Codes(&codes)) || codes == nullptr || FAILED(codes->get_Count(&count))) return false;
  // One unreadable code clears the flag but does not end the loop, so the codes after it are still
  // collected. The readers of points, links and shapes below work the same way.
  bool whole = true;
  for (LONG i = 0; i < count; ++i) {
    CComBSTR code;
    if (FAILED(codes->Item(i, &code))) {
      whole = false;
      continue;
    }
    out.push_back(textOf(code));
  }
  return whole;
}

// The points of a collection; false when one of them could not be read whole.
bool readPoints(IGrdxCalculatedPoints* points, std::vector<SectionPoint>& out) {
  LONG count = 0;
  if (points == nullptr || FAILED(points->get_Count(&count))) return false;
  bool whole = true;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCalculatedPoint> point;
    if (FAILED(points->Item(i, &point)) || point == nullptr) {
      whole = false;
      continue;
    }
    SectionPoint p;
    // The read stands before "&& whole" on purpose: the other way round, one earlier failure would
    // short-circuit the call and leave the codes of the following points empty.
    whole = readCodes(point.p, p.codes) && whole;
    CComVariant position, xyz;
    std::vector<double> v;
    // A place that does not come as three values is no place (and no failure).
    if (SUCCEEDED(point->GetStationOffsetElevationToBaseline(&position)) &&
        SUCCEEDED(pwcom::readDoubleArray(position, &v)) && v.size() == 3) {
      p.placed = true;
      p.station = v[0];
      p.offset = v[1];
      p.elevation = v[2];
    }
    // The vector is shared by both reads, so it is emptied before the coordinates go in. Neither a
    // missing place nor missing coordinates changes the result; they show only as placed or
    // located left false.
    v.clear();
    if (SUCCEEDED(point->get_XYZ(&xyz)) && SUCCEEDED(pwcom::readDoubleArray(xyz, &v)) && v.size() >= 3) {
      p.located = true;
      p.x = v[0];
      p.y = v[1];
      p.z = v[2];
    }
    out.push_back(std::move(p));
  }
  return whole;
}

// Serves links and shapes alike, since both offer get_Points. Failing to get the collection counts
// as not whole, the same as an unreadable point in it.
template <typename Owner>
bool readOwnPoints(Owner* owner, std::vector<SectionPoint>& out) {
  CComPtr<IGrdxCalculatedPoints> points;
  return SUCCEEDED(owner->get_Points(&points)) && readPoints(points, out);
}

// A link with unreadable codes or points is still added with what could be read; only a link that
// cannot be fetched is left out.
bool readLinks(IGrdxCalculatedLinks* links, std::vector<SectionLink>& out) {
  LONG count = 0;
  if (links == nullptr || FAILED(links->get_Count(&count))) return false;
  bool whole = true;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCalculatedLink> link;
    if (FAILED(links->Item(i, &link)) || link == nullptr) {
      whole = false;
      continue;
    }
    SectionLink l;
    whole = readCodes(link.p, l.codes) && whole;
    whole = readOwnPoints(link.p, l.points) && whole;
    out.push_back(std::move(l));
  }
  return whole;
}

// Descends through the whole tree of a shape: its own codes and points, then its links, which
// bring their own codes and points. The result is true only when nothing at any level failed.
bool readShapes(IGrdxCalculatedShapes* shapes, std::vector<SectionShape>& out) {
  LONG count = 0;
  if (shapes == nullptr || FAILED(shapes->get_Count(&count))) return false;
  bool whole = true;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCalculatedShape> shape;
    if (FAILED(shapes->Item(i, &shape)) || shape == nullptr) {
      whole = false;
      continue;
    }
    SectionShape s;
    whole = readCodes(shape.p, s.codes) && whole;
    whole = readOwnPoints(shape.p, s.points) && whole;
    CComPtr<IGrdxCalculatedLinks> links;
    whole = SUCCEEDED(shape->get_Links(&links)) && readLinks(links, s.links) && whole;
    out.push_back(std::move(s));
  }
  return whole;
}

}  // namespace

// The kind serves as an index into the message numbers, so the enum and the table must stay in the
// same order: Kind::Section is at position 6 and gives message 876. The arguments in each case
// must follow the order of the places in the catalogue text.
CString corridorFailureText(const CorridorFailure& f, const std::function<CString(int)>& text) {
  using Kind = CorridorFailure::Kind;
  const CString corridor = f.corridor.IsEmpty() ? numberText(f.number) : f.corridor;
  const CString baseline = numberText(f.baseline);
  const int number = kCorridorFailureMessages[static_cast<int>(f.kind)];
  switch (f.kind) {
    case Kind::Corridors:
      return text(number);
    case Kind::Corridor:
      return fillMessage(text(number), {numberText(f.number)});
    case Kind::Baselines:
    case Kind::NotRebuilt:
      return fillMessage(text(number), {corridor});
    case Kind::Baseline:
    case Kind::Regions:
      return fillMessage(text(number), {corridor, baseline});
    case Kind::RegionStations:
      return fillMessage(text(number), {corridor, numberText(f.region), baseline});
    case Kind::Section:
      return fillMessage(text(number), {corridor, baseline, formatStation(f.station)});
    case Kind::StationNotAdded:
      return fillMessage(text(number), {corridor, formatStation(f.station)});
  }
  return CString();
}

// False when either list is empty.
bool hasAnyCode(const std::vector<CString>& codes, std::initializer_list<const wchar_t*> wanted) {
  for (const CString& code : codes)
    for (const wchar_t* w : wanted)
      if (code == w) return true;
  return false;
}

// Copies the corridor's name and number, so the failure stays usable after the walked records are
// gone. A null corridor leaves the name empty and the number 0.
void CorridorWalk::note(CorridorFailure::Kind kind, const WalkedCorridor* corridor, int baseline, int region,
                        double station) {
  CorridorFailure f;
  f.kind = kind;
  if (corridor != nullptr) {
    f.corridor = corridor->name;
    f.number = corridor->number;
  }
  f.baseline = baseline;
  f.region = region;
  f.station = station;
  m_failures.push_back(f);
}

std::vector<WalkedCorridor> CorridorWalk::corridors(IGrdxCorridors* all) {
  std::vector<WalkedCorridor> found;
  LONG count = 0;
  if (all == nullptr || FAILED(all->get_Count(&count))) {
    note(CorridorFailure::Kind::Corridors, nullptr);
    return found;
  }
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCorridor> object;
    if (FAILED(all->Item(CComVariant(static_cast<long>(i)), &object)) || object == nullptr) {
      WalkedCorridor missing;
      // The item index counts from 0 and the number from 1. A skipped corridor keeps its number:
      // if the second of three cannot be read, the records found carry 1 and 3.
      missing.number = static_cast<int>(i) + 1;
      note(CorridorFailure::Kind::Corridor, &missing);
      continue;
    }
    WalkedCorridor c = corridor(object);
    // Set after the call because corridor() leaves the number at 0.
    c.number = static_cast<int>(i) + 1;
    found.push_back(std::move(c));
  }
  return found;
}

// The results of the three text calls are not checked: a text that is not delivered stays empty,
// and failure messages then fall back on the number. A null object gives an empty record, which
// baselines and rebuild later note as a failure.
WalkedCorridor CorridorWalk::corridor(IGrdxCorridor* object) {
  WalkedCorridor c;
  c.object = object;
  if (object == nullptr) return c;
  CComBSTR name, description, handle;
  object->get_Name(&name);
  object->get_Description(&description);
  object->get_Handle(&handle);
  c.name = textOf(name);
  c.description = textOf(description);
  c.handle = textOf(handle);
  return c;
}

std::vector<WalkedBaseline> CorridorWalk::baselines(const WalkedCorridor& corridor) {
  std::vector<WalkedBaseline> found;
  CComPtr<IGrdxBaselines> all;
  LONG count = 0;
  if (corridor.object == nullptr || FAILED(corridor.object->get_Baselines(&all)) || all == nullptr ||
      FAILED(all->get_Count(&count))) {
    note(CorridorFailure::Kind::Baselines, &corridor);
    return found;
  }
  for (LONG i = 0; i < count; ++i) {
    WalkedBaseline b;
    b.number = static_cast<int>(i) + 1;
    CComBSTR handle;
    // The conditions run in order and stop at the first failure, as each call needs the object
    // fetched before it. A baseline without a readable alignment, object id or handle is left out,
    // because along matches on that id.
    if (FAILED(all->Item(CComVariant(static_cast<long>(i)), &b.object)) || b.object == nullptr ||
        FAILED(b.object->get_Alignment(&b.alignment)) || b.alignment == nullptr ||
        FAILED(b.alignment->get_ObjectId(&b.alignmentId)) || FAILED(b.alignment->get_Handle(&handle))) {
      note(CorridorFailure::Kind::Baseline, &corridor, b.number);
      continue;
    }
    b.alignmentHandle = textOf(handle);
    // A baseline without a profile still has its regions; its elevations stay relative.
    if (FAILED(b.object->get_Profile(&b.profile))) b.profile.Release();
    found.push_back(std::move(b));
  }
  return found;
}

// Compares object ids rather than interface pointers, and keeps the baselines' order. A null
// alignment or an unreadable id gives an empty list without a note, since this static method has
// no failure list to write to.
std::vector<WalkedBaseline> CorridorWalk::along(const std::vector<WalkedBaseline>& baselines,
                                                IGrdxAlignment* alignment) {
  std::vector<WalkedBaseline> found;
  LONGLONG id = 0;
  if (alignment == nullptr || FAILED(alignment->get_ObjectId(&id))) return found;
  for (const WalkedBaseline& b : baselines)
    if (b.alignmentId == id) found.push_back(b);
  return found;
}

std::vector<WalkedRegion> CorridorWalk::regions(const WalkedCorridor& corridor, const WalkedBaseline& baseline) {
  std::vector<WalkedRegion> found;
  CComPtr<IGrdxBaselineRegions> all;
  LONG count = 0;
  if (baseline.object == nullptr || FAILED(baseline.object->get_BaselineRegions(&all)) || all == nullptr ||
      FAILED(all->get_Count(&count))) {
    note(CorridorFailure::Kind::Regions, &corridor, baseline.number);
    return found;
  }
  for (LONG i = 0; i < count; ++i) {
    WalkedRegion r;
    r.number = static_cast<int>(i) + 1;
    if (FAILED(all->Item(CComVariant(static_cast<long>(i)), &r.object)) || r.object == nullptr ||
        FAILED(r.object->get_StartStation(&r.start)) || FAILED(r.object->get_EndStation(&r.end))) {
      // An unreadable region is noted under the same kind as an unreadable collection, so the
      // message names the corridor and baseline but not the region.
      note(CorridorFailure::Kind::Regions, &corridor, baseline.number);
      continue;
    }
    // A region whose stations cannot be read still counts with its range.
    readStations(corridor, baseline, r);
    found.push_back(std::move(r));
  }
  return found;
}

// Replaces the list instead of adding to it, so it can be called repeatedly on the same region.
// stationsRead tells a region that lists no stations from one whose stations could not be read;
// both have an empty list.
bool CorridorWalk::readStations(const WalkedCorridor& corridor, const WalkedBaseline& baseline, WalkedRegion& region) {
  region.stations.clear();
  CComVariant list;
  region.stationsRead = region.object != nullptr && SUCCEEDED(region.object->GetSortedStations(&list)) &&
                        SUCCEEDED(pwcom::readDoubleArray(list, &region.stations));
  if (!region.stationsRead) {
    region.stations.clear();
    note(CorridorFailure::Kind::RegionStations, &corridor, baseline.number, region.number);
  }
  return region.stationsRead;
}

// The region, or the baseline when region is null, must hold a non-null object, as the records
// from regions and baselines do. The station list in the region record is not changed here;
// readStations fetches it anew.
bool CorridorWalk::addStation(const WalkedCorridor& corridor, const WalkedBaseline& baseline,
                              const WalkedRegion* region, double station, const CString& description) {
  const CComBSTR text(description.GetString());
  const HRESULT hr = region != nullptr ? region->object->AddStation(station, text)
                                       : baseline.object->AddStation(station, text);
  if (SUCCEEDED(hr)) return true;
  note(CorridorFailure::Kind::StationNotAdded, &corridor, baseline.number, region != nullptr ? region->number : 0,
       station);
  return false;
}

bool CorridorWalk::rebuild(const WalkedCorridor& corridor) {
  if (corridor.object != nullptr && SUCCEEDED(corridor.object->Rebuild())) return true;
  note(CorridorFailure::Kind::NotRebuilt, &corridor);
  return false;
}

bool CorridorWalk::section(const WalkedCorridor& corridor, const WalkedBaseline& baseline, double station,
                           Parts parts, CorridorSection& out, const CString& shapeCode) {
  // Cleared first, so a result of false leaves no section from an earlier station behind.
  out = CorridorSection{};
  CComPtr<IGrdxAppliedAssembly> assembly;
  const HRESULT hr = baseline.object->AppliedAssembly(CComVariant(station), &assembly);
  if (FAILED(hr)) {
    note(CorridorFailure::Kind::Section, &corridor, baseline.number, 0, station);
    return false;
  }
  if (assembly == nullptr) return false;  // no region lists the station
  bool whole = true;
  if (parts == Parts::Shapes) {
    CComPtr<IGrdxCalculatedShapes> shapes;
    // The code narrows the shapes only; when links are asked for it has no effect.
    const HRESULT got = shapeCode.IsEmpty() ? assembly->get_Shapes(&shapes)
                                            : assembly->GetShapesByCode(CComBSTR(shapeCode.GetString()), &shapes);
    whole = SUCCEEDED(got) && readShapes(shapes, out.shapes);
  } else {
    CComPtr<IGrdxCalculatedLinks> links;
    whole = SUCCEEDED(assembly->get_Links(&links)) && readLinks(links, out.links);
  }
  // An incomplete section still returns true with the parts that were read. However many points or
  // links failed, the station gets one note, so a caller that needs complete sections must look at
  // the failure list as well as the result.
  if (!whole) note(CorridorFailure::Kind::Section, &corridor, baseline.number, 0, station);
  return true;
}

}  // namespace velm
