// The pictures of the REB dialogs' buttons and labels, 12 x 12 pixels. White is
// the background: the dialogs turn it into the button face.
#include "win/resources.h"

namespace {

// Pairs of one art character and its colour as RRGGBB, separated by spaces: b is 2060C0, so red
// 20, green 60, blue C0. Every picture below is drawn with these seven characters, so changing an
// entry recolours each picture that uses it, and a new character in the art needs its pair here
// first. The white of '.' is the background colour and has to stay white.
constexpr const char* kPalette = ". FFFFFF # 202020 b 2060C0 g 30A040 r C03020 y E0B020 o 808080";

// Appends one bitmap per picture to the directory, without looking for a name that is already
// there. Each picture is twelve strings of twelve characters, top row first, one character per
// pixel. Mind the commas: two neighbouring literals without one are joined by the language into a
// single row of 24 characters, which leaves eleven rows and still compiles.
void addBitmaps(pwin::ResourceDirectory& d) {
  // The folder's fill is y because a '.' inside an outline is background too, and would show the
  // button face.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_OPEN", 0, kPalette,
                                          {"............", ".###........", "#yyy#.......", "#yyyy######.",
                                           "#yyyyyyyyy#.", "#yy#########", "#yy#yyyyyyy#", "#y#yyyyyyy#.",
                                           "#y#yyyyyyy#.", "##yyyyyyy#..", "#########...", "............"}));
  // Here the gaps inside the outline are '.' on purpose: the light parts of the disk take the
  // button face.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SAVE", 0, kPalette,
                                          {"............", "##########..", "#b#....#b#..", "#b#....#b#..",
                                           "#b#....#b#..", "#bb####bb#..", "#bbbbbbbb#..", "#bb####bb#..",
                                           "#bb#..#bb#..", "#bb#..#bb#..", "##########..", "............"}));
  // The lens handle runs down to the page's right edge in column 5, so the two shapes touch;
  // moving one means redrawing the other.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PREVIEW", 0, kPalette,
                                          {"........###.", ".......#...#", "######.#...#", "#....#.#...#",
                                           "#.##.#..###.", "#....#.##...", "#.##.##.....", "#....#......",
                                           "#.##.#......", "#....#......", "######......", "............"}));
  // The arrow's tip is at column 1, row 1, counted from 0.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PICK", 0, kPalette,
                                          {"............", ".#..........", ".##.........", ".#r#........",
                                           ".#rr#.......", ".#rrr#......", ".#rrrr#.....", ".#rr###.....",
                                           ".##.#r#.....", ".#...#r#....", ".....###....", "............"}));
  // The pole in column 1 runs down to row 7, one row into the green, so that the flag stands in
  // the ground.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SITE", 0, kPalette,
                                          {"............", ".####.......", ".#rr#.......", ".####.......",
                                           ".#..........", ".#..........", ".#.ggggggg..", ".#gggggggg..",
                                           "ggggggggggg.", "ggggggggggg.", "............", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_ALIGNMENT", 0, kPalette,
                                          {"............", "..........r.", ".........r..", "........r...",
                                           ".......r....", "......r.....", ".....r......", "...rr.......",
                                           ".rr.........", "r...........", "............", "............"}));
  // Column 0 and row 9 are the axes, with ticks in row 10. The curve in rows 2 to 6 has the same
  // pixels as in the profile picture below.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PROFILEVIEW", 0, kPalette,
                                          {"#...........", "#...........", "#....bbb....", "#...b...b...",
                                           "#..b.....b..", "#.b.......b.", "#b.........b", "#...........",
                                           "#...........", "############", "#.#.#.#.#.#.", "............"}));
  // Without axes the curve has room for one more pixel, at column 0 of row 7.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PROFILE", 0, kPalette,
                                          {"............", "............", ".....bbb....", "....b...b...",
                                           "...b.....b..", "..b.......b.", ".b.........b", "b...........",
                                           "............", "............", "............", "............"}));
  // The curve moves up one row to make room for the dashed rows, y in row 7 and o in row 9, that
  // mark this and other style pictures.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PROFILESTYLE", 0, kPalette,
                                          {"............", ".....bbb....", "....b...b...", "...b.....b..",
                                           "..b.......b.", ".b.........b", "............", "yyy.yyy.yyy.",
                                           "............", "ooo.ooo.ooo.", "............", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PROFILEVIEWSTYLE", 0, kPalette,
                                          {"#...........", "#....bbb....", "#...b...b...", "#..b.....b..",
                                           "#.b.......b.", "#b.........b", "############", "............",
                                           "yyy.yyy.yyy.", "............", "ooo.ooo.ooo.", "............"}));
  // Rules in rows 0, 3, 6 and 9 make three bands, told apart by marks one, two and three pixels
  // wide.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_PROFILEVIEWBANDSTYLE", 0, kPalette,
                                          {"############", "#..........#", "#.#.#.#.#..#", "############",
                                           "#..........#", "#.##.##.##.#", "############", "#..........#",
                                           "#.###.###..#", "############", "............", "............"}));
  // The line is squeezed from nine rows to seven, so that the dashes fit in rows 9 and 11.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_ALIGNMENTSTYLE", 0, kPalette,
                                          {"............", "..........r.", ".........r..", "........r...",
                                           ".......r....", ".....rr.....", "...rr.......", "rrr.........",
                                           "............", "yyy.yyy.yyy.", "............", "ooo.ooo.ooo."}));
  // Lettering in rows 8 to 10 takes the place of the dashes, which sets it apart from the style
  // picture above.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_ALIGNMENTLABELSTYLE", 0, kPalette,
                                          {"............", "..........r.", "........rr..", "......rr....",
                                           "....rr......", "..rr........", "rr..........", "............",
                                           "###.#.#.###.", ".#..#.#..#..", ".#...#...#..", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_LAYER", 0, kPalette,
                                          {"............", ".....##.....", "...##yy##...", ".##yyyyyy##.",
                                           "...##yy##...", ".##.####.##.", "...##bb##...", ".##bbbbbb##.",
                                           "...##bb##...", ".....##.....", "............", "............"}));
  // The point, surface and prism dialogs.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SURFACE", 0, kPalette,
                                          {"............", ".....#......", "....#g#.....", "...#ggg#....",
                                           "..#ggggg#...", ".#ggg#ggg#..", "#ggg#.#ggg#.", "#gg#...#gg#.",
                                           "#g#.....#g#.", "###########.", "............", "............"}));
  // The five colour bars in rows 8 and 9 are the style mark of this group; the point style and
  // point label style pictures repeat them in rows 7 and 8.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_SURFACESTYLE", 0, kPalette,
                                          {"............", ".....#......", "....#g#.....", "...#ggg#....",
                                           "..#ggggg#...", ".#ggggggg#..", "###########.", "............",
                                           ".r.y.b.g.o..", ".r.y.b.g.o..", "............", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTGROUP", 0, kPalette,
                                          {"............", ".r.....r....", "rrr...rrr...", ".r.....r....",
                                           "............", "....r.....r.", "...rrr...rrr", "....r.....r.",
                                           "..r.........", ".rrr........", "..r.........", "............"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTSTYLE", 0, kPalette,
                                          {"............", ".....r......", ".....r......", "...rrrrr....",
                                           ".....r......", ".....r......", "............", ".r.y.b.g.o..",
                                           ".r.y.b.g.o..", "............", "............", "............"}));
  // The cross shrinks to three pixels, as in the point group picture, to leave columns 4 to 10 for
  // the letters.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_ZRKGWX_POINTLABELSTYLE", 0, kPalette,
                                          {"............", ".r..........", "rrr.###.###.", ".r...#..#.#.",
                                           ".....#..###.", ".....#..#...", "............", ".r.y.b.g.o..",
                                           ".r.y.b.g.o..", "............", "............", "............"}));
}

}  // namespace

// Stands outside the unnamed namespace, whose names are still visible here. It is the only use of
// addBitmaps, which no other source file can reach, so without it none of the pictures would be
// added.
PWIN_RESOURCES(addBitmaps)
