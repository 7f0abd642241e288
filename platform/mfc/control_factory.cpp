// The CWnd object a window gets when nobody bound one: of the class of its kind, so
// that a pointer from GetDlgItem may be taken as that class.
#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/edit.h"
#include "mfc/list_box.h"
#include "mfc/static_ctrl.h"
#include "mfc/tab_ctrl.h"
#include "mfc/tooltip_ctrl.h"
#include "mfc/window_state.h"

namespace pwui {

void attachDefaultWrapper(WindowState* s) {
  if (!stateOf(s) || s->wnd) return;
  if (!s->ownWrapper && s->control) s->ownWrapper = s->control->makeWrapper();
  if (!s->ownWrapper) {
    switch (s->kind) {
      case Kind::Button: s->ownWrapper = std::make_unique<CButton>(); break;
      case Kind::Static: s->ownWrapper = std::make_unique<CStatic>(); break;
      case Kind::Edit: s->ownWrapper = std::make_unique<CEdit>(); break;
      case Kind::ComboBox: s->ownWrapper = std::make_unique<CComboBox>(); break;
      case Kind::ListBox: s->ownWrapper = std::make_unique<CListBox>(); break;
      case Kind::TabControl: s->ownWrapper = std::make_unique<CTabCtrl>(); break;
      case Kind::ToolTip: s->ownWrapper = std::make_unique<CToolTipCtrl>(); break;
      default: s->ownWrapper = std::make_unique<CWnd>(); break;
    }
  }
  s->ownWrapper->m_hWnd = handleOf(s);
  s->wnd = s->ownWrapper.get();
}

}  // namespace pwui
