#include "lanes/plugin/module_state.h"

namespace lanes {

CString currentCountry = L"DEU";
CString currentStdVer = L"0";
bool lanesReactorEnabled = false;

}  // namespace lanes
