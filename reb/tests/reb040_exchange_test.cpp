// The axis exchange commands through pwhost.
#include <gtest/gtest.h>

#include <iostream>

#include "grdx/tests/sample_drawing.h"
#include "reb/tests/reb_exchange_fixture.h"

namespace {

class Reb040Exchange : public reb::testing::ExchangeInPwhost {};

TEST_F(Reb040Exchange, Smoke) {
  grdx::testing::buildSampleDrawing(sites());
  run("GWX_REB040EXPORT\ndlg set IDC_FILE out.040\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL a1\ndlg click IDOK\ndlg click IDOK\n"
      "GWX_REB050EXPORT\ndlg set IDC_FILE out.050\ndlg click IDOK\n"
      "GWX_REB040IMPORT\ndlg set IDC_FILE out.040\ndlg set IDC_ALIGNMENT Neu\ndlg click IDOK\n"
      "GWX_REB040IMPORT\ndlg set IDC_FILE out.040\ndlg set IDC_ALIGNMENT Neu2\ndlg select IDC_DRAWMODE #1\ndlg click IDOK\n"
      "GWX_REB040EXPORT\ndlg set IDC_FILE back.040\ndlg select IDC_LEFT Neu\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL a1\ndlg click IDOK\ndlg click IDOK\n"
      "GWX_REB040EXPORT\ndlg set IDC_FILE back2.040\ndlg select IDC_LEFT Neu2\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL a1\ndlg click IDOK\ndlg click IDOK\n"
      "QUIT\n");
  std::cout << m_last.transcript << "\n" << contents("out.040") << "\n" << contents("out.050") << "\n" << contents("back.040") << "\n" << contents("back2.040");
}

}  // namespace
