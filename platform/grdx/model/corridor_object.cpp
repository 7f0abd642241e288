/*
 * Stores a corridor as a drawing entity: baselines with their regions, the station lists and a
 * flag that says whether those lists still match the definitions. Adding a baseline or a station
 * sets the flag, and storing a full set of station lists clears it; the lists themselves are
 * computed elsewhere. The DXF writer and reader follow the same sequence of groups, so a change to
 * one needs the same change in the other. Plotting derives its lines from the referenced objects
 * at each call, while the dump prints the stored values.
 */
#include "grdx/model/corridor_object.h"

#include <cmath>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/corridor_model.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/plot_svg.h"

namespace {

// Handed to the class description below, which uses it to make an empty corridor, for instance
// before its fields are read from a file.
PwRxObject* makeCorridor() { return new GrdxDbCorridor; }

// Bounds on a filed corridor; beyond them the data is taken as damaged.
constexpr int kMaxBaselines = 1000;
constexpr int kMaxRegions = 10000;
// Bounds a region's added stations as well as its station list, each counted on its own.
constexpr int kMaxStations = 1000000;

// Rejects a negative or oversized count before it drives a loop. The limit itself is allowed: 1000
// baselines pass, 1001 do not.
bool readCount(grdx::GroupReader& r, int code, int limit, int* count) {
  return r.integer(code, count) && *count >= 0 && *count <= limit;
}

// A single reference is filed as a list of ids. An empty list gives a null id, and more than one
// id is taken as damage.
bool readId(grdx::GroupReader& r, PwDbObjectId* id) {
  std::vector<PwDbObjectId> ids;
  if (!r.ids(95, 340, &ids) || ids.size() > 1) return false;
  *id = ids.empty() ? PwDbObjectId() : ids.front();
  return true;
}

}  // namespace

PwRxClass* GrdxDbCorridor::desc() {
  // Made once, at the first call; later calls return the same class object.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbCorridor", L"PwDbEntity", 0, 0, 0, &makeCorridor, L"GRDX_CORRIDOR",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbCorridor::GrdxDbCorridor() = default;

// All regions are checked before anything changes, so one bad region refuses the whole baseline.
Pwdb::Status GrdxDbCorridor::addBaseline(const grdx::CorridorBaseline& baseline) {
  for (const grdx::CorridorRegion& r : baseline.regions)
    if (!grdx::corridor::checkRegion(r.definition).empty()) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_baselines.push_back(baseline);
  m_outOfDate = true;
  return es;
}

// Adds to the region's definition only. The station list stays as it was until the next rebuild,
// which is why the corridor becomes out of date.
Pwdb::Status GrdxDbCorridor::addStation(std::size_t baseline, std::size_t region,
                                        const grdx::corridor::AddedStation& station) {
  if (baseline >= m_baselines.size() || region >= m_baselines[baseline].regions.size()) return Pwdb::eInvalidInput;
  const grdx::corridor::RegionDefinition& d = m_baselines[baseline].regions[region].definition;
  // The finite test is needed besides the range: a NaN compares false with both limits and would
  // pass them.
  if (!std::isfinite(station.station) || station.station < d.start - grdx::corridor::kStationMatch ||
      station.station > d.end + grdx::corridor::kStationMatch)
    return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_baselines[baseline].regions[region].definition.added.push_back(station);
  m_outOfDate = true;
  return es;
}

// Takes one flat list of station lists, baseline by baseline and region by region. With two
// regions in the first baseline and one in the second, lists 0 and 1 go to the first and list 2 to
// the second.
Pwdb::Status GrdxDbCorridor::setStations(const std::vector<std::vector<double>>& stations) {
  std::size_t count = 0;
  for (const grdx::CorridorBaseline& b : m_baselines) count += b.regions.size();
  // A different count means the lists were made for another set of regions; refusing here leaves
  // every region as it was.
  if (stations.size() != count) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  std::size_t k = 0;
  for (grdx::CorridorBaseline& b : m_baselines)
    for (grdx::CorridorRegion& r : b.regions) r.stations = stations[k++];
  m_outOfDate = false;
  return es;
}

void GrdxDbCorridor::plot(PwDbPlotContext& context) const {
  // A line needs two points, and a point coded at a single station yields just one.
  for (const std::vector<PwGePoint2d>& line : grdx::corridorPlanLines(m_baselines))
    if (line.size() >= 2) context.polyline(line);
}

// Each count goes out before the items it covers, since the reader relies on it to know where a
// list ends. The groups must keep this order.
Pwdb::Status GrdxDbCorridor::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbEntity::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbCorridor");
  m_named.write(filer);
  filer->writeInt16(71, m_outOfDate ? 1 : 0);
  filer->writeInt32(90, static_cast<int>(m_baselines.size()));
  for (const grdx::CorridorBaseline& b : m_baselines) {
    grdx::writeIds(filer, 95, 340, grdx::liveIds({b.alignment}));
    grdx::writeIds(filer, 95, 340, grdx::liveIds({b.profile}));
    filer->writeInt32(91, static_cast<int>(b.regions.size()));
    for (const grdx::CorridorRegion& r : b.regions) {
      filer->writeString(302, r.name);
      grdx::writeIds(filer, 95, 340, grdx::liveIds({r.assembly}));
      filer->writeDouble(40, r.definition.start);
      filer->writeDouble(41, r.definition.end);
      filer->writeDouble(42, r.definition.frequency);
      filer->writeInt32(92, static_cast<int>(r.definition.added.size()));
      for (const grdx::corridor::AddedStation& a : r.definition.added) {
        filer->writeDouble(43, a.station);
        filer->writeString(303, a.description);
      }
      filer->writeInt32(93, static_cast<int>(r.stations.size()));
      for (double s : r.stations) filer->writeDouble(44, s);
    }
  }
  // The writes above are not checked one by one; an error the filer has noted is reported here.
  return filer->filerStatus();
}

