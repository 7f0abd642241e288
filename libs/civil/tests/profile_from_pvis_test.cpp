/*
 * Checks drawing a profile from a list of tvert records: the number returned, the records as the
 * call leaves them, and the profile and view then found in the drawing. Input scripts the console
 * for the origin pick and captures what is shown, so it must exist before draw runs. The fixture
 * makes alignment A on site Nord and opens the library's connection. Its draw helper makes the
 * call and keeps the resulting records in m_written, while pvisOf turns a profile back into plain
 * values for comparison.
 */
#include <cmath>

#include "common/tests/profile_vertices.h"
#include "libs/civil/tests/creation_fixture.h"
#include "win/console.h"

using namespace velmlib::testing;
using velm::testing::pvi;

namespace {

// What a user types at the prompts of one test, and what the session shows.
class Input {
 public:
  // The source is set on the one shared console, so a second Input replaces the first one's lines.
  // The capture member is already in place when this body runs.
  explicit Input(const std::wstring& lines) { pwin::Console::instance().setSource(pwin::textSource(lines, L"t.scr")); }
  // Takes the script off the shared console, so lines left unread cannot answer a prompt in a
  // later test.
  ~Input() { pwin::Console::instance().setSource(nullptr); }
  const std::wstring& transcript() const { return m_capture.text(); }

 private:
  pwin::TranscriptCapture m_capture;
};

// The members stand in the order in which the PVI list's Add takes them, so a braced list in a
// test reads like the call.
struct Pvi {
  double station, elevation;
  LONG curve;
  double length;
};

std::vector<Pvi> pvisOf(IGrdxProfile* profile) {
  std::vector<Pvi> out;
  CComPtr<IGrdxPVIs> pvis;
  LONG count = 0;
  // A null profile gives an empty list, so a size check in the test fails cleanly instead of the
  // loop running on a null pointer.
  if (!profile || FAILED(profile->get_PVIs(&pvis)) || FAILED(pvis->get_Count(&count))) return out;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPVI> p;
    pvis->Item(i, &p);
    // Zeroed because the length is read only for a PVI with a curve; a plain one must report 0.
    Pvi v{};
    p->get_Station(&v.station);
    p->get_Elevation(&v.elevation);
    v.curve = kGrdxCurveNone;
    CComPtr<IGrdxVerticalCurve> curve;
    // Only S_OK counts as having a curve; any other success code is taken as none, and the pointer
    // is not touched.
    if (p->get_VerticalCurve(&curve) == S_OK) {
      curve->get_Type(&v.curve);
      curve->get_Length(&v.length);
    }
    out.push_back(v);
  }
  return out;
}

}  // namespace

class ProfileFromPvis : public VelmlibDrawing {
 protected:
  // The line is 400 long, and no list in these tests goes past station 400. A failed assertion
  // here keeps the test body from running.
  void SetUp() override {
    VelmlibDrawing::SetUp();
    CComPtr<IGrdxAlignment> a = alignmentIn(L"Nord", L"A");
    entities(a)->AddFixedLine(grdx::testing::point(0, 0), grdx::testing::point(400, 0), nullptr);
    ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  }
  // The results expected in these tests equal the two end PVIs plus each curve made: three PVIs
  // with one curve give 3, five with two curves give 4. A plain PVI between the ends is not
  // counted, and 0 means that nothing was drawn.
  int draw(const std::vector<tvert>& list, const wchar_t* view, const wchar_t* profile, int kind = 1,
           const wchar_t* site = L"Nord") {
    OwnedRecords<tvert> records(list);
    const int result = zarn_gwx_drawvelem(site, L"A", view, profile, kind, &records.list, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, L"Ursprung des Höhenplans: ");
    // The record list lives only as long as this call, so the values are copied out for the test.
    // Each draw replaces those of the one before.
    m_written.clear();
    for (INT_PTR i = 0; i < records.list.GetSize(); ++i) m_written.push_back(*records.list[i]);
    return result;
  }
  // Attach takes over the reference that came with the pointer without adding another; a plain
  // assignment would leave one unreleased. The result is null when the profile is not found.
  CComPtr<IGrdxProfile> profile(const wchar_t* name) {
    IGrdxProfile* found = nullptr;
    CComPtr<IGrdxProfile> held;
    if (zarn_gwx_getProfilePtr(L"Nord", L"A", name, &found) == 1) held.Attach(found);
    return held;
  }
  LONG viewCount() {
    CComPtr<IGrdxProfileViews> views;
    findAlignment(L"Nord", L"A")->get_ProfileViews(&views);
    LONG n = 0;
    views->get_Count(&n);
    return n;
  }
  std::vector<tvert> m_written;  // the records as the call left them
};

