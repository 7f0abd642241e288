// Plotting model space to SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "dxf_test_drawing.h"
#include "pwsdk/dxf/dxf_file.h"

namespace {

using DbPlot = DbTest;

// Each call plots into a fresh context, so a test can plot before and after a change and compare
// the two texts.
std::wstring plot(PwDbDatabase* db) {
  PwDbPlotContext context;
  pwdbPlotModelSpace(context, db);
  return context.svg();
}

// A mesh that plots beneath the drawing in thin lines, as terrain surfaces do.
class Underlay : public PwDbLine {
 public:
  // The ends are fixed so that the path in the SVG is known beforehand: "M0 -5 L10 -5".
  Underlay() : PwDbLine(PwGePoint3d(0, 5, 0), PwGePoint3d(10, 5, 0)) {}
  bool plotsBeneath() const override { return true; }
  void plot(PwDbPlotContext& context) const override {
    // The weight is set on the context before the base class draws, and so applies to the line
    // that follows.
    context.setLineWeight(kPwThinLineWeight);
    PwDbLine::plot(context);
  }
};

TEST_F(DbPlot, MeshesPlotThinBeneathTheDrawingWhateverTheirOrder) {
  append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(10, 10, 0)));
  // Added between the two roads, the mesh would be drawn second if order of adding alone decided.
  append(new Underlay());
  append(new PwDbLine(PwGePoint3d(0, 10, 0), PwGePoint3d(10, 0, 0)));
  const std::wstring svg = plot(db());
  // SVG counts y downwards, so each y is written with its sign turned: 5 becomes -5 and 0 becomes
  // -0. The search text includes the stroke width, 0.3 for the thin mesh and 1 for the road.
  const size_t mesh = svg.find(L"M0 -5 L10 -5 \" stroke=\"#000000\" fill=\"none\" stroke-width=\"0.3\"");
  const size_t road = svg.find(L"M0 -0 L10 -10 \" stroke=\"#000000\" fill=\"none\" stroke-width=\"1\"");
  // A missing road would be npos, the largest size_t, and the first comparison below would pass.
  // Both paths are therefore required before their places are compared.
  ASSERT_NE(mesh, std::wstring::npos) << narrow(svg);
  ASSERT_NE(road, std::wstring::npos) << narrow(svg);
  EXPECT_LT(mesh, road);
  EXPECT_LT(road, svg.find(L"M0 -10 L10 -0"));
}

TEST_F(DbPlot, ViewBoxFitsTheDrawingWithYUp) {
  append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(100, 50, 0)));
  const std::wstring svg = plot(db());
  // Extents 100 x 50 with a margin of 5 % of the larger one; y turned upwards.
  EXPECT_NE(svg.find(L"viewBox=\"-5 -55 110 60\""), std::wstring::npos) << narrow(svg);
  EXPECT_NE(svg.find(L"M0 -0 L100 -50"), std::wstring::npos) << narrow(svg);
}

TEST_F(DbPlot, EntitiesDrawInTheirLayersColourAndHiddenLayersNotAtAll) {
  const PwDbObjectId hidden = addLayer(L"Hidden", 3);
  addLayer(L"Red", 1);
  auto* red = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0));
  red->setLayer(L"Red");
  append(red);
  auto* own = new PwDbCircle(PwGePoint3d(0, 0, 0), PwGeVector3d::kZAxis, 1);
  own->setLayer(L"Red");
  // A colour of its own wins over the layer's: the circle on the red layer comes out as #0000ff,
  // while the line without one takes #ff0000.
  own->setColorIndex(5);
  append(own);
  auto* gone = new PwDbText(PwGePoint3d(0, 0, 0), L"not plotted", PwDbObjectId(), 1.0);
  gone->setLayer(L"Hidden");
  append(gone);
  PwDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(pwdbOpenObject(layer, hidden, PwDb::kForWrite), Pwdb::eOk);
  // The layer is switched off after the text was added, so its state has to be read when plotting,
  // not when adding.
  layer->setIsOff(true);
  layer->close();
  const std::wstring svg = plot(db());
  EXPECT_NE(svg.find(L"stroke=\"#ff0000\""), std::wstring::npos);
  EXPECT_NE(svg.find(L"<circle cx=\"0\" cy=\"-0\" r=\"1\" stroke=\"#0000ff\""), std::wstring::npos) << narrow(svg);
  EXPECT_EQ(svg.find(L"not plotted"), std::wstring::npos);
}

