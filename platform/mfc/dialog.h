// CDialog: modal dialogs driven by the input stream, and child dialogs (tab pages).
//
// DoModal finds the template (win/dialog_template.h) in the resource modules
// (AfxFindResourceHandle), builds the dialog and its controls, runs OnInitDialog and
// writes the dialog to the transcript: its caption, then one line per visible control
// with its id, kind, text and value. It then takes lines from the input stream until
// a handler ends the dialog (EndDialog). After each line the controls whose line
// changed are written again. The lines a dialog takes:
//
//   dlg set ID text        types the text into an edit or the edit field of a combo box
//                          (all of it replaced; the rest of the line is the text)
//   dlg select ID item     chooses an item of a list, combo box or tab control by its text
//                          (a whole item, case ignored) or by "#n" (0-based index); in a
//                          multiple-selection list it adds the item to the selection
//   dlg unselect ID item   takes an item ("#all": every item) out of a multiple selection
//   dlg check ID 0|1       clicks a check box or radio button unless it already has that state
//   dlg click ID           clicks a button (or a picture that notifies clicks)
//   dlg size W H           resizes a resizable dialog to W x H pixels (outer size);
//   dlg size min|max|restore  minimizes, maximizes or restores it
//   dlg type ID text       types the text key by key into the control (keyboard.h)
//   dlg key ID KEYS        presses keys and chords ("Return", "Ctrl+C", "Down Down")
//   dlg keydown|keyup ID K holds a key down or lets it go
//   dlg focus ID           moves the focus to the control
//   dlg hover ID [@x,y]    moves the mouse onto the control (its middle, or that point
//                          in its client pixels): a button under it is drawn hot, and
//                          the move passes PreTranslateMessage up to the dialog
//   dlg VERB ID ...        other verbs go to the control itself (list_ctrl.h,
//                          rich_edit_ctrl.h add theirs)
//   clipboard              writes the clipboard's text to the transcript
//   cancel                 Escape: the dialog's Cancel command
//
// ID is a control's number or the name its template gives it (IDOK, IDCANCEL and
// IDHELP are known too), or "focus" for the control that has the focus; windows that a
// control laid over itself (cell editors) are found by number. Controls of visible
// child dialogs (tab pages) are found as well, the dialog's own first. A click, a
// selection or a text moves the focus to the control first, so the control that had
// it hears that it lost it.
//
// A line that does not fit the open dialog (another command, an unknown control, a
// hidden or disabled control, an item that is not in the list) stops the run with the
// script line named (pwin::Console::mismatch) and the dialog ends as cancelled
// (IDCANCEL) without running its handlers; on the terminal the line is refused and the
// dialog asks again. An input that ends also cancels the dialog.
#pragma once

#include <memory>

#include "mfc/wnd.h"
#include "win/dialog_template.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // A template given as data instead of a resource; the dialog keeps a copy.
  BOOL InitModalIndirect(const pwin::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

  // IDOK, IDCANCEL or what EndDialog was given; -1 when the template was not found.
  virtual INT_PTR DoModal();
  // A child dialog (a tab page) of the parent window, shown as its template says.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL Create(LPCWSTR templateName, CWnd* parent = nullptr);
  BOOL CreateIndirect(const pwin::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

  void EndDialog(int result);
  virtual BOOL OnInitDialog();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  // Dialog units to pixels by the dialog's font.
  BOOL MapDialogRect(LPRECT rect) const;

  UINT m_nIDHelp = 0;
  LPCWSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();

  DECLARE_MESSAGE_MAP()

 private:
  const pwin::DialogTemplate* findTemplate() const;
  bool build(const pwin::DialogTemplate& dialogTemplate, CWnd* parent, bool child);
  void runModalLoop();

  std::unique_ptr<pwin::DialogTemplate> m_indirect;
};
