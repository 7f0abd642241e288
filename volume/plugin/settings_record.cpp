/*
 * Keeps the texts of the volume procedures in one xrecord dictionary of the drawing. Numbers,
 * integers and material definitions all pass through readSetting or writeSetting, the two
 * functions that touch the record. Each of them opens its own ZarnXrecord, so nothing is held
 * between calls.
 */
#include "volume/plugin/settings_record.h"

#include "libs/xlib/zarn_xrecord.h"
#include "mfc/afx_message_box.h"
#include "volume/core/material_defs.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_records.h"

namespace vol {

namespace {

constexpr int kTextCode = 1;

// 21.033 has a key of its own, so saving its definitions leaves the shared text of 21.003 and
// 21.013 untouched.
const wchar_t* definitionsKey(int procedure) { return procedure == kReb21033 ? L"data2" : L"data1"; }

}  // namespace

bool readSetting(const wchar_t* key, CString& text) {
  text.Empty();
  ZarnXrecord record;
  record.Open(kSettingsDictionary);
  if (!record.HasValue(key)) return false;
  return record.Get(key, kTextCode, &text, 0);
}

bool writeSetting(const wchar_t* key, const CString& text) {
  ZarnXrecord record;
  record.Open(kSettingsDictionary, PwDb::kForWrite);
  if (record.HasValue(key)) record.RemoveKey(key);
  const bool written = record.Add(key, kTextCode, text);
  record.Close();
  if (!written) AfxMessageBox(formatMessage(kMsgSettingNotWritten, {CString(key)}), MB_OK | MB_ICONERROR);
  return written;
}

bool saveMaterialDefs(const CString& definitions, int procedure) {
  return writeSetting(definitionsKey(procedure), definitions);
}

// A missing key is no error here: the caller gets an empty text.
void loadMaterialDefs(CString& definitions, int procedure) { readSetting(definitionsKey(procedure), definitions); }

double readSettingNumberOr(const wchar_t* key, double fallback) {
  // Survives a missing key, because readSettingNumber assigns only after a successful read.
  double v = fallback;
  readSettingNumber(key, v);
  return v;
}

bool readSettingNumber(const wchar_t* key, double& value) {
  CString text;
  if (!readSetting(key, text)) return false;
  value = readUserNumber(text);
  return true;
}

bool readSettingInteger(const wchar_t* key, int& value) {
  CString text;
  if (!readSetting(key, text)) return false;
  value = readUserInteger(text);
  return true;
}

}  // namespace vol
