// A fresh civil drawing with the road of road_drawing.h, GWX_REB66's message table
// filled from the catalogue in support/, a scratch folder, and the input stream of the
// commands as a script gives it.
#pragma once

#include <filesystem>
#include <string>

#include "common/plugin/model_space.h"
#include "common/tests/reb_civil_fixture.h"
#include "testing/scratch_folder.h"
#include "reb66/plugin/messages.h"
#include "reb66/tests/road_drawing.h"

namespace reb66::testing {

// Tests reach the drawing in two ways: directly through m_drawing, or over the civil automation
// inside build(). Commands open their own connection, so the fixture holds none between calls.
class Reb66Drawing : public reb::testing::RebCivilDrawing {
 protected:
  // A derived SetUp must call this before it uses m_folder or the message texts, since both are
  // filled here.
  void SetUp() override {
    RebCivilDrawing::SetUp();
    m_folder = m_scratch.path();
    loadReb66MessageFile(CString(VELM_SUPPORT "/GWX_REB_OKSTRA_MSG.txt"));
  }

  // Builds through a connection of its own, released again.
  template <typename Build>
  void build(Build&& what) {
    // If connecting fails, the assertion returns from build() without calling `what`, and the
    // caller carries on. Results that the callable should have filled then keep their defaults.
    ASSERT_EQ(reb::connectLandApplication(), 1);
    // The callable must not keep interfaces beyond its own run, because the connection is released
    // right after it. Pointers local to a lambda are gone by then, and an assertion failing inside
    // it does not skip the release.
    what(reb::civilDocument(), reb::civilDatabase());
    reb::releaseLandApplication();
  }
  // With surfaces, the point files they are built from are written to the scratch folder too,
  // beside the files of the test.
  void buildRoad(bool withSurfaces) {
    build([&](IGrdxDocument*, IGrdxDatabase* database) {
      ASSERT_TRUE(addRoad(database));
      if (withSurfaces) addRoadSurfaces(database, m_folder);
    });
  }

  // A lightweight polyline in model space; its handle as text.
  std::wstring addPolyline(const std::vector<std::pair<double, double>>& points) {
    auto line = std::make_unique<PwDbPolyline>();
    for (size_t i = 0; i < points.size(); ++i)
      line->addVertexAt(static_cast<unsigned int>(i), PwGePoint2d(points[i].first, points[i].second));
    // appendToModelSpace takes a unique_ptr to the base class by reference, so the polyline is
    // first moved into one of that type.
    std::unique_ptr<PwDbEntity> entity = std::move(line);
    PwDbObjectId id;
    EXPECT_TRUE(appendToModelSpace(id, entity));
    // The handle is returned as text, which can be turned back into an object id later, when the
    // sample lines are made.
    return id.handle().text();
  }
  // A sample line group of "Achse 1" whose lines follow the polylines, named as given.
  void addPolylineGroup(const wchar_t* group,
                        const std::vector<std::pair<std::wstring, std::vector<std::pair<double, double>>>>& lines) {
    std::vector<std::wstring> handles;
    // The polylines are drawn before the connection is opened. Their handles are stored in the
    // order of `lines`, and the loop below pairs the two by index.
    for (const auto& line : lines) handles.push_back(addPolyline(line.second));
    build([&](IGrdxDocument* document, IGrdxDatabase* database) {
      CComPtr<IGrdxSites> sites;
      CComPtr<IGrdxSite> site;
      CComPtr<IGrdxAlignments> alignments;
      CComPtr<IGrdxAlignment> road;
      CComPtr<IGrdxSampleLineGroups> groups;
      CComPtr<IGrdxSampleLineGroup> added;
      CComPtr<IGrdxSampleLines> sampleLines;
      ASSERT_EQ(database->get_Sites(&sites), S_OK);
      // Takes the first site and its first alignment, so buildRoad() must have run before; without
      // a site the assertion ends the lambda.
      ASSERT_EQ(sites->Item(CComVariant(0), &site), S_OK);
      site->get_Alignments(&alignments);
      ASSERT_EQ(alignments->Item(CComVariant(0), &road), S_OK);
      road->get_SampleLineGroups(&groups);
      ASSERT_EQ(groups->Add(CComBSTR(group), nullptr, nullptr, nullptr, nullptr, &added), S_OK);
      added->get_SampleLines(&sampleLines);
      for (size_t i = 0; i < lines.size(); ++i) {
        PwDbObjectId id;
        // From handle to object id to automation object: AddByPolyline wants the last of these.
        ASSERT_EQ(m_drawing->getPwDbObjectId(id, false, PwDbHandle(handles[i].c_str())), Pwdb::eOk);
        CComPtr<IDispatch> polyline;
        ASSERT_EQ(document->ObjectIdToObject(id.asOldId(), &polyline), S_OK);
        EXPECT_EQ(sampleLines->AddByPolyline(CComBSTR(lines[i].first.c_str()), polyline, VARIANT_TRUE, nullptr), S_OK)
            << lines[i].first.c_str();
      }
    });
  }

  std::string path(const std::string& name) const { return (m_folder / name).string(); }
  std::string contents(const std::string& name) const { return m_scratch.contents(name); }
  void write(const std::string& name, const std::string& text) const { m_scratch.write(name, text); }
  std::wstring wpath(const std::string& name) const { return (m_folder / name).wstring(); }
  // Searches everything said so far, so text from an earlier run in the same test also counts.
  bool says(const std::wstring& text) const { return transcript().find(text) != std::wstring::npos; }
  std::wstring text(int number) const { return msg(number).GetString(); }

  velm::testing::ScratchFolder m_scratch;
  // The path of m_scratch, empty until SetUp has run.
  std::filesystem::path m_folder;
};

}  // namespace reb66::testing
