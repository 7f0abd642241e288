#include "lanes/plugin/build_lanes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/core/cxmsg.h"
#include "common/plugin/entity_pick.h"
#include "lanes/core/element_positions.h"
#include "lanes/core/widening_computation.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/draw_lanes.h"
#include "lanes/plugin/lane_hatch.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/record_access.h"
#include "lanes/plugin/settings.h"
#include "grdx/automation/style_interfaces.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xdata.h"
#include "win/window_defs.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ut_printf.h"

namespace lanes {
namespace {

constexpr double kDefaultDesignSpeed = 130;  // km/h, for an alignment without one
constexpr double kDefaultLaneWidth = 3.5;    // m
constexpr double kReanchorStep = 0.001;      // m
constexpr int kDefaultHatchColour = 9;
constexpr wchar_t kRuTableName[] = L"aro_razsru.dat";

int toInt(const CString& text) { return int(std::wcstol(text.GetString(), nullptr, 10)); }

// The build's own work takes the document's lock without asking the user.
using BuildLock = reb::CurrentDocumentLock;
constexpr reb::LockRefusal kBuildLockRefusal = reb::LockRefusal::kQuiet;

// The Russian widening table; a file that cannot be read gives an empty table, told
// (when the user is there to see it) in the box the standard's rule words itself.
std::shared_ptr<const RuWideningTable> loadRuTable(const LaneBuildUi* ui) {
  const CString path = findSupportFile(kRuTableName);
  std::ifstream in(WideToUtf8(path.GetString()), std::ios::binary);
  if (!in) {
    if (ui && ui->message) ui->message(CString(L"Error opening file ") + kRuTableName, MB_ICONERROR);
    return std::make_shared<const RuWideningTable>();
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::make_shared<const RuWideningTable>(parseRuWideningTable(bytes));
}

CString siteOf(const CString& handle) {
  CPtrArray sites;
  zarn_gwx_getsites(&sites);
  CString name;
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    auto* site = static_cast<tsite*>(sites[s]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a)
      if (site->alignments[a]->handle == handle) name = site->name;
  }
  zarn_gwx_relsites(&sites);
  return name;
}

void appendLane(LaneList& list, int number, const wchar_t* label) {
  list.append(std::to_wstring(number), label, realText(kDefaultLaneWidth), L"1");
}

void insertLaneFront(LaneList& list, int number, const wchar_t* label) {
  list.numbers.insert(list.numbers.begin(), std::to_wstring(number));
  list.labels.insert(list.labels.begin(), label);
  list.widths.insert(list.widths.begin(), realText(kDefaultLaneWidth));
  list.driving.insert(list.driving.begin(), L"1");
}

void splitLanes(const LaneList& combined, LaneList& left, LaneList& right) {
  for (size_t i = 0; i < combined.count(); ++i) {
    LaneList& side = std::wcstol(combined.numbers[i].c_str(), nullptr, 10) < 0 ? left : right;
    if (&side == &left) {
      left.numbers.insert(left.numbers.begin(), combined.numbers[i]);
      left.labels.insert(left.labels.begin(), combined.labels[i]);
      left.widths.insert(left.widths.begin(), combined.widths[i]);
      left.driving.insert(left.driving.begin(), combined.driving[i]);
    } else {
      right.append(combined.numbers[i], combined.labels[i], combined.widths[i], combined.driving[i]);
    }
  }
}

// What one build carries from stage to stage beside the dialog's fields.
struct BuildRun {
  IGrdxAlignment* alignment = nullptr;
  bool quiet = false;
  const LaneBuildUi* ui = nullptr;  // null in the reactor's build
  CString handle, dict;
  int startColour = 0;  // the hatch colour the dialog starts with, to store only a change
  int roadClass = 0;
  int vehicleBits = 0;
  bool defaultsMade = false;
  bool hatchExists = false;
  std::vector<PwDbObjectId> existing;  // edges of an earlier build, each side in lane order
  bool baseNameEmptyBefore = true;
  bool keepStoredWidenings = false;
};

// The civil host's alignment styles, label style sets and defaults, for the dialog.
void readStyleDefaults(LaneBuild& b) {
  CString defaultLayer;
  IGrdxDatabase* database = nullptr;
  if (zarn_gwx_getGrdxObject(nullptr, &database) > 0) {
    for (GrdxStyleKind kind : {kGrdxAlignmentStyles, kGrdxAlignmentLabelStyleSets}) {
      CComPtr<IGrdxStyles> styles;
      LONG count = 0;
      if (database == nullptr || FAILED(database->get_Styles(kind, &styles)) || !styles) continue;
      styles->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<IGrdxStyle> style;
        CComBSTR name;
        if (SUCCEEDED(styles->Item(CComVariant(i), &style)) && style && SUCCEEDED(style->get_Name(&name)))
          (kind == kGrdxAlignmentStyles ? b.alignmentStyles : b.labelStyleSets).Add(CString(name));
      }
    }
    CComPtr<IGrdxSettings> settings;
    if (database && SUCCEEDED(database->get_Settings(&settings)) && settings) {
      CComBSTR layer, style, labels;
      settings->GetDefault(kGrdxDefaultAlignmentLayer, &layer);
      settings->GetDefault(kGrdxDefaultAlignmentStyle, &style);
      settings->GetDefault(kGrdxDefaultAlignmentLabelStyleSet, &labels);
      defaultLayer = CString(layer);
      b.alignmentStyle = CString(style);
      b.labelStyleSet = CString(labels);
    }
    zarn_gwx_releaseGrdxObject();
  }
  if (b.alignmentStyle.IsEmpty()) b.alignmentStyle = L"Standard";
  if (b.labelStyleSet.IsEmpty()) b.labelStyleSet = L"Standard";
  b.leftLayer = b.rightLayer = defaultLayer;
}

// Design speed, hatch colour, name, site and the national road class of the alignment.
void readAlignmentFacts(BuildRun& run, LaneBuild& b) {
  b.designSpeed = getDesignSpeed(run.alignment);
  if (b.designSpeed < 0) b.designSpeed = kDefaultDesignSpeed;
  standardInForce.guideline = GermanGuideline::kOlder;
  const CString colour = readSetting(L"RoadwayColor");
  b.hatchColour = colour.IsEmpty() ? kDefaultHatchColour : toInt(colour);
  CComBSTR name;
  run.alignment->get_Name(&name);
  b.alignmentName = CString(name);
  run.handle = handleText(alignmentObjectId(run.alignment));
  run.dict = alignmentDictionary(run.handle);
  {
    const bool connected = zarn_gwx_getGrdxObject(nullptr, nullptr) > 0;
    b.siteName = connected ? siteOf(run.handle) : CString();
    if (connected) zarn_gwx_releaseGrdxObject();
  }
  if (b.siteName.IsEmpty()) b.siteName = getMessageText(9003);
  if (standardInForce.is(Country::kGermany)) {
    const CString stored = readRecordText(run.dict, L"STD_VER");
    standardInForce.guideline = stored.IsEmpty() ? GermanGuideline::kOlder : guidelineFromText(stored.GetString());
  } else if (standardInForce.is(Country::kRussia)) {
    run.roadClass = toInt(readRecordText(run.dict, L"ROAD_TYPE"));
  } else if (standardInForce.is(Country::kPoland)) {
    run.roadClass = toInt(readRecordText(run.dict, L"ROAD_CATEGORY"));
  }
}

// The stored lanes; defaults only where the user can see them, and then always stored.
void readLanes(BuildRun& run, LaneBuild& b) {
  LaneList combined;
  readAlignmentLanes(run.handle, combined);
  if (!run.quiet) {
    const size_t before = combined.count();
    if (combined.count() == 0 ||
        (combined.count() == 1 && std::wcstol(combined.numbers[0].c_str(), nullptr, 10) > 0))
      insertLaneFront(combined, -1, L"SPUR_L");
    if (combined.count() == 1) appendLane(combined, 1, L"SPUR_R");
    run.defaultsMade = combined.count() != before;
  }
  splitLanes(combined, b.leftLanes, b.rightLanes);
  listLayers(L"", &b.layerNames);
}

// What an earlier build left in the drawing: its hatch, its edges and their base name.
void readEarlierBuild(BuildRun& run, LaneBuild& b) {
  for (const MarkedEntity& e : findMarkedEntities(kLaneHatchApp, run.handle)) {
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, e.id, PwDb::kForRead) != Pwdb::eOk) continue;
    b.hatchColour = entity->colorIndex();
    b.hatchLayer = entity->layer();
    entity->close();
    run.hatchExists = true;
  }
  std::vector<std::pair<int, PwDbObjectId>> leftEdges, rightEdges;
  for (const MarkedEntity& e : findMarkedEntities(kLaneApp, run.handle)) {
    if (!e.laneRead || e.lane == 0) continue;
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, e.id, PwDb::kForRead) != Pwdb::eOk) continue;
    const bool left = e.lane < 0;
    (left ? b.leftLayer : b.rightLayer) = entity->layer();
    const bool isAlignment = std::wstring(entity->isA()->dxfName()) == L"GRDX_ALIGNMENT";
    entity->close();
    (left ? leftEdges : rightEdges).emplace_back(std::abs(e.lane), e.id);
    const LaneList& side = left ? b.leftLanes : b.rightLanes;
    if (isAlignment && b.baseName.IsEmpty() && side.count() > 0 && zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
      if (CComPtr<IGrdxAlignment> lane = alignmentFromId(e.id)) {
        CComBSTR laneName;
        lane->get_Name(&laneName);
        const CString n(laneName);
        const int at = n.Find(CString(L" - ") + side.labels[0].c_str());
        if (at > 0) b.baseName = n.Left(at);
      }
      zarn_gwx_releaseGrdxObject();
    }
  }
  // Each side in lane order, the lane next to the alignment first (edges carry their
  // lane number; equal numbers keep the order in which they were made).
  for (auto* side : {&leftEdges, &rightEdges}) {
    std::stable_sort(side->begin(), side->end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [lane, id] : *side) run.existing.push_back(id);
  }
}

