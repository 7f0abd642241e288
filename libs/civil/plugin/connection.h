// The connection's cached interfaces, for the library's other readers. Null while no
// use is open.
#pragma once

#include "grdx/automation/land_interfaces.h"

namespace velmlib {

IGrdxDocument* cachedDocument();
IGrdxDatabase* cachedDatabase();

// The library's application object: it answers the host's messages.
class CGWX_LIB8App {
 public:
  // Initialisation: no use open, no land module seen.
  void InitInstance();
  // Unload: every interface the connection still caches is released, whatever the
  // number of uses left open, and the count is reset.
  void ExitInstance();
};

CGWX_LIB8App& theApp();

}  // namespace velmlib
