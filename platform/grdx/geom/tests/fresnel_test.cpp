#include "grdx/geom/fresnel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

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

TEST(QuadraticPhaseIntegral, PhasesThatTurnFarComeFromTheEnds) {
  // Reference values to 20 digits (an independent arbitrary-precision quadrature).
  struct Case {
    double p, q, length, real, imag;
  };
  const Case cases[] = {
      // C(100) + i S(100): p = 0, q = pi/2.
      {0.0, std::numbers::pi / 2.0, 100.0, 0.49999989867881789756, 0.49681690114783755327},
      {0.0, std::numbers::pi / 2.0, 1000.5, 0.50012175095081008272, 0.49970606693895421723},
      // The stationary point just before the start.
      {0.01, 0.5, 100.0, 0.87223420910272086847, 0.87703513707122730461},
      // The stationary point inside: the phase falls, then rises.
      {-3.0, 0.02, 250.0, 2.2749441020886443774, 12.105165428733471093},
      // Both ends close to the stationary point.
      {0.02, 0.0008, 150.0, 15.559146794692830234, 22.287994296973479839},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    const std::complex<double> z = quadraticPhaseIntegral(k.p, k.q, k.length);
    EXPECT_NEAR(z.real(), k.real, 1e-11);
    EXPECT_NEAR(z.imag(), k.imag, 1e-11);
    // The mirror image: the phase and its sign turned round.
    const std::complex<double> mirrored = quadraticPhaseIntegral(-k.p, -k.q, k.length);
    EXPECT_NEAR(mirrored.real(), k.real, 1e-11);
    EXPECT_NEAR(mirrored.imag(), -k.imag, 1e-11);
  }
  // q = 0 far round: still the arc's chord.
  const double p = 1.7, length = 2000.0;
  const std::complex<double> arc = quadraticPhaseIntegral(p, 0.0, length);
  EXPECT_NEAR(arc.real(), std::sin(p * length) / p, 1e-12);
  EXPECT_NEAR(arc.imag(), 2.0 * std::pow(std::sin(p * length / 2.0), 2) / p, 1e-12);
}

TEST(QuadraticPhaseIntegral, AnyLengthOfSpiralEndsAtItsRadiusFromItsLimitPoint) {
  // A clothoid from straight to radius R over the length L winds round the point
  // (1+i)/2 * sqrt(pi/(2q)), q = 1/(2RL); where its radius is R it lies R from that point.
  const double radius = 300.0;  // m
  for (double length : {2e10, 1e15, 1e22}) {
    SCOPED_TRACE(length);
    const double q = 1.0 / (2.0 * radius * length);
    const std::complex<double> limit = std::sqrt(std::numbers::pi / (2.0 * q)) * std::complex<double>(0.5, 0.5);
    const std::complex<double> end = quadraticPhaseIntegral(0.0, q, length);
    ASSERT_TRUE(std::isfinite(end.real()) && std::isfinite(end.imag()));
    // Rounding of the limit point's coordinates (1e12 m at the longest) allows a millimetre.
    EXPECT_NEAR(std::abs(end - limit), radius, 1e-3);
  }
}

TEST(QuadraticPhaseIntegral, NoNumberInGivesNoNumberOut) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [p, q, length] : {std::tuple{inf, 0.0, 1.0}, std::tuple{0.0, nan, 1.0}, std::tuple{0.0, 1.0, -inf}}) {
    const std::complex<double> z = quadraticPhaseIntegral(p, q, length);
    EXPECT_TRUE(std::isnan(z.real()) && std::isnan(z.imag()));
  }
}
