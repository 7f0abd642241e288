/*
 * Counts pending refusals by operation name in one shared map: refuseOnce adds one, refusedNow
 * takes one.
 */
#include "grdx/model/refusal.h"

#include <map>
#include <string>

namespace grdx {
namespace {

std::map<std::string, int>& pending() {
  static std::map<std::string, int> refusals;
  return refusals;
}

}  // namespace

void refuseOnce(const char* operation) {
  if (operation) ++pending()[operation];
}

void clearRefusals() { pending().clear(); }

bool refusedNow(const char* operation) {
  if (!operation) return false;
  auto it = pending().find(operation);
  if (it == pending().end()) return false;
  // Erased at zero, so an entry found always has one left.
  if (--it->second == 0) pending().erase(it);
  return true;
}

}  // namespace grdx
