// The section walkers on a straight alignment with sample lines over a tilted plane.
#include "reb/plugin/section_walkers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "common/plugin/automation_values.h"
#include "reb/plugin/tin_creation.h"
#include "common/tests/reb_civil_fixture.h"
#include "testing/scratch_folder.h"

namespace {

constexpr double kTolerance = 1e-6;  // m

// Sets up an alignment of 100 m along the x axis, the sample line groups "G" and "H" and the
// surface "Plane". The expected values in the test follow from these figures.
class SectionWalkers : public reb::testing::RebCivilDrawing {
 protected:
  void SetUp() override {
    RebCivilDrawing::SetUp();
    ASSERT_EQ(reb::connectLandApplication(), 1);
    CComPtr<IGrdxAlignments> alignments;
    reb::civilDocument()->get_AlignmentsSiteless(&alignments);
    ASSERT_EQ(alignments->Add(CComBSTR(L"Achse"), nullptr, nullptr, nullptr, &m_alignment), S_OK);
    CComPtr<IGrdxAlignmentEntities> entities;
    m_alignment->get_Entities(&entities);
    entities->AddFixedLine(reb::pointVariant(0, 0, 0), reb::pointVariant(100, 0, 0), nullptr);
    CComPtr<IGrdxSampleLines> g = lines(L"G"), h = lines(L"H");
    // The numbers are the station and the widths to the left and right. "G" and "H" both have a
    // line at station 20, with different widths, so the test can tell which one is kept.
    ASSERT_EQ(g->AddByStation(CComBSTR(L"0+020"), 20, 10, 10, nullptr), S_OK);
    ASSERT_EQ(g->AddByStation(CComBSTR(L"0+060"), 60, 0, 8, nullptr), S_OK);
    ASSERT_EQ(h->AddByStation(CComBSTR(L"0+020 H"), 20, 5, 5, nullptr), S_OK);
    // A plane z = 100 + x/10 from its points.
    tsurfacedata plane;
    // The corners lie beyond both ends of the alignment and beyond the widest line (10 m), so the
    // sections fall wholly on the plane.
    for (double x : {-20.0, 120.0})
      for (double y : {-30.0, 30.0}) {
        auto* p = new tpoint;
        // In tpoint, Y runs along the drawing's x axis and X across it, hence the crossed
        // assignment. The heights go from 98 at x = -20 to 112 at x = 120.
        p->Y = x;
        p->X = y;
        p->Z = 100 + x / 10;
        plane.points.Add(p);
      }
    reb::createTinSurface(L"Plane", L"Standard", L"0", base(L"plane"), plane,
                          nullptr, nullptr, nullptr, nullptr);
  }
  // Finds the group or adds it, so it serves both to build the fixture and to look up a group
  // afterwards. A group it has just added has no lines, so a count check on it still fails as it
  // should.
  CComPtr<IGrdxSampleLines> lines(const wchar_t* groupName) {
    CComPtr<IGrdxSampleLineGroups> groups;
    m_alignment->get_SampleLineGroups(&groups);
    CComPtr<IGrdxSampleLineGroup> group;
    CComPtr<IGrdxSampleLines> result;
    if (FAILED(groups->Item(CComVariant(groupName), &group)))
      groups->Add(CComBSTR(groupName), nullptr, nullptr, nullptr, nullptr, &group);
    group->get_SampleLines(&result);
    return result;
  }
  // The name is appended to "x" inside the scratch folder: "plane" gives the path <folder>/xplane.
  CString base(const wchar_t* name) const { return CString(Utf8ToWide((m_folder / "x").string()).c_str()) + name; }
  void TearDown() override {
    // The alignment belongs to the drawing, so its pointer is let go before the base class takes
    // the drawing down.
    m_alignment.Release();
    RebCivilDrawing::TearDown();
  }
  CComPtr<IGrdxAlignment> m_alignment;
  velm::testing::ScratchFolder m_scratch;
  // Must stay below m_scratch: members are initialised in the order of declaration, and this
  // refers into it.
  const std::filesystem::path& m_folder = m_scratch.path();
};

TEST_F(SectionWalkers, ReadSampleAndBuildBack) {
  CStringArray names;
  reb::listSampleLineGroupNames(L"", L"Achse", names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[1], L"H");

  TslArray sections;
  // "*None*" finds the same siteless alignment as the empty site name used in the other calls.
  reb::readAlignmentSampleLines(L"*None*", L"Achse", sections);
  ASSERT_EQ(sections.GetSize(), 2) << "two lines at one station give one record";
  const tsl& at20 = *sections[0];
  const tsl& at60 = *sections[1];
  EXPECT_EQ(at20.name, L"0+020");
  EXPECT_NEAR(at20.direction, 0, kTolerance);
  ASSERT_EQ(at20.leftVertices.length(), 2);
  // A vertex carries its offset from the axis in z, negative on the left. The -10 also shows that
  // the record is the line of "G"; that of "H" would give -5.
  EXPECT_NEAR(at20.leftVertices[0].z, -10, kTolerance);
  // Only right-hand vertices: the left side is the centre point alone.
  ASSERT_EQ(at60.leftVertices.length(), 1);
  EXPECT_NEAR(at60.leftVertices[0].x, 60, kTolerance);
  EXPECT_NEAR(at60.rightVertices[at60.rightVertices.length() - 1].z, 8, kTolerance);

  // Sampling fills the ground and offset arrays of the record, which are checked next. The result
  // is 1 for a surface that was found and 0 for an unknown name.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) EXPECT_EQ(reb::sampleSurfaceAtSection(L"Plane", *sections[i]), 1);
  EXPECT_EQ(reb::sampleSurfaceAtSection(L"None", *sections[0]), 0);
  ASSERT_GE(sections[0]->leftGround.length(), 2);
  // The left side starts at its outer end. The ground there is 100 + 20/10 = 102, as the plane
  // does not change across the axis.
  EXPECT_NEAR(sections[0]->leftOffsets[0].x, -10, kTolerance);
  EXPECT_NEAR(sections[0]->leftGround[0].z, 102, kTolerance);
  EXPECT_EQ(sections[1]->leftGround.length(), 0) << "a left side of one point is not sampled";

  EXPECT_EQ(reb::createSurfaceFromSections(L"", L"Achse", L"Schnitte", L"Standard",
                                           base(L"sections"), sections),
            2);
  CComPtr<IGrdxSurfaces> surfaces;
  reb::civilDatabase()->get_Surfaces(&surfaces);
  CComPtr<IGrdxSurface> built;
  EXPECT_EQ(surfaces->Item(CComVariant(L"Schnitte"), &built), S_OK);

  // The result is 0 although the lines are made, so the count in the new group is what proves it.
  EXPECT_EQ(reb::createSampleLinesFromSections(L"", L"Achse", L"Neu", L"", L"", L"", sections), 0);
  LONG count = 0;
  lines(L"Neu")->get_Count(&count);
  EXPECT_EQ(count, 2);
  // A group name the alignment has makes nothing.
  reb::createSampleLinesFromSections(L"", L"Achse", L"G", L"", L"", L"", sections);
  // Adding the two sections to "G" again would have given four lines.
  lines(L"G")->get_Count(&count);
  EXPECT_EQ(count, 2);
  // at20 and at60 refer to records of this array and must not be used from here on.
  reb::clearSections(sections);
  EXPECT_EQ(reb::createSurfaceFromSections(L"", L"Keine", L"X", L"", L"", sections), 0);
}

}  // namespace
