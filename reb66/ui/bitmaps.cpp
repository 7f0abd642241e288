/*
 * Draws the dialogs' small pictures from character art and puts them on controls in the colour of
 * the button face. The art is stored in a module's resource directory under the bitmap names, and
 * a dialog later loads it back by those names. The resources must therefore be filled before a
 * dialog asks for its pictures. Each loaded bitmap is recoloured in memory, then handed to its
 * button or picture control, while the DialogBitmaps object keeps the bitmap itself.
 */
#include "reb66/ui/bitmaps.h"

#include <cstdint>
#include <vector>

#include "win/system_metrics.h"

namespace reb66 {
namespace {

// Pixels of the bitmaps a dialog takes: four bytes each, the most it recolours.
constexpr DWORD kMostPixelBytes = 2048;
// Serves both as the colour to replace and as the mask that leaves the top byte of a pixel out of
// the comparison.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Pairs an art character with its colour as RRGGBB. The dot is the background: its white is what
// apply turns into the button face, so no visible part of a picture may use pure white.
constexpr char kPalette[] = ". FFFFFF  # 404040  y E0B040  b 3070C0  r C03030  g 40A040";

}  // namespace

void addDialogBitmaps(pwin::ResourceDirectory& d) {
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapOpen, 0, kPalette,
                                          {"..........", ".###......", "#yyy####..", "#yyyyyyy#.", "#y########",
                                           "#y#yyyyyy#", "##yyyyyy#.", "#########."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapPreview, 0, kPalette,
                                          {"#######...", "#.....#...", "#.###.#...", "#.....#...", "#.##.###..",
                                           "#....#..#.", "######..#.", ".....###.#"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapPick, 0, kPalette,
                                          {"....#.....", "....#.....", "..#####...", "..#.r.#...", "###rrr###.",
                                           "..#.r.#...", "..#####...", "....#....."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapSave, 0, kPalette,
                                          {"#########.", "#b#...#b#.", "#b#...#b#.", "#b#####b#.", "#bbbbbbb#.",
                                           "#b.....b#.", "#b.....b#.", "#########."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapSite, 0, kPalette,
                                          {"..........", ".gggggggg.", ".g......g.", ".g.gggg.g.", ".g.g..g.g.",
                                           ".g.gggg.g.", ".gggggggg.", ".........."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapAlignment, 0, kPalette,
                                          {"........r.", ".......r..", "......r...", ".....r....", "...rr.....",
                                           ".rr.......", "r.........", ".........."}));
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapSampleLineGroup, 0, kPalette,
                                          {".b..b..b..", ".b..b..b..", ".b..b..b..", "##########", ".b..b..b..",
                                           ".b..b..b..", ".b..b..b..", ".........."}));
}

void DialogBitmaps::apply(CWnd& dialog, std::initializer_list<BitmapPlace> places) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF holds red in its lowest byte, a pixel holds blue there, so the outer two channels
  // change places. A face of RGB(212, 208, 200) is the COLORREF 0xC8D0D4 and becomes the pixel
  // value 0xD4D0C8.
  const std::uint32_t faceRgb = (static_cast<std::uint32_t>(GetRValue(face)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(face)) << 8) | GetBValue(face);
  for (const BitmapPlace& place : places) {
    CWnd* control = dialog.GetDlgItem(place.id);
    // A dialog gets at most kMost pictures; further places are passed over.
    if (control == nullptr || m_used == kMost) continue;
    CBitmap& bitmap = m_bitmaps[m_used];
    if (!bitmap.LoadBitmap(place.name)) continue;
    // Counted after a successful load, so a name that fails to load leaves its slot to the next
    // place.
    ++m_used;
    std::vector<std::uint32_t> pixels(kMostPixelBytes / sizeof(std::uint32_t));
    // The call returns the bytes it copied, and the loop and the write back keep to that count. A
    // picture of 10 by 8 pixels gives 320 bytes, or 80 pixels. Four bytes are taken as one pixel,
    // so the art must load with 32 bits per pixel.
    const DWORD bytes = bitmap.GetBitmapBits(kMostPixelBytes, pixels.data());
    for (DWORD i = 0; i < bytes / sizeof(std::uint32_t); ++i)
      if ((pixels[i] & kWhite) == kWhite) pixels[i] = faceRgb;
    bitmap.SetBitmapBits(bytes, pixels.data());
    // The control is given the bitmap's handle while m_bitmaps still owns it, so this object has
    // to outlive the controls' use of it.
    if (place.button)
      static_cast<CButton*>(control)->SetBitmap(bitmap);
    else
      static_cast<CStatic*>(control)->SetBitmap(bitmap);
  }
}

}  // namespace reb66
