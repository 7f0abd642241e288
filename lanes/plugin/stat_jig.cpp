// StatJig: the station pick of the lane dialog. A rubber line runs from the cursor to
// the nearest point of the alignment; the accepted point gives its station there.
#include <algorithm>
#include <cmath>
#include <memory>

#include "lanes/plugin/build_lanes.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_jig.h"

namespace lanes {
namespace {

constexpr int kRubberColor = 253;

// sampler takes the cursor, update derives the station and the line from it, and run repeats the
// drag until a point is accepted or the pick is cancelled. The jig owns the line and lends it out
// through entity; the alignment is only borrowed and must outlive the jig.
class StatJig : public PwEdJig {
 public:
  StatJig(IGrdxAlignment* alignment, double start, double end)
      : m_alignment(alignment), m_low(std::min(start, end)), m_high(std::max(start, end)),
        m_line(std::make_unique<PwDbLine>()) {
    m_line->setLayer(L"0");
    m_line->setColorIndex(kRubberColor);
    setUserInputControls(kAccept3dCoordinates | kAcceptOtherInputString);
  }

  DragStatus sampler() override {
    PwGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // An unmoved cursor gives kNoChange, which spares a redraw. m_sampled lets the first point
    // through even if it equals the initial m_cursor.
    if (m_sampled && point == m_cursor) return kNoChange;
    m_cursor = point;
    m_sampled = true;
    return kNormal;
  }

  bool update() override {
    double station = 0, offset = 0;
    if (FAILED(m_alignment->StationOffset(m_cursor.x, m_cursor.y, &station, &offset))) {
      // Beyond an end of the alignment: that end.
      double x0, y0, b, x1, y1;
      m_alignment->PointLocation(m_low, 0, &x0, &y0, &b);
      m_alignment->PointLocation(m_high, 0, &x1, &y1, &b);
      // The nearer end by straight distance wins, and a tie goes to the lower station. On an
      // alignment from 100 to 350, a cursor 20 from the first end and 200 from the other gives
      // 100.
      station = std::hypot(m_cursor.x - x0, m_cursor.y - y0) <= std::hypot(m_cursor.x - x1, m_cursor.y - y1) ? m_low
                                                                                                          : m_high;
    }
    // The constructor sorted the two limits, as std::clamp needs the lower one first.
    m_station = std::clamp(station, m_low, m_high);
    double x = 0, y = 0, bearing = 0;
    m_alignment->PointLocation(m_station, 0, &x, &y, &bearing);
    m_line->setStartPoint(m_cursor);
    m_line->setEndPoint(PwGePoint3d(x, y, 0));
    return true;
  }

  PwDbEntity* entity() const override { return m_line.get(); }
  double station() const { return m_station; }

  DragStatus run() {
    DragStatus status;
    do {
      status = drag();
      // kNull ends the pick like a cancel; any other status except kNormal starts the drag again.
      if (status == kNull) status = kCancel;
    } while (status != kNormal && status != kCancel);
    // Recomputes m_station from the last cursor, so that the result belongs to the accepted point.
    if (status == kNormal) update();
    return status;
  }

 private:
  IGrdxAlignment* m_alignment;
  double m_low, m_high;
  std::unique_ptr<PwDbLine> m_line;
  PwGePoint3d m_cursor;
  bool m_sampled = false;
  double m_station = 0;
};

}  // namespace

// station is written only when true is returned; a cancelled pick leaves the caller's value alone.
bool pickStation(IGrdxAlignment* alignment, const LaneBuild& build, double& station) {
  double end = build.startStation;
  if (alignment == nullptr || FAILED(alignment->get_EndingStation(&end))) return false;
  StatJig jig(alignment, build.startStation, end);
  if (jig.run() != PwEdJig::kNormal) return false;
  station = jig.station();
  return true;
}

}  // namespace lanes
