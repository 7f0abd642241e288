#include "grdx/geom/fresnel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using grdx::geom::fresnelIntegrals;
using grdx::geom::quadraticPhaseIntegral;

namespace {

constexpr double kValueTolerance = 1e-13;  // dimensionless

}  // namespace

TEST(FresnelIntegrals, MatchReferenceValuesOnBothSidesOfTheSeriesLimit) {
  // Reference values to 20 digits.
  struct Case {
    double x, c, s;
  };
  const Case cases[] = {
      {0.1, 0.09999753262708506805, 0.00052358954761221059949},
      {0.5, 0.49234422587144639288, 0.064732432859999277611},
      {1.0, 0.77989340037682282947, 0.43825914739035476608},
      {1.5, 0.44526117603982153506, 0.69750496008209301308},
      {2.5, 0.45741300964177704525, 0.61918175581959293611},
      {4.9, 0.50016096751230311334, 0.43506736178749369759},
      {5.1, 0.49978210997689418129, 0.56239007973300578907},
      {7.3, 0.5392680156584624041, 0.5189473278581444502},
      {12.0, 0.49994136935201138031, 0.47347456491993544793},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    double c = 0, s = 0;
    fresnelIntegrals(k.x, &c, &s);
    EXPECT_NEAR(c, k.c, kValueTolerance);
    EXPECT_NEAR(s, k.s, kValueTolerance);
    fresnelIntegrals(-k.x, &c, &s);
    EXPECT_NEAR(c, -k.c, kValueTolerance) << "odd functions";
    EXPECT_NEAR(s, -k.s, kValueTolerance);
  }
}

TEST(QuadraticPhaseIntegral, AgreesWithClosedFormsOfLineAndArc) {
  // q = 0: a circular arc of curvature p, whose chord is (sin(pL), 2 sin^2(pL/2)) / p.
  for (double p : {0.0, 1e-9, 0.004, -0.02, 1.7}) {
    SCOPED_TRACE(p);
    const double length = 250.0;
    const std::complex<double> z = quadraticPhaseIntegral(p, 0.0, length);
    const double cx = p == 0.0 ? length : std::sin(p * length) / p;
    const double cy = p == 0.0 ? 0.0 : 2.0 * std::pow(std::sin(p * length / 2.0), 2) / p;
    EXPECT_NEAR(z.real(), cx, 1e-9);
    EXPECT_NEAR(z.imag(), cy, 1e-9);
  }
  // Splitting the range anywhere gives the same sum.
  const double p = 0.003, q = 2e-5, a = 37.0, b = 140.0;
  const std::complex<double> whole = quadraticPhaseIntegral(p, q, b);
  const std::complex<double> head = quadraticPhaseIntegral(p, q, a);
  const std::complex<double> tail =
      std::polar(1.0, p * a + q * a * a) * quadraticPhaseIntegral(p + 2 * q * a, q, b - a);
  EXPECT_NEAR(std::abs(whole - (head + tail)), 0.0, 1e-10);
}
