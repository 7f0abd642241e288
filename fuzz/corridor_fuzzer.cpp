// The corridor definition file and the superelevation file.
#include "fuzz_input.h"
#include "grdx/corridor/corridor_definition.h"
#include "netwrapper/superelevation_file.h"

// Both parsers get the same bytes, each with its own result and error object, so neither outcome
// affects the other. Return values are ignored: rejected input ends the run like accepted input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = velm_fuzz::bytes(data, size);
  grdx::corridor::CorridorDefinition definition;
  grdx::corridor::DefinitionError error;
  grdx::corridor::parseCorridorDefinition(bytes, &definition, &error);
  std::vector<grdx::corridor::SuperelevationRow> rows;
  netwrapper::SuperelevationFileError rowError;
  netwrapper::parseSuperelevationFile(bytes, &rows, &rowError);
  return 0;
}
