/*
 * Tests the spreadsheet objects from outside, through the program id and the interfaces, as a
 * client would use them. One helper creates the application and another runs the whole writing
 * sequence; the tests then look at the resulting files, at objects left alive, at refused input
 * and at a start that is made to fail. The content check reads the workbook with Python's openpyxl
 * and is skipped where that is not installed.
 */
#include "xls/xls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "com/comptr.h"
#include "com/rot.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Returns a null pointer when creation fails; a test that expects the failure passes result to see
// the code.
CComPtr<IXlsApplication> startApplication(HRESULT* result = nullptr) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(kSpreadsheetProgId, &clsid), S_OK);
  CComPtr<IXlsApplication> app;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IXlsApplication::kIid, reinterpret_cast<void**>(&app));
  if (result) *result = hr;
  return app;
}

// The writers' sequence: workbooks, add, sheets, item 1, cells, save, quit.
HRESULT writeSheet(IXlsApplication* app, const fs::path& file) {
  CComPtr<IXlsWorkbooks> books;
  app->get_Workbooks(&books);
  VARIANT missing;
  VariantInit(&missing);
  // VT_ERROR is how an omitted optional argument is passed.
  missing.vt = VT_ERROR;
  CComPtr<IXlsWorkbook> book;
  books->Add(missing, &book);
  CComPtr<IXlsSheets> sheets;
  book->get_Sheets(&sheets);
  CComPtr<IXlsWorksheet> sheet;
  sheets->get_Item(CComVariant(short(1)), &sheet);
  struct {
    const wchar_t *cell, *text;
    bool number;
  } cells[] = {{L"A1", L"Station", false}, {L"B1", L"H\u00f6he", false}, {L"A2", L"0+012.500", false},
               {L"B2", L"123,4567", true},  {L"C2", L"n/a", true},         {L"AA10", L"far", false}};
  // The format is set before the value, but the order does not matter, since the text is judged
  // only on saving. "n/a" is marked as a number on purpose, to show that it stays text.
  for (const auto& c : cells) {
    CComPtr<IXlsRange> range;
    EXPECT_EQ(sheet->get_Range(CComVariant(c.cell), CComVariant(c.cell), &range), S_OK);
    if (c.number) range->put_NumberFormatLocal(CComVariant(L"0,000"));
    range->put_Value(CComVariant(c.text));
  }
  // The result is kept until after Quit, which drops the workbook.
  HRESULT saved = sheet->SaveAs(CComBSTR(file.wstring().c_str()));
  app->Quit();
  return saved;
}

