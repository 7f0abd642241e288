// The CWnd object a window gets when nobody bound one: of the class of its kind, so
// that a pointer from GetDlgItem may be taken as that class.
#include "mfc/window_state.h"
#include "mfc/wnd.h"

namespace pwui {

void attachDefaultWrapper(WindowState* s) {
  if (!stateOf(s) || s->wnd) return;
  if (!s->ownWrapper && s->control) s->ownWrapper = s->control->makeWrapper();
  if (!s->ownWrapper) s->ownWrapper = std::make_unique<CWnd>();
  s->ownWrapper->m_hWnd = handleOf(s);
  s->wnd = s->ownWrapper.get();
}

}  // namespace pwui
