/*
 * Fits curves between neighbouring vertices by shrinking them step by step until the host accepts.
 * Both request functions decide once which sides overlap, then pass a shrinking lambda to one
 * common loop that changes the vertex in place. The vertical path reads grades, tangents and
 * shares, so prepareVerticalCurves must run first. The step belongs to the caller, so its
 * doublings carry over to the next curve that uses it.
 */
#include "common/core/curve_shrink.h"

#include <cmath>

namespace velmlib {
namespace {

// Shrinks the first value larger than its decrement; true when one shrank.
bool shrinkFirst(std::initializer_list<std::pair<double*, double>> values) {
  for (const auto& [value, decrement] : values) {
    if (*value > decrement) {
      *value -= decrement;
      return true;
    }
  }
  return false;
}

// The attempt loop both kinds share: shrink, request, double the step now and then,
// stop when the host takes the curve, when nothing shrank or after the last attempt.
template <typename Shrink>
CurveRequests attempt(tvert& vertex, double* step, Shrink&& shrink, const std::function<bool(const tvert&)>& request) {
  CurveRequests result;
  for (int attempts = 0;; ++attempts) {
    const bool shrunk = shrink();
    result.created = request(vertex);
    ++result.requests;
    if (attempts % kStepDoublingAttempts == kStepDoublingAttempts - 1) *step *= 2.0;
    if (!shrunk && !result.created) break;
    if (attempts + 1 > kMaxCurveAttempts || result.created) break;
  }
  return result;
}

}  // namespace

CurveRequests requestHorizontalCurve(const tvert& previous, tvert& v, const tvert& next, double* step,
                                     const std::function<bool(const tvert&)>& request) {
  const bool entry = previous.fracout + v.fracin > kOverlapLimit;
  const bool exit = v.fracout + next.fracin > kOverlapLimit;
  return attempt(
      v, step,
      [&] {
        // All three decrements come from the values before either side shrinks. With only a radius
        // of 100 and a step of 0.001, p is 0.001; overlaps on both sides take it off twice,
        // leaving 99.998.
        const double n = v.lin * *step / 100.0, p = v.radius * *step / 100.0, o = v.lout * *step / 100.0;
        bool shrunk = false;
        if (entry) shrunk = shrinkFirst({{&v.lin, n}, {&v.radius, p}, {&v.lout, o}});
        // The call stands before || so that the exit side shrinks even when the entry side already
        // did.
        if (exit) shrunk = shrinkFirst({{&v.lout, o}, {&v.radius, p}, {&v.lin, n}}) || shrunk;
        return shrunk;
      },
      request);
}

void prepareVerticalCurves(const std::vector<tvert*>& r) {
  if (r.size() < 2) return;
  const double o = r[1]->x - kStationDirectionTolerance > r[0]->x ? 1.0 : -1.0;
  for (size_t k = 1; k + 1 < r.size(); ++k) {
    const tvert& p = *r[k - 1];
    tvert& c = *r[k];
    const tvert& n = *r[k + 1];
    c.gradein = (c.y - p.y) / (o * (c.x - p.x));
    c.gradeout = (n.y - c.y) / (o * (n.x - c.x));
    // Grades 0.02 and -0.01 with vradius 1000 give a tangent of 15.
    const double t = std::fabs((c.gradeout - c.gradein) * c.vradius * 0.5);
    c.tangent = t;
    // Both forms equal t divided by the distance between the stations; the larger of run and rise
    // serves as divisor.
    c.fracin = std::fabs(c.x - p.x) > std::fabs(c.y - p.y)
                   ? o * t / (c.x - p.x)
                   : (c.y - ((o * (c.x - p.x) - t) * c.gradein + p.y)) / (c.y - p.y);
    c.fracout = std::fabs(c.x - n.x) > std::fabs(c.y - n.y) ? -o * t / (c.x - n.x) : -t * c.gradeout / (c.y - n.y);
  }
}

CurveRequests requestVerticalCurve(const tvert& previous, tvert& v, const tvert& next, double* step,
                                   const std::function<bool(const tvert&)>& request) {
  const bool entry = previous.fracout + v.fracin > kOverlapLimit;
  const bool exit = v.fracout + next.fracin > kOverlapLimit;
  return attempt(
      v, step,
      [&] {
        bool shrunk = false;
        for (const bool overlap : {entry, exit}) {
          if (overlap && v.tangent > *step / 2.0) {
            v.tangent -= *step / 2.0;
            shrunk = true;
          }
        }
        // Inverts the tangent formula of prepareVerticalCurves. Equal grades give tangent 0 there,
        // which never exceeds half a positive step, so the zero divisor is not reached.
        if (shrunk) v.vradius = std::fabs(2.0 * v.tangent / (v.gradeout - v.gradein));
        return shrunk;
      },
      request);
}

}  // namespace velmlib
