// A fresh drawing with the civil land module loaded, and the civil automation reached
// the way a client reaches it: running object, host application, land application,
// active document, database. Every test checks that whatever it received was released.
// Beside it: a drawing with a scratch folder, pwhost run on a script, a command's output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/land_module.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/model/refusal.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "pwsdk/database.h"
#include "testing/scratch_folder.h"

namespace grdx::testing {

inline CComPtr<IPwApplication> runningHost() {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid))) return {};
  CComPtr<IUnknown> running;
  if (FAILED(GetActiveObject(clsid, nullptr, &running))) return {};
  CComQIPtr<IPwApplication> app(running);
  return app;
}

inline CComVariant point(double x, double y) {
  CComVariant v;
  const double values[3] = {x, y, 0.0};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

inline std::vector<double> doubles(const VARIANT& v) {
  std::vector<double> values;
  pwcom::readDoubleArray(v, &values);
  return values;
}

class CivilDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = pwdbHostApplicationServices()->workingDatabase();
    m_drawing = std::make_unique<PwDbDatabase>();
    pwdbHostApplicationServices()->setWorkingDatabase(m_drawing.get());
    registerHostApplication();
    ASSERT_TRUE(loadLandModule());
    m_before = pwcom::LiveCounts();
    connect();
  }

  void TearDown() override {
    disconnect();
    EXPECT_EQ(pwcom::LiveCounts(), m_before) << "every automation reference is released";
    clearRefusals();
    pwdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  void connect() {
    m_host = runningHost();
    ASSERT_TRUE(m_host);
    CComPtr<IDispatch> land;
    ASSERT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land), S_OK);
    m_land = CComQIPtr<IGrdxApplication>(land);
    ASSERT_TRUE(m_land);
    ASSERT_EQ(m_land->get_ActiveDocument(&m_document), S_OK);
    ASSERT_EQ(m_document->get_Database(&m_database), S_OK);
  }

  void disconnect() {
    m_database.Release();
    m_document.Release();
    m_land.Release();
    m_host.Release();
  }

  // Reads a drawing file into the fixture's drawing in place of the one it had, and
  // connects again.
  void reopen(const std::filesystem::path& file) {
    disconnect();
    auto read = std::make_unique<PwDbDatabase>(false);
    ASSERT_EQ(read->readDxfFile(file.wstring().c_str()), Pwdb::eOk) << read->lastError().c_str();
    pwdbHostApplicationServices()->setWorkingDatabase(read.get());
    m_drawing.swap(read);
    read.reset();
    connect();
  }

  CComPtr<IGrdxSites> sites() {
    CComPtr<IGrdxSites> s;
    EXPECT_EQ(m_database->get_Sites(&s), S_OK);
    return s;
  }
  CComPtr<IGrdxAlignments> siteless() {
    CComPtr<IGrdxAlignments> a;
    EXPECT_EQ(m_document->get_AlignmentsSiteless(&a), S_OK);
    return a;
  }
  CComPtr<IGrdxAlignment> addAlignment(IGrdxAlignments* collection, const wchar_t* name, const wchar_t* layer = nullptr) {
    CComPtr<IGrdxAlignment> a;
    EXPECT_EQ(collection->Add(CComBSTR(name), CComBSTR(layer), nullptr, nullptr, &a), S_OK);
    return a;
  }
  CComPtr<IGrdxAlignmentEntities> entities(IGrdxAlignment* alignment) {
    CComPtr<IGrdxAlignmentEntities> e;
    EXPECT_EQ(alignment->get_Entities(&e), S_OK);
    return e;
  }
  void addLayer(const wchar_t* name, int color = 7) {
    PwDbLayerTable* table = nullptr;
    ASSERT_EQ(m_drawing->getLayerTable(table, PwDb::kForWrite), Pwdb::eOk);
    auto* record = new PwDbLayerTableRecord;
    record->setName(name);
    record->setColorIndex(color);
    ASSERT_EQ(table->add(record), Pwdb::eOk);
    record->close();
    table->close();
  }

  std::unique_ptr<PwDbDatabase> m_drawing;
  PwDbDatabase* m_previous = nullptr;
  pwcom::LiveCounts m_before;
  CComPtr<IPwApplication> m_host;
  CComPtr<IGrdxApplication> m_land;
  CComPtr<IGrdxDocument> m_document;
  CComPtr<IGrdxDatabase> m_database;
};

// A civil drawing with a scratch folder of its own, removed after the test.
class CivilDrawingInFolder : public CivilDrawing {
 protected:
  velm::testing::ScratchFolder m_scratch;
  const std::filesystem::path& m_folder = m_scratch.path();
};

using velm::testing::HostRun;
inline HostRun runHost(const std::filesystem::path& folder, const std::string& arguments) {
  return velm::testing::runPwhostIn(folder, arguments);
}

// The two ways pwhost meets a civil drawing: with the civil host loaded (live objects)
// and without it (objects it keeps as they were found).
struct HostLoad {
  const char* name;
  const char* arguments;
};
inline constexpr HostLoad kHostLoads[] = {{"civil host loaded", "--load grdxuiland "}, {"civil host absent", ""}};

// Has pwhost open start.dxf in the folder, dump it, save it as saved.dxf, open that and
// save it again as again.dxf.
inline HostRun saveTwiceInHost(const std::filesystem::path& folder, const HostLoad& load) {
  std::ofstream(folder / "s.scr") << "DUMP\nSAVEAS saved.dxf\nOPEN saved.dxf\nSAVEAS again.dxf\nQUIT\n";
  return runHost(folder, std::string(load.arguments) + "start.dxf s.scr");
}

// The first line a shell command writes; none when it cannot run or writes nothing.
inline std::optional<std::string> firstLineOf(const std::string& command) {
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  if (!read) return std::nullopt;
  return std::string(line);
}

}  // namespace grdx::testing
