// A small library that carries resources as a plug-in or resource library does: a
// string table over two blocks, a dialog template and two bitmaps.
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

void addResources(pwin::ResourceDirectory& d) {
  d.strings = {{1, L"first"},  {3, L"files"},  {4, L"All"}, {5, L"second"},
               {17, L"block two"}, {20, L""},  {30, std::wstring(255, L'x')}};
  pwin::DialogTemplate t;
  t.id = 950;
  t.name = L"IDD_MODULE";
  t.caption = L"Module Dialog";
  t.cx = 120;
  t.cy = 60;
  t.controls = {pwin::ctl::defPushButton(IDOK, L"OK", 35, 40, 50, 14),
                pwin::ctl::picture(10, L"IDB_TEST", 7, 7, 15, 13)};
  d.dialogs.push_back(t);
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_TEST", 0, ". FFFFFF  r FF0000  g 00FF00", {"r.g", "..."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"", 106, "# 000000", {"##", "##"}));
}

}  // namespace

PWIN_RESOURCES(addResources)

extern "C" int svcTestAnswer() { return 42; }
