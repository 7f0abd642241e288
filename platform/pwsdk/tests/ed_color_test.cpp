// Entity colours through the host's colour table, and the colour dialog's script line.
#include <gtest/gtest.h>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// In this table index 7 is black and 255 white. The values hold red in the highest of three bytes,
// so index 1 is 0xff0000.
TEST(EntityColor, IndexesRgbAndMethodsGoThroughTheHostsTable) {
  struct Case {
    int index;
    std::uint32_t rgb;
  } cases[] = {{1, 0xff0000}, {3, 0x00ff00}, {5, 0x0000ff}, {7, 0x000000}, {8, 0x808080}, {255, 0xffffff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PwCmEntityColor color(PwCmEntityColor::kByColor);
    // makeRGB changes the object as well as returning the colour: the two checks below read back
    // what it stored.
    EXPECT_EQ(color.makeRGB(c.index), c.rgb);
    EXPECT_EQ(color.getCOLORREF(), c.rgb);
    EXPECT_EQ(color.colorIndex(), c.index) << "the nearest index of a table colour is itself";
  }
  // A colour without arguments is by layer, index 256. Index 0 means by block, and an index such
  // as 42 changes the method to kByACI.
  PwCmEntityColor byLayer;
  EXPECT_TRUE(byLayer.isByLayer());
  EXPECT_EQ(byLayer.colorIndex(), 256);
  byLayer.setColorIndex(0);
  EXPECT_TRUE(byLayer.isByBlock());
  byLayer.setColorIndex(42);
  EXPECT_EQ(byLayer.colorMethod(), PwCmEntityColor::kByACI);
  EXPECT_EQ(byLayer.getCOLORREF(), PwCmEntityColor::lookUpRGB(42));

  // A packed value without a method is a true colour: (0, 0, 7) is nearest to black, 7.
  PwCmColor packed;
  packed.setColor(7);
  EXPECT_TRUE(packed.isByColor());
  EXPECT_EQ(packed.blue(), 7);
  PwDbLayerTableRecord layer;
  EXPECT_EQ(layer.setColor(packed), Pwdb::eOk);
  EXPECT_EQ(layer.colorIndex(), 7);
  // A layer cannot take its colour from its layer, so a by-layer value is refused.
  EXPECT_EQ(layer.setColor(PwCmEntityColor()), Pwdb::eInvalidInput);
}

TEST(ColorDialog, TakesAColourLineAndRefusesByLayerUnlessOffered) {
  pwin::Console& console = pwin::Console::instance();
  pwin::TranscriptCapture capture;
  // Four lines for four dialogs: an index, BYLAYER where it is offered, an empty line, and bylayer
  // where it is not.
  console.setSource(pwin::textSource(L"color 30\ncolor BYLAYER\n\ncolor bylayer\n", L"c.scr"));
  int color = 82;
  EXPECT_TRUE(pwedSetColorDialog(color, true, 0));
  EXPECT_EQ(color, 30);
  EXPECT_TRUE(pwedSetColorDialog(color, true, 7));
  // The answer is 256 itself, not the layer colour 7 that was passed in.
  EXPECT_EQ(color, 256);
  color = 42;
  EXPECT_FALSE(pwedSetColorDialog(color, false, 0)) << "an empty line cancels";
  EXPECT_EQ(color, 42);
  EXPECT_FALSE(pwedSetColorDialog(color, false, 0));
  // Unlike the empty line before it, an answer that is refused stops the script; the colour stays
  // 42 in both cases.
  EXPECT_TRUE(console.aborted());
  EXPECT_NE(console.error().find(L"expected color 1..255"), std::wstring::npos);
  EXPECT_EQ(color, 42);
  EXPECT_EQ(capture.text().substr(0, 47), L"Color dialog (current 82, layer colour 0): colo");
  // The console is shared by the whole process, so the stopped script is replaced before the next
  // test.
  console.setSource(pwin::textSource(L"", L"empty"));
}

}  // namespace
