/*
 * Walks the alignment element by element and sets widening points around the joint between the
 * previous element and the current one, looking one element further on both sides where the room
 * or the widening depends on it. The station and index of the current element, and the half
 * transition length, are shared state that the walk updates. Points hold one value per side at
 * first. After the closing point, post-processing folds a side without lanes into the other,
 * spreads the values over the lanes and drops duplicates, in that order.
 */
#include "lanes/core/widening_computation.h"

#include <algorithm>
#include <cmath>

namespace lanes {
namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kSameStation = 1e-6;      // m
constexpr double kSameValue = 1e-4;        // m
constexpr double kEqualWidening = 1e-9;    // m
constexpr double kGermanRoundingCap = 7.5;  // m, how far a German transition point moves
constexpr double kSwissRoundingCap = 10.0;  // m
constexpr double kNoWideningRatio = 1000000.0;
constexpr double kSpiralRatio = 20.0;  // spiral length per metre of widening that carries it

// The two tables are read in parallel: the radii must rise, and swissHalfTransition has the last
// index, 7, written into it, so a new entry needs changes there too.
const double kSwissRadii[] = {10, 15, 20, 25, 30, 35, 40, 45};
const double kSwissHalfTransitions[] = {20, 24, 27, 30, 32, 33.8, 34.8, 35.2};

class Computation {
 public:
  Computation(const WideningInput& in, const WideningRules& rules, std::vector<twidening>& points,
              const LengthLimitSink& onLimit)
      : m_in(in), m_rules(rules), m_points(points), m_onLimit(onLimit), m_std(rules.standard) {
    for (size_t i = 0; i < in.leftLanes.count(); ++i)
      if (in.leftLanes.isDriving(i)) m_sumLeft += in.leftLanes.width(i), ++m_nLeft;
    for (size_t i = 0; i < in.rightLanes.count(); ++i)
      if (in.rightLanes.isDriving(i)) m_sumRight += in.rightLanes.width(i), ++m_nRight;
    // A negative input asks for the computed length: 100 km/h and two driving lanes of 3.5 m give
    // 100 * 0.1 * 7 = 70 m. Lanes that are not driving lanes add nothing.
    m_h = in.halfTransition < 0 ? in.designSpeed * 0.1 * (m_sumLeft + m_sumRight) : in.halfTransition;
  }

  int run() {
    m_points.clear();
    const auto& els = m_in.elements;
    double S = m_in.startStation;
    for (int i = 0; i < int(els.size()); ++i) {
      m_i = i;
      m_S = S;
      if (i == 0)
        firstElement();
      else
        element();
      S += m_in.direction * els[i].length;
    }
    if (!els.empty()) closingPoint(S);
    postProcess();
    return int(els.size());
  }

 private:
  // ---- neighbours and their geometry
  const taxel* at(int i) const { return i >= 0 && i < int(m_in.elements.size()) ? &m_in.elements[i] : nullptr; }
  // This and the next two tests accept nullptr and answer false, so neighbours beyond either end
  // of the alignment can be passed unchecked. flatToStraight dereferences its argument and needs a
  // real element.
  static bool isCurve(const taxel* e) { return e && e->kind != kElementLine; }
  static bool isArc(const taxel* e) { return e && e->kind == kElementArc; }
  static bool isSpiral(const taxel* e) { return e && (e->kind == kElementSpiralIn || e->kind == kElementSpiralOut); }
  static bool flatToStraight(const taxel* e) { return e->radius2 == 0; }
  static bool sameSense(const taxel* e, double R) { return isCurve(e) && (e->radius > 0) == (R > 0); }

  // Deflection of a spiral of the kind asked for (any spiral when kind < 0), radians.
  static double phi(const taxel* e, int kind = -1) {
    if (!isSpiral(e) || (kind >= 0 && e->kind != kind)) return 0.0;
    // The sign of the radius picks the turning direction, and the loop brings the angle above zero
    // when the directions pass full circle: from 6.2 to 0.1 with a positive radius is -6.1 + 6.283
    // = 0.183.
    double d = e->radius > 0 ? e->dir2 - e->dir1 : e->dir1 - e->dir2;
    while (d <= 0) d += kTwoPi;
    return d;
  }