TEST_F(ProfileFromPvis, APickedOriginMakesTheViewThatShowsTheNewProfile) {
  Input input(L"500,600\n");
  EXPECT_EQ(draw({pvi(0, 10), pvi(100, 12, 2000), pvi(200, 11)}, L"Höhenplan", L"Entwurf"), 3);
  EXPECT_NE(input.transcript().find(L"Ursprung des Höhenplans: "), std::wstring::npos);
  // The records get their grades, tangent and shares.
  EXPECT_NEAR(m_written[1].gradein, 0.02, 1e-12);
  // The grade goes from 0.02 to -0.01, a change of 0.03. With radius 2000 the curve is 60 long, so
  // its tangent is 30, which is 0.3 of the 100 on either side.
  EXPECT_NEAR(m_written[1].tangent, 30, 1e-9);
  EXPECT_NEAR(m_written[1].fracin, 0.3, 1e-12);
  EXPECT_NEAR(m_written[1].fracout, 0.3, 1e-12);

  CComPtr<IGrdxProfile> p = profile(L"Entwurf");
  ASSERT_TRUE(p);
  LONG type = 0;
  p->get_Type(&type);
  EXPECT_EQ(type, kGrdxProfileLayout);
  const std::vector<Pvi> made = pvisOf(p);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[1].curve, kGrdxCurveParabolic);
  EXPECT_NEAR(made[1].length, 60, 1e-9);

  CComPtr<IGrdxProfileViews> views;
  findAlignment(L"Nord", L"A")->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  ASSERT_EQ(views->Item(CComVariant(L"Höhenplan"), &view), S_OK);
  CComVariant origin;
  view->get_Origin(&origin);
  EXPECT_EQ(grdx::testing::doubles(origin), (std::vector<double>{500, 600, 0}));
  CComPtr<IGrdxProfileEntries> entries;
  view->get_Entries(&entries);
  CComPtr<IGrdxProfileEntry> entry;
  entries->Item(0, &entry);
  VARIANT_BOOL shown = VARIANT_FALSE;
  entry->get_Display(&shown);
  EXPECT_EQ(shown, VARIANT_TRUE);

  // The view exists now: no pick, and a profile of kind 0 is an existing-ground one.
  Input none(L"");
  EXPECT_EQ(draw({pvi(0, 10), pvi(200, 11)}, L"Höhenplan", L"Gelände", 0), 2);
  EXPECT_EQ(none.transcript().find(L"Ursprung"), std::wstring::npos);
  profile(L"Gelände")->get_Type(&type);
  EXPECT_EQ(type, kGrdxProfileExisting);
  // Still one view: the second draw used the view of that name instead of adding another.
  EXPECT_EQ(viewCount(), 1);
}

