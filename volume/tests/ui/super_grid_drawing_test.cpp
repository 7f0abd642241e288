// What the tree grid draws: tree lines, expand boxes, row images, backgrounds, texts
// shortened to their cells, and the row height. The figures are worked out from the
// geometry of super_grid_ctrl.h: 16-pixel images, rows 17 pixels high (a 13-pixel line
// of the 8-point font and 4) below a 21-pixel header, the tree column 150 pixels wide
// and a right-aligned column of 100 pixels after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"

using namespace vol;
using gridtest::GridDialog;

namespace {

using Lines = std::vector<std::wstring>;

// The lines of one row: those from its first drawing call to the next row's.
Lines rowLines(const Lines& all, const std::wstring& first, const std::wstring& next) {
  Lines out;
  bool in = false;
  for (const std::wstring& l : all) {
    if (l == first) in = true;
    else if (!next.empty() && l == next) in = false;
    if (in) out.push_back(l);
  }
  return out;
}

TEST(SuperGridDrawing, RowsDrawTheirLinesBoxesImagesAndTexts) {
  GridDialog d;
  gridtest::fillSample(d.grid);
  CRect row;
  ASSERT_TRUE(d.grid.GetItemRect(0, &row, LVIR_BOUNDS));
  EXPECT_EQ(row, CRect(0, 21, 250, 38));
  d.grid.RedrawWindow();
  const Lines drawn = d.grid.recordedDrawing();
  const Lines expected = {
      // Materialien: no image and no lines of its own; its box, open, with the line down
      // to its children; the text moved left over the place of the image.
      L"rect 3,24-14,35 #C6C6C6 #FFFFFF", L"line 6,29-11,29 #000000", L"line 24,37-24,38 #C0C0C0",
      L"fill 17,21-250,38 #FFFFFF", L"text 14,21-148,38 \"Materialien\" #000000",
      L"text 156,21-244,38 \"\" #000000 right",
      // Damm: open material with a sibling below.
      L"image 0 at 32,38", L"line 24,38-24,55 #C0C0C0", L"line 24,46-32,46 #C0C0C0",
      L"rect 19,41-30,52 #C6C6C6 #FFFFFF", L"line 22,46-27,46 #000000", L"line 40,54-40,55 #C0C0C0",
      L"fill 50,38-250,55 #FFFFFF", L"text 50,38-148,55 \"Damm\" #000000", L"text 156,38-244,55 \"\" #000000 right",
      // Boden: a leaf with a sibling below; Damm's line goes on past it.
      L"image 2 at 48,55", L"line 40,55-40,72 #C0C0C0", L"line 40,63-48,63 #C0C0C0", L"line 24,55-24,72 #C0C0C0",
      L"fill 66,55-250,72 #FFFFFF", L"text 66,55-148,72 \"Boden\" #000000",
      L"text 156,55-244,72 \"Untere\" #000000 right",
      // Schuettung: the last child, its line ends at its middle.
      L"image 2 at 48,72", L"line 40,72-40,80 #C0C0C0", L"line 40,80-48,80 #C0C0C0", L"line 24,72-24,89 #C0C0C0",
      L"fill 66,72-250,89 #FFFFFF", L"text 66,72-148,89 \"Schuettung\" #000000",
      L"text 156,72-244,89 \"Obere\" #000000 right",
      L"image 2 at 32,89", L"line 24,89-24,106 #C0C0C0", L"line 24,97-32,97 #C0C0C0", L"fill 50,89-250,106 #FFFFFF",
      L"text 50,89-148,106 \"Kies\" #000000", L"text 156,89-244,106 \"0.000\" #000000 right",
      // Decke: collapsed (image 1, a plus), its text area and its cell grey.
      L"image 1 at 32,106", L"line 24,106-24,114 #C0C0C0", L"line 24,114-32,114 #C0C0C0",
      L"rect 19,109-30,120 #C6C6C6 #FFFFFF", L"line 22,114-27,114 #000000", L"line 24,112-24,117 #000000",
      L"fill 50,106-250,123 #FFFFFF", L"fill 50,106-150,123 #C0C0C0", L"text 50,106-148,123 \"Decke\" #000000",
      L"fill 150,106-250,123 #C0C0C0", L"text 156,106-244,123 \"\" #000000 right",
  };
  EXPECT_EQ(drawn, expected);
}

TEST(SuperGridDrawing, ASelectedRowNarrowColumnsAndLongTexts) {
  GridDialog d;
  gridtest::fillSample(d.grid);
  CSuperGridCtrl& g = d.grid;
  // Kies selected, with a role too long for its cell: cut and drawn from the left.
  g.storeEditedText(g.itemOfRow(4), 1, L"Obere Begrenzung des Materials");
  g.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  g.RedrawWindow();
  EXPECT_EQ(rowLines(g.recordedDrawing(), L"image 2 at 32,89", L"image 1 at 32,106"),
            (Lines{L"image 2 at 32,89", L"line 24,89-24,106 #C0C0C0", L"line 24,97-32,97 #C0C0C0",
                   L"fill 50,89-250,106 #0078D7", L"text 50,89-148,106 \"Kies\" #FFFFFF",
                   L"text 156,89-244,106 \"Obere Beg...\" #FFFFFF"}));
  // A tree column too narrow for the surfaces' images shows the part that fits.
  g.SetColumnWidth(0, 60);
  g.RedrawWindow();
  const Lines narrow = g.recordedDrawing();
  EXPECT_NE(std::find(narrow.begin(), narrow.end(), L"image 2 at 48,55 10x16"), narrow.end());
  EXPECT_NE(std::find(narrow.begin(), narrow.end(), L"image 0 at 32,38"), narrow.end());
}

TEST(SuperGridDrawing, TextsAreShortenedToTheirWidth) {
  GridDialog d;
  CDC* dc = d.grid.GetDC();
  ASSERT_NE(dc, nullptr);
  struct Case {
    const char* what;
    std::wstring text;
    int width;
    std::wstring shown;
  };
  // Characters are 6 pixels wide, "..." 18; the margin is 4.
  const Case cases[] = {
      {"fits with its margin", L"Kies", 29, L"Kies"},
      {"one pixel short", L"Kies", 28, L"K..."},
      {"cut to what fits beside the dots", L"Schuettung", 60, L"Schuet..."},
      {"longer than the buffer: cut to 259 characters", std::wstring(300, L'x'), 1800,
       std::wstring(259, L'x') + L"..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CSuperGridCtrl::shortenText(dc, CString(c.text.c_str()), c.width, 4).str(), c.shown);
  }
  d.grid.ReleaseDC(dc);
}

}  // namespace
