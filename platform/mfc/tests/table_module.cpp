// A module for pwhost: the command TABLEDEMO shows the table dialog and prints its
// rows when it closes, so a host script can drive a list's cell editing and context menu.
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "table_dialog.h"

namespace {

constexpr wchar_t kGroup[] = L"MFCTEST";

PwEdCommandStack* commandStack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(L"PWHOST_REGISTERED_COMMANDS")); }

// Reads the rows back while the dialog is still open.
class PrintingTable : public tabletest::TableDialog {
 protected:
  void OnOK() override {
    for (int row = 0; row < table.GetItemCount(); ++row)
      pwutPrintf(L"row %d: %ls | %ls | %ls\n", row, table.GetItemText(row, 0).GetString(),
                 table.GetItemText(row, 1).GetString(), table.GetItemText(row, 2).GetString());
    TableDialog::OnOK();
  }
};

void cmdTable() {
  PrintingTable dialog;
  pwutPrintf(L"table dialog: %ls\n", dialog.DoModal() == IDOK ? L"OK" : L"cancelled");
}

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  switch (message) {
    case PwRx::kInitAppMsg:
      if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(L"DynamicLinker"))) {
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
      }
      if (PwEdCommandStack* stack = commandStack())
        stack->addCommand(kGroup, L"TABLEDEMO", L"TABLEDEMO", PWRX_CMD_MODAL, cmdTable);
      return PwRx::kRetOK;
    case PwRx::kUnloadAppMsg:
      if (PwEdCommandStack* stack = commandStack()) stack->removeGroup(kGroup);
      return PwRx::kRetOK;
    default:
      return PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
