// GWX_CHECKSTANDARD through pwhost: the example corridor's alignment and profile with
// its superelevation, the category dialogs driven by script lines, the report shown
// and exported, and the category stored in the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "grdx/tests/civil_fixture.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(VELM_SOURCE_ROOT) / "examples";

class CheckStandardInPwhost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "no pwhost";
    m_folder = std::filesystem::temp_directory_path() /
               ("lanes_standards_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    for (const char* name : {"corridor.txt", "superelevation.txt"})
      std::filesystem::copy_file(kExamples / name, m_folder / name);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  // The example road, then the lines given.
  grdx::testing::HostRun run(const std::string& country, const std::string& lines) {
    std::ofstream(m_folder / "s.scr") << "CORRIDOR\ncorridor.txt\nSUPERELEVATION\nAchse K1\nsuperelevation.txt\n"
                                      << "STANDARDCOUNTRY\n" << country << "\n" << lines << "QUIT\n";
    m_last = grdx::testing::runHost(m_folder, "--search-path '" + std::string(VELM_SOURCE_ROOT) +
                                                  "/support' --load grdxuiland --load netwrapper "
                                                  "--load lanes_standards_check s.scr");
    return m_last;
  }
  std::string contents(const std::string& name) const {
    std::ifstream in(m_folder / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool says(const std::string& text) const { return m_last.transcript.find(text) != std::string::npos; }

  std::filesystem::path m_folder;
  grdx::testing::HostRun m_last;
};

TEST_F(CheckStandardInPwhost, GermanCategoryIsStoredAndTheReportExported) {
  const auto r = run("DEU",
                     "GWX_CHECKSTANDARD\ndlg check IDC_NEWSTANDARDS 1\ndlg select IDC_CATEGORY EKA 3\n"
                     "dlg click IDOK\ndlg click IDC_EXPORT\nreport.txt\ndlg click IDOK\n"
                     "GWX_CHECKSTANDARD\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string report = contents("report.txt");
  EXPECT_NE(report.find("Pr\xFC" "fung der Trassierungsparameter\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Achse: Achse K1\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Kategorie: EKA 3\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Entwurfsgeschwindigkeit: 80\r\n"), std::string::npos) << report;
  // The report file is in the default code page, one byte a character.
  EXPECT_NE(report.find("Lageplan:"), std::string::npos);
  EXPECT_NE(report.find("H\xF6" "henplan:"), std::string::npos);
  EXPECT_NE(report.find("Querneigung:"), std::string::npos);
  EXPECT_NE(report.find("Station=0+"), std::string::npos) << report;
  // The second run opens with the stored category.
  const size_t second = r.transcript.rfind("GWX_CHECKSTANDARD");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(r.transcript.find("EKA 3", second), std::string::npos) << r.transcript.substr(second);
}

}  // namespace
