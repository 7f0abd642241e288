// Templates, bitmaps and strings come from the current resource module or the chain.
#include <gtest/gtest.h>

#include "dlg_session.h"
#include "mfc/ui.h"

namespace {

class DlgResourceModule : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = LoadLibrary(L"svc_test_resources.dll");
    ASSERT_NE(m_module, nullptr) << pwin::lastLoaderError();
  }
  void TearDown() override { FreeLibrary(m_module); }
  HMODULE m_module = nullptr;
};

CString loaded(UINT id) {
  CString s;
  return s.LoadString(id) ? s : CString(L"(none)");
}

}  // namespace

TEST_F(DlgResourceModule, TheCurrentResourceModuleGivesTemplatesBitmapsAndStrings) {
  ASSERT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_EQ(loaded(3), L"(none)");
  {
    DlgSession session(L"");
    CDialog dlg(950u);
    EXPECT_EQ(dlg.DoModal(), -1);  // the program has no template 950
  }
  {
    CResourceModuleScope useModule(m_module);
    EXPECT_EQ(AfxGetResourceHandle(), m_module);
    EXPECT_EQ(loaded(3), L"files");
    DlgSession session(L"dlg click IDOK\n");
    CDialog dlg(950u);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The picture of the template loaded its bitmap from the same module.
    EXPECT_TRUE(session.shows(L"Dialog 950 \"Module Dialog\"\n  1 button \"OK\" [default]\n  10 picture 3x2\n"));
  }
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_EQ(loaded(3), L"(none)");
}

TEST_F(DlgResourceModule, AnExtensionModuleServesLookupsWhileItIsInTheChain) {
  AFX_EXTENSION_MODULE state;
  ASSERT_TRUE(AfxInitExtensionModule(state, m_module));
  new CDynLinkLibrary(state);  // deleted by AfxTermExtensionModule
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(950), RT_DIALOG), m_module);
  EXPECT_EQ(loaded(17), L"block two");
  CBitmap picture;
  EXPECT_TRUE(picture.LoadBitmap(L"IDB_TEST"));
  AfxTermExtensionModule(state);
  EXPECT_EQ(loaded(17), L"(none)");
  CBitmap gone;
  EXPECT_FALSE(gone.LoadBitmap(L"IDB_TEST"));
}

TEST_F(DlgResourceModule, WhitePixelsOfAButtonBitmapTakeTheFaceColour) {
  CResourceModuleScope useModule(m_module);
  CBitmap b;
  ASSERT_TRUE(b.LoadBitmap(L"IDB_TEST"));
  BITMAP bm;
  b.GetBitmap(&bm);
  ASSERT_EQ(bm.bmBitsPixel, 32);
  // As the dialogs do it: in the first 2048 bytes, 4 bytes a pixel, blue, green, red.
  BYTE bits[2048] = {};
  const DWORD n = b.GetBitmapBits(sizeof bits, bits);
  ASSERT_EQ(n, 24u);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (DWORD i = 0; i + 3 < n; i += 4)
    if (bits[i] == 255 && bits[i + 1] == 255 && bits[i + 2] == 255) {
      bits[i] = GetBValue(face);
      bits[i + 1] = GetGValue(face);
      bits[i + 2] = GetRValue(face);
    }
  b.SetBitmapBits(n, bits);
  BYTE after[24];
  b.GetBitmapBits(sizeof after, after);
  EXPECT_EQ(after[0 + 2], 255);  // the red pixel stays red
  EXPECT_EQ(after[4 + 0], 240);  // the white one took the face colour
  EXPECT_EQ(after[12 + 1], 240);
}
