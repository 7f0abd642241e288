/*
 * Keeps a plain counter of live objects, raised and lowered by callers.
 */
#include "com/unknown.h"

namespace {
long g_liveObjects = 0;
}

long pwcom::liveObjects() { return g_liveObjects; }
void pwcom::noteObjectCreated() { ++g_liveObjects; }
void pwcom::noteObjectDestroyed() { --g_liveObjects; }
