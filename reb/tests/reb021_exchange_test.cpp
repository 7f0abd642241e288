// GWX_REB021IMPORT and GWX_REB021EXPORT through pwhost.
#include <gtest/gtest.h>

#include "grdx/tests/sample_drawing.h"
#include "reb/tests/reb_exchange_fixture.h"

namespace {

class Reb021Exchange : public reb::testing::ExchangeInPwhost {};

TEST_F(Reb021Exchange, Smoke) {
  grdx::testing::buildSampleDrawing(sites());
  run("GWX_REB021EXPORT\ndlg set IDC_FILE out.021\ndlg click IDOK\nQUIT\n");
  std::cout << m_last.transcript << "\n" << contents("out.021");
}

}  // namespace
