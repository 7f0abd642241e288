// The legend manager's commands and the files they work on.
#pragma once

namespace legend {

inline constexpr wchar_t kCommandGroup[] = L"zarn_legend";
inline constexpr wchar_t kWqLegendFile[] = L"wq_legend.xml";
inline constexpr wchar_t kLegendFile[] = L"gwx_velm_legendenmanager.xml";
inline constexpr wchar_t kTemplateFile[] = L"_gwx_velm_legendenmanager.dxf";
inline constexpr wchar_t kLegendBlockPrefix[] = L"RE85 ";

void CmdWqLegendManager();
void CmdLegendManager();
// Picks an object of an inserted legend and lists the legend read back from it.
void CmdLegendRead();

}  // namespace legend