TEST_F(DbPlot, EntitiesDrawInTheirLineWeightsAndUnplottedLayersNotAtAll) {
  const PwDbObjectId bold = addLayer(L"Bold", 7);
  const PwDbObjectId notPlotted = addLayer(L"Notes", 7);
  for (const PwDbObjectId id : {bold, notPlotted}) {
    PwDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(pwdbOpenObject(layer, id, PwDb::kForWrite), Pwdb::eOk);
    if (id == bold) {
      EXPECT_EQ(layer->setLineWeight(50), Pwdb::eOk);
    } else {
      layer->setIsPlottable(false);
    }
    // By-layer has no meaning for a layer itself and is refused. The weight of 50 set above must
    // survive the refusal, as the "2" expected below shows.
    EXPECT_EQ(layer->setLineWeight(PwDb::kLnWtByLayer), Pwdb::eInvalidInput);
    layer->close();
  }
  // Weights are hundredths of a millimetre and are drawn at four units to the millimetre: 50 gives
  // 2 and 35 gives 1.4. Weight 0 still draws, at 0.3, and the default draws at 1 even on the bold
  // layer.
  struct Case {
    const char* name;
    const wchar_t* layer;
    int weight;
    const char* stroke;  // the stroke width drawn; null: not drawn
  } cases[] = {
      {"by layer, layer default", L"0", PwDb::kLnWtByLayer, "1"},
      {"by layer, layer 0.50 mm", L"Bold", PwDb::kLnWtByLayer, "2"},
      {"own 0.35 mm on a 0.50 mm layer", L"Bold", 35, "1.4"},
      {"default", L"Bold", PwDb::kLnWtByLwDefault, "1"},
      {"0 mm, the thinnest line", L"0", 0, "0.3"},
      {"on a layer that is not plotted", L"Notes", 100, nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The row number serves as y, so each case has a path of its own to search for.
    auto* line = new PwDbLine(PwGePoint3d(0, static_cast<double>(i), 0), PwGePoint3d(10, static_cast<double>(i), 0));
    line->setLayer(cases[i].layer);
    EXPECT_EQ(line->setLineWeight(cases[i].weight), Pwdb::eOk);
    append(line);
  }
  auto* odd = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0));
  // Not every number is a weight: 17 is refused. The line was never added to a database, so the
  // test has to delete it itself.
  EXPECT_EQ(odd->setLineWeight(17), Pwdb::eInvalidInput);
  delete odd;
  // The weights come back from the drawing file as they went.
  const std::wstring file = path("weights.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Pwdb::eOk);
  PwDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(file.c_str()), Pwdb::eOk);
  // The drawing and its reopened copy go through the same checks, so a weight or a plot flag lost
  // in the file shows up in the second round.
  for (PwDbDatabase* drawing : {db(), &reopened}) {
    const std::string svg = narrow(plot(drawing));
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].name);
      const std::string path = "M0 -" + std::to_string(i) + " L10 -" + std::to_string(i) + " \"";
      const size_t at = svg.find(path);
      // The case without a stroke must leave no path at all. It ends here, since there is no
      // element to cut out below.
      if (cases[i].stroke == nullptr) {
        EXPECT_EQ(at, std::string::npos) << svg;
        continue;
      }
      ASSERT_NE(at, std::string::npos) << svg;
      // Cuts the text from the path to the end of its element, so the stroke width of another line
      // cannot satisfy the check.
      const std::string element = svg.substr(at, svg.find("/>", at) - at);
      EXPECT_NE(element.find(std::string("stroke-width=\"") + cases[i].stroke + "\""), std::string::npos) << element;
    }
  }
}

TEST(DbPlotColours, PaletteGivesTheUsualColours) {
  struct Case {
    int index;
    unsigned int rgb;
  } cases[] = {{1, 0xff0000}, {2, 0xffff00}, {3, 0x00ff00}, {4, 0x00ffff}, {5, 0x0000ff},
               {6, 0xff00ff}, {7, 0x000000}, {8, 0x808080}, {10, 0xff0000}, {250, 0x333333}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(pwdbColorIndexToRgb(c.index), c.rgb);
  }
}

