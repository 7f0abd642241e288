// The one walk through the corridors of the drawing that the volume procedures, the
// longitudinal-section report and the standards check share: corridors, their
// baselines and regions with their stations, stations added and corridors rebuilt, and
// the sections the baselines apply at a station, read into plain records.
//
// Whatever cannot be read or changed is passed over and noted as a CorridorFailure
// naming the corridor; the caller shows the failures (corridorFailureText) or, where a
// list is only being filled, leaves them unsaid.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "com/comptr.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "mfc/cstring.h"

namespace velm {

// What of a corridor could not be read or changed. The numbers count from 1.
struct CorridorFailure {
  enum class Kind {
    Corridors,        // the drawing's corridors
    Corridor,         // the corridor of that number
    Baselines,        // the corridor's baselines
    Baseline,         // one baseline, or its alignment
    Regions,          // the regions of a baseline
    RegionStations,   // the stations of one region
    Section,          // the section a baseline applies at a station
    StationNotAdded,  // a station the walk was to add
    NotRebuilt,       // the corridor's rebuild
  };
  Kind kind = Kind::Corridors;
  CString corridor;    // the corridor's name; empty when it could not be read
  int number = 0;      // the corridor's place in the drawing's corridors; 0 when not walked from there
  int baseline = 0;
  int region = 0;
  double station = 0;  // m
};
using CorridorFailures = std::vector<CorridorFailure>;

// The message numbers of the failure texts, one per kind in the order of the kinds.
// Every catalogue of a plug-in that walks corridors holds them; their places take, in
// order: Corridors none; Corridor the number; Baselines the corridor; Baseline the
// corridor and the baseline; Regions the corridor and the baseline; RegionStations the
// corridor, the region and the baseline; Section the corridor, the baseline and the
// station; StationNotAdded the corridor and the station; NotRebuilt the corridor.
inline constexpr int kCorridorFailureMessages[] = {870, 871, 872, 873, 874, 875, 876, 877, 878};

// The failure as one line, with the catalogue's text (text(number)); a corridor whose
// name could not be read is named by its number.
CString corridorFailureText(const CorridorFailure& failure, const std::function<CString(int)>& text);

struct WalkedCorridor {
  CComPtr<IGrdxCorridor> object;
  int number = 0;  // place in the drawing's corridors; 0 when handed in alone
  CString name, description, handle;
};

struct WalkedBaseline {
  CComPtr<IGrdxBaseline> object;
  int number = 0;
  CComPtr<IGrdxAlignment> alignment;
  LONGLONG alignmentId = 0;
  CString alignmentHandle;
  CComPtr<IGrdxProfile> profile;  // null when the baseline has none
};

struct WalkedRegion {
  CComPtr<IGrdxBaselineRegion> object;
  int number = 0;
  double start = 0, end = 0;     // m
  std::vector<double> stations;  // as the region lists them, ascending
  bool stationsRead = false;
};

// A point of a section: its codes, its place relative to the baseline (station, offset
// negative left, elevation above the baseline's profile) when it came as exactly three
// values, and its drawing coordinates when they could be read.
struct SectionPoint {
  std::vector<CString> codes;
  bool placed = false;
  double station = 0, offset = 0, elevation = 0;
  bool located = false;
  double x = 0, y = 0, z = 0;
};
struct SectionLink {
  std::vector<CString> codes;
  std::vector<SectionPoint> points;
};
struct SectionShape {
  std::vector<CString> codes;
  std::vector<SectionPoint> points;
  std::vector<SectionLink> links;
};
// What a section read gives: the shapes (all, or those with a code) or the links.
struct CorridorSection {
  std::vector<SectionShape> shapes;
  std::vector<SectionLink> links;
};

// True when one of the codes is one of the wanted ones (compared exactly).
bool hasAnyCode(const std::vector<CString>& codes, std::initializer_list<const wchar_t*> wanted);

class CorridorWalk {
 public:
  // Failures are appended to the list as the walk meets them.
  explicit CorridorWalk(CorridorFailures& failures) : m_failures(failures) {}

  // The corridors of the collection in its order, each with its name, description and
  // handle. Nothing, noted, when the collection cannot be read.
  std::vector<WalkedCorridor> corridors(IGrdxCorridors* all);
  // One corridor handed in (number 0).
  WalkedCorridor corridor(IGrdxCorridor* object);
  // Its baselines in order, with their alignments (object id and handle) and profiles.
  std::vector<WalkedBaseline> baselines(const WalkedCorridor& corridor);
  // Those of the baselines whose alignment is the given one.
  static std::vector<WalkedBaseline> along(const std::vector<WalkedBaseline>& baselines, IGrdxAlignment* alignment);
  // Its regions in order with their ranges and stations.
  std::vector<WalkedRegion> regions(const WalkedCorridor& corridor, const WalkedBaseline& baseline);
  // Reads the region's stations again (after a rebuild); false, noted, when it cannot.
  bool readStations(const WalkedCorridor& corridor, const WalkedBaseline& baseline, WalkedRegion& region);
  // Adds a station with its description to the region, or to the baseline's first
  // region that holds it when region is null. False, noted, when it is refused.
  bool addStation(const WalkedCorridor& corridor, const WalkedBaseline& baseline, const WalkedRegion* region,
                  double station, const CString& description);
  bool rebuild(const WalkedCorridor& corridor);

  // What the section reads of the applied assembly.
  enum class Parts { Shapes, Links };
  // The section the baseline applies at the station: its shapes (all, or with the code
  // when one is given; each with its points and links) or its links. False when the
  // corridor applies no assembly there (nothing to note) or it cannot be read (noted);
  // parts that cannot be read are passed over and noted once.
  bool section(const WalkedCorridor& corridor, const WalkedBaseline& baseline, double station, Parts parts,
               CorridorSection& out, const CString& shapeCode = CString());

 private:
  void note(CorridorFailure::Kind kind, const WalkedCorridor* corridor, int baseline = 0, int region = 0,
            double station = 0);

  CorridorFailures& m_failures;
};

}  // namespace velm
