// Shared by the report tests: the plug-in's own catalogue, a fixed header, golden files
// (VELM_UPDATE_GOLDEN=1 rewrites them) and the well-formedness check of markup files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "common/core/cxmsg.h"
#include "report/core/report_texts.h"
#include "testing/scratch_folder.h"

namespace reporttest {

namespace fs = std::filesystem;

inline const CxMsg& catalogue() {
  static const CxMsg messages(CString(VELM_SUPPORT) + L"/GWX_VELMREPORT.txt");
  return messages;
}

// The catalogue's texts, with single numbers replaced where a test needs other words.
inline report::ReportTexts texts(std::map<int, CString> overrides = {}) {
  return [overrides](int number) {
    auto it = overrides.find(number);
    return it != overrides.end() ? it->second : catalogue().get(number);
  };
}

inline report::ReportHeader header(const CString& title, const CString& file) {
  report::ReportHeader h;
  h.title = title;
  h.release = L"2014";
  h.fileName = file;
  h.day = 5;
  h.month = 3;
  h.year = 2014;
  h.hour = 9;
  h.minute = 5;
  h.second = 7;
  return h;
}

inline fs::path dataPath(const std::string& name) {
  return fs::path(VELM_SOURCE_ROOT) / "report" / "tests" / "data" / name;
}

using velm::testing::fileContents;

// The 8-bit bytes a writer puts into its file.
inline std::string bytes(const CString& text) { return WideToAnsi(text.str()); }

inline void expectGolden(const CString& got, const std::string& golden) {
  const std::string text = bytes(got);
  if (std::getenv("VELM_UPDATE_GOLDEN")) std::ofstream(dataPath(golden), std::ios::binary) << text;
  const std::string want = fileContents(dataPath(golden));
  EXPECT_EQ(text, want) << "golden file " << golden;
}

// Parses a markup file with an independent XML parser; the parser's complaint, or empty.
inline std::string parseMarkup(const fs::path& file) {
  if (std::system("/usr/bin/python3 -c 'import xml.dom.minidom' 2>/dev/null") != 0) return "no python3";
  const fs::path out = file.string() + ".check";
  const std::string cmd =
      "/usr/bin/python3 -c \"import sys, xml.dom.minidom\ntry:\n  xml.dom.minidom.parse(sys.argv[1]); r=''\n"
      "except Exception as e:\n  r=str(e)\nopen(sys.argv[2],'w').write(r)\" " +
      file.string() + " " + out.string();
  if (std::system(cmd.c_str()) != 0) return "parser did not run";
  std::string result = fileContents(out);
  fs::remove(out);
  return result;
}

inline std::string parseMarkupText(const CString& text) {
  const velm::testing::ScratchFolder scratch;
  const fs::path file = scratch.path("markup.xml");
  std::ofstream(file, std::ios::binary) << bytes(text);
  return parseMarkup(file);
}

}  // namespace reporttest
