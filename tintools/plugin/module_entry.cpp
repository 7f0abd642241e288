// The module file of TinEditTools.
#include "tintools/plugin/tin_tools_app.h"

namespace {
tintools::CTinEditToolsApp theApp;
}  // namespace

tintools::CTinEditToolsApp& tintools::tinEditToolsApp() { return theApp; }

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
