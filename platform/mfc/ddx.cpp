/*
 * Moves values between a dialog's controls and its member variables, in the direction given by
 * m_bSaveAndValidate, and checks them on the way back. UpdateData creates the CDataExchange and
 * runs DoDataExchange, whose DDX and DDV calls share that object. A DDX call records its control's
 * id there, and a following DDV call relies on it, so a check must come directly after the
 * transfer it belongs to. A rejected value leaves through an exception that UpdateData turns into
 * FALSE, skipping the rest of DoDataExchange.
 */
#include "mfc/ddx.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "mfc/afx_message_box.h"
#include "mfc/window_state.h"

namespace {

// Ends a failed exchange; caught by UpdateData.
struct ExchangeFailed : std::exception {
  const char* what() const noexcept override { return "dialog data exchange failed"; }
};

// Prepares text for std::from_chars, which takes neither leading blanks nor a plus sign: " +12 "
// becomes "12". Characters above 255 turn into '?', so they make the number unreadable.
std::string trimmedNarrow(const CString& text) {
  CString t(text);
  t.Trim();
  std::string narrow = WideToAnsi(t.view());
  if (!narrow.empty() && narrow[0] == '+') narrow.erase(0, 1);
  return narrow;
}

template <typename T>
bool readNumber(const CString& text, T& value) {
  const std::string n = trimmedNarrow(text);
  if (n.empty()) return false;
  const auto r = std::from_chars(n.data(), n.data() + n.size(), value);
  // The whole text must be used up: for an int, "12" passes, while "12.5" stops at the point and
  // is refused. A number too large for T is refused through r.ec.
  return r.ec == std::errc() && r.ptr == n.data() + n.size();
}

CWnd* control(CDataExchange* dx, int id) {
  HWND h = dx->PrepareCtrl(id);
  return h ? CWnd::FromHandle(h) : nullptr;
}

pwui::WindowState* stateOfControl(CDataExchange* dx, int id) { return pwui::stateOf(dx->PrepareCtrl(id)); }

template <typename T>
void exchangeInteger(CDataExchange* dx, int id, T& value) {
  CWnd* c = control(dx, id);
  // control() went through PrepareCtrl, which clears the edit flag; this second call sets it
  // again.
  dx->PrepareEditCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate) {
    CString text;
    c->GetWindowText(text);
    if (!readNumber(text, value)) {
      AfxMessageBox(L"Please enter an integer.", MB_ICONEXCLAMATION);
      dx->Fail();
    }
  } else {
    c->SetWindowText(std::to_wstring(value).c_str());
  }
}

template <typename T>
void exchangeReal(CDataExchange* dx, int id, T& value, int digits) {
  CWnd* c = control(dx, id);
  dx->PrepareEditCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate) {
    CString text;
    c->GetWindowText(text);
    // Reading into a local keeps the member unchanged when the text is no number, and lets float
    // and double share one parser.
    double d = 0;
    if (!readNumber(text, d)) {
      AfxMessageBox(L"Please enter a number.", MB_ICONEXCLAMATION);
      dx->Fail();
    }
    value = static_cast<T>(d);
  } else {
    char buffer[64];
    // %g drops trailing zeros, so 2.5 is shown as "2.5" whatever the digit count.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    c->SetWindowText(AnsiToWide(buffer).c_str());
  }
}

// When saving, a list box gives the text of its selected item, or an empty string without a
// selection; other kinds give their window text. When loading, a text that is not found leaves the
// selection of a list box or drop-down list as it was.
void exchangeListString(CDataExchange* dx, int id, CString& value, bool exact) {
  pwui::WindowState* s = stateOfControl(dx, id);
  if (!s) return;
  if (dx->m_bSaveAndValidate) {
    if (s->kind == pwui::Kind::ListBox) {
      value = s->curSel >= 0 ? CString(s->items[static_cast<size_t>(s->curSel)].text) : CString();
    } else {
      value = CString(pwui::windowText(s));
    }
    return;
  }
  const int index = pwui::findItem(s, -1, value.view(), exact);
  if (index >= 0) {
    pwui::setCurSel(s, index);
  } else if (s->kind == pwui::Kind::ComboBox && (s->style & 0x3) != CBS_DROPDOWNLIST) {
    // Not in the list: the edit field shows the text.
    s->text = value.str();
    s->curSel = -1;
  }
}

}  // namespace

// The id is stored before the lookup, so it is recorded even when the dialog has no such control
// and the result is null.
HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  HWND h = nullptr;
  if (m_pDlgWnd) m_pDlgWnd->GetDlgItem(id, &h);
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return h;
}