TEST(Spreadsheet, WritesAWorkbookThatAnIndependentReaderOpens) {
  // Counted before the first object exists. The inner block below ends the application's life
  // before the counts are compared; without it the live pointer would look like a leak.
  const pwcom::LiveCounts before;
  const velm::testing::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  fs::path file = dir / "report.xlsx";
  {
    CComPtr<IXlsApplication> app = startApplication();
    ASSERT_TRUE(app);
    ASSERT_EQ(writeSheet(app, file), S_OK);
  }
  EXPECT_EQ(pwcom::LiveCounts(), before) << "every object and string released";
  ASSERT_TRUE(fs::exists(file));

  // Everything checked above still counts when the reader is missing; only the comparison of cells
  // is skipped.
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed";
  fs::path out = dir / "cells.txt";
  // %r prints strings in quotes and numbers without, so the output shows which type each cell was
  // saved as.
  std::string cmd = "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                    "open(sys.argv[2],'w',encoding='utf-8').write('|'.join('%s=%r:%s' % (c.coordinate, c.value, "
                    "c.number_format) for row in ws.iter_rows() for c in row if c.value is not None))\" " +
                    file.string() + " " + out.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::string cellsRead((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // B2 comes back as a number with the 0.000 format, while C2, also marked as a number, is a plain
  // string with the General format.
  EXPECT_EQ(cellsRead,
            "A1='Station':General|B1='H\xC3\xB6he':General|A2='0+012.500':General|B2=123.4567:0.000|"
            "C2='n/a':General|AA10='far':General");
}

TEST(Spreadsheet, SavingWritesThroughALinkAndLeavesAReadOnlyFileAlone) {
  const velm::testing::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  scratch.write("book.xlsx", "old workbook");
  // The link's target is relative and resolves against the link's own folder, so it points to the
  // book.xlsx beside it.
  fs::create_symlink("book.xlsx", dir / "link.xlsx");
  scratch.write("locked.xlsx", "locked workbook");
  fs::permissions(dir / "locked.xlsx", fs::perms::owner_read | fs::perms::group_read);
  {
    CComPtr<IXlsApplication> app = startApplication();
    ASSERT_TRUE(app);
    ASSERT_EQ(writeSheet(app, dir / "link.xlsx"), S_OK);
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.xlsx"));
  // An .xlsx file is a ZIP archive, and those begin with "PK"; the old text did not.
  EXPECT_EQ(scratch.contents("book.xlsx").substr(0, 2), "PK") << "the linked file holds the workbook";
  {
    CComPtr<IXlsApplication> app = startApplication();
    EXPECT_EQ(writeSheet(app, dir / "locked.xlsx"), E_FAIL);
  }
  EXPECT_EQ(scratch.contents("locked.xlsx"), "locked workbook");
  EXPECT_EQ(fs::status(dir / "locked.xlsx").permissions(), fs::perms::owner_read | fs::perms::group_read);
  // The three entries are book.xlsx, link.xlsx and locked.xlsx; a fourth would be a leftover from
  // the successful or the refused save.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3) << "no temporary file left";
}

TEST(Spreadsheet, CellAddressesAndRefusals) {
  int r = 0, c = 0;
  EXPECT_TRUE(pwxls::parseCellAddress(L"AB12", r, c));
  EXPECT_EQ(r, 11);
  EXPECT_EQ(c, 27);
  // In turn: nothing at all, no letters, no digits, a lower-case letter, row zero, and a range
  // where a single cell is wanted.
  for (const wchar_t* bad : {L"", L"12", L"A", L"a1", L"A0", L"A1:B2"}) EXPECT_FALSE(pwxls::parseCellAddress(bad, r, c));

  CComPtr<IXlsApplication> app = startApplication();
  CComPtr<IXlsWorkbooks> books;
  app->get_Workbooks(&books);
  CComPtr<IXlsWorkbook> book;
  books->Add(CComVariant(), &book);
  CComPtr<IXlsSheets> sheets;
  book->get_Sheets(&sheets);
  CComPtr<IXlsWorksheet> sheet;
  EXPECT_EQ(sheets->get_Item(CComVariant(2), &sheet), E_INVALIDARG);
  sheets->get_Item(CComVariant(1), &sheet);
  CComPtr<IXlsRange> range;
  EXPECT_EQ(sheet->get_Range(CComVariant(L"A1"), CComVariant(L"B2"), &range), E_INVALIDARG);
  // The workbook itself can be built in the temporary folder; it is putting it into a folder that
  // does not exist that fails.
  EXPECT_EQ(sheet->SaveAs(CComBSTR(L"/nonexistent-folder/velm/x.xlsx")), E_FAIL);
}

TEST(Spreadsheet, ApplicationCanBeMadeToFailToStart) {
  ::setenv("PWXLS_UNAVAILABLE", "1", 1);
  // Starts as success, so the failure checked below must come from the creation call.
  HRESULT hr = S_OK;
  CComPtr<IXlsApplication> app = startApplication(&hr);
  ::unsetenv("PWXLS_UNAVAILABLE");
  EXPECT_TRUE(FAILED(hr));
  EXPECT_FALSE(app);
  // The same process can start the application again once the variable is gone, which shows that
  // the refusal is not remembered.
  EXPECT_TRUE(startApplication());
}

}  // namespace