  double W(double R, double L, double phiAdded) const {
    return curveWidening(R, L, phiAdded, m_in.vehicleMask, m_sumLeft, m_sumRight, m_nLeft, m_nRight, m_rules)
        .total();
  }
  static double ratio(double length, double widening) {
    // The result is compared with kSpiralRatio: 60 m of spiral for 2.5 m of widening gives 24,
    // long enough, while 40 m gives 16, short. Zero widening returns a huge ratio, so such a
    // spiral counts as long and nothing is divided by zero.
    return widening == 0 ? kNoWideningRatio : length / widening;
  }
  double limited(double c, double m) const {
    if (c > m) {
      // The sink may be an empty function, and calling that would throw.
      if (m_onLimit) m_onLimit(c, m);
      return m;
    }
    return c;
  }
  bool isStd(Country c) const { return m_std == c; }

  // ---- points
  double before(double c) const { return m_S - c * m_in.direction; }
  // Distances are measured along the alignment, so with direction -1 and a joint at 500, after(20)
  // is 480.
  double after(double c) const { return m_S + c * m_in.direction; }

  // A point with `curveValue` on the curve side of R and `otherValue` on the other.
  twidening make(double station, int kind, double R, double curveValue, double otherValue) const {
    twidening p;
    p.kind = kind;
    p.element = m_i;
    p.station = station;
    // A positive radius puts the curve on the left. Each side gets exactly one value here;
    // postProcess relies on that when it reads index 0.
    p.left.push_back(R > 0 ? curveValue : otherValue);
    p.right.push_back(R > 0 ? otherValue : curveValue);
    return p;
  }
  void insert(twidening p) {
    auto beyond = [&](const twidening& q) {
      return m_in.direction > 0 ? q.station > p.station : q.station < p.station;
    };
    // The comparison is strict, so a point goes behind those already at its station. The callers
    // depend on this when a length is 0: full, joint and run-in points at one station keep the
    // order in which they were added.
    m_points.insert(std::find_if(m_points.begin(), m_points.end(), beyond), std::move(p));
  }
  // Adds without looking at the station, so the order of the list rests on the caller having
  // nothing stored beyond this point.
  void append(twidening p) { m_points.push_back(std::move(p)); }

  void zeroPair(double station, int kind = -1) { insert(make(station, kind, 1, 0, 0)); }
  twidening runInStart(double station, double R, double plus = 0) const {
    return make(station, -1, R, plus, kUnsetWidening);
  }
  // A run-in goes through three points: its start has 0 on the curve side and the other side open,
  // this joint point has the curve side open and 0 opposite, and the full point has the widening
  // and 0. The curve side thus runs from 0 to full across the joint without a fixed value there.
  twidening middle(double station, double R) const { return make(station, -1, R, kUnsetWidening, 0); }
  twidening full(double station, int kind, double R, double L, double phiAdded) const {
    return make(station, kind, R, W(R, L, phiAdded), 0);
  }

  // ---- the first element
  void firstElement() {
    const taxel& e = m_in.elements[0];
    switch (e.kind) {
      case kElementLine:
        zeroPair(m_S);
        break;
      case kElementSpiralIn:
        // A spiral-in begins at radius2 and ends at radius, and a spiral-out the reverse. The
        // starting value therefore comes from radius2 here and from radius in the default case.
        if (flatToStraight(&e))
          zeroPair(m_S);
        else
          insert(make(m_S, -1, e.radius, W(e.radius2, 0, 0), 0));
        break;
      case kElementArc:
        insert(full(m_S, 0, e.radius, e.length, phi(at(1), kElementSpiralOut)));
        break;
      default:
        insert(make(m_S, -1, e.radius, W(e.radius, 0, 0), 0));
        break;
    }
  }

  // Needs a previous element, which is why run sends index 0 elsewhere. The two tests for spirals
  // that touch a straight must come before the general spiral test, which would take them as well.
  void element() {
    const taxel& e = m_in.elements[m_i];
    if (e.kind == kElementArc)
      arc();
    else if (e.kind == kElementSpiralIn && flatToStraight(&e))
      spiralInFromStraight();
    else if (e.kind == kElementSpiralOut && flatToStraight(&e))
      spiralOutToStraight();
    else if (isSpiral(&e))
      spiralBetweenRadii();
    else
      line();
  }

