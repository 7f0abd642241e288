// What a drawing file holds beyond the objects this host keeps: header variables of
// its own, class records of proxies, tables and sections of other kinds. They are
// kept so that saving writes them back; not for extensions.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db/rb_item.h"

struct PwDbFileExtras {
  struct ClassRecord {
    std::wstring dxfName;
    std::wstring className;
    std::wstring appName;
    int proxyFlags = 0;
    bool isEntity = false;
  };
  struct HeaderVariable {
    std::wstring name;
    std::vector<PwRbItem> values;
  };
  std::vector<ClassRecord> classes;               // classes of proxies
  std::vector<HeaderVariable> headerVariables;    // other than those the writer sets
  std::vector<std::vector<PwRbItem>> tables;      // whole tables of kinds not kept
  std::vector<std::vector<PwRbItem>> sections;    // whole sections of kinds not kept

  void rememberClass(const ClassRecord& record) {
    for (const ClassRecord& c : classes) {
      if (c.dxfName == record.dxfName) return;
    }
    classes.push_back(record);
  }
};
