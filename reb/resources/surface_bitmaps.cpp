// The pictures of the point, surface and prism dialogs, 12 x 12 pixels, beside those of
// the exchange dialogs. White is the background: the dialogs turn it into the button face.
#include "win/resources.h"

namespace {

// Pairs of a character and its RRGGBB colour, divided by blanks: g stands for 30A040, a green. A
// character used in a picture needs its pair here.
constexpr const char* kPalette = ". FFFFFF # 202020 b 2060C0 g 30A040 r C03020 y E0B020 o 808080";

// Each picture is twelve strings of twelve characters, top row first. Keep both counts when
// editing one, and draw no visible part in white, since it would vanish into the button face.
void addBitmaps(pwin::ResourceDirectory& d) {
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SURFACE", 0, kPalette,
                                          {"............", ".....#......", "....#g#.....", "...#ggg#....",
                                           "..#ggggg#...", ".#ggg#ggg#..", "#ggg#.#ggg#.", "#gg#...#gg#.",
                                           "#g#.....#g#.", "###########.", "............", "............"}));
  // The surface in plain form over a strip of five colours, two rows high; the strip marks the
  // style pictures, and the two point style pictures below carry it too.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SURFACESTYLE", 0, kPalette,
                                          {"............", ".....#......", "....#g#.....", "...#ggg#....",
                                           "..#ggggg#...", ".#ggggggg#..", "###########.", "............",
                                           ".r.y.b.g.o..", ".r.y.b.g.o..", "............", "............"}));
  // Five small crosses, with no colour strip because this is a group and not a style.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTGROUP", 0, kPalette,
                                          {"............", ".r.....r....", "rrr...rrr...", ".r.....r....",
                                           "............", "....r.....r.", "...rrr...rrr", "....r.....r.",
                                           "..r.........", ".rrr........", "..r.........", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTSTYLE", 0, kPalette,
                                          {"............", ".....r......", ".....r......", "...rrrrr....",
                                           ".....r......", ".....r......", "............", ".r.y.b.g.o..",
                                           ".r.y.b.g.o..", "............", "............", "............"}));
  // A small cross beside the letters T and P, above the colour strip.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTLABELSTYLE", 0, kPalette,
                                          {"............", ".r..........", "rrr.###.###.", ".r...#..#.#.",
                                           ".....#..###.", ".....#..#...", "............", ".r.y.b.g.o..",
                                           ".r.y.b.g.o..", "............", "............", "............"}));
}

}  // namespace

// Registers the pictures under the names given above, so a renamed picture must also be renamed
// where a dialog asks for it.
PWIN_RESOURCES(addBitmaps)