// The focus moves only when saving, and before the throw, because nothing after it runs.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_pDlgWnd) {
    if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      c->SetFocus();
    }
  }
  throw ExchangeFailed();
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  // Only a failed exchange is caught; other exceptions pass on to the caller. Members stored
  // before the failure keep their new values: if the second of three fields is refused, the first
  // is already updated and the third is untouched.
  try {
    DoDataExchange(&dx);
  } catch (const ExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  CWnd* c = control(dx, id);
  dx->PrepareEditCtrl(id);
  if (!c) return;
  if (dx->m_bSaveAndValidate)
    c->GetWindowText(value);
  else
    c->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { exchangeInteger(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { exchangeInteger(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { exchangeInteger(dx, id, value); }
// 15 and 6 are the significant digits a double and a float can hold reliably, so a float 0.1 shows
// as "0.1" and not as 0.100000001.
void DDX_Text(CDataExchange* dx, int id, double& value) { exchangeReal(dx, id, value, 15); }
void DDX_Text(CDataExchange* dx, int id, float& value) { exchangeReal(dx, id, value, 6); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  pwui::WindowState* s = stateOfControl(dx, id);
  if (!s) return;
  if (dx->m_bSaveAndValidate) {
    value = s->check;
  } else {
    // The states are 0 to 2, 2 being the undetermined one; a value outside that range shows as
    // unchecked.
    s->check = value >= 0 && value <= 2 ? value : 0;
    pwui::invalidate(s, true);
  }
}

// Walks the parent's children from the first button until the next one with WS_GROUP. Controls of
// other kinds in between are skipped without being counted: with radio, label, radio, the second
// radio has index 1. When loading, -1 matches no index and so clears the whole group.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  pwui::WindowState* first = stateOfControl(dx, id);
  if (!first || !first->parent) return;
  if (dx->m_bSaveAndValidate) value = -1;
  const auto& siblings = first->parent->children;
  size_t at = 0;
  while (at < siblings.size() && siblings[at].get() != first) ++at;
  int index = 0;
  for (size_t i = at; i < siblings.size(); ++i) {
    pwui::WindowState* w = siblings[i].get();
    // The first button normally carries WS_GROUP itself, so the test starts with the control after
    // it.
    if (i > at && (w->style & WS_GROUP)) break;
    const int type = w->kind == pwui::Kind::Button ? pwui::buttonType(w) : -1;
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) continue;
    if (dx->m_bSaveAndValidate) {
      if (w->check) value = index;
    } else {
      w->check = index == value ? 1 : 0;
      pwui::invalidate(w, true);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  pwui::WindowState* s = stateOfControl(dx, id);
  if (!s) return;
  if (dx->m_bSaveAndValidate)
    index = s->curSel;
  else
    pwui::setCurSel(s, index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) { exchangeListString(dx, id, value, false); }
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) { exchangeListString(dx, id, value, true); }
// List boxes and combo boxes keep their selection in the same curSel field, so one function serves
// both.
void DDX_LBIndex(CDataExchange* dx, int id, int& index) { DDX_CBIndex(dx, id, index); }
void DDX_LBString(CDataExchange* dx, int id, CString& value) { exchangeListString(dx, id, value, false); }
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value) { exchangeListString(dx, id, value, true); }

void DDX_Control(CDataExchange* dx, int id, CWnd& c) {
  // Runs in both directions, but an object that already has a window is left alone, so later
  // UpdateData calls do not subclass again.
  if (c.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h) c.SubclassWindow(h);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > maxChars) {
      CString text;
      text.Format(L"Enter no more than %d characters.", maxChars);
      AfxMessageBox(text, MB_ICONEXCLAMATION);
      dx->Fail();
    }
    return;
  }
  // When loading there is nothing to check; the maximum becomes the input limit of the control the
  // preceding DDX call prepared.
  if (pwui::WindowState* s = pwui::stateOf(dx->PrepareEditCtrl(dx->m_idLastControl))) s->limit = maxChars;
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  // Both bounds are allowed values. Loading is not checked, so a member out of range still reaches
  // the control.
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  CString text;
  text.Format(L"Please enter an integer between %d and %d.", minValue, maxValue);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  dx->Fail();
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  CString text;
  text.Format(L"Please enter an integer between %u and %u.", minValue, maxValue);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  dx->Fail();
}

void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double minValue, double maxValue) {
  // A NaN fails both comparisons and is therefore refused like a number out of range.
  if (!dx->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  CString text;
  text.Format(L"Please enter a number between %g and %g.", minValue, maxValue);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  dx->Fail();
}
