// A fresh drawing with the civil land module loaded, the REB message table filled with
// its built-in texts, and an input stream for the message boxes a test expects. Every
// test checks that no automation reference outlives it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/com.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/land_module.h"
#include "grdx/model/refusal.h"
#include "pwsdk/database.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "win/console.h"

namespace reb::testing {

class RebCivilDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = pwdbHostApplicationServices()->workingDatabase();
    m_drawing = std::make_unique<PwDbDatabase>();
    pwdbHostApplicationServices()->setWorkingDatabase(m_drawing.get());
    grdx::registerHostApplication();
    ASSERT_TRUE(grdx::loadLandModule() || grdx::landModuleLoaded());
    loadMessageTable(nullptr);
    m_before = pwcom::LiveCounts();
  }

  void TearDown() override {
    releaseLandApplication();
    EXPECT_EQ(pwcom::LiveCounts(), m_before) << "every automation reference is released";
    grdx::clearRefusals();
    grdx::registerHostApplication();
    if (!grdx::landModuleLoaded()) grdx::loadLandModule();
    pwin::Console::instance().setSource(nullptr);
    pwdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  // The answers to the message boxes the test expects.
  void answers(const std::wstring& lines) { pwin::Console::instance().setSource(pwin::textSource(lines, L"t.scr")); }
  const std::wstring& transcript() const { return m_capture.text(); }

  std::unique_ptr<PwDbDatabase> m_drawing;
  PwDbDatabase* m_previous = nullptr;
  pwcom::LiveCounts m_before;
  pwin::TranscriptCapture m_capture;
};

}  // namespace reb::testing
