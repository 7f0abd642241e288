/*
 * Reads and writes single settings by key; each call looks the file up again and converts its path
 * to UTF-8, so no path is kept between calls.
 */
#include "lanes/plugin/settings.h"

#include "common/core/cxmsg.h"
#include "lanes/core/settings_file.h"

namespace lanes {
namespace {

// File names are UTF-8 on disk.
std::string settingsPath() { return WideToUtf8(findSupportFile(kSettingsFileName).GetString()); }

}  // namespace

CString readSetting(const wchar_t* key) { return CString(readSettingFile(settingsPath(), key).c_str()); }

int writeSetting(const wchar_t* key, const CString& value) {
  return writeSettingFile(settingsPath(), key, value.GetString());
}

}  // namespace lanes
