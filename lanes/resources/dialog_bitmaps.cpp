// The small pictures of the plug-in's dialogs, 16 x 16 pixels: the pick button and the
// chooser labels of the site and category dialogs, the lane dialog's plus and delete
// buttons and its style and layer labels. White is the background: the dialogs turn it
// into the button face (the plus and delete buttons keep it).
#include "win/resources.h"

namespace {

// Pairs of a drawing character and its colour as RRGGBB: white, near black, blue, green and red.
// Each character used in the pictures below needs an entry here.
constexpr const char* kPalette = ". FFFFFF # 202020 b 2060C0 g 30A040 r C03020";

// Each picture is 16 strings of 16 characters, top row first, one character a pixel. A changed row
// has to keep its length. All of them share kPalette, so a new colour there affects every picture.
void addBitmaps(pwin::ResourceDirectory& d) {
  // A red arrow with a dark outline, its tip at the upper left.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PICK", 0, kPalette,
      {"................", "..#.............", "..##............", "..#r#...........", "..#rr#..........",
       "..#rrr#.........", "..#rrrr#........", "..#rrrrr#.......", "..#rrrrrr#......", "..#rrr####......",
       "..#r#r#.........", "..##.#r#........", "..#...#r#.......", "......###.......", "................",
       "................"}));
  // A red flag on a dark pole, with a green mound below it.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_SITE", 0, kPalette,
      {"................", "..#####.........", "..#rrr#.........", "..#####.........", "..#.............",
       "..#.............", "..#.............", "..#...ggggggg...", "..#.ggggggggggg.", ".gggggggggggggg.",
       "gggggggggggggggg", "gggggggggggggggg", "................", "................", "................",
       "................"}));
  // A red line one pixel wide that falls from the upper right to the lower left.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_ALIGNMENT", 0, kPalette,
      {"................", "..............r.", ".............r..", "............r...", "...........r....",
       "..........r.....", ".........r......", "........r.......", ".......r........", "......r.........",
       "....rr..........", "..rr............", ".r..............", "r...............", "................",
       "................"}));
  // A blue arch with open ends; its feet touch the left and right edges.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PROFILE", 0, kPalette,
      {"................", "................", "................", "......bbbb......", ".....b....b.....",
       "....b......b....", "...b........b...", "..b..........b..", ".b............b.", "b..............b",
       "................", "................", "................", "................", "................",
       "................"}));
  // Two green bars, 4 pixels thick and 12 long, cross in the middle and leave a margin of 2 on
  // each side.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PLUS", 0, kPalette,
      {"................", "................", "......gggg......", "......gggg......", "......gggg......",
       "......gggg......", "..gggggggggggg..", "..gggggggggggg..", "..gggggggggggg..", "..gggggggggggg..",
       "......gggg......", "......gggg......", "......gggg......", "......gggg......", "................",
       "................"}));
  // A red cross, 12 pixels wide and high like the plus, but one row higher: 1 empty row above and
  // 3 below.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_DELETE", 0, kPalette,
      {"................", "..rr........rr..", "..rrr......rrr..", "...rrr....rrr...", "....rrr..rrr....",
       ".....rrrrrr.....", "......rrrr......", "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....",
       "...rrr....rrr...", "..rrr......rrr..", "..rr........rr..", "................", "................",
       "................"}));
  // A dark frame around red, blue and green stripes; the last stripe is split into a red and a
  // blue half.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_ALIGNMENTSTYLE", 0, kPalette,
      {"................", ".##############.", ".#............#.", ".#.rrrrrrrrrr.#.", ".#............#.",
       ".#.bbbbbbbbbb.#.", ".#............#.", ".#.gggggggggg.#.", ".#............#.", ".#.rrrr..bbbb.#.",
       ".#............#.", ".##############.", "................", "................", "................",
       "................"}));
  // A dark letter A above a red line across the full width, with four blue ticks below it.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_ALIGNMENTLABELSTYLE", 0, kPalette,
      {"................", "......###.......", ".....#...#......", "....#.....#.....", "....#######.....",
       "....#.....#.....", "....#.....#.....", "................", "rrrrrrrrrrrrrrrr", "................",
       "..b...b...b...b.", "..b...b...b...b.", "................", "................", "................",
       "................"}));
  // Three slanted sheets with dark outlines, filled blue, green and red from the top, with one
  // empty row between them.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_LAYER", 0, kPalette,
      {"................", "....##########..", "...#bbbbbbbbb#..", "..##########....", "................",
       "....##########..", "...#ggggggggg#..", "..##########....", "................", "....##########..",
       "...#rrrrrrrrr#..", "..##########....", "................", "................", "................",
       "................"}));
}

}  // namespace

// addBitmaps has internal linkage, so this line is its only link to the rest of the program;
// without it the pictures would not be added.
PWIN_RESOURCES(addBitmaps)
