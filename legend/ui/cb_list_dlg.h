// The legend dialog: the table of rows (block, layer, description, spacing), the text
// style and the corner of the frame at the picked point. It offers only the blocks of
// the working drawing whose names start with "RE85 " and closes at once, cancelled,
// when there is none. After OK its legend is complete for the inserter and the file.
#pragma once

#include <vector>

#include "legend/core/legend_definition.h"
#include "legend/ui/z_table.h"
#include "mfc/ui.h"

namespace legend {

inline constexpr UINT kLegendDialogTemplate = 102;

enum LegendDialogControl : int {
  kLegendTable = 100,
  kTextStyleCombo = 102,
  kTextStyleLabel = 103,
  kSnapGroup = 105,
  kSnapTopLeft = 106,
  kSnapBottomLeft = 107,
  kSnapTopRight = 108,
  kSnapBottomRight = 109,
  kLegendHelp = 5,
};

class CCbListDlg : public CDialog {
 public:
  explicit CCbListDlg(CWnd* parent = nullptr);

  LegendDefinition legend;
  std::vector<CString> blockChoices;
  std::vector<CString> layerChoices;
  std::vector<CString> textStyleChoices;

  void FillBlockList();
  void FillLayerList();
  void FillTextStyleList();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  ZTable m_table{4};
  double m_columnWidths[4] = {150, 150, 150, 60};
  bool m_sizingReady = false;
  int m_lastClientWidth = 0, m_lastClientHeight = 0;
  int m_minTrackWidth = 0, m_minTrackHeight = 0;
};

}  // namespace legend