// Reads into locals and assigns the members only at the end, so damaged data leaves the name, flag
// and baselines as they were.
Pwdb::Status GrdxDbCorridor::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  int outOfDate = 0, baselines = 0;
  std::vector<grdx::CorridorBaseline> read;
  if (!r.classStart(L"GrdxDbCorridor") || !named.read(r) || !r.integer(71, &outOfDate) ||
      !readCount(r, 90, kMaxBaselines, &baselines))
    return Pwdb::eInvalidDxfCode;
  for (int i = 0; i < baselines; ++i) {
    grdx::CorridorBaseline b;
    int regions = 0;
    if (!readId(r, &b.alignment) || !readId(r, &b.profile) || !readCount(r, 91, kMaxRegions, &regions))
      return Pwdb::eInvalidDxfCode;
    for (int k = 0; k < regions; ++k) {
      grdx::CorridorRegion g;
      int added = 0, stations = 0;
      if (!r.text(302, &g.name) || !readId(r, &g.assembly) || !r.real(40, &g.definition.start) ||
          !r.real(41, &g.definition.end) || !r.real(42, &g.definition.frequency) ||
          !readCount(r, 92, kMaxStations, &added))
        return Pwdb::eInvalidDxfCode;
      for (int a = 0; a < added; ++a) {
        grdx::corridor::AddedStation s;
        if (!r.real(43, &s.station) || !r.text(303, &s.description) || !std::isfinite(s.station))
          return Pwdb::eInvalidDxfCode;
        g.definition.added.push_back(std::move(s));
      }
      if (!readCount(r, 93, kMaxStations, &stations)) return Pwdb::eInvalidDxfCode;
      // The order is strict, so repeats are refused too: 10, 20, 20 fails at the third value.
      for (int s = 0; s < stations; ++s) {
        double station = 0;
        // Sections are looked up by station: the list must ascend.
        if (!r.real(44, &station) || !std::isfinite(station) || (!g.stations.empty() && station <= g.stations.back()))
          return Pwdb::eInvalidDxfCode;
        g.stations.push_back(station);
      }
      // The same rule addBaseline applies, so a filed region cannot bring in a definition that
      // would be refused there.
      if (!grdx::corridor::checkRegion(g.definition).empty()) return Pwdb::eInvalidDxfCode;
      b.regions.push_back(std::move(g));
    }
    read.push_back(std::move(b));
  }
  m_named = std::move(named);
  // Any value other than zero counts as out of date; the writer files 1 or 0.
  m_outOfDate = outOfDate != 0;
  m_baselines = std::move(read);
  return Pwdb::eOk;
}

// Nesting follows the data: regions are indented under their baseline, and the assembly and
// stations under their region. Each indent has its outdent at the end of the same loop pass, which
// keeps the next baseline at the outer level.
void GrdxDbCorridor::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpText(dumper, L"layer", layerName());
  m_named.dump(dumper);
  dumper.field(L"out of date", m_outOfDate ? L"yes" : L"no");
  for (const grdx::CorridorBaseline& b : m_baselines) {
    dumper.line(L"baseline");
    dumper.indent();
    grdx::dumpIds(dumper, L"alignment", {b.alignment});
    grdx::dumpIds(dumper, L"profile", {b.profile});
    for (const grdx::CorridorRegion& g : b.regions) {
      dumper.field(L"region", PwDbDumper::quote(g.name) + L" " + PwDbDumper::formatReal(g.definition.start) + L" - " +
                                  PwDbDumper::formatReal(g.definition.end) + L" every " +
                                  PwDbDumper::formatReal(g.definition.frequency));
      dumper.indent();
      grdx::dumpIds(dumper, L"assembly", {g.assembly});
      for (const grdx::corridor::AddedStation& a : g.definition.added)
        dumper.field(L"added station", PwDbDumper::formatReal(a.station) + L" " + PwDbDumper::quote(a.description));
      std::wstring stations;
      // The separator goes before each value except the first, so a region without stations prints
      // an empty field.
      for (double s : g.stations) stations += (stations.empty() ? L"" : L" ") + PwDbDumper::formatReal(s);
      dumper.field(L"stations", stations);
      dumper.outdent();
    }
    dumper.outdent();
  }
}
