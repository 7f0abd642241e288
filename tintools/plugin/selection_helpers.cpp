/*
 * Offers two independent helpers on the host's editor interface. One lets the user pick an entity
 * of a given type and turns the selection set into an object id, with a shorter form that drops
 * the status. The other walks a result-buffer chain, prints each item by its type code and pauses
 * between pages.
 */
#include "tintools/plugin/selection_helpers.h"

#include "pwsdk/editor.h"

namespace tintools {

int selectSingleEntityStatus(const wchar_t* typeName, const wchar_t* selectPrompt, const wchar_t* removePrompt,
                             PwDbObjectId& id) {
  resbuf* filter = pwutBuildList(RTDXF0, typeName, 0);
  const wchar_t* prompts[2] = {selectPrompt, removePrompt};
  pw_name set = {0, 0};
  // The set is requested in single-selection mode with the two prompts of the caller. The filter
  // is needed only during this call and is released before the status is looked at, so no path
  // leaks it.
  const int rc = pwedSSGet(L"_:S:$", prompts, nullptr, filter, set);
  pwutRelRb(filter);
  if (rc != RTNORM) return rc;
  long length = 0;
  pw_name entity = {0, 0};
  // RTNORM is returned even if the set does not hold exactly one entity, and id then keeps its old
  // value. Callers therefore have to test the id as well as the status.
  if (pwedSSLength(set, &length) == RTNORM && length == 1 && pwedSSName(set, 0, entity) == RTNORM)
    pwdbGetObjectId(id, entity);
  pwedSSFree(set);
  return rc;
}

PwDbObjectId selectSingleEntity(const wchar_t* typeName, const wchar_t* selectPrompt, const wchar_t* removePrompt) {
  // A default-constructed id is null, which is what a cancelled or failed selection returns.
  PwDbObjectId id;
  selectSingleEntityStatus(typeName, selectPrompt, removePrompt, id);
  return id;
}

namespace {

bool within(int code, int low, int high) { return code >= low && code <= high; }

// The type code decides which member of the union is read and how it is printed; the first
// matching range wins. A code that matches no branch prints nothing, though the caller still
// counts it.
void printItem(const resbuf* rb) {
  const int c = rb->restype;
  if (within(c, 0, 9) || within(c, 100, 105) || within(c, 290, 329)) {
    pwutPrintf(L"(%d . \"%ls\")\n", c, rb->resval.rstring ? rb->resval.rstring : L"");
  } else if (within(c, 10, 37) || within(c, 370, 998)) {
    pwutPrintf(L"(%d %0.3f %0.3f %0.3f)\n", c, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
  } else if (within(c, 38, 59) || within(c, 106, 147)) {
    pwutPrintf(L"(%d . %0.3f)\n", c, rb->resval.rreal);
  } else if (within(c, 60, 79) || within(c, 148, 289)) {
    pwutPrintf(L"(%d . %d)\n", c, int(rb->resval.rint));
  } else if (within(c, 80, 99) || c == RTLONG) {
    pwutPrintf(L"RTLONG : %dl\n", rb->resval.rlong);
  } else if (within(c, 330, 369) || c == -1 || c == RTENAME) {
    pwutPrintf(L"(%d . <Entity name: %8lx>)\n", c, static_cast<unsigned long>(rb->resval.rlname[0]));
  } else if (c == RTREAL) {
    pwutPrintf(L"RTREAL : %0.3f\n", rb->resval.rreal);
  } else if (c == RTSHORT) {
    pwutPrintf(L"RTSHORT : %d\n", int(rb->resval.rint));
  } else if (c == RTSTR) {
    pwutPrintf(L"RTSTR : %ls\n", rb->resval.rstring ? rb->resval.rstring : L"");
  } else if (c == RT3DPOINT) {
    pwutPrintf(L"RT3DPOINT : %0.3f, %0.3f, %0.3f\n", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
  } else if (c == -3) {
    pwutPrintf(L"(-3)\n");
  }
}

}  // namespace

void printResbufList(const resbuf* chain) {
  int printed = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    printItem(rb);
    ++printed;
    // The pauses fall after items 24, 47, 70 and so on, since (47 - 24) % 23 is 0. No pause
    // follows the last item, and whatever is typed is discarded.
    if (rb->rbnext && (printed == 24 || (printed > 24 && (printed - 24) % 23 == 0))) {
      wchar_t ignored[8] = L"";
      pwedGetString(0, L"Press <ENTER> to continue...", ignored, 8);
    }
  }
}

}  // namespace tintools
