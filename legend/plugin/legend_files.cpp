/*
 * Finds legend and template files on the host's search path and hands them on: the legend file to
 * the reader or writer, the template drawing to a temporary database. ImportTemplateBlocks
 * compares that database's block names with the working drawing's and inserts the whole template
 * once if a prefixed one is missing.
 */
#include "legend/plugin/legend_files.h"

#include <memory>

#include "common/plugin/search_path.h"
#include "legend/core/legend_file.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_host.h"

namespace legend {
namespace {

// Case counts, and an empty prefix matches every name.
bool startsWith(const std::wstring& name, const std::wstring& prefix) {
  return name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool LoadLegendXml(LegendDefinition& legend, const std::wstring& fileName) {
  const auto path = findFileOnSearchPath(fileName, 1024);
  if (!path) return false;
  return readLegendFile(*path, legend);
}

bool SaveLegendXml(const LegendDefinition& legend, const std::wstring& fileName) {
  const auto path = findFileOnSearchPath(fileName, 1024);
  if (!path) return false;
  return writeLegendFile(*path, legend);
}

std::int32_t ImportTemplateBlocks(const std::wstring& templateFileName, const std::wstring& blockPrefix) {
  const auto path = findFileOnSearchPath(templateFileName, 4096);
  if (!path) return 0;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return 0;
  auto side = std::make_unique<PwDbDatabase>(false, true);
  side->readDxfFile(path->c_str());

  PwDbBlockTable* ours = nullptr;
  if (db->getBlockTable(ours, PwDb::kForRead) != Pwdb::eOk) return 0;
  // The block below ends before the insert so that both block tables are closed by then; the
  // insert has to change the working drawing's table.
  bool missing = false;
  {
    PwDbObjectCloser closeOurs(ours);
    PwDbBlockTable* theirs = nullptr;
    if (side->getBlockTable(theirs, PwDb::kForRead) != Pwdb::eOk) return 0;
    PwDbObjectCloser closeTheirs(theirs);
    std::unique_ptr<PwDbSymbolTableIterator> it(theirs->newIterator());
    // One missing block settles it, as the template is inserted whole, so the loop stops there.
    for (; !it->done() && !missing; it->step()) {
      PwDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, PwDb::kForRead) != Pwdb::eOk) continue;
      const std::wstring name = record->name();
      record->close();
      if (startsWith(name, blockPrefix) && !ours->has(name.c_str())) missing = true;
    }
  }
  if (missing) {
    PwDbObjectId blockId;
    db->insert(blockId, templateFileName.c_str(), side.get(), true);
  }
  return 0;
}

}  // namespace legend
