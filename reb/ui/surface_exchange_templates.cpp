/*
 * Appends four dialog templates to a resource directory's list, each built by its own dialog's
 * function, without checking for ids already present.
 */
#include "reb/ui/surface_exchange_templates.h"

#include "reb/ui/da11_dlg.h"
#include "reb/ui/reb045_dlg.h"
#include "reb/ui/reb045w_dlg.h"
#include "reb/ui/reb058w_dlg.h"

namespace reb {

void addSurfaceExchangeTemplates(pwin::ResourceDirectory& directory) {
  directory.dialogs.push_back(reb045DlgTemplate());
  directory.dialogs.push_back(reb045wDlgTemplate());
  directory.dialogs.push_back(reb058wDlgTemplate());
  directory.dialogs.push_back(da11DlgTemplate());
}

}  // namespace reb
