// Values stored through the storage classes survive saving the drawing and opening it
// again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "libs/xlib/zarn_dictionary.h"
#include "libs/xlib/zarn_xdata.h"
#include "libs/xlib/zarn_xrecord.h"
#include "testing/scratch_folder.h"
#include "xlib_test_util.h"

namespace {

// Stores values through ZarnXrecord, ZarnDictionary and ZarnXdata, then runs one check closure
// twice: on the live drawing and, after saveAndReopen, on the document read back from the DXF
// file. The first pass separates a storage fault from a loss in the file, and the scope trace
// names the pass that failed. The second pass works on another database, so the closures build
// their readers anew and look objects up again rather than keep pointers from the first drawing.
constexpr wchar_t kDict[] = L"GWX_MATERIAL_DEFS";
constexpr wchar_t kApp[] = L"GWX_LANE";
constexpr wchar_t kOtherApp[] = L"ALIGNMENT_HANDLE";

// Texts a drawing file must carry unchanged: letters beyond ASCII, blanks at the ends,
// the file's own escape characters, an empty text.
const wchar_t* const kTexts[] = {L"Böschung Fuß €", L"  Rand  ", L"50%%c ^J \\P \\U+00E4", L""};

class XlibDrawingFile : public XlibTest {
 protected:
  // Saves the drawing, opens the file as a new document and checks again.
  void saveAndReopen() {
    const std::wstring path = Utf8ToWide(m_file.string());
    ASSERT_EQ(db()->saveAs(path.c_str()), Pwdb::eOk) << WideToUtf8(db()->lastError());
    auto reopened = std::make_unique<PwDbDatabase>(false);
    ASSERT_EQ(reopened->readDxfFile(path.c_str()), Pwdb::eOk) << WideToUtf8(reopened->lastError());
    // The document manager takes over the new database here. The check after this call goes
    // through db() and the storage classes, so it depends on the reopened drawing having become
    // the working one.
    pwDocManagerPtr()->openDocument(std::move(reopened), path);
  }

  // Must stay declared before m_file, whose initializer asks it for a path; members are
  // initialized in the order of declaration.
  velm::testing::ScratchFolder m_scratch;
  std::filesystem::path m_file = m_scratch.path("drawing.dxf");
};

TEST_F(XlibDrawingFile, XrecordValuesOfEveryTypeSurvive) {
  ZarnXrecord store(kDict, PwDb::kForWrite);
  CStringArray texts;
  for (const wchar_t* t : kTexts) texts.Add(t);
  ZarnXrecord::IntArray ints;
  // The two ends of the 32-bit range, where a sign or width error on the way through the file
  // would show.
  ints.Add(INT_MIN);
  ints.Add(INT_MAX);
  ZarnXrecord::DoubleArray reals;
  // 0.1 and 1/3 have no exact binary form, so a text with too few digits comes back as a different
  // double. -1e-300 would turn into zero if it were written with a fixed number of decimals.
  reals.Add(0.1);
  reals.Add(1.0 / 3.0);
  reals.Add(-1e-300);
  reals.Add(-123456.789012345);
  // 4500123.4567 needs eleven significant digits, more than a float or a default stream output
  // keeps.
  const ZarnXrecord::PointArray points{{4500123.4567, 5400987.6543, 312.25}, {0, 0, 0}, {-1, -2, -3}};
  ASSERT_TRUE(store.Set(L"TEXTS", 1, texts));
  ASSERT_TRUE(store.Set(L"INTS", 90, ints));
  ASSERT_TRUE(store.Set(L"REALS", 40, reals));
  ASSERT_TRUE(store.Set(L"POINTS", 10, points));
  // MIXED ends up as four items in this order: text a, -32768 under 70, 70000 under 90, text b.
  // -32768 is the lowest 16-bit value, and 70000 does not fit into 16 bits.
  ASSERT_TRUE(store.Set(L"MIXED", 1, CString(L"a")));
  ASSERT_TRUE(store.Add(L"MIXED", 70, -32768));
  ASSERT_TRUE(store.Add(L"MIXED", 90, 70000));
  ASSERT_TRUE(store.Add(L"MIXED", 1, CString(L"b")));
  ZarnDictionary::SetString(L"ZARN_AK", L"AUTOMATION_REACTOR", L"0");
  // The number is filed as text, which is why the check below expects the string 3.5.
  ZarnDictionary::SetString(L"ZARN_AK", L"WIDTH", 3.5);

  // Captures by reference, so the arrays filled above serve as the expected values in both passes.
  const std::function<void()> check = [&] {
    ZarnXrecord reader(kDict);
    CStringArray textsBack;
    ZarnXrecord::IntArray intsBack;
    ZarnXrecord::DoubleArray realsBack;
    ZarnXrecord::PointArray pointsBack;
    EXPECT_TRUE(reader.Get(L"TEXTS", 1, textsBack));
    EXPECT_TRUE(reader.Get(L"INTS", 90, intsBack));
    EXPECT_TRUE(reader.Get(L"REALS", 40, realsBack));
    EXPECT_TRUE(reader.Get(L"POINTS", 10, pointsBack));
    ASSERT_EQ(textsBack.GetSize(), texts.GetSize());
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) EXPECT_EQ(textsBack[i], texts[i]);
    ASSERT_EQ(intsBack.GetSize(), 2);
    EXPECT_EQ(intsBack[0], INT_MIN);
    EXPECT_EQ(intsBack[1], INT_MAX);
    ASSERT_EQ(realsBack.GetSize(), reals.GetSize());
    // Compared with EXPECT_EQ and not with a tolerance: the exact double has to return.
    for (INT_PTR i = 0; i < reals.GetSize(); ++i) EXPECT_EQ(realsBack[i], reals[i]) << "reals keep every bit";
    EXPECT_EQ(pointsBack, points);

    int small = 0;
    int number = 0;
    CString text;
    EXPECT_TRUE(reader.Get(L"MIXED", 70, &small, 0));
    EXPECT_TRUE(reader.Get(L"MIXED", 90, &number, 0));
    // The index counts among the values of code 1: a is 0 and b is 1, although two numbers stand
    // between them.
    EXPECT_TRUE(reader.Get(L"MIXED", 1, &text, 1));
    EXPECT_EQ(small, -32768);
    EXPECT_EQ(number, 70000);
    EXPECT_EQ(text, L"b");
    // TEXTS, INTS, REALS, POINTS and MIXED. The two ZARN_AK entries lie in a dictionary of their
    // own and do not count.
    EXPECT_EQ(reader.GetKeys(nullptr), 5);
    EXPECT_EQ(ZarnDictionary::GetString(L"ZARN_AK", L"AUTOMATION_REACTOR"), L"0");
    EXPECT_EQ(ZarnDictionary::GetString(L"ZARN_AK", L"WIDTH"), L"3.5");
  };
  {
    SCOPED_TRACE("before saving");
    check();
  }
  saveAndReopen();
  {
    SCOPED_TRACE("after opening the file");
    check();
  }
}