// The alignment's elements and direction; false (told) when it has none.
bool readElements(BuildRun& run, LaneBuild& b) {
  CPtrArray elementRecords;
  if (zarn_gwx_gethelemp(run.alignment, &b.startStation, &elementRecords, nullptr) <= 0 ||
      elementRecords.IsEmpty()) {
    deleteRecords<taxel>(elementRecords);
    if (run.ui && run.ui->message) run.ui->message(getMessageText(10122), 0);
    return false;
  }
  for (INT_PTR i = 0; i < elementRecords.GetSize(); ++i) b.elements.push_back(*static_cast<taxel*>(elementRecords[i]));
  deleteRecords<taxel>(elementRecords);
  double endStation = b.startStation;
  run.alignment->get_EndingStation(&endStation);
  b.direction = endStation > b.startStation ? 1 : -1;
  return true;
}

// The transition length and the vehicles the widening is made for.
void readTransitionAndVehicles(BuildRun& run, LaneBuild& b) {
  const CString transition = readRecordText(run.dict, L"LANES_TRANSITION_LENGTH").IsEmpty()
                                 ? readRecordText(run.dict, L"LANES_TRANSITION")
                                 : readRecordText(run.dict, L"LANES_TRANSITION_LENGTH");
  b.halfTransition =
      transition.IsEmpty() || standardInForce.is(Country::kSwitzerland) ? -1 : parseDecimal(transition.GetString());
  const CString vehicles = readRecordText(run.dict, L"LANES_VEHTYP");
  if (!vehicles.IsEmpty()) {
    run.vehicleBits = toInt(vehicles);
  } else if (standardInForce.is(Country::kRussia)) {
    run.vehicleBits = 8;
  } else if (!standardInForce.is(Country::kGermany) || standardInForce.guideline != GermanGuideline::kOlder) {
    run.vehicleBits = 1;
  } else {
    const int c = toInt(readRecordText(run.dict, L"ROAD_CATEGORY"));
    run.vehicleBits = c == 8 || c == 11 ? 36 : c < 11 ? 2 : 0;
  }
}

