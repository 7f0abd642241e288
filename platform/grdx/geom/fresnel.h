// Fresnel integrals and the integral of a quadratic phase, the core of every clothoid
// point.
//
// A clothoid piece that starts with curvature k0 and whose curvature changes at the rate
// c per metre has, at distance t from its start, the direction theta0 + k0*t + c*t^2/2;
// its chord from the start is exp(i*theta0) times the integral below with p = k0 and
// q = c/2. The integral is summed from its power series on pieces short enough that the
// phase turns by at most half a radian on each, which keeps every term small and the
// sum accurate to a few units of the last place. A phase that turns further than any
// road piece does (more than some five full circles) is taken from the Fresnel integrals at
// the two ends instead, so that any finite input takes the same short time; where the
// phase itself outgrows a double the result is no number (NaN).
#pragma once

#include <complex>

namespace grdx::geom {

// Integral of exp(i*(p*t + q*t^2)) for t from 0 to length (length may be negative); NaN
// for an input that is no finite number.
std::complex<double> quadraticPhaseIntegral(double p, double q, double length);

// The normalised Fresnel integrals C(x) = integral of cos(pi*t^2/2) and S(x) = integral
// of sin(pi*t^2/2) from 0 to x. Summed by series up to |x| = 5, from the asymptotic
// expansion beyond (whose error there is far below 1e-15).
void fresnelIntegrals(double x, double* c, double* s);

}  // namespace grdx::geom
