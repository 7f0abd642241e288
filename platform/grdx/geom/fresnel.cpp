#include "grdx/geom/fresnel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace grdx::geom {
namespace {

// Largest turn of the phase on one piece of the sum, rad.
constexpr double kMaxPhaseStep = 0.5;
// A phase that turns further than this (some five full circles, more than any road's
// piece turns) is taken from the two ends of the integral and the stationary point
// between them instead, in the same short time whatever the turn, rad.
constexpr double kMaxSummedTurn = 32.0;
// Beyond this argument the Fresnel integrals come from their asymptotic expansion.
constexpr double kFresnelSeriesLimit = 5.0;
// The same limit in the expansion's variable 1/(pi*x^2).
constexpr double kAsymptoticLimit = 1.0 / (std::numbers::pi * kFresnelSeriesLimit * kFresnelSeriesLimit);
constexpr int kMaxSeriesTerms = 80;
constexpr double kSeriesEpsilon = 1e-18;

// Integral of exp(i*(p*u + q*u^2)) for u from 0 to h by its power series. The integrand
// E(u) = sum a_n u^n satisfies E' = i*(p + 2*q*u)*E, so (n+1)*a_{n+1} = i*(p*a_n + 2*q*a_{n-1});
// b_n = a_n*h^n keeps the terms of order one.
std::complex<double> shortPieceIntegral(double p, double q, double h) {
  const std::complex<double> i(0.0, 1.0);
  const double ph = p * h, qh2 = q * h * h;
  std::complex<double> previous(0.0, 0.0);  // b_{n-1}
  std::complex<double> current(1.0, 0.0);   // b_n
  std::complex<double> sum = current;
  for (int n = 0; n < kMaxSeriesTerms; ++n) {
    const std::complex<double> next = i * (ph * current + 2.0 * qh2 * previous) / static_cast<double>(n + 1);
    previous = current;
    current = next;
    const std::complex<double> term = current / static_cast<double>(n + 2);
    sum += term;
    if (n >= 2 && std::abs(current) + std::abs(previous) < kSeriesEpsilon * std::abs(sum)) break;
  }
  return h * sum;
}

// The asymptotic sums of the Fresnel integrals' auxiliary functions in e = 1/(pi*x^2):
// fs = sum (-1)^n (4n-1)!! e^(2n) and gs = sum (-1)^n (4n+1)!! e^(2n), cut at their
// smallest term.
void auxiliarySums(double e, double* fs, double* gs) {
  double f = 0.0, g = 0.0;
  double tf = 1.0, tg = 1.0;
  for (int n = 0; n < kMaxSeriesTerms; ++n) {
    f += tf;
    g += tg;
    const double nf = -tf * (4.0 * n + 1.0) * (4.0 * n + 3.0) * e * e;
    const double ng = -tg * (4.0 * n + 3.0) * (4.0 * n + 5.0) * e * e;
    if (std::fabs(nf) >= std::fabs(tf) || std::fabs(nf) < kSeriesEpsilon) break;
    tf = nf;
    tg = ng;
  }
  *fs = f;
  *gs = g;
}

// The integral of a phase that turns too far to sum, from the antiderivative at both
// ends. With q > 0, phi(t) = p*t + q*t^2 and d = phi'(t), the antiderivative is
//   sqrt(pi/(2q)) * exp(-i*p^2/(4q)) * (C(x) + i*S(x)),  x = d / sqrt(2*pi*q);
// where |x| passes the series limit that is sign(x) * K - (G + i*F) * exp(i*phi(t)) with
// K = sqrt(pi/(2q)) * exp(-i*p^2/(4q)) * (1+i)/2, F = fs/d and G = e*gs/d, e = 2q/d^2.
// Ends on one side of the stationary point, both far from it, need no K at all, so a
// phase that turns fast all along (q = 0 included) never meets p^2/(4q).
std::complex<double> integralFromEnds(double p, double q, double length) {
  if (q < 0.0) return std::conj(integralFromEnds(-p, -q, length));
  struct End {
    bool far = false;
    double side = 0.0;  // sign of x, far ends only
    std::complex<double> value;
  };
  const std::complex<double> i(0.0, 1.0);
  const auto stationary = [&] {
    return std::sqrt(std::numbers::pi / (2.0 * q)) * std::polar(1.0, -(p * p / (4.0 * q)));
  };
  const auto end = [&](double t) {
    End r;
    const double d = p + 2.0 * q * t;
    const double e = d == 0.0 ? 0.0 : 2.0 * q / (d * d);
    if (d != 0.0 && e < kAsymptoticLimit) {
      double fs = 1.0, gs = 1.0;
      auxiliarySums(e, &fs, &gs);
      r.far = true;
      r.side = d > 0.0 ? 1.0 : -1.0;
      r.value = -(e * gs / d + i * (fs / d)) * std::polar(1.0, p * t + q * t * t);
    } else {
      double c = 0.0, s = 0.0;
      fresnelIntegrals(d / std::sqrt(2.0 * std::numbers::pi * q), &c, &s);
      r.value = stationary() * std::complex<double>(c, s);
    }
    return r;
  };
  const End from = end(0.0), to = end(length);
  std::complex<double> sum = to.value - from.value;
  const double sides = (to.far ? to.side : 0.0) - (from.far ? from.side : 0.0);
  if (sides != 0.0) sum += sides * stationary() * std::complex<double>(0.5, 0.5);
  return sum;
}

// An upper bound of how far the phase turns between 0 and length, rad.
double phaseTurn(double p, double q, double length) {
  const double rate = std::max(std::fabs(p), std::fabs(p + 2.0 * q * length));
  return rate * std::fabs(length) + std::fabs(q) * length * length;
}

// The integral summed piece by piece; the turn must be small enough to count pieces.
std::complex<double> summedIntegral(double p, double q, double length) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(phaseTurn(p, q, length) / kMaxPhaseStep)));
  const double h = length / pieces;
  std::complex<double> sum(0.0, 0.0);
  for (int k = 0; k < pieces; ++k) {
    const double a = k * h;
    const double phase = p * a + q * a * a;
    sum += std::polar(1.0, phase) * shortPieceIntegral(p + 2.0 * q * a, q, h);
  }
  return sum;
}

}  // namespace

