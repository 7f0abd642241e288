// The pictures of the volume dialogs: the buttons, the components beside their lists
// and the materials grid's row images. The buttons' and the corridor's pictures stand
// on the button face, which they are shown on as they are; the other components' on
// white, which the dialogs turn into the face; the row images on cyan, which the grid
// leaves out.
#include "volume/ui/super_grid_ctrl.h"
#include "volume/ui/volume_pictures.h"
#include "win/resources.h"

namespace {

using namespace vol;

// Pairs of a picture character and its RRGGBB colour: # is the dark outline 202020, r the red
// C03020. A character used in a picture has to have its pair here. The dot is the background,
// white in this palette and F0F0F0 in the button palette, and that is the one entry in which the
// two differ; a colour changed in one has to be changed in the other. In the button palette the
// dot and f are therefore the same colour, while here f gives the button face and c the cyan that
// marks the grid's transparent parts.
constexpr char kPalette[] =
    ". FFFFFF # 202020 y E0B020 b 2060C0 g 30A040 r C03020 o 808080 f F0F0F0 n A06030 c 00FFFF";
// The same colours, with the background in the button face.
constexpr char kButtonPalette[] =
    ". F0F0F0 # 202020 y E0B020 b 2060C0 g 30A040 r C03020 o 808080 f F0F0F0 n A06030 c 00FFFF";

// Each picture is a list of equally long rows with one character per pixel. The file buttons and
// the components are 14 by 14, the add and remove buttons 16 by 16. The corridor uses the
// white-background palette like the other components, but fills its ground with f instead of dots,
// which is how it comes to stand on the button face. The row images are one strip of 80 by 16,
// five images of 16 columns: the material starts at column 0, the corridor shape at 16, the
// surface at 32, the closed node at 48 and the open node at 64.
void addBitmaps(pwin::ResourceDirectory& d) {
  // Choose a file to read.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapOpen, kButtonPalette,
                                          {"..............", "..............", ".####.........", "#yyyy#........",
                                           "#yyyyy#######.", "#yyyyyyyyyyy#.", "#yy##########.", "#yy#yyyyyyyyy#",
                                           "#y#yyyyyyyyy#.", "#y#yyyyyyyyy#.", "##yyyyyyyyy#..", "############..",
                                           "..............", ".............."}));
  // Show the file.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapView, kButtonPalette,
                                          {"..............", ".#######......", ".#.....##.....", ".#.###..#.....",
                                           ".#......#.....", ".#.####.#.....", ".#.....###....", ".#.###.#..#...",
                                           ".#....#....#..", ".#....#....#..", ".#.....#..##..", ".#######.####.",
                                           "...........###", "............##"}));
  // Choose a file to write.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapSave, kButtonPalette,
                                          {"..............", ".############.", ".#b#......#b#.", ".#b#......#b#.",
                                           ".#b#......#b#.", ".#bb######bb#.", ".#bbbbbbbbbb#.", ".#bb######bb#.",
                                           ".#bb#..##.#b#.", ".#bb#..##.#b#.", ".#bb#..##.#b#.", ".############.",
                                           "..............", ".............."}));
  // Add to the grid.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapAdd, kButtonPalette,
                                          {"................", "................", "......gggg......", "......gggg......",
                                           "......gggg......", "......gggg......", "..gggggggggggg..", "..gggggggggggg..",
                                           "..gggggggggggg..", "..gggggggggggg..", "......gggg......", "......gggg......",
                                           "......gggg......", "......gggg......", "................", "................"}));
  // Remove the grid row.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapRemove, kButtonPalette,
                                          {"................", "................", "..rr........rr..", "..rrr......rrr..",
                                           "...rrr....rrr...", "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......",
                                           "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...",
                                           "..rrr......rrr..", "..rr........rr..", "................", "................"}));
  // Site.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapSite, kPalette,
                                          {"..............", "..#...........", "..#rrrr.......", "..#rrrrrr.....",
                                           "..#rrrr.......", "..#...........", "..#...........", "..#...gggg....",
                                           "..#.gggggggg..", ".ggggggggggggg", "gggggggggggggg", "gggggggggggggg",
                                           "..............", ".............."}));
  // Sample-line group.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapSampleLineGroup, kPalette,
                                          {"..............", "..#...#...#...", "..#...#...#...", "..#...#...#...",
                                           "..#...#...#...", "rrrrrrrrrrrrrr", "..#...#...#...", "..#...#...#...",
                                           "..#...#...#...", "..#...#...#...", "..............", "..............",
                                           "..............", ".............."}));
  // Alignment.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapAlignment, kPalette,
                                          {"..............", "............r.", "...........r..", "..........r...",
                                           ".........r....", "........r.....", ".......r......", "......r.......",
                                           ".....r........", "...rr.........", ".rr...........", "r.............",
                                           "..............", ".............."}));
  // Corridor.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, kBitmapCorridor, kPalette,
                                          {"ffffffffffffff", "ffffffffffffff", "ffffffffffffff", "ffff######ffff",
                                           "fff#oooooo#fff", "ff#oooooooo#ff", "f#oooooooooo#f", "##############",
                                           "ffffffffffffff", "ffffffffffffff", "ffffffffffffff", "ffffffffffffff",
                                           "ffffffffffffff", "ffffffffffffff"}));
  // The row images: a material, a corridor shape, a surface, a closed and an open node.
  d.bitmaps.push_back(pwin::bitmapFromArt({}, CSuperGridCtrl::kRowImagesBitmap, kPalette,
                                          {"cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "ccccccccccccccccccccccccccccccccccccccc#ccccccccc####cccccccccccc####ccccccccccc",
                                           "cccccc####cccccccccccccccccccccccccccc#g#ccccccc#yyyy#cccccccccc#yyyy#cccccccccc",
                                           "ccccc#yyyy#ccccccccc########ccccccccc#ggg#cccccc#yyyyy########cc#yyyyy########cc",
                                           "cccc#yyyyyy#ccccccc#oooooooo#ccccccc#gg#gg#ccccc#yyyyyyyyyyyyy#c#yy############c",
                                           "ccc#nnnnnnnn#ccccc#oooooooooo#ccccc#gg#c#gg#cccc#yyyyyyyyyyyyy#c#yy#yyyyyyyyyyy#",
                                           "cc#nnnnnnnnnn#ccc#oooooooooooo#ccc#gg#ccc#gg#ccc#yyyyyyyyyyyyy#c#y#yyyyyyyyyyy#c",
                                           "c#yyyyyyyyyyyy#c################c#gg#ccccc#gg#cc#yyyyyyyyyyyyy#c#y#yyyyyyyyyyy#c",
          "#nnnnnnnnnnnnnn#cccccccccccccccc#gg#ccccccc#gg#c#yyyyyyyyyyyyy#c##yyyyyyyyyyy#cc",
          "################cccccccccccccccc###############c###############c##############cc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                           "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"}));
}

}  // namespace

// addBitmaps is local to this file, so its pictures reach the program's resources through this
// line alone. Dialogs and the grid find a picture by its id, which has to be unique among the
// bitmaps but may equal the id of a dialog. In the strip of row images it is the position that
// tells the images apart, so a further one belongs at the end, with every row longer by 16
// characters; put in between, it would shift those after it.
PWIN_RESOURCES(addBitmaps)
