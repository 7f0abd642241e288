/*
 * Handles the land module's load and unload messages and lets a process list the module without
 * its file. Loading registers the classes and the application object before the commands;
 * unloading takes back only the commands, so the application object stays registered.
 */
#include "grdx/land_module.h"

#include "grdx/model/civil_classes.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/corridor_commands.h"
#include "grdx/survey_commands.h"
#include "grdx/terrain_commands.h"

namespace grdx {

PwRx::AppRetCode landModuleEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    registerClasses();
    registerHostApplication();
    // The civil host stays for the whole session, whatever document is open.
    if (PwRxDynamicLinker* linker = pwrxDynamicLinker()) {
      linker->unlockApplication(appId);
      linker->registerAppMDIAware(appId);
    }
    registerTerrainCommands();
    registerRoadwayCommands();
    registerSurveyCommands();
  } else if (message == PwRx::kUnloadAppMsg) {
    removeTerrainCommands();
    removeRoadwayCommands();
    removeSurveyCommands();
  }
  return PwRx::kRetOK;
}

bool loadLandModule() {
  // A versioned land module counts as well, so no second one is listed beside it.
  if (landModuleLoaded()) return true;
  return pwhost::registerBuiltInModule(kLandModuleName, &landModuleEntryPoint);
}

bool unloadLandModule() { return pwrxUnloadApp(kLandModuleName); }

}  // namespace grdx
