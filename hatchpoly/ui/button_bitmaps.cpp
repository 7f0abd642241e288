/*
 * Adds the two pick-button pictures, drawn as rows of characters, to a resource directory under
 * the names by which the main dialog later loads them.
 */
#include "hatchpoly/ui/button_bitmaps.h"

namespace hatchpoly {

namespace {
// Pairs each character used in the drawings with a colour in hex digits; a new character in a
// drawing needs its entry here too.
constexpr char kPalette[] = ". C0C0C0  # 000000  r D02020  w FFFFFF";
}  // namespace

// Only appends to d.bitmaps. Both drawings are 16 rows of 16 characters, so an edit has to keep
// each row at that length.
void addButtonBitmaps(pwin::ResourceDirectory& d) {
  // An arrow over a box with a red cross: select entities.
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapSelect, 0, kPalette,
                                          {"................", ".#..............", ".##.............", ".#w#............",
                                           ".#ww#...........", ".#www#..........", ".#wwww#.........", ".#www###........",
                                           ".##w#...........", ".#..#..#########", ".....#.#r.....r#", "......##.r...r.#",
                                           ".......#..r.r..#", ".......#...r...#", ".......#..r.r..#", ".......#########"}));
  // An arrow with a red cross: pick points.
  d.bitmaps.push_back(pwin::bitmapFromArt(kBitmapPick, 0, kPalette,
                                          {"................", ".#..............", ".##.............", ".#w#............",
                                           ".#ww#...........", ".#www#..........", ".#wwww#.........", ".#www###........",
                                           ".##w#...........", ".#..#.....r...r.", ".....#.....r.r..", "......#.....r...",
                                           "...........r.r..", "..........r...r.", "................", "................"}));
}

}  // namespace hatchpoly
