/*
 * Provides a small spreadsheet application behind COM-style interfaces and writes its sheet as an
 * .xlsx file with libxlsxwriter. A caller goes from the application through its workbooks, a
 * workbook and its sheets to the one worksheet, and from there to single-cell ranges. Ranges and
 * their worksheet share one cell map, where values stay as text until SaveAs decides what becomes
 * a number. A static object registers the class factory when the program loads, so the application
 * can be created by its program id.
 */
#include <xlsxwriter.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/comptr.h"
#include "com/rot.h"
#include "mfc/cstring.h"
#include "text/trim.h"
#include "win/file_replace.h"
#include "win/paths.h"
#include "xls/xls.h"

namespace {

struct Cell {
  std::wstring text;
  // Set by a call to put_NumberFormatLocal, whatever format it passes. On saving, such a cell
  // becomes a number with three decimals if its text reads as one.
  bool numberFormat = false;
};

// A sheet's cells by (row, column).
using CellMap = std::map<std::pair<int, int>, Cell>;

// Unset, empty and "0" all mean that the application may start. The factory asks on each creation,
// so a change takes effect at once.
bool startRefused() {
  const char* v = std::getenv("PWXLS_UNAVAILABLE");
  return v && *v && std::string(v) != "0";
}

std::wstring textOf(const VARIANT& v) {
  // The length comes from the BSTR itself, so embedded zero characters survive; a null BSTR is an
  // empty string.
  if (v.vt == VT_BSTR) return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
  CComVariant copy;
  // The converted string belongs to the local variant, which frees it on return. A value that
  // cannot be converted becomes empty text, not an error.
  if (FAILED(VariantChangeType(&copy, &v, 0, VT_BSTR)) || !copy.bstrVal) return {};
  return std::wstring(copy.bstrVal, SysStringLen(copy.bstrVal));
}

// The text as a number; the decimal mark may be "." or ",".
// The bytes of a file; false when it cannot be read.
bool readWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Every comma is read as a decimal point, so "123,4567" gives 123.4567, while "1.234,5" turns into
// "1.234.5" and is refused. Thousands separators are therefore not understood.
bool asNumber(const std::wstring& text, double& value) {
  std::string s;
  for (wchar_t c : Trimmed(text)) {
    // Checked before the narrowing to char, which could otherwise turn a wide character into a
    // digit.
    if (c > 127) return false;
    s += c == L',' ? '.' : char(c);
  }
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  // The whole text must be used up; "12 m" stops at the blank and stays text.
  return end && *end == '\0';
}

// One cell, named by its zero-based row and column. It holds the map jointly with the worksheet,
// so it keeps working after the worksheet is released.
class Range final : public ComObject<IXlsRange> {
 public:
  Range(std::shared_ptr<CellMap> cells, int row, int column) : m_cells(std::move(cells)), m_key(row, column) {}
  HRESULT put_NumberFormatLocal(VARIANT) override {
    (*m_cells)[m_key].numberFormat = true;
    return S_OK;
  }
  HRESULT put_Value(VARIANT value) override {
    (*m_cells)[m_key].text = textOf(value);
    return S_OK;
  }
  // Gives back the stored text even for a cell with a number format. An unset cell reads as empty
  // and is not created, whereas both setters create the entry.
  HRESULT get_Value(VARIANT* value) override {
    if (!value) return E_POINTER;
    auto it = m_cells->find(m_key);
    CComVariant v(it == m_cells->end() ? L"" : it->second.text.c_str());
    return v.Detach(value);
  }

 private:
  std::shared_ptr<CellMap> m_cells;
  std::pair<int, int> m_key;
};

class Worksheet final : public ComObject<IXlsWorksheet> {
 public:
  HRESULT get_Range(VARIANT cell1, VARIANT cell2, IXlsRange** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    int r1, c1, r2, c2;
    // An omitted second corner arrives as VT_ERROR or VT_EMPTY and stands for the first. Both
    // corners must name the same cell; "A1" with "B2" gets E_INVALIDARG.
    std::wstring a = textOf(cell1), b = cell2.vt == VT_ERROR || cell2.vt == VT_EMPTY ? a : textOf(cell2);
    if (!pwxls::parseCellAddress(a.c_str(), r1, c1) || !pwxls::parseCellAddress(b.c_str(), r2, c2) || r1 != r2 ||
        c1 != c2)
      return E_INVALIDARG;
    return (new Range(m_cells, r1, c1))->QueryInterface(range);
  }

  HRESULT SaveAs(BSTR fileName) override {
    std::string path = WideToUtf8(std::wstring_view(fileName ? fileName : L"", SysStringLen(fileName)));
    if (path.empty()) return E_INVALIDARG;
    // The library writes a file of its own: a private temporary one, whose bytes then
    // replace the target as every file is replaced (links written through, permissions
    // kept, a read-only file refused).
    std::string temp = WideToUtf8(pwin::tempFolder()) + "pwxls-XXXXXX";
    // mkstemp creates the file and writes its unique name over the X's in place. The descriptor is
    // closed at once because the library opens the file by name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return E_FAIL;
    ::close(fd);
    std::string bytes;
    // The target is touched only after the complete workbook has been built and read back, so a
    // failure up to here leaves the old file as it was. The temporary file is removed either way.
    const bool built = writeWorkbook(temp) && readWhole(temp, bytes);
    std::remove(temp.c_str());
    std::wstring error;
    return built && pwin::replaceFile(path, bytes, error) ? S_OK : E_FAIL;
  }

