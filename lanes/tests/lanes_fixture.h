// A fresh civil drawing with the lanes plug-in's reactor classes registered, its
// catalogue found in support/, and a road: "Achse 1" in the site "Ortsumgehung", a
// straight, a clothoid of 40 m, an arc of 150 m, a clothoid of 40 m and a straight.
#pragma once

#include <cmath>
#include <functional>

#include "common/core/cxmsg.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/module_state.h"
#include "libs/civil/gwx_velmlib.h"
#include "common/tests/reb_civil_fixture.h"
#include "testing/scratch_folder.h"

namespace lanes::testing {

inline CComVariant planPoint(double x, double y) {
  CComVariant v;
  const double values[3] = {x, y, 0.0};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

class LanesDrawing : public reb::testing::RebCivilDrawing {
 protected:
  void SetUp() override {
    RebCivilDrawing::SetUp();
    setCxMsgFileLookup([](const CString& name, CString& full) {
      full = CString(VELM_SUPPORT) + L"/" + name;
      return true;
    });
    initHAlignmentReactorClass();
    initLaneHatchReactorClass();
    lanesReactorEnabled = true;
    standardInForce = NationalStandard();
  }
  void TearDown() override {
    lanesReactorEnabled = false;
    while (zarn_gwx_releaseGrdxObject()) {
    }
    RebCivilDrawing::TearDown();
  }

  // An alignment in the site "Ortsumgehung" (made when missing) with the entities
  // `shape` adds; its handle text.
  CString addAlignment(const wchar_t* name, const std::function<void(IGrdxAlignmentEntities*)>& shape) {
    IGrdxDatabase* database = nullptr;
    EXPECT_GT(zarn_gwx_getGrdxObject(nullptr, &database), 0);
    CComPtr<IGrdxSites> sites;
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    CComPtr<IGrdxAlignment> road;
    CComPtr<IGrdxAlignmentEntities> entities;
    CString handle;
    if (SUCCEEDED(database->get_Sites(&sites)) && SUCCEEDED(sites->Add(CComBSTR(L"Ortsumgehung"), &site)) &&
        SUCCEEDED(site->get_Alignments(&alignments)) &&
        SUCCEEDED(alignments->Add(CComBSTR(name), nullptr, nullptr, nullptr, &road)) &&
        SUCCEEDED(road->get_Entities(&entities))) {
      shape(entities);
      handle = handleText(alignmentObjectId(road));
    }
    zarn_gwx_releaseGrdxObject();
    return handle;
  }

  // The road; its handle text.
  CString addRoad() {
    return addAlignment(L"Achse 1", [](IGrdxAlignmentEntities* entities) {
      CComPtr<IGrdxAlignmentEntity> first, second, curve;
      entities->AddFixedLine(planPoint(0, 0), planPoint(200, 0), &first);
      entities->AddFixedLine(planPoint(200, 0), planPoint(400, 160), &second);
      LONG a = 0, b = 0;
      first->get_Id(&a);
      second->get_Id(&b);
      EXPECT_EQ(entities->AddFreeSCS(a, b, 40, 150, 40, VARIANT_FALSE, kGrdxSpiralClothoid, &curve), S_OK);
    });
  }

  // The road's automation object through a use of the connection the caller releases.
  CComPtr<IGrdxAlignment> road(const CString& handle) {
    EXPECT_GT(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
    return alignmentFromHandle(handle);
  }

  velm::testing::ScratchFolder m_scratch;
};

}  // namespace lanes::testing
