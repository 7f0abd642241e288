/*
 * Takes a report from a chosen base path to its files. checkOutputPath comes first and refuses a
 * path without an existing folder; writeReportForms then adds each form's extension to the base
 * path, asks about existing files and hands the built content to the file writer or to
 * writeWorkbook. Failures are reported to the user and to the running command, and do not keep the
 * next form from being tried. writeSectionsXml stands apart and asks nothing before it writes.
 */
#include "report/plugin/report_output.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "com/com.h"
#include "com/comptr.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ut_printf.h"
#include "report/core/report_file.h"
#include "report/plugin/report_services.h"
#include "win/paths.h"
#include "xls/xls.h"

namespace report {

namespace {

namespace fs = std::filesystem;

// Names are held as wide text, while file access goes through the platform's own path form, so
// each file system call here converts first.
fs::path nativeFile(const CString& name) { return fs::path(pwin::nativePathUtf8(name.str())); }

// The error_code overload does not throw; a path that cannot be examined counts as not existing.
bool fileExists(const CString& name) {
  std::error_code error;
  return fs::exists(nativeFile(name), error);
}

bool askOverwrite(const CString& fileName) {
  return AfxMessageBox(fileName + L" " + getMessageText(227), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A spreadsheet file that another program holds cannot be opened for writing; opening
// it to append changes nothing in it.
bool sheetFileFree(const CString& fileName) {
  // Probes again after each Retry, so the user can close the file in the other program and go on.
  // Any answer but Retry gives false and the caller skips the form.
  for (;;) {
    if (FILE* probe = std::fopen(nativeFile(fileName).c_str(), "a")) {
      std::fclose(probe);
      return true;
    }
    if (AfxMessageBox(fileName + L" " + getMessageText(228), MB_RETRYCANCEL | MB_ICONQUESTION) != IDRETRY) return false;
  }
}

}  // namespace

PathCheck checkOutputPath(const CString& basePath) {
  CString folder;
  // Nothing is written without a folder: the command has failed (a batch run stops).
  if (!folderOfBasePath(basePath, folder)) {
    const CString noFolder = getMessageText(229);
    AfxMessageBox(noFolder, MB_OK | MB_ICONEXCLAMATION);
    pwedCommandFailedAsShown(noFolder.GetString());
    return PathCheck::kNoSeparator;
  }
  // The folder is tested, not the file: a report that does not exist yet is the normal case.
  std::error_code error;
  if (fs::exists(nativeFile(folder), error)) return PathCheck::kOk;
  pwedCommandFailed((L"The folder " + folder + L" does not exist; no report was written to " + basePath + L".")
                        .GetString());
  return PathCheck::kNoFolder;
}

void writeReportForms(const OutputChoice& choice, const ReportForms& forms) {
  // Shared by the text and HTML forms. The content is built only after the overwrite question, so
  // a declined file costs no work, and the header carries the name as the user gave it while the
  // writer gets the converted path.
  auto writeText = [&](const wchar_t* extension, const std::function<CString(const ReportHeader&)>& build) {
    const CString fileName = choice.basePath + extension;
    if (fileExists(fileName) && !askOverwrite(fileName)) return;
    std::wstring error;
    if (!writeReportFile(CString(Utf8ToWide(nativeFile(fileName).string())),
                         build(makeHeader(forms.titleMessage, fileName)), &error)) {
      pwutPrintf(L"\n%ls\n", error.c_str());
      pwedCommandFailedAsShown(error.c_str());
    }
  };
  if (choice.text && forms.text) writeText(kTextExtension, forms.text);
  if (choice.sheet && forms.cells) {
    const CString fileName = choice.basePath + kSheetExtension;
    // The order matters: a new file is written at once, and an existing one is probed only after
    // Yes. Probing first would ask about a locked file the user does not want replaced, and
    // probing a missing file would create it.
    if (!fileExists(fileName) || (askOverwrite(fileName) && sheetFileFree(fileName)))
      writeWorkbook(fileName, forms.cells(makeHeader(forms.titleMessage, fileName)));
  }
  if (choice.html && forms.html) writeText(kHtmlExtension, forms.html);
}

bool writeWorkbook(const CString& fileName, const SheetCells& cells) {
  CLSID clsid{};
  CComPtr<IXlsApplication> application;
  // The class is looked up by its program id at run time, so a machine without the application
  // ends here with a message and no workbook.
  if (FAILED(CLSIDFromProgID(kSpreadsheetProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IXlsApplication::kIid,
                              reinterpret_cast<void**>(&application))) ||
      !application) {
    constexpr wchar_t kNoApplication[] = L"Couldn't start the spreadsheet application and get its Application object.";
    AfxMessageBox(kNoApplication, MB_OK);
    pwedCommandFailedAsShown(kNoApplication);
    return false;
  }
  CComPtr<IXlsWorkbooks> workbooks;
  CComPtr<IXlsWorkbook> workbook;
  CComPtr<IXlsSheets> sheets;
  CComPtr<IXlsWorksheet> sheet;
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  // Stays false unless SaveAs succeeds, so a failure at any earlier step of the chain below also
  // returns false.
  bool saved = false;
  if (SUCCEEDED(application->get_Workbooks(&workbooks)) && workbooks && SUCCEEDED(workbooks->Add(missing, &workbook)) &&
      workbook && SUCCEEDED(workbook->get_Sheets(&sheets)) && sheets &&
      SUCCEEDED(sheets->get_Item(CComVariant(short(1)), &sheet)) && sheet) {
    for (const SheetCell& cell : cells.cells()) {
      CComPtr<IXlsRange> range;
      // The same address is given as both corners, so B3 becomes the range B3 to B3, a single
      // cell. A cell whose range cannot be had is skipped and the rest are still written.
      if (FAILED(
              sheet->get_Range(CComVariant(cell.address.GetString()), CComVariant(cell.address.GetString()), &range)) ||
          !range)
        continue;
      if (cell.numberFormat) range->put_NumberFormatLocal(CComVariant(L"0,000"));
      range->put_Value(CComVariant(cell.value.GetString()));
    }
    // The application replaces the file only once the workbook is whole; it writes
    // through a symbolic link and leaves a read-only file alone.
    saved = SUCCEEDED(sheet->SaveAs(CComBSTR(Utf8ToWide(nativeFile(fileName).string()).c_str())));
    if (!saved) {
      pwutPrintf(L"\nCannot write the file %ls.\n", fileName.GetString());
      pwedCommandFailedAsShown((L"Cannot write the file " + fileName + L".").GetString());
    }
  }
  // Reached on success and failure alike once the application has started, so no instance is left
  // without a Quit.
  application->Quit();
  return saved;
}

bool writeSectionsXml(const CString& fileName, const CString& alignmentName, const std::vector<tsl>& lines,
                      std::vector<AxisPair>& axisPairs) {
  constexpr int kSectionReportTitle = 101;
  const CString xml =
      sectionsXml(makeHeader(kSectionReportTitle, fileName), alignmentName, lines, axisPairs, catalogueTexts());
  // Emptied only after the XML is built, which reads the pairs, and before the write, so the
  // outcome of the write makes no difference.
  axisPairs.clear();
  return writeReportFile(fileName, xml);
}

}  // namespace report
