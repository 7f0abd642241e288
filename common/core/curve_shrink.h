// Requesting the curves of a tangent polygon or a PVI list from the civil host, and
// shrinking a curve step by step while it overlaps its neighbour, until the host takes
// it. The host is a function that answers one request (true: the curve was made).
//
// The shares (fracin, fracout) are not recomputed while values shrink: an overlap found
// at the first attempt stays at every later one, so the values go on shrinking a little
// at every attempt until the host takes the curve, nothing can shrink any more or the
// attempts run out. The shrink step lives for one call of the caller and doubles every
// 256 attempts of a curve.
#pragma once

#include <functional>
#include <vector>

#include "common/core/civil_records.h"

namespace velmlib {

// Overlap: two shares on one tangent adding up to more than this.
constexpr double kOverlapLimit = 0.999999;
constexpr int kMaxCurveAttempts = 10000;
constexpr int kStepDoublingAttempts = 256;
// Horizontal: the first shrink step, per cent of the value shrunk.
constexpr double kFirstHorizontalStep = 0.001;
// Vertical: the first shrink step; a tangent length shrinks by half of it, m.
constexpr double kFirstVerticalStep = 1e-5;
// A spiral length below this counts as none, m.
constexpr double kNoSpiral = 1e-9;
// A PVI list runs to increasing stations when its second station exceeds its first by
// more than this, m.
constexpr double kStationDirectionTolerance = 1e-9;

struct CurveRequests {
  int requests = 0;
  bool created = false;
};

// The curve at a PI (lin, radius, lout of `vertex`, one of them above 0) between the PIs
// before and after it. Before every request a value shrinks by step % of its current
// size where a share overlaps: at the entry the first of lin, radius, lout larger than
// its decrement, at the exit the first of lout, radius, lin. Gives up when a refused
// request shrank nothing, or after 10000 attempts. The shrunk values stay in `vertex`.
CurveRequests requestHorizontalCurve(const tvert& previous, tvert& vertex, const tvert& next, double* step,
                                     const std::function<bool(const tvert&)>& request);

// Direction, grades, tangent lengths and shares of a PVI list (two records or more) in
// station order, ascending or descending: gradein, gradeout, tangent, fracin and fracout
// of every inner record; the first record's fracout and the last one's fracin stay.
void prepareVerticalCurves(const std::vector<tvert*>& records);

// The vertical curve at an inner PVI (vradius above 0, tangent T): before every request
// T shrinks by half the step where a share overlaps (at the entry, then at the exit),
// and vradius follows from it. The request asks for a curve of length 2T. Gives up like
// the horizontal one.
CurveRequests requestVerticalCurve(const tvert& previous, tvert& vertex, const tvert& next, double* step,
                                   const std::function<bool(const tvert&)>& request);

}  // namespace velmlib