  // A curve's full widening before a following element, and its run-out onto it:
  // arc → spiral from a straight, and arc → line.
  void arcRunOut(double nextLength) {
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const taxel* n = at(m_i + 1);
    if (isStd(Country::kSwitzerland)) m_h = swissHalfTransition(p.radius);
    // Under the Swiss rule the full widening lasts to the end of the arc; otherwise the run-out
    // begins inside it, at most halfway so that the run-in can use the other half.
    double b = limited(isStd(Country::kSwitzerland) ? 0 : m_h, p.length / 2);
    // If the element after this one bends the same way, its own run-in needs the second half of
    // the length. With a half transition of 70 m, an arc of 100 m and a following length of 60 m,
    // the run-out reaches from 50 m before the joint to 30 m after it.
    double a = sameSense(n, p.radius) ? limited(m_h, nextLength / 2) : limited(m_h, nextLength);
    insert(full(before(b), m_i - 1, p.radius, p.length, phi(q, kElementSpiralIn)));
    append(middle(m_S, p.radius));
    insert(runInStart(after(a), p.radius));
  }

  void arc() {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const taxel* n = at(m_i + 1);
    const double R = e.radius, L = e.length;
    const double phiN = phi(n, kElementSpiralOut);
    if (p.kind == kElementLine || (p.kind == kElementSpiralOut && flatToStraight(&p))) {
      if (isStd(Country::kSwitzerland)) m_h = swissHalfTransition(R);
      double a = limited(isStd(Country::kSwitzerland) ? 0 : m_h, L / 2);
      double b = sameSense(q, R) ? limited(m_h, p.length / 2) : limited(m_h, p.length);
      insert(runInStart(before(b), R));
      append(middle(m_S, R));
      insert(full(after(a), m_i, R, L, phiN));
      return;
    }
    if (p.kind == kElementArc) {
      // Two Swiss arcs each have a length from their own radius: m_h serves the previous arc and
      // a0 this one. For other standards both are the same.
      double a0 = m_h;
      if (isStd(Country::kSwitzerland)) {
        m_h = swissHalfTransition(p.radius);
        a0 = swissHalfTransition(R);
      }
      const double phiQ = phi(q, kElementSpiralIn);
      const double Wp = W(p.radius, p.length, phiQ), Wc = W(R, L, phiN);
      double a = 0, b = 0;
      // Arcs of opposite sense share the transition across the joint. With the same sense it lies
      // wholly in the arc with the smaller widening, so the wider one keeps its full value over
      // its length: 0.4 m before 0.9 m moves the change into the previous arc, and the reverse
      // order into this one.
      if (p.radius * R < 0) {
        b = limited(m_h, p.length / 2);
        a = limited(a0, L / 2);
      } else if (Wp < Wc + kEqualWidening) {
        b = sameSense(q, p.radius) ? limited(m_h, p.length / 2) : limited(m_h, p.length);
      } else {
        a = sameSense(n, R) ? limited(a0, L / 2) : limited(a0, L);
      }
      insert(full(before(b), m_i - 1, p.radius, p.length, phiQ));
      append(make(m_S, -1, R, kUnsetWidening, kUnsetWidening));
      insert(full(after(a), m_i, R, L, phiN));
      // Later elements that read m_h without recomputing it must find the value of this arc, not
      // of the one before.
      m_h = a0;
      return;
    }
    const double c = sameSense(n, R) ? L / 2 : L;
    if (p.kind == kElementSpiralIn && flatToStraight(&p)) {
      spiralWideningOntoArc(phi(&p) + phiN, W(R, L, 0), c);
      return;
    }
    if (p.radius2 != 0) {
      // The change the spiral carries is the difference between the widenings at its two ends. The
      // far end takes the radius and length of an arc that lies there, else the spiral's own
      // starting radius with length 0.
      double Rq = p.radius, Lq = 0;
      if (isArc(q))
        Rq = q->radius, Lq = q->length;
      else if (p.kind == kElementSpiralIn)
        Rq = p.radius2;
      spiralWideningOntoArc(phi(&p, kElementSpiralIn) + phiN, std::fabs(W(Rq, Lq, 0) - W(R, L, 0)), c);
    }
  }

  // (radius, length) of the arc n, or (fallback radius, 0).
  std::pair<double, double> arcOr(const taxel* n, double fallbackRadius) const {
    if (isArc(n)) return {n->radius, n->length};
    return {fallbackRadius, 0.0};
  }

