#include "grdx/geom/fresnel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace grdx::geom {
namespace {

// Largest turn of the phase on one piece of the sum, rad.
constexpr double kMaxPhaseStep = 0.5;
// Beyond this argument the Fresnel integrals come from their asymptotic expansion.
constexpr double kFresnelSeriesLimit = 5.0;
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

}  // namespace

std::complex<double> quadraticPhaseIntegral(double p, double q, double length) {
  if (length == 0.0) return {0.0, 0.0};
  const double rate = std::max(std::fabs(p), std::fabs(p + 2.0 * q * length));
  const double turn = rate * std::fabs(length) + std::fabs(q) * length * length;
  const int pieces = std::max(1, static_cast<int>(std::ceil(turn / kMaxPhaseStep)));
  const double h = length / pieces;
  std::complex<double> sum(0.0, 0.0);
  for (int k = 0; k < pieces; ++k) {
    const double a = k * h;
    const double phase = p * a + q * a * a;
    sum += std::polar(1.0, phase) * shortPieceIntegral(p + 2.0 * q * a, q, h);
  }
  return sum;
}

void fresnelIntegrals(double x, double* c, double* s) {
  const double ax = std::fabs(x);
  double cv = 0.0, sv = 0.0;
  if (ax <= kFresnelSeriesLimit) {
    const std::complex<double> z = quadraticPhaseIntegral(0.0, std::numbers::pi / 2.0, ax);
    cv = z.real();
    sv = z.imag();
  } else {
    // C = 1/2 + f*sin(pi*x^2/2) - g*cos(pi*x^2/2), S = 1/2 - f*cos(pi*x^2/2) - g*sin(pi*x^2/2)
    // with f ~ 1/(pi*x) * sum (-1)^n (4n-1)!!/(pi*x^2)^(2n) and
    //      g ~ 1/(pi^2*x^3) * sum (-1)^n (4n+1)!!/(pi*x^2)^(2n).
    const double u = std::numbers::pi * ax * ax;
    const double u2 = u * u;
    double f = 0.0, g = 0.0;
    double tf = 1.0, tg = 1.0;
    for (int n = 0; n < kMaxSeriesTerms; ++n) {
      f += tf;
      g += tg;
      const double nf = -tf * (4.0 * n + 1.0) * (4.0 * n + 3.0) / u2;
      const double ng = -tg * (4.0 * n + 3.0) * (4.0 * n + 5.0) / u2;
      if (std::fabs(nf) >= std::fabs(tf) || std::fabs(nf) < kSeriesEpsilon) break;
      tf = nf;
      tg = ng;
    }
    f /= std::numbers::pi * ax;
    g /= std::numbers::pi * std::numbers::pi * ax * ax * ax;
    const double phase = u / 2.0;
    cv = 0.5 + f * std::sin(phase) - g * std::cos(phase);
    sv = 0.5 - f * std::cos(phase) - g * std::sin(phase);
  }
  if (x < 0) {
    cv = -cv;
    sv = -sv;
  }
  if (c) *c = cv;
  if (s) *s = sv;
}

}  // namespace grdx::geom
