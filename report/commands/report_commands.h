// The report plug-in's commands, in its command group "gwx_", and the plug-in's start
// and unload.
#pragma once

namespace report {

void cmdReportQue();     // Report_Que: cross sections of a sample-line group
void cmdReportPoints();  // Report_Points: points with station and offset
void cmdReportGls();     // Report_GLS: the longitudinal-section table

// Registers the three commands (initialisation message); removes them again and drops
// the catalogue and the roadway connection (unload message).
void registerReportCommands();
void unloadReportPlugin();

}  // namespace report