// Stored widening points moved onto the alignment as it is now: kept inside the
// alignment and their element, in increasing station order.
void reanchorWidenings(const LaneBuild& b, std::vector<twidening>& stored) {
  const int count = int(b.elements.size());
  const double dir = b.direction;
  const double start = b.startStation, end = b.startStation + dir * lengthOfFirstElements(b.elements, count);
  for (size_t i = 0; i < stored.size(); ++i) {
    twidening& p = stored[i];
    const int k = p.element;
    double s = lengthOfFirstElements(b.elements, k) * dir + start + p.station;
    if ((s - start) * dir < 0) s = start;
    if ((s - end) * dir > 0) s = end;
    if (i > 0 && (stored[i - 1].station - s) * dir >= 0) s = stored[i - 1].station + kReanchorStep * dir;
    if (k >= 0 && k < count) {
      const double elementEnd = (lengthOfFirstElements(b.elements, k) + b.elements[size_t(k)].length) * dir + start;
      if ((s - elementEnd) * dir >= 0)
        s = (lengthOfFirstElements(b.elements, k) + b.elements[size_t(k)].length - kReanchorStep) * dir + start;
    }
    p.station = s;
    if (k >= 0 && k < count && b.elements[size_t(k)].kind == kElementArc)
      p.kind = k;
    else if (k > 1 && k - 1 < count && b.elements[size_t(k - 1)].kind == kElementArc)
      p.kind = k - 1;
    else
      p.kind = -1;
  }
}

