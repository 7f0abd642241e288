// Helpers of the volume core tests: a fresh folder per test, file contents, and the
// catalogue found in support/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/core/cxmsg.h"
#include "testing/scratch_folder_test.h"
#include "volume/core/volume_records.h"

// Readable CString values in failure messages.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << WideToUtf8(s.str()) << '"'; }

namespace voltest {

inline void useSupportCatalogue() {
  setCxMsgFileLookup([](const CString& name, CString& full) {
    const auto p = std::filesystem::path(VELM_SUPPORT) / WideToUtf8(name.str());
    if (!std::filesystem::exists(p)) return false;
    full = CString(Utf8ToWide(p.string()));
    return true;
  });
}

// Every test of this program finds the catalogue in support/, whichever runs first.
inline const bool kSupportCatalogueInstalled = (useSupportCatalogue(), true);

using velm::testing::fileContents;

// The shared scratch folder, with the catalogue in place.
class FileTest : public velm::testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    useSupportCatalogue();
  }
  std::string read(const char* name) const { return contents(name); }
  void write(const char* name, const std::string& bytes) const { put(name, bytes); }
};

// A station record with its values.
inline std::unique_ptr<vol::tProf> record(double station, vol::SectionValues values = {}) {
  auto r = std::make_unique<vol::tProf>();
  r->station = station;
  r->values = std::move(values);
  return r;
}

inline vol::tPosition& addPosition(vol::tVolumeData& data, const wchar_t* name) {
  return vol::positionNamed(data, name);
}

}  // namespace voltest