// Each case has one reason to stop, and none may leave a view or a profile behind. The checks look
// under Nord even for the case with site Süd, which shows that the call did not fall back to the
// alignment that exists.
TEST_F(ProfileFromPvis, NothingIsMadeForAShortListACancelledPickOrNoAlignment) {
  struct Case {
    const char* name;
    std::vector<tvert> list;
    const wchar_t* input;
    const wchar_t* site;
  } cases[] = {
      {"one record", {pvi(0, 10)}, L"500,600\n", L"Nord"},
      {"the pick cancelled", {pvi(0, 10), pvi(200, 11)}, L"cancel\n", L"Nord"},
      {"the pick answered with Enter", {pvi(0, 10), pvi(200, 11)}, L"\n", L"Nord"},
      {"no such alignment", {pvi(0, 10), pvi(200, 11)}, L"500,600\n", L"Süd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input(c.input);
    EXPECT_EQ(draw(c.list, L"Höhenplan", L"Entwurf", 1, c.site), 0);
    EXPECT_EQ(viewCount(), 0);
    EXPECT_FALSE(profile(L"Entwurf"));
  }
}

// A curve the host will not take leaves its PVI as a plain one: the profile keeps the
// vertex (here a curve of no length between equal grades).
TEST_F(ProfileFromPvis, APviWhoseCurveIsRefusedStaysAsAPlainPvi) {
  Input input(L"0,-100\n");
  // At 100 the grade is 0.01 on both sides, so the curve would have length 0. At 300 it goes from
  // -0.02 to 0.01, and 3000 * 0.03 gives a curve 90 long that fits.
  EXPECT_EQ(draw({pvi(0, 0), pvi(100, 1, 2000), pvi(200, 2), pvi(300, 0, 3000), pvi(400, 1)}, L"V", L"P"), 3)
      << "the curve that was taken counts, the refused one does not";
  const std::vector<Pvi> made = pvisOf(profile(L"P"));
  ASSERT_EQ(made.size(), 5u) << "every PVI is in the profile";
  EXPECT_EQ(made[1].station, 100.0);
  EXPECT_EQ(made[1].curve, kGrdxCurveNone);
  EXPECT_EQ(made[3].curve, kGrdxCurveParabolic);
}

TEST_F(ProfileFromPvis, OverlappingCurvesShortenUntilTheHostTakesThem) {
  // Grades 0.02, -0.02, 0.02: tangents of 50.1 and 50 m overlap by 0.1 m between 100 and 200.
  Input input(L"0,-100\n");
  EXPECT_EQ(draw({pvi(0, 0), pvi(100, 2, 2505), pvi(200, 0, 2500), pvi(300, 2)}, L"V", L"P"), 4)
      << "both curves are made";
  const std::vector<Pvi> made = pvisOf(profile(L"P"));
  ASSERT_EQ(made.size(), 4u);
  // Unshortened, the first curve would end at 150.1 and the second begin at 150.
  const double end1 = made[1].station + made[1].length / 2, start2 = made[2].station - made[2].length / 2;
  EXPECT_LE(end1, start2 + 1e-6);
  EXPECT_GT(end1, start2 - 0.01) << "shortened by small steps only";
  EXPECT_NEAR(m_written[1].tangent, 50.1 - 5e-6, 1e-9) << "the first shrinks once, then fits";
  // The second curve gives up nearly all of the overlap, down to a tangent near 49.9, and the
  // radius in its record must follow: 2 * 49.9 / 0.04 is 2495 instead of 2500.
  EXPECT_NEAR(m_written[2].vradius, 2 * m_written[2].tangent / 0.04, 1e-9);
  EXPECT_NEAR(made[2].length, 2 * m_written[2].tangent, 1e-9);
}

TEST_F(ProfileFromPvis, PvisReadFromAProfileDrawTheSameProfile) {
  CComPtr<IGrdxProfiles> profiles;
  findAlignment(L"Nord", L"A")->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> source;
  profiles->Add(CComBSTR(L"Quelle"), kGrdxProfileLayout, 0, &source);
  CComPtr<IGrdxPVIs> list;
  source->get_PVIs(&list);
  // Added out of station order, with the end at 400 second.
  for (const Pvi& p :
       {Pvi{0, 100, 1, 0}, Pvi{400, 104, 1, 0}, Pvi{150, 106, 3, 80}, Pvi{250, 103, 1, 0}, Pvi{320, 101, 3, 60}})
    ASSERT_EQ(list->Add(p.station, p.elevation, p.curve, p.length, p.length, nullptr), S_OK);
  OwnedRecords<tvert> read;
  int layout = 0;
  // Reading counts every PVI, hence 5 here, while drawing the same records below gives 4: two ends
  // and two curves.
  ASSERT_EQ(zarn_gwx_getvelem(L"Nord", L"A", L"Quelle", &layout, &read.list), 5);

  Input input(L"0,-200\n");
  std::vector<tvert> records;
  for (INT_PTR i = 0; i < read.list.GetSize(); ++i) records.push_back(*read.list[i]);
  EXPECT_EQ(draw(records, L"V", L"Kopie", layout), 4);
  std::vector<tvert> reversed(records.rbegin(), records.rend());
  EXPECT_EQ(draw(reversed, L"V", L"Rückwärts", layout), 4) << "stations may run backwards";
  const std::vector<Pvi> original = pvisOf(source);
  for (const wchar_t* name : {L"Kopie", L"Rückwärts"}) {
    SCOPED_TRACE(testing::Message() << name);
    // Both lists are read back through pvisOf, so equal indexes must mean equal PVIs whichever way
    // round the records were passed.
    const std::vector<Pvi> copy = pvisOf(profile(name));
    ASSERT_EQ(copy.size(), original.size());
    for (size_t i = 0; i < copy.size(); ++i) {
      EXPECT_EQ(copy[i].station, original[i].station);
      EXPECT_EQ(copy[i].elevation, original[i].elevation);
      EXPECT_EQ(copy[i].curve, original[i].curve);
      EXPECT_NEAR(copy[i].length, original[i].length, 1e-9);
    }
  }
}