// The widening points: the stored ones where they still fit the alignment and its
// lanes, else computed afresh.
void placeWidenings(const BuildRun& run, LaneBuild& b) {
  if (standardInForce.is(Country::kRussia)) b.ruTable = loadRuTable(run.ui);
  if (!run.quiet)
    b.onLengthLimit = [](double requested, double limit) {
      CString a, l;
      a.Format(L"%.3f", requested);
      l.Format(L"%.3f", limit);
      pwutPrintf(L"%ls\n", fillMessage(getMessageText(10124), {a, l}).GetString());
    };
  int storedCount = -1;
  std::vector<twidening> stored;
  const int read = readWidenings(run.handle, &storedCount, stored);
  if (read > 0 && storedCount == int(b.elements.size()) && stored.front().left.size() == b.leftLanes.count() &&
      stored.front().right.size() == b.rightLanes.count()) {
    reanchorWidenings(b, stored);
    b.widenings = std::move(stored);
    b.widenedComputed = false;
  } else {
    computeBuildWidenings(b, run.vehicleBits, -1);
    b.widenedComputed = true;
  }
  b.widenedEdited = false;
}

// A widening point added by hand at a picked station, unless one is already there.
void addPickedWidening(LaneBuild& b, double s) {
  const double dir = b.direction;
  b.widenedEdited = true;
  size_t j = 0;
  while (j < b.widenings.size() && (b.widenings[j].station - s) * dir <= 0) ++j;
  const bool near = (j > 0 && std::fabs(b.widenings[j - 1].station - s) < 1e-6) ||
                    (j < b.widenings.size() && std::fabs(b.widenings[j].station - s) < 1e-6);
  if (near) return;
  twidening p;
  p.kind = -1;
  p.station = s;
  p.left.assign(b.leftLanes.count(), kUnsetWidening);
  p.right.assign(b.rightLanes.count(), kUnsetWidening);
  p.element = std::max(0, elementIndexAtDistance(b.elements, (s - b.startStation) * b.direction));
  b.widenings.insert(b.widenings.begin() + long(j), p);
  // A point added by hand is an edit: the dialog opens again keeping the points.
  b.widenedComputed = false;
}