TEST(DbPlotGeometry, BulgesBendTheSegmentToTheRightSide) {
  // Arcs are followed in chords of 2 degrees: on a radius of about 7 they stray up to
  // about 0.001 from the true arc.
  constexpr double kTolerance = 0.002;  // drawing units
  // A bulge is the tangent of a quarter of the arc's angle, and a positive one runs
  // counter-clockwise, which bows below a chord drawn left to right. The arc's height is the bulge
  // times half the chord: 1.0 gives 5, so the lowest point is (5, -5); tan(pi / 8) is about 0.414
  // and gives about 2.07.
  struct Case {
    const char* name;
    double bulge;
    PwGePoint2d on;
    PwGePoint2d off;
  } cases[] = {
      {"half circle counter-clockwise", 1.0, {5, -5}, {5, 5}},
      {"half circle clockwise", -1.0, {5, 5}, {5, -5}},
      {"quarter bulge", std::tan(std::numbers::pi / 8), {5, -5 * std::tan(std::numbers::pi / 8)}, {5, 0}},
      {"straight", 0.0, {5, 0}, {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwDbPlotContext context;
    // Two points make one segment, bent by the first bulge.
    context.bulgePolyline({PwGePoint2d(0, 0), PwGePoint2d(10, 0)}, {c.bulge, 0.0}, false);
    EXPECT_LT(context.distanceTo(c.on), kTolerance);
    // The nearest of the wrong points, in the straight case, is 1 away, so 0.5 parts right from
    // wrong with room to spare.
    EXPECT_GT(context.distanceTo(c.off), 0.5);
  }
}

TEST_F(DbPlot, DrawOrderTableDecidesWhatIsDrawnFirst) {
  auto* first = new PwDbText(PwGePoint3d(0, 0, 0), L"FIRST", PwDbObjectId(), 1.0);
  append(first);
  auto* hatchLike = new PwDbText(PwGePoint3d(0, 0, 0), L"SECOND", PwDbObjectId(), 1.0);
  const PwDbObjectId second = append(hatchLike);
  std::wstring svg = plot(db());
  // Without a table, entities are drawn in the order they were added.
  EXPECT_LT(svg.find(L"FIRST"), svg.find(L"SECOND"));

  PwDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(pwdbOpenObject(space, db()->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
  ASSERT_EQ(space->createExtensionDictionary(), Pwdb::eOk);
  PwDbDictionary* xdict = nullptr;
  ASSERT_EQ(pwdbOpenObject(xdict, space->extensionDictionary(), PwDb::kForWrite), Pwdb::eOk);
  auto* table = new PwDbSortentsTable();
  // The order table hangs in the extension dictionary of model space under this key. After setAt
  // the new table is still open, so it is filled in and closed below.
  ASSERT_EQ(xdict->setAt(PWDB_SORTENTS_KEY, table), Pwdb::eOk);
  ASSERT_EQ(table->setBlockId(db()->modelSpaceId()), Pwdb::eOk);
  // The bottom is what is drawn first, so the second text now comes before the first in the SVG.
  ASSERT_EQ(table->moveToBottom({second}), Pwdb::eOk);
  // Opens for write keep readers out, so the table, the dictionary and the space are all given
  // back before the next plot.
  table->close();
  xdict->close();
  space->close();
  svg = plot(db());
  EXPECT_LT(svg.find(L"SECOND"), svg.find(L"FIRST"));
}

TEST_F(DbPlot, TextsKeepRotationAlignmentAndEscaping) {
  // The text holds the characters that XML reserves and a control character it does not allow; the
  // latter comes out as a question mark.
  auto* text = new PwDbText(PwGePoint3d(10, 20, 0), L"a<b & \"c\" 'd'\x01", PwDbObjectId(), 2.0, std::numbers::pi / 2);
  text->setHorizontalMode(PwDb::kTextCenter);
  text->setVerticalMode(PwDb::kTextVertMid);
  // The alignment point equals the insertion point, so the expected translation holds whichever of
  // the two is used.
  text->setAlignmentPoint(PwGePoint3d(10, 20, 0));
  append(text);
  const std::wstring svg = plot(db());
  // With y turned over, a counter-clockwise quarter turn becomes -90 degrees, and y = 20 becomes
  // -20.
  EXPECT_NE(svg.find(L"translate(10 -20) rotate(-90)"), std::wstring::npos) << narrow(svg);
  EXPECT_NE(svg.find(L"text-anchor=\"middle\" dominant-baseline=\"central\""), std::wstring::npos);
  EXPECT_NE(svg.find(L"a&lt;b &amp; &quot;c&quot; &#39;d&#39;?"), std::wstring::npos);
}

TEST_F(DbPlot, WhatCannotBeDrawnIsLeftOutAndCounted) {
  // Still a finite double, but twice as much is not, so sizes and margins worked out from it can
  // overflow to infinity.
  constexpr double kHuge = 1e308;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    // Lambdas that capture nothing turn into plain function pointers, so the two values are handed
    // over as arguments.
    PwDbEntity* (*make)(double huge, double nan);
  } cases[] = {
      {"line to 1e308", [](double h, double) -> PwDbEntity* { return new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(h, 0, 0)); }},
      {"line to -1e308", [](double h, double) -> PwDbEntity* { return new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(0, -h, 0)); }},
      {"line to nan", [](double, double n) -> PwDbEntity* { return new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(n, 1, 0)); }},
      {"circle of radius 1e308",
       [](double h, double) -> PwDbEntity* { return new PwDbCircle(PwGePoint3d(0, 0, 0), PwGeVector3d::kZAxis, h); }},
      {"text at 1e308",
       [](double h, double) -> PwDbEntity* { return new PwDbText(PwGePoint3d(h, h, 0), L"far", PwDbObjectId(), 1.0); }},
      {"text of height 1e308",
       [](double h, double) -> PwDbEntity* { return new PwDbText(PwGePoint3d(0, 0, 0), L"tall", PwDbObjectId(), h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a database of its own, so exactly one entity is left out and the road alone
    // sets the view.
    PwDbDatabase drawing;
    auto* road = new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(100, 50, 0));
    append(road, &drawing);
    append(c.make(kHuge, nan), &drawing);
    PwDbPlotContext context;
    pwdbPlotModelSpace(context, &drawing);
    EXPECT_EQ(context.leftOut(), 1u);
    std::string svg = narrow(context.svg());
    // In small letters one search finds NaN and Inf in whatever case they were written. It is also
    // why "viewbox" is spelled that way below.
    std::transform(svg.begin(), svg.end(), svg.begin(), [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
    // The view fits what could be drawn: the road alone.
    EXPECT_NE(svg.find("viewbox=\"-5 -55 110 60\""), std::string::npos) << svg;
  }
}

TEST_F(DbPlot, PlotFileHoldsWhatThePlotDrawsAndCountsWhatItLeftOut) {
  append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(100, 50, 0)));
  append(new PwDbCircle(PwGePoint3d(20, 10, 0), PwGeVector3d::kZAxis, 5));
  append(new PwDbText(PwGePoint3d(10, 20, 0), L"Stra\u00dfe <1>", PwDbObjectId(), 2.5));
  append(new PwDbText(PwGePoint3d(30, 20, 0), L"no height", PwDbObjectId(), 0.0));
  append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1e308, 0, 0)));
  const std::wstring file = path("plot.svg");
  size_t leftOut = 0;
  ASSERT_EQ(pwdbPlotSvg(db(), file.c_str(), nullptr, &leftOut), Pwdb::eOk);
  // Only the line to 1e308 is counted; the text of height zero is not.
  EXPECT_EQ(leftOut, 1u);
  // The file, written as the plot goes, is the document the whole plot makes at once.
  EXPECT_EQ(pwdbFromUtf8(readText(file)), plot(db()));
  // The sharp s takes two bytes in UTF-8, C3 9F. The literal is split because the "e" after it
  // would otherwise be read as another hex digit.
  EXPECT_NE(readText(file).find("Stra\xC3\x9F" "e &lt;1&gt;"), std::string::npos);
}

TEST_F(DbPlot, PlotFileIsWrittenWholeOrNotAtAll) {
  append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 1, 0)));
  const std::wstring file = path("plot.svg");
  ASSERT_EQ(pwdbPlotSvg(db(), file.c_str()), Pwdb::eOk);
  // The closing tag shows that the file was written to its end.
  EXPECT_NE(readText(file).find("</svg>"), std::string::npos);
  EXPECT_EQ(pwdbPlotSvg(db(), path("no-such-folder/plot.svg").c_str()), Pwdb::eFileAccessErr);
}

}  // namespace
