/*
 * Shows ownerless message boxes, loading the text first when given its id; help ids are ignored.
 */
#include "mfc/afx_message_box.h"

#include "mfc/cstring.h"

int AfxMessageBox(LPCWSTR text, UINT type, UINT) { return MessageBox(nullptr, text, nullptr, type); }

int AfxMessageBox(UINT id, UINT type, UINT) {
  CString text;
  text.LoadString(id);
  return MessageBox(nullptr, text, nullptr, type);
}