// The dialog, again after every station pick; false when cancelled.
bool runDialog(const BuildRun& run, LaneBuild& b) {
  for (;;) {
    b.action = 0;
    if (!run.ui || !run.ui->dialog || run.ui->dialog(b) != IDOK) return false;
    if (b.action != 2) return true;
    BuildLock lock(kBuildLockRefusal);
    if (!lock.locked()) continue;
    double s;
    if (!pickStation(run.alignment, b, s)) continue;
    addPickedWidening(b, s);
  }
}

// What the dialog settled, stored with the alignment; false without a document to
// store it in safely.
bool storeDialogResult(BuildRun& run, LaneBuild& b) {
  if (b.hatchColour != run.startColour) {
    CString text;
    text.Format(L"%d", b.hatchColour);
    writeSetting(L"RoadwayColor", text);
  }
  if (!b.drawAsAlignments) b.siteName = b.baseName = b.alignmentStyle = b.labelStyleSet = CString();
  if (run.defaultsMade) b.lanesChanged = true;
  BuildLock lock(kBuildLockRefusal);
  if (!lock.locked()) return false;
  if (b.lanesChanged) {
    LaneList left, right;
    if (b.lanesPresent) {
      left = b.leftLanes;
      right = b.rightLanes;
    }
    LaneList combined;
    for (size_t j = 0; j < left.count(); ++j)
      combined.append(std::to_wstring(-int(j + 1)), left.labels[j], left.widths[j], left.driving[j]);
    for (size_t k = 0; k < right.count(); ++k)
      combined.append(std::to_wstring(int(k + 1)), right.labels[k], right.widths[k], right.driving[k]);
    // The alignment's dictionary exists once it has been synchronised.
    writeRecordText(run.dict, L"NAME", b.alignmentName);
    writeAlignmentLanes(run.handle, combined);
    b.leftLanes = left;
    b.rightLanes = right;
  }
  writeRecordText(run.dict, L"LANES_DRAW_EXTENSIONS", b.drawWidenings ? L"1" : L"0");
  CString text;
  text.Format(L"%d", b.vehicleMask & 0xFF);
  writeRecordText(run.dict, L"LANES_VEHTYP", text);
  if (!standardInForce.is(Country::kSwitzerland)) {
    text.Format(L"%f", b.halfTransition);
    writeRecordText(run.dict, L"LANES_TRANSITION_LENGTH", text);
  }
  run.keepStoredWidenings = !b.drawWidenings;
  return true;
}

// Edges that no longer match the lanes or their kind go, and the hatch is always made
// again.
void eraseEarlierBuild(BuildRun& run, const LaneBuild& b) {
  if (!run.existing.empty() && (run.existing.size() != b.leftLanes.count() + b.rightLanes.count() ||
                                run.baseNameEmptyBefore != b.baseName.IsEmpty())) {
    for (PwDbObjectId id : run.existing) eraseObject(id);
    run.existing.clear();
  }
  if (run.hatchExists)
    for (const MarkedEntity& e : findMarkedEntities(kLaneHatchApp, run.handle)) eraseObject(e.id);
}