std::complex<double> quadraticPhaseIntegral(double p, double q, double length) {
  if (!std::isfinite(p) || !std::isfinite(q) || !std::isfinite(length)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  if (length == 0.0) return {0.0, 0.0};
  if (!(phaseTurn(p, q, length) <= kMaxSummedTurn)) return integralFromEnds(p, q, length);
  return summedIntegral(p, q, length);
}

void fresnelIntegrals(double x, double* c, double* s) {
  const double ax = std::fabs(x);
  double cv = 0.0, sv = 0.0;
  if (ax <= kFresnelSeriesLimit) {
    // At most 3/2 * pi * 25 rad of turn: summed directly.
    const std::complex<double> z = summedIntegral(0.0, std::numbers::pi / 2.0, ax);
    cv = z.real();
    sv = z.imag();
  } else if (const double u = std::numbers::pi * ax * ax; std::isfinite(u)) {
    // C = 1/2 + f*sin(pi*x^2/2) - g*cos(pi*x^2/2), S = 1/2 - f*cos(pi*x^2/2) - g*sin(pi*x^2/2)
    // with f = fs/(pi*x) and g = gs/(pi^2*x^3).
    double f = 0.0, g = 0.0;
    auxiliarySums(1.0 / u, &f, &g);
    f /= std::numbers::pi * ax;
    g /= std::numbers::pi * std::numbers::pi * ax * ax * ax;
    const double phase = u / 2.0;
    cv = 0.5 + f * std::sin(phase) - g * std::cos(phase);
    sv = 0.5 - f * std::cos(phase) - g * std::sin(phase);
  } else {
    // Beyond every double's reach of the phase the integrals are 1/2 to the last place.
    cv = sv = std::isnan(x) ? x : 0.5;
  }
  if (x < 0) {
    cv = -cv;
    sv = -sv;
  }
  if (c) *c = cv;
  if (s) *s = sv;
}

}  // namespace grdx::geom
