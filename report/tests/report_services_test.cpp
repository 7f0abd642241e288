// The report plug-in's look-ups on a drawing of the civil model.
#include "report/plugin/report_services.h"

#include <gtest/gtest.h>

#include "grdx/automation/sampleline_interfaces.h"
#include "report/tests/report_drawing.h"
#include "report/plugin/section_sampling.h"

using report::testing::ReportDrawing;

namespace {

class ReportLookups : public ReportDrawing {
 protected:
  // With no alignment the text stays null and takeText receives that null, so a failed look-up
  // shows up as a mismatch in the expected text and not as a crash here.
  CString description(IGrdxAlignment* a) {
    BSTR text = nullptr;
    if (a) a->get_Description(&text);
    return report::takeText(text);
  }
};

// Both alignments carry the same name, so only the description put on each one shows which of them
// the look-up returned. The site name is matched as it stands, the star included.
TEST_F(ReportLookups, ASiteWhoseNameBeginsWithAStarIsASite) {
  alignmentIn(L"", L"Achse")->put_Description(CComBSTR(L"ohne Standort"));
  alignmentIn(L"*Baustelle", L"Achse")->put_Description(CComBSTR(L"Baustelle"));
  EXPECT_EQ(description(report::findAlignment(m_document, m_database, L"", L"Achse")), CString(L"ohne Standort"));
  EXPECT_EQ(description(report::findAlignment(m_document, m_database, L"*Baustelle", L"Achse")), CString(L"Baustelle"));
  EXPECT_FALSE(report::findAlignment(m_document, m_database, L"Nord", L"Achse"));
  EXPECT_FALSE(report::findAlignment(m_document, m_database, L"", L"achse"));  // names compare exactly
}

// The alignment in site Nord is created first and still has to come second, so the order checked
// is the tree's own and not that of creation.
TEST_F(ReportLookups, TheTreeListsAlignmentsOfNoSiteFirstWithTheirGroups) {
  CComPtr<IGrdxAlignment> north = alignmentIn(L"Nord", L"Achse 1");
  alignmentIn(L"", L"Zubringer");
  CComPtr<IGrdxAlignmentEntities> e = entities(north);
  CComPtr<IGrdxAlignmentEntity> line;
  // The line is 100 long, which gives the sample lines at stations 20 and 50 an axis to stand on.
  ASSERT_EQ(e->AddFixedLine(grdx::testing::point(0, 0), grdx::testing::point(100, 0), &line), S_OK);
  CComPtr<IGrdxSampleLineGroups> groups;
  north->get_SampleLineGroups(&groups);
  CComPtr<IGrdxSampleLineGroup> group;
  ASSERT_EQ(groups->Add(CComBSTR(L"QP"), nullptr, nullptr, nullptr, nullptr, &group), S_OK);

  std::vector<report::talignment2> tree;
  report::buildAlignmentTree(m_document, m_database, tree);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].name, CString(L"Zubringer"));
  EXPECT_EQ(tree[1].name, CString(L"Achse 1"));
  ASSERT_EQ(tree[1].groups.size(), 1u);
  EXPECT_EQ(tree[1].groups[0].name, CString(L"QP"));
  LONGLONG id = 0;
  north->get_ObjectId(&id);
  EXPECT_EQ(tree[1].handle, report::handleOfObject(id));
  EXPECT_FALSE(tree[1].handle.IsEmpty());
  EXPECT_TRUE(report::handleOfObject(0).IsEmpty());

  // Sample lines: right-only, both sides, and one of an equal station dropped.
  CComPtr<IGrdxSampleLines> lines;
  group->get_SampleLines(&lines);
  // The lines are added at stations 50, 20 and 50. The records come back by station, so a precedes
  // b, and c is left out because b already holds station 50.
  ASSERT_EQ(lines->AddByStation(CComBSTR(L"b"), 50, 10, 10, nullptr), S_OK);
  ASSERT_EQ(lines->AddByStation(CComBSTR(L"a"), 20, 0, 8, nullptr), S_OK);
  ASSERT_EQ(lines->AddByStation(CComBSTR(L"c"), 50, 5, 5, nullptr), S_OK);
  std::vector<report::tsl> records;
  report::collectSampleLines(m_document, m_database, L"Nord", L"Achse 1", L"QP", records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, CString(L"a"));
  ASSERT_EQ(records[0].leftVertices.size(), 1u);  // the axis point alone
  // The z of a vertex holds the offset from the axis, which is why the axis point reads 0.
  EXPECT_EQ(records[0].rightVertices.front().z, 0.0);
  EXPECT_EQ(records[1].name, CString(L"b"));
  ASSERT_EQ(records[1].leftVertices.size(), 2u);
  // The left side runs from the outermost vertex inwards: -10 first, then the axis point.
  EXPECT_NEAR(records[1].leftVertices.front().z, -10.0, 1e-9);
}

}  // namespace