  void spiralInFromStraight() {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const taxel* n = at(m_i + 1);
    const double R = e.radius, L = e.length;
    if (p.kind == kElementLine) {
      const double c = sameSense(q, R) ? p.length / 2 : p.length;
      if (isStd(Country::kSwitzerland)) {
        insert(runInStart(before(std::min(c, kSwissRoundingCap)), R));
      } else if (isStd(Country::kGermany)) {
        auto [Rn, Ln] = arcOr(n, R);
        // A long spiral carries the widening by itself, so the transition starts at the joint; a
        // short one gets a head start of up to 7.5 m on the straight.
        if (ratio(L, W(Rn, Ln, 0)) < kSpiralRatio)
          insert(runInStart(before(std::min(c, kGermanRoundingCap)), R));
        else
          zeroPair(m_S);
      } else {
        zeroPair(m_S);
      }
      return;
    }
    if (p.kind == kElementSpiralOut && flatToStraight(&p)) {
      // Two spirals of opposite sense meet here at their straight ends, so one curve's widening
      // runs out on one side while the next one's begins on the other.
      const bool reverse = p.radius * R < 0;
      if (reverse && isStd(Country::kSwitzerland)) {
        insert(runInStart(before(std::min(p.length, kSwissRoundingCap)), R));
        insert(runInStart(after(std::min(L, kSwissRoundingCap)), p.radius));
      } else if (reverse && isStd(Country::kGermany)) {
        auto [Rn, Ln] = arcOr(n, R);
        bool madeA = false, madeB = false;
        if (ratio(L, W(Rn, Ln, 0)) < kSpiralRatio) {
          double c = (isArc(q) || !q) ? p.length : p.length / 2;
          insert(runInStart(before(std::min(c, kGermanRoundingCap)), R));
          madeA = true;
        }
        auto [Rq, Lq] = m_i < 3 ? std::pair<double, double>{p.radius, 0.0} : arcOr(q, p.radius);
        if (ratio(p.length, W(Rq, Lq, 0)) < kSpiralRatio) {
          double c = (isArc(n) || !n) ? L : L / 2;
          insert(runInStart(after(std::min(c, kGermanRoundingCap)), p.radius));
          madeB = true;
        }
        // Each moved point sets zero for the curve side of one spiral and leaves the other side
        // open. If just one was moved, the other curve still needs its zero, and it gets it at the
        // joint.
        if (madeB && !madeA)
          insert(runInStart(m_S, R));
        else if (madeA && !madeB)
          insert(runInStart(m_S, p.radius));
        else if (!madeA && !madeB)
          zeroPair(m_S);
      } else {
        zeroPair(m_S);
      }
      return;
    }
    if (p.kind == kElementArc) {
      arcRunOut(L);
      return;
    }
    zeroPair(m_S);
  }

  // The arc's full widening where the spiral before it reaches it: at the arc's start,
  // or for "DEU", when the spiral is short for the change of widening it has to carry
  // (`change`), moved up to 7.5 m (at most `room`) into the arc as a run-in start.
  void spiralWideningOntoArc(double swissPhi, double change, double room) {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    if (isStd(Country::kSwitzerland)) {
      insert(full(m_S, m_i, e.radius, e.length, swissPhi));
      return;
    }
    if (isStd(Country::kGermany) && ratio(p.length, change) < kSpiralRatio) {
      twidening pt = runInStart(after(std::min(room, kGermanRoundingCap)), e.radius, W(e.radius, e.length, 0));
      // runInStart marks its point as a transition, but this one carries the arc's full widening
      // and must name the arc.
      pt.kind = m_i;
      insert(pt);
      return;
    }
    insert(full(m_S, m_i, e.radius, e.length, 0));
  }

  // The previous arc's full widening where the current spiral leaves it: at the spiral's
  // start, or for "DEU", when the spiral is short for the change of widening it has to
  // carry (`change`), moved up to 7.5 m back into the arc as a run-in start.
  void arcWideningOntoSpiral(double swissPhi, double change) {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    if (isStd(Country::kSwitzerland)) {
      insert(full(m_S, m_i - 1, p.radius, p.length, swissPhi));
      return;
    }
    if (isStd(Country::kGermany) && ratio(e.length, change) < kSpiralRatio) {
      double c = sameSense(q, p.radius) ? p.length / 2 : p.length;
      twidening pt = runInStart(before(std::min(c, kGermanRoundingCap)), e.radius, W(p.radius, p.length, 0));
      pt.kind = m_i - 1;
      insert(pt);
      return;
    }
    insert(full(m_S, m_i - 1, p.radius, p.length, 0));
  }