TEST_F(XlibDrawingFile, ExtendedDataOfEveryTypeSurvives) {
  const PwDbObjectId lineId = addLine();
  // The id belongs to the first database, so the handle is kept to find the line again in the
  // second one.
  const PwDbHandle lineHandle = lineId.handle();
  {
    // The block ends the writer's life, which closes the line again before the check opens it for
    // read.
    ZarnXdata xdata(lineId, PwDb::kForWrite);
    ASSERT_TRUE(xdata.IsValid());
    ASSERT_TRUE(xdata.SetValue(kApp, kTexts[0]));
    for (size_t i = 1; i < std::size(kTexts); ++i) ASSERT_TRUE(xdata.AddValue(kApp, kTexts[i]));
    // The cast picks the 16-bit overload; a plain -7 would be stored as an int.
    ASSERT_TRUE(xdata.AddValue(kApp, static_cast<short>(-7)));
    ASSERT_TRUE(xdata.AddValue(kApp, INT_MIN));
    ASSERT_TRUE(xdata.AddValue(kApp, 0.1));
    ASSERT_TRUE(xdata.AddValue(kApp, lineHandle));
    ASSERT_TRUE(xdata.AddValue(kApp, PwGePoint3d(4500123.4567, 5400987.6543, 312.25)));
    // Filed under a second application, so GetKeys has two names to report.
    ASSERT_TRUE(xdata.SetValue(kOtherApp, PwGeVector3d(0.6, 0.8, 0)));
  }

  const std::function<void()> check = [&] {
    // The line is found again by its handle: handles survive the file.
    PwDbObjectId id;
    ASSERT_EQ(db()->getPwDbObjectId(id, false, lineHandle), Pwdb::eOk);
    ZarnXdata xdata(id, PwDb::kForRead);
    ASSERT_TRUE(xdata.IsValid());
    CStringArray names;
    EXPECT_EQ(xdata.GetKeys(&names), 2);
    // Text 3 is the empty one. It has to be found as a stored value, not reported as missing.
    for (size_t i = 0; i < std::size(kTexts); ++i) {
      CString text;
      EXPECT_TRUE(xdata.GetValue(kApp, &text, static_cast<int>(i)));
      EXPECT_EQ(text, kTexts[i]);
    }
    short small = 0;
    int number = 0;
    double real = 0;
    PwDbHandle handle;
    PwGePoint3d point;
    PwGeVector3d vector;
    // Index 0 is right for each of these reads because the index counts values of the requested
    // type; the four texts stored before them do not shift it.
    EXPECT_TRUE(xdata.GetValue(kApp, &small, 0));
    EXPECT_TRUE(xdata.GetValue(kApp, &number, 0));
    EXPECT_TRUE(xdata.GetValue(kApp, &real, 0));
    EXPECT_TRUE(xdata.GetValue(kApp, &handle, 0));
    EXPECT_TRUE(xdata.GetValue(kApp, &point, 0));
    EXPECT_TRUE(xdata.GetValue(kOtherApp, &vector, 0));
    EXPECT_EQ(small, -7);
    EXPECT_EQ(number, INT_MIN);
    EXPECT_EQ(real, 0.1);
    EXPECT_EQ(handle, lineHandle);
    EXPECT_EQ(point, PwGePoint3d(4500123.4567, 5400987.6543, 312.25));
    EXPECT_EQ(vector, PwGeVector3d(0.6, 0.8, 0));
  };
  {
    SCOPED_TRACE("before saving");
    check();
  }
  saveAndReopen();
  {
    SCOPED_TRACE("after opening the file");
    check();
  }
}

}  // namespace
