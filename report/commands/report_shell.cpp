/*
 * Registers the plug-in's commands with the host and takes them back at unload. A constant table
 * gives the names and function of each command, while a second list records the names whose
 * registration succeeded; unloading works from that list. The commands are removed before the
 * roadway connection and the message texts are released.
 */
#include <string>
#include <vector>

#include "common/plugin/host_catalogue.h"
#include "common/plugin/register_command.h"
#include "report/commands/report_commands.h"
#include "report/plugin/report_services.h"
#include "xls/xls.h"

namespace report {

namespace {

struct ReportCommand {
  const wchar_t* globalName;
  const wchar_t* localName;
  PwRxFunctionPtr body;
};

constexpr ReportCommand kCommands[] = {
    {L"Report_Que", L"gwx_Report_Que", &cmdReportQue},
    {L"Report_Points", L"gwx_Report_Points", &cmdReportPoints},
    {L"Report_GLS", L"gwx_Report_GLS", &cmdReportGls},
};

std::vector<std::wstring>& registered() {
  static std::vector<std::wstring> names;
  return names;
}

}  // namespace

void registerReportCommands() {
  connectCxMsgToHost();
  // The spreadsheet application's library comes with the plug-in; its class is there
  // while the plug-in is.
  pwxls::registerSpreadsheetApplication();
  // A command that fails to register is left out of the list, and the loop goes on with the next
  // one.
  for (const ReportCommand& c : kCommands)
    if (reb::registerCommand(kCommandGroup, c.globalName, c.localName, PWRX_CMD_TRANSPARENT, c.body, -1))
      registered().emplace_back(c.globalName);
}

void unloadReportPlugin() {
  if (PwEdCommandStack* stack = reb::registeredCommandStack())
    for (const std::wstring& name : registered()) stack->removeCmd(kCommandGroup, name.c_str());
  // Cleared even when there is no command stack, so a later registration starts from an empty
  // list.
  registered().clear();
  releaseRoadwayApplication();
  releaseMessageTexts();
}

}  // namespace report