int drawBuild(const BuildRun& run, const LaneBuild& b) {
  LaneDrawing d;
  d.alignment = run.alignment;
  d.elements = b.elements;
  d.startStation = b.startStation;
  d.direction = b.direction;
  d.leftLanes = b.leftLanes;
  d.rightLanes = b.rightLanes;
  if (b.drawWidenings) d.widenings = b.widenings;
  d.leftLayer = b.leftLayer;
  d.rightLayer = b.rightLayer;
  d.existingEdges = run.existing;
  // The alignments of no site are shown under a name of their own, which no site has.
  d.siteName = b.siteName == getMessageText(9003) ? CString(L"*") : b.siteName;
  d.baseName = b.baseName;
  d.alignmentStyle = b.alignmentStyle;
  d.labelStyleSet = b.labelStyleSet;
  d.drawHatches = b.hatch;
  d.hatchColour = b.hatchColour;
  d.hatchLayer = b.hatchLayer;
  d.standard = standardInForce.country;
  return drawLanes(d);
}

// The widening points as the record keeps them: stations from their element's start.
void storeWidenings(const BuildRun& run, const LaneBuild& b) {
  std::vector<twidening> offsets = b.widenings;
  for (twidening& p : offsets)
    p.station -= lengthOfFirstElements(b.elements, p.element) * b.direction + b.startStation;
  if (run.keepStoredWidenings) {
    // Widenings switched off: points the user edited are kept for the next time, and
    // nothing else of the stored record changes.
    if (b.widenedEdited && !offsets.empty()) writeWidenings(run.handle, int(b.elements.size()), offsets);
  } else if (b.widenedComputed) {
    removeDictionaryEntry(run.dict, L"WIDENINGS");
  } else if (b.widenedEdited) {
    writeWidenings(run.handle, int(b.elements.size()), offsets);
  }
}

}  // namespace

void computeBuildWidenings(LaneBuild& b, int vehicleBits, double halfTransition) {
  const WideningInput in{b.elements,     vehicleBits & 0xFF, halfTransition, b.leftLanes, b.rightLanes,
                         b.startStation, b.direction,        b.designSpeed};
  const WideningRules rules{standardInForce.country, standardInForce.guideline, b.ruTable.get()};
  computeWidenings(in, rules, b.widenings, b.onLengthLimit);
}

int buildLanes(IGrdxAlignment* alignment, const CPtrArray* sites, int mode, const LaneBuildUi& ui) {
  if (alignment == nullptr) return 0;
  BuildRun run;
  run.alignment = alignment;
  run.quiet = (mode & kBuildReactor) != 0;
  if (!run.quiet) run.ui = &ui;
  LaneBuild b;
  b.sites = sites;
  if (!run.quiet) readStyleDefaults(b);
  readAlignmentFacts(run, b);
  readLanes(run, b);
  readEarlierBuild(run, b);
  if (b.leftLanes.count() + b.rightLanes.count() == 0) {
    if (run.ui && run.ui->message) run.ui->message(getMessageText(10123), 0);
    return 0;
  }
  if (!readElements(run, b)) return 0;
  readTransitionAndVehicles(run, b);
  placeWidenings(run, b);

  const CString drawFlag = readRecordText(run.dict, L"LANES_DRAW_EXTENSIONS");
  b.drawWidenings = run.quiet ? drawFlag == L"1" : (drawFlag == L"1" || drawFlag.IsEmpty());
  b.vehicleMask = run.roadClass * 256 + (run.vehicleBits & 0xFF);
  b.drawAsAlignments = !b.baseName.IsEmpty();
  b.hatch = run.hatchExists;
  if (b.hatchLayer.IsEmpty()) b.hatchLayer = b.leftLayer;
  run.baseNameEmptyBefore = b.baseName.IsEmpty();
  run.startColour = b.hatchColour;

  if (!run.quiet && (!runDialog(run, b) || !storeDialogResult(run, b))) return 0;

  BuildLock lock(kBuildLockRefusal);
  if (!run.quiet && !lock.locked()) return 0;
  eraseEarlierBuild(run, b);
  const int result = drawBuild(run, b);
  storeWidenings(run, b);
  return result;
}

}  // namespace lanes
