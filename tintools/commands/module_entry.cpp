// The module file of TinEditTools, with its resources: the module name and the
// surface picture of the chooser's rows.
#include "tintools/commands/tin_tools_app.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

void addResources(pwin::ResourceDirectory& d) {
  d.strings.push_back({100, L"TinEditTools"});
  // A small triangulated patch on black, which the image list masks out.
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_DGM", 104, ". 000000 # 2E7D32 g A5D6A7",
                                          {"................", ".##############.", ".#gggggggggggg#.",
                                           ".#g#ggggggggg##.", ".#gg#gggggggg#g.", ".#ggg#gggggg#gg.",
                                           ".#gggg#gggg#ggg.", ".#ggggg#gg#gggg.", ".#gggggg##ggggg.",
                                           ".#ggggg#gg#gggg.", ".#gggg#gggg#ggg.", ".#ggg#gggggg#gg.",
                                           ".#gg#gggggggg#g.", ".#g#gggggggggg#.", ".##############.",
                                           "................"}));
}
PWIN_RESOURCES(addResources)

tintools::CTinEditToolsApp theApp;

}  // namespace

tintools::CTinEditToolsApp& tintools::tinEditToolsApp() { return theApp; }

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