  void spiralOutToStraight() {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const double R = e.radius;
    if (p.kind == kElementLine || p.kind == kElementSpiralOut) {
      zeroPair(m_S);
      return;
    }
    if (p.kind == kElementArc) {
      const double wp = W(p.radius, p.length, 0);
      arcWideningOntoSpiral(phi(q, kElementSpiralIn) + phi(&e), wp);
      return;
    }
    insert(make(m_S, -1, R, W(R, 0, 0), 0));
  }

  void spiralBetweenRadii() {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const taxel* n = at(m_i + 1);
    const double R = e.radius;
    if (p.kind == kElementLine || (p.kind == kElementSpiralOut && flatToStraight(&p))) {
      zeroPair(m_S);
      return;
    }
    if (p.kind == kElementArc) {
      // The far end of the spiral is the next arc if there is one; otherwise it is the radius the
      // spiral ends at, which depends on its kind.
      auto [Rn, Ln] = arcOr(n, e.kind == kElementSpiralIn ? R : e.radius2);
      const double wp = W(p.radius, p.length, 0);
      arcWideningOntoSpiral(phi(q, kElementSpiralIn) + phi(&e, kElementSpiralOut), std::fabs(W(Rn, Ln, 0) - wp));
      return;
    }
    insert(make(m_S, -1, R, W(e.kind == kElementSpiralIn ? e.radius2 : R, 0, 0), 0));
  }

  void line() {
    const taxel& e = m_in.elements[m_i];
    const taxel& p = *at(m_i - 1);
    const taxel* q = at(m_i - 2);
    const taxel* n = at(m_i + 1);
    const double L = e.length;
    if (p.kind == kElementArc) {
      arcRunOut(L);
      return;
    }
    if (p.kind == kElementSpiralOut && flatToStraight(&p)) {
      const double c = sameSense(n, p.radius) ? L / 2 : L;
      if (isStd(Country::kSwitzerland)) {
        insert(runInStart(after(std::min(c, kSwissRoundingCap)), p.radius));
      } else if (isStd(Country::kGermany)) {
        auto [Rq, Lq] = arcOr(q, p.radius);
        if (ratio(p.length, W(Rq, Lq, 0)) < kSpiralRatio)
          insert(runInStart(after(std::min(c, kGermanRoundingCap)), p.radius));
        else
          zeroPair(m_S);
      } else {
        zeroPair(m_S);
      }
      return;
    }
    zeroPair(m_S);
  }

  void closingPoint(double endStation) {
    // The index is set one past the last element, so m_i - 1 names that element as it does at the
    // inner joints.
    m_i = int(m_in.elements.size());
    m_S = endStation;
    const taxel& last = m_in.elements.back();
    if (last.kind == kElementLine || (last.kind == kElementSpiralOut && flatToStraight(&last))) {
      zeroPair(endStation);
    } else if (last.kind == kElementArc || (last.kind == kElementSpiralIn && flatToStraight(&last))) {
      int kind = last.kind == kElementArc ? m_i - 1 : -1;
      insert(full(endStation, kind, last.radius, last.length, 0));
    } else {
      double r = last.kind == kElementSpiralIn ? last.radius : last.radius2;
      insert(make(endStation, -1, last.radius, W(r, 0, 0), 0));
    }
  }

  // ---- post-processing
  static double merged(double a, double b) {
    // An open value must stay exactly open; adding a width to the marker would give a meaningless
    // number.
    return isUnsetWidening(a) || isUnsetWidening(b) ? kUnsetWidening : a + b;
  }

