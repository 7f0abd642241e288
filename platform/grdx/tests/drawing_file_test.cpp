/*
 * Checks what becomes of civil data when a drawing is saved as DXF and opened again. An intact
 * sample drawing must come back equal in its values, its geometry and its dump. The other tests
 * save the sample, change a few groups in the text of the file and reopen it: an object with
 * impossible data must not be interpreted, yet must be written out again unchanged. Reopening
 * replaces the drawing, so interfaces are fetched anew through sites() afterwards, and texts to
 * compare with are taken before.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "grdx/tests/sample_drawing.h"

using namespace grdx;
using namespace grdx::testing;

class CivilDrawingFile : public CivilDrawingInFolder {
 protected:
  std::filesystem::path scratchFile(const char* name) const { return m_folder / name; }
};

TEST_F(CivilDrawingFile, AlignmentWithItsProfileSurvivesSaveAndOpen) {
  buildSampleDrawing(sites());
  const Snapshot before = snapshot(m_database);
  // The counts are fixed first because two empty snapshots would also compare equal further down.
  ASSERT_EQ(before.entities, 3);
  ASSERT_EQ(before.pvis, 4);
  // Taken while the first drawing is still open; after reopen the same member holds the one read
  // from the file.
  const std::wstring dump = pwdbDumpDatabase(m_drawing.get());

  const std::filesystem::path file = scratchFile("civil_round_trip.dxf");
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk) << m_drawing->lastError().c_str();
  // A fatal assertion inside a helper leaves only the helper. The macro ends the test as well, so
  // nothing below runs on a drawing that did not open.
  ASSERT_NO_FATAL_FAILURE(reopen(file));

  const Snapshot after = snapshot(m_database);
  EXPECT_EQ(after.site, before.site);
  EXPECT_EQ(after.alignment, before.alignment);
  EXPECT_EQ(after.profile, before.profile);
  // Compared with the literal, so the umlaut has to survive the way through the encoding of the
  // file.
  EXPECT_EQ(after.view, L"Höhenplan");
  EXPECT_EQ(after.entities, before.entities);
  EXPECT_EQ(after.pvis, before.pvis);
  EXPECT_EQ(after.start, before.start);
  EXPECT_EQ(after.end, before.end);
  // Doubles compared with EXPECT_EQ: the decimal text in the file needs enough digits to restore
  // the same value.
  EXPECT_EQ(after.samples, before.samples) << "geometry comes back bit for bit";
  EXPECT_EQ(after.display, VARIANT_TRUE);
  EXPECT_EQ(pwdbDumpDatabase(m_drawing.get()), dump);

  // Another program keeps what it does not know: the file declares the civil classes.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* name : {"GRDX_ALIGNMENT", "GRDX_PROFILE", "GRDX_PROFILE_VIEW", "GRDX_SITE", "GRDX_MODEL"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  // A non-zero status means that Python or the module is absent. Skipping here drops only the
  // independent reader; the checks above have already run and their failures still count.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no independent DXF reader";
  // The program stands in double quotes for the shell and the path in single quotes, so a folder
  // name with spaces remains one argument.
  const std::string check = "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                            "a=d.audit(); print(len(a.errors), sorted(e.dxftype() for e in d.modelspace()))\" '" +
                            file.string() + "'";
  const std::optional<std::string> line = firstLineOf(check);
  ASSERT_TRUE(line);
  // First the number of audit errors, then the type names. They are sorted by the script, so the
  // order of the entities in model space does not matter.
  EXPECT_EQ(*line, "0 ['GRDX_ALIGNMENT', 'GRDX_PROFILE', 'GRDX_PROFILE_VIEW']\n");
}

TEST_F(CivilDrawingFile, DamagedCivilDataIsKeptAsItWasFound) {
  buildSampleDrawing(sites());
  const std::filesystem::path file = scratchFile("civil_damaged.dxf");
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  // Give the spiral-arc-spiral entity a type code that does not exist.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same path is opened for writing.
  in.close();
  // Entity id 2 followed by type code 4. The pair is searched for together, since either group
  // alone could match elsewhere in the file.
  const std::string entity = " 92\n2\n 70\n4\n";
  const size_t at = text.find(entity);
  ASSERT_NE(at, std::string::npos);
  // Only the type changes from 4 to 99; the groups around it remain well formed, so the file as
  // such can still be read.
  text.replace(at, entity.size(), " 92\n2\n 70\n99\n");
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // opened again.
  std::ofstream(file) << text;

  ASSERT_NO_FATAL_FAILURE(reopen(file));
  // The alignment does not answer as an alignment ...
  CComPtr<IGrdxSites> s = sites();
  CComPtr<IGrdxSite> site;
  // The site itself still opens; the damage concerns the alignment alone.
  ASSERT_EQ(s->Item(CComVariant(0), &site), S_OK);
  CComPtr<IGrdxAlignments> alignments;
  site->get_Alignments(&alignments);
  CComPtr<IGrdxAlignment> alignment;
  EXPECT_EQ(alignments->Item(CComVariant(0), &alignment), E_INVALIDARG);
  // ... and goes back into the next file as it came.
  const std::filesystem::path again = scratchFile("civil_damaged_again.dxf");
  ASSERT_EQ(m_drawing->saveAs(again.wstring().c_str()), Pwdb::eOk);
  std::ifstream back(again);
  const std::string written((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  // Finding the 99 again shows that the groups were carried over as read, not rebuilt from
  // defaults.
  EXPECT_NE(written.find(" 92\n2\n 70\n99\n"), std::string::npos);
}

// The value of the n-th group of a code after an anchor, replaced; false when not there.
bool replaceGroupValue(std::string& text, const std::string& anchor, const char* code, int occurrence,
                       const std::string& value) {
  size_t at = text.find(anchor);
  // The line break in front ties the match to the start of a line, so a code cannot be found in
  // the tail of a longer number.
  const std::string group = std::string("\n") + code + "\n";
  // Each pass starts one character after the last hit, which moves it on to the next group of that
  // code. For " 92" and 2, the first pass stops at the first entity id and the second at the next
  // one. occurrence counts from 1: with 0 the loop would not run and the offset below would be
  // measured from the anchor.
  for (int k = 0; k < occurrence && at != std::string::npos; ++k) at = text.find(group, at + 1);
  if (at == std::string::npos) return false;
  // From the first character of the value up to its line break, which stays in place so that codes
  // and values keep alternating.
  const size_t start = at + group.size(), end = text.find('\n', start);
  text.replace(start, end - start, value);
  return true;
}

TEST_F(CivilDrawingFile, AlignmentEntitiesThatPointNowhereAreKeptAsFound) {
  buildSampleDrawing(sites());
  const std::filesystem::path file = scratchFile("civil_ids.dxf");
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  std::ifstream in(file);
  // Remains unchanged as the pattern; each case damages a fresh copy, so errors do not add up.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // After the class marker: the site (group 90 and its ids), the start station (40), the
  // next entity id (90), the entity count (91), then per entity its id (92), type,
  // constraint, the entity before (93) and after (94), and its pieces with length 43.
  const struct {
    const char* name;
    const char* code;
    // Counted from the class marker. For " 90" the 2 passes over the site group and reaches the
    // next entity id; for " 93" it reaches the predecessor named by the second entity.
    int occurrence;
    const char* value;
  } cases[] = {
      {"entity id 0", " 92", 1, "0"},
      {"entity id at the end of int", " 92", 1, "2147483647"},
      {"two entities of one id", " 92", 2, "1"},
      {"a successor that is not there", " 94", 1, "77"},
      {"an entity its own successor", " 94", 1, "1"},
      {"a predecessor that is not there", " 93", 2, "-3"},
      {"next id 0", " 90", 2, "0"},
      {"next id at the end of int", " 90", 2, "2147483647"},
      {"a length that is no number", " 43", 1, "nan"},
      {"an endless length", " 43", 2, "inf"},
      {"a negative length", " 43", 1, "-60.0"},
  };
  // Includes the group code 100 and both line breaks, so the search lands on the class marker and
  // not on another mention of the name.
  const std::string anchor = "\n100\nGrdxDbAlignment\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    // Guards against a case that changes nothing and would then test an intact file.
    ASSERT_TRUE(replaceGroupValue(text, anchor, c.code, c.occurrence, c.value));
    std::ofstream(file, std::ios::trunc) << text;
    ASSERT_NO_FATAL_FAILURE(reopen(file));
    CComPtr<IGrdxSite> site;
    ASSERT_EQ(sites()->Item(CComVariant(0), &site), S_OK);
    CComPtr<IGrdxAlignments> alignments;
    site->get_Alignments(&alignments);
    CComPtr<IGrdxAlignment> alignment;
    EXPECT_EQ(alignments->Item(CComVariant(0), &alignment), E_INVALIDARG) << "it does not answer as an alignment";
    EXPECT_NE(pwdbDumpDatabase(m_drawing.get()).find(L"GRDX_ALIGNMENT (damaged, kept as found)"), std::wstring::npos);
    const std::filesystem::path again = scratchFile("civil_ids_again.dxf");
    ASSERT_EQ(m_drawing->saveAs(again.wstring().c_str()), Pwdb::eOk);
    std::ifstream back(again);
    const std::string written((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    // From the class marker to the next group 0, where another record begins. The whole section is
    // compared, so a group lost or rewritten anywhere in it is noticed, not just the altered
    // value.
    const size_t from = text.find(anchor), to = text.find("\n  0\n", from);
    EXPECT_NE(written.find(text.substr(from, to - from)), std::string::npos) << "it goes back as it came";
  }
}

TEST_F(CivilDrawingFile, BadCountsInTheModelAreRefusedAndKept) {
  buildSampleDrawing(sites());
  const std::filesystem::path file = scratchFile("civil_counts.dxf");
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  std::ifstream in(file);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Spans the class marker and the groups up to the count of 12, so that exactly this 71 is
  // replaced.
  const std::string styleKinds = "100\nGrdxDbModel\n 70\n1\n 90\n2\n 71\n12\n";
  // Checked once here, because the loop hands the result of the same find straight to replace.
  ASSERT_NE(good.find(styleKinds), std::string::npos);
  // A negative style-kind count once wrote in front of the model's array.
  for (const char* kinds : {"-5", "-32768", "65535"}) {
    SCOPED_TRACE(kinds);
    std::string text = good;
    // Differs from styleKinds in the count alone. The values tried are a small negative number,
    // the lowest signed and the highest unsigned number of 16 bits.
    const std::string bad = "100\nGrdxDbModel\n 70\n1\n 90\n2\n 71\n" + std::string(kinds) + "\n";
    text.replace(text.find(styleKinds), styleKinds.size(), bad);
    std::ofstream(file, std::ios::trunc) << text;
    ASSERT_NO_FATAL_FAILURE(reopen(file));
    const std::filesystem::path again = scratchFile("civil_counts_again.dxf");
    ASSERT_EQ(m_drawing->saveAs(again.wstring().c_str()), Pwdb::eOk);
    std::ifstream back(again);
    const std::string written((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(bad), std::string::npos) << "the model goes back as it came";
  }
}

TEST_F(CivilDrawingFile, TheSiteCounterNeverRunsPastItsRange) {
  buildSampleDrawing(sites());
  const std::filesystem::path file = scratchFile("civil_sites.dxf");
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  std::ifstream in(file);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The 90 is the site counter. The sample holds one site, and the counter stands at 2.
  const std::string counter = "100\nGrdxDbModel\n 70\n1\n 90\n2\n";
  ASSERT_NE(good.find(counter), std::string::npos);
  // At the end of int the drawing opens, but takes no further site.
  std::string text = good;
  text.replace(text.find(counter), counter.size(), "100\nGrdxDbModel\n 70\n1\n 90\n2147483647\n");
  std::ofstream(file, std::ios::trunc) << text;
  ASSERT_NO_FATAL_FAILURE(reopen(file));
  LONG count = 0;
  sites()->get_Count(&count);
  // The existing site is still there and readable: a counter at the limit is valid data, not
  // damage.
  EXPECT_EQ(count, 1);
  CComPtr<IGrdxSite> site;
  // Another site would push the counter beyond int, so adding fails instead of wrapping round to a
  // negative number.
  EXPECT_EQ(sites()->Add(CComBSTR(L"Noch eine"), &site), E_FAIL);
  // Below 1 the model is damaged: kept as found.
  text = good;
  // Applied to the good text again, not to the one with the counter at its limit.
  text.replace(text.find(counter), counter.size(), "100\nGrdxDbModel\n 70\n1\n 90\n-7\n");
  std::ofstream(file, std::ios::trunc) << text;
  ASSERT_NO_FATAL_FAILURE(reopen(file));
  const std::filesystem::path again = scratchFile("civil_sites_again.dxf");
  ASSERT_EQ(m_drawing->saveAs(again.wstring().c_str()), Pwdb::eOk);
  std::ifstream back(again);
  const std::string written((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("100\nGrdxDbModel\n 70\n1\n 90\n-7\n"), std::string::npos) << "it goes back as it came";
}