 private:
  bool writeWorkbook(const std::string& path) const {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* threeDecimals = workbook_add_format(book);
    format_set_num_format(threeDecimals, "0.000");
    // The map is sorted by row, then column, and its zero-based keys are what the library expects.
    for (const auto& [key, cell] : *m_cells) {
      double number;
      // Both conditions count: "n/a" in a number cell and "12" in a plain cell are written as
      // strings.
      if (cell.numberFormat && asNumber(cell.text, number))
        worksheet_write_number(sheet, lxw_row_t(key.first), lxw_col_t(key.second), number, threeDecimals);
      else
        worksheet_write_string(sheet, lxw_row_t(key.first), lxw_col_t(key.second), WideToUtf8(cell.text).c_str(),
                               nullptr);
    }
    // The library assembles the file and frees the book in this call, so its result decides
    // whether the save worked.
    return workbook_close(book) == LXW_NO_ERROR;
  }

  std::shared_ptr<CellMap> m_cells = std::make_shared<CellMap>();
};

class Sheets final : public ComObject<IXlsSheets> {
 public:
  Sheets() { m_first = CComPtr<IXlsWorksheet>(new Worksheet); }
  HRESULT get_Item(VARIANT index, IXlsWorksheet** sheet) override {
    if (!sheet) return E_POINTER;
    *sheet = nullptr;
    LONG i = 0;
    // Items count from 1, and there is just one sheet.
    if (!pwcom::variantToLong(index, &i) || i != 1) return E_INVALIDARG;
    return m_first->QueryInterface(sheet);
  }
  HRESULT get_Count(long* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }

 private:
  CComPtr<IXlsWorksheet> m_first;
};

class Workbook final : public ComObject<IXlsWorkbook> {
 public:
  Workbook() { m_sheets = CComPtr<IXlsSheets>(new Sheets); }
  HRESULT get_Sheets(IXlsSheets** sheets) override {
    if (!sheets) return E_POINTER;
    return m_sheets->QueryInterface(sheets);
  }

 private:
  CComPtr<IXlsSheets> m_sheets;
};

class Workbooks final : public ComObject<IXlsWorkbooks> {
 public:
  HRESULT Add(VARIANT, IXlsWorkbook** workbook) override {
    if (!workbook) return E_POINTER;
    // The list keeps its own reference, so a workbook outlives the caller's pointer until Quit or
    // the end of the application object.
    m_books.emplace_back(new Workbook);
    return m_books.back()->QueryInterface(workbook);
  }
  HRESULT get_Count(long* count) override {
    if (!count) return E_POINTER;
    *count = long(m_books.size());
    return S_OK;
  }

 private:
  std::vector<CComPtr<IXlsWorkbook>> m_books;
};

class Application final : public ComObject<IXlsApplication> {
 public:
  Application() { m_books = CComPtr<IXlsWorkbooks>(new Workbooks); }
  HRESULT get_Workbooks(IXlsWorkbooks** workbooks) override {
    if (!workbooks) return E_POINTER;
    return m_books->QueryInterface(workbooks);
  }
  // Unsaved workbooks are dropped, as a quit without saving does.
  HRESULT Quit() override {
    // A fresh, empty list takes the old one's place, so get_Workbooks still works after Quit.
    // Objects the caller holds live on through their own references.
    m_books = CComPtr<IXlsWorkbooks>(new Workbooks);
    return S_OK;
  }

 private:
  CComPtr<IXlsWorkbooks> m_books;
};

struct Registrar {
  Registrar() { pwxls::registerSpreadsheetApplication(); }
} g_registrar;

}  // namespace

namespace pwxls {

void registerSpreadsheetApplication() {
  const CLSID clsid = pwcom::classIdFor(kSpreadsheetProgId);
  pwcom::registerProgId(kSpreadsheetProgId, clsid);
  pwcom::registerClassFactory(clsid, [](REFIID iid, void** object) -> HRESULT {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (startRefused()) return E_FAIL;
    IUnknown* app = static_cast<IXlsApplication*>(new Application);
    // This reference keeps the object alive during QueryInterface. After the Release below, the
    // caller's reference is the only one left, or the object goes away if the interface was
    // refused.
    app->AddRef();
    HRESULT hr = app->QueryInterface(iid, object);
    app->Release();
    return hr;
  });
}

void unregisterSpreadsheetApplication() {
  pwcom::unregisterClassFactory(pwcom::classIdFor(kSpreadsheetProgId));
  pwcom::unregisterProgId(kSpreadsheetProgId);
}

// Takes one to three capital letters followed by one to seven digits and yields zero-based
// numbers. "AB12" gives col = 1 * 26 + 2 = 28 and r = 12, hence column 27 and row 11. On failure
// row and column are left unchanged.
bool parseCellAddress(const wchar_t* address, int& row, int& column) {
  if (!address) return false;
  const wchar_t* p = address;
  long col = 0, r = 0;
  int letters = 0, digits = 0;
  for (; *p >= L'A' && *p <= L'Z' && letters < 3; ++p, ++letters) col = col * 26 + (*p - L'A' + 1);
  for (; *p >= L'0' && *p <= L'9' && digits < 7; ++p, ++digits) r = r * 10 + (*p - L'0');
  // Whatever is left over fails here: a fourth letter, an eighth digit, a lower-case letter or the
  // colon of "A1:B2". Row 0 is refused because rows count from 1.
  if (*p || letters == 0 || digits == 0 || r == 0) return false;
  row = int(r - 1);
  column = int(col - 1);
  return true;
}

}  // namespace pwxls
