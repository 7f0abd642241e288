/*
 * Answers colour, brush and metric queries from two constant tables, so neither the display nor
 * the user's settings are consulted. Colour and metric lookups scan their table from the front and
 * fall back to 0. The brush lookup takes its colour from the colour lookup and keeps each brush it
 * makes in a map, the one piece of state here that changes.
 */
#include "win/system_metrics.h"

#include <map>

#include "win/gdi.h"

namespace {

struct Colour {
  int index;
  COLORREF value;
};

// Aliases share a number, so the COLOR_BTNFACE row also answers COLOR_3DFACE (15). Index 25 has no
// row.
constexpr Colour kColours[] = {
    {COLOR_SCROLLBAR, RGB(200, 200, 200)},
    {COLOR_BACKGROUND, RGB(0, 0, 0)},
    {COLOR_ACTIVECAPTION, RGB(153, 180, 209)},
    {COLOR_INACTIVECAPTION, RGB(191, 205, 219)},
    {COLOR_MENU, RGB(240, 240, 240)},
    {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(100, 100, 100)},
    {COLOR_MENUTEXT, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_CAPTIONTEXT, RGB(0, 0, 0)},
    {COLOR_ACTIVEBORDER, RGB(180, 180, 180)},
    {COLOR_INACTIVEBORDER, RGB(244, 247, 252)},
    {COLOR_APPWORKSPACE, RGB(171, 171, 171)},
    {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(240, 240, 240)},
    {COLOR_BTNSHADOW, RGB(160, 160, 160)},
    {COLOR_GRAYTEXT, RGB(109, 109, 109)},
    {COLOR_BTNTEXT, RGB(0, 0, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(105, 105, 105)},
    {COLOR_3DLIGHT, RGB(227, 227, 227)},
    {COLOR_INFOTEXT, RGB(0, 0, 0)},
    {COLOR_INFOBK, RGB(255, 255, 225)},
    {COLOR_HOTLIGHT, RGB(0, 102, 204)},
    {COLOR_GRADIENTACTIVECAPTION, RGB(185, 209, 234)},
    {COLOR_GRADIENTINACTIVECAPTION, RGB(215, 228, 242)},
    {COLOR_MENUHILIGHT, RGB(51, 153, 255)},
    {COLOR_MENUBAR, RGB(240, 240, 240)},
};

struct Metric {
  int index;
  int value;
};

// Some values hang together: SM_CXMAXIMIZED 1936 is the 1920 screen plus a sizing frame of 4 and a
// padding of 4 on both sides. Change such rows together.
constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, 1920},     {SM_CYSCREEN, 1080},      {SM_CXVSCROLL, 17},       {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 23},      {SM_CXBORDER, 1},         {SM_CYBORDER, 1},         {SM_CXFIXEDFRAME, 3},
    {SM_CYFIXEDFRAME, 3},    {SM_CYVTHUMB, 17},        {SM_CXHTHUMB, 17},        {SM_CXICON, 32},
    {SM_CYICON, 32},         {SM_CXCURSOR, 32},        {SM_CYCURSOR, 32},        {SM_CYMENU, 20},
    {SM_CXFULLSCREEN, 1920}, {SM_CYFULLSCREEN, 1017},  {SM_MOUSEPRESENT, 1},     {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},      {SM_CXMIN, 136},          {SM_CYMIN, 39},           {SM_CXSIZE, 36},
    {SM_CYSIZE, 22},         {SM_CXSIZEFRAME, 4},      {SM_CYSIZEFRAME, 4},      {SM_CXMINTRACK, 136},
    {SM_CYMINTRACK, 39},     {SM_CXDOUBLECLK, 4},      {SM_CYDOUBLECLK, 4},      {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},          {SM_CXSMICON, 16},        {SM_CYSMICON, 16},        {SM_CXMAXTRACK, 1944},
    {SM_CYMAXTRACK, 1104},   {SM_CXMAXIMIZED, 1936},   {SM_CYMAXIMIZED, 1056},   {SM_CXMENUCHECK, 15},
    {SM_CYMENUCHECK, 15},    {SM_CXVIRTUALSCREEN, 1920}, {SM_CYVIRTUALSCREEN, 1080}, {SM_CMONITORS, 1},
    {SM_CXPADDEDBORDER, 4},
};

}  // namespace

COLORREF GetSysColor(int index) {
  for (const Colour& c : kColours)
    if (c.index == index) return c.value;
  // The same number as RGB(0, 0, 0), so a caller cannot tell an unknown index from black.
  return 0;
}

HBRUSH GetSysColorBrush(int index) {
  // One brush per colour for the life of the process, as stock objects are.
  static auto& brushes = *new std::map<int, HBRUSH>;
  // A new index gets a null entry here, which the lines below fill in place through the reference.
  HBRUSH& b = brushes[index];
  if (!b) {
    b = CreateSolidBrush(GetSysColor(index));
    pwin::markStockObject(b);
  }
  return b;
}

int GetSystemMetrics(int index) {
  for (const Metric& m : kMetrics)
    if (m.index == index) return m.value;
  // No row holds 0, so here 0 does mean an unknown index.
  return 0;
}