  void postProcess() {
    const size_t nl = m_in.leftLanes.count(), nr = m_in.rightLanes.count();
    if (nl == 0 && nr == 0) {
      m_points.clear();
      return;
    }
    for (twidening& p : m_points) {
      // With lanes on one side only, that side takes over the other side's widening. With no left
      // lanes, a point with 0.6 left and 0 right ends up with 0.6 right.
      if (nl == 0) {
        p.right[0] = merged(p.right[0], p.left[0]);
        p.left.clear();
      } else if (nr == 0) {
        p.left[0] = merged(p.left[0], p.right[0]);
        p.right.clear();
      }
    }
    distribute(true, m_in.leftLanes);
    distribute(false, m_in.rightLanes);
    removeDuplicates();
  }

  // The computed value belongs to the first driving lane; the others get 0 at the ends
  // of the list and stay open between.
  void distribute(bool leftSide, const LaneList& lanes) {
    const size_t count = lanes.count();
    if (count == 0) return;
    size_t driving = count;
    for (size_t i = 0; i < count; ++i)
      if (lanes.isDriving(i)) {
        driving = i;
        break;
      }
    for (size_t k = 0; k < m_points.size(); ++k) {
      std::vector<double>& v = leftSide ? m_points[k].left : m_points[k].right;
      // With three lanes, the second one driving, and a value of 0.8, an inner point becomes open,
      // 0.8, open, while the first and last points become 0, 0.8, 0. The zeros give the open
      // values something to follow from at both ends. Without a driving lane the value is dropped.
      const double other = (k == 0 || k + 1 == m_points.size()) ? 0.0 : kUnsetWidening;
      std::vector<double> values(count, other);
      if (driving < count && !v.empty()) values[driving] = v[0];
      v = std::move(values);
    }
  }

  static bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      bool equal = std::fabs(a[i] - b[i]) < kSameValue;
      // The test is one-sided: an open value in the first list matches a zero in the second, but
      // not the other way round. The point that says less is therefore the one removed, and the
      // definite zero stays.
      bool openWhereZero = isUnsetWidening(a[i]) && std::fabs(b[i]) < kSameValue;
      if (!equal && !openWhereZero) return false;
    }
    return true;
  }
  static bool duplicateOf(const twidening& p, const twidening& other) {
    return std::fabs(p.station - other.station) < kSameStation && sameValues(p.left, other.left) &&
           sameValues(p.right, other.right);
  }

  void removeDuplicates() {
    for (size_t i = 0; i < m_points.size();) {
      // After an erase the index stays put, because the next point has moved into its place and
      // has new neighbours. Of two identical points the first goes and the second then survives.
      bool remove = (i + 1 < m_points.size() && duplicateOf(m_points[i], m_points[i + 1])) ||
                    (i > 0 && duplicateOf(m_points[i], m_points[i - 1]));
      if (remove)
        m_points.erase(m_points.begin() + long(i));
      else
        ++i;
    }
  }

  const WideningInput& m_in;
  const WideningRules& m_rules;
  std::vector<twidening>& m_points;
  const LengthLimitSink& m_onLimit;
  const Country m_std;
  double m_sumLeft = 0, m_sumRight = 0;
  int m_nLeft = 0, m_nRight = 0;
  // Half transition length in use. The Swiss branches overwrite it for the arc at hand, so its
  // value depends on the elements already passed.
  double m_h = 0;
  int m_i = 0;
  double m_S = 0;
};

}  // namespace

double swissHalfTransition(double radius) {
  const double r = std::fabs(radius);
  if (r < kSwissRadii[0]) return kSwissHalfTransitions[0];
  if (r > kSwissRadii[7]) return kSwissHalfTransitions[7];
  // Interpolates between the two nearest radii: 22 m lies 0.4 of the way from 20 to 25, so the
  // result is 27 + 0.4 * 3 = 28.2 m. Radii outside the table were given the end values above.
  for (int i = 0; i < 7; ++i) {
    if (r <= kSwissRadii[i + 1]) {
      double t = (r - kSwissRadii[i]) / (kSwissRadii[i + 1] - kSwissRadii[i]);
      return kSwissHalfTransitions[i] + t * (kSwissHalfTransitions[i + 1] - kSwissHalfTransitions[i]);
    }
  }
  return kSwissHalfTransitions[7];
}

int computeWidenings(const WideningInput& input, const WideningRules& rules, std::vector<twidening>& points,
                     const LengthLimitSink& onLimit) {
  // The object keeps references to these arguments, which holds because it is gone before the call
  // returns.
  return Computation(input, rules, points, onLimit).run();
}

}  // namespace lanes
