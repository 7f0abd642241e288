// The pictures of the category dialogs' pick button and chooser labels, 16 x 16
// pixels. White is the background: the dialogs turn it into the button face.
#include "win/resources.h"

namespace {

// Pairs of a drawing character and its RRGGBB colour. Each character in the rows below needs its
// pair in this string. '.' is the white that the dialogs replace, so a picture can't use it for a
// part that should stay white on the button.
constexpr const char* kPalette = ". FFFFFF # 202020 b 2060C0 g 30A040 r C03020";

// Each picture is 16 strings of 16 characters, top row first, one character for a pixel. A row
// added, dropped or cut short would break the 16 x 16 size the dialogs are laid out for.
void addBitmaps(pwin::ResourceDirectory& d) {
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PICK", 0, kPalette,
      {"................", "..#.............", "..##............", "..#r#...........", "..#rr#..........",
       "..#rrr#.........", "..#rrrr#........", "..#rrrrr#.......", "..#rrrrrr#......", "..#rrr####......",
       "..#r#r#.........", "..##.#r#........", "..#...#r#.......", "......###.......", "................",
       "................"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_SITE", 0, kPalette,
      {"................", "..#####.........", "..#rrr#.........", "..#####.........", "..#.............",
       "..#.............", "..#.............", "..#...ggggggg...", "..#.ggggggggggg.", ".gggggggggggggg.",
       "gggggggggggggggg", "gggggggggggggggg", "................", "................", "................",
       "................"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_ALIGNMENT", 0, kPalette,
      {"................", "..............r.", ".............r..", "............r...", "...........r....",
       "..........r.....", ".........r......", "........r.......", ".......r........", "......r.........",
       "....rr..........", "..rr............", ".r..............", "r...............", "................",
       "................"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PROFILE", 0, kPalette,
      {"................", "................", "................", "......bbbb......", ".....b....b.....",
       "....b......b....", "...b........b...", "..b..........b..", ".b............b.", "b..............b",
       "................", "................", "................", "................", "................",
       "................"}));
}

}  // namespace

// addBitmaps has internal linkage, so the registration has to stand in this file, below the
// function it names.
PWIN_RESOURCES(addBitmaps)
