/*
 * Defines the shared lane state; the reactor switch starts off.
 */
#include "lanes/plugin/module_state.h"

namespace lanes {

NationalStandard standardInForce;
bool lanesReactorEnabled = false;

}  // namespace lanes
