/*
 * Checks that message catalogues and other files are found through the host's search path. The
 * path, the catalogue lookup and the reporter are shared by the whole program, so each test sets
 * what it needs and clears it at its end.
 */
#include "common/plugin/host_catalogue.h"

#include <gtest/gtest.h>

#include "common/core/cxmsg.h"
#include "common/plugin/search_path.h"
#include "pwsdk/ed/ed_host.h"
#include "win/console.h"

TEST(HostCatalogue, FindsTheCatalogueOnTheSearchPathAndComplainsOnTheCommandLine) {
  pwhost::setSearchPath({Utf8ToWide(VELM_SUPPORT)});
  connectCxMsgToHost();
  pwin::TranscriptCapture transcript;

  const CxMsg volume(L"GWX_VOLUME.txt");
  EXPECT_TRUE(volume.isLoaded());
  EXPECT_NE(volume.get(1), L"*1*");
  EXPECT_TRUE(transcript.text().empty());

  const CxMsg missing(L"NO_SUCH_CATALOGUE.txt");
  // A catalogue that was not found still answers, with the message number between asterisks, and
  // its name is reported on the command line.
  EXPECT_EQ(missing.get(1), L"*1*");
  EXPECT_NE(transcript.text().find(L"NO_SUCH_CATALOGUE.txt"), std::wstring::npos);

  setCxMsgFileLookup(nullptr);
  setCxMsgReporter(nullptr);
  pwhost::setSearchPath({});
}

TEST(SearchPath, AFileIsFoundWhenItsPathFitsTheCallersBuffer) {
  pwhost::setSearchPath({Utf8ToWide(VELM_SUPPORT)});
  const std::wstring full = Utf8ToWide(VELM_SUPPORT) + L"/GWX_VOLUME.txt";
  EXPECT_EQ(findFileOnSearchPath(L"GWX_VOLUME.txt", 4096), full);
  EXPECT_EQ(findFileOnSearchPath(L"GWX_VOLUME.txt", full.size() + 1), full) << "room for the terminator is enough";
  EXPECT_EQ(findFileOnSearchPath(L"GWX_VOLUME.txt", full.size()), std::nullopt) << "a path too long is not found";
  EXPECT_EQ(findFileOnSearchPath(L"NO_SUCH_FILE.txt", 4096), std::nullopt);
  pwhost::setSearchPath({});
}
