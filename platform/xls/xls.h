// The spreadsheet application's automation role: an application with a workbook
// collection, workbooks with their sheets, worksheets with cell ranges, number formats
// and values, save and quit. The class registers itself under the program identifier
// "Excel.Application" when this library is loaded; CoCreateInstance makes one
// application per call. Saving writes a real workbook file (Office Open XML).
//
// Cells hold the text they are given; a cell whose number format was set and whose
// text reads as a number (with "." or "," as the decimal mark) is saved as a number
// with three decimals, any other cell as text.
//
// The environment variable PWXLS_UNAVAILABLE (any non-empty value other than "0")
// makes the application fail to start, as on a machine without it.
#pragma once

#include "com/bstr.h"
#include "com/unknown.h"
#include "com/variant.h"

inline constexpr const wchar_t* kSpreadsheetProgId = L"Excel.Application";

struct IXlsRange : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x01}};
  virtual HRESULT put_NumberFormatLocal(VARIANT format) = 0;
  virtual HRESULT put_Value(VARIANT value) = 0;
  virtual HRESULT get_Value(VARIANT* value) = 0;
};

struct IXlsWorksheet : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x02}};
  // A1-style addresses of the first and last cell; only single cells are offered.
  virtual HRESULT get_Range(VARIANT cell1, VARIANT cell2, IXlsRange** range) = 0;
  // Replaces the file only once the workbook is whole: a symbolic link is written
  // through, the file keeps its permissions, a read-only file is refused. E_FAIL when
  // the file cannot be written.
  virtual HRESULT SaveAs(BSTR fileName) = 0;
};

struct IXlsSheets : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x03}};
  // Sheets are numbered from 1; a new workbook has one.
  virtual HRESULT get_Item(VARIANT index, IXlsWorksheet** sheet) = 0;
  virtual HRESULT get_Count(long* count) = 0;
};

struct IXlsWorkbook : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x04}};
  virtual HRESULT get_Sheets(IXlsSheets** sheets) = 0;
};

struct IXlsWorkbooks : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x05}};
  // The template argument is passed as a missing argument (VT_ERROR).
  virtual HRESULT Add(VARIANT templateName, IXlsWorkbook** workbook) = 0;
  virtual HRESULT get_Count(long* count) = 0;
};

struct IXlsApplication : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6a0f3a11, 0x52c1, 0x4e51, {0x8d, 0x1e, 0x30, 0x11, 0x7b, 0x42, 0x90, 0x06}};
  virtual HRESULT get_Workbooks(IXlsWorkbooks** workbooks) = 0;
  virtual HRESULT Quit() = 0;
};

namespace pwxls {
// Registers the class (done when the library loads; again after an unregister).
void registerSpreadsheetApplication();
void unregisterSpreadsheetApplication();
// "B12" -> row 11, column 1 (both from 0); false for anything else.
bool parseCellAddress(const wchar_t* address, int& row, int& column);
}  // namespace pwxls
