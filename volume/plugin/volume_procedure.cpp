/*
 * Carries out one confirmed run, from REB files or from drawing objects, and brings both to the
 * same computation. Either way the caller's data and axes are filled first, compute works on them,
 * and writeList puts out the VOL list. The drawing run depends on its order: definitions are
 * parsed before sections are collected, areas are built from those sections, and the alignment
 * elements are fetched before the axes are converted. It alone goes on to write the control file
 * and the single DA files.
 */
#include "volume/plugin/volume_procedure.h"

#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ut_printf.h"
#include "volume/core/alignment_axis.h"
#include "volume/core/creb_file.h"
#include "volume/core/material_areas.h"
#include "volume/core/material_defs.h"
#include "volume/core/volume_computation.h"
#include "volume/core/volume_list.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"
#include "volume/plugin/volume_run.h"

namespace vol {

namespace {

// A procedure that is neither 21.003 nor 21.013 gets the 21.033 code, so a further procedure would
// need a case of its own.
int controlFileCode(int procedure) {
  return procedure == kReb21003 ? kControl21003 : procedure == kReb21013 ? kControl21013 : kControl21033;
}

// 21.003 and 21.013 share one computation and the procedure number is not passed on, so any
// difference between them has to come from data or axes.
void compute(int procedure, tVolumeData& data, const AxisList& axes) {
  if (procedure == kReb21033) {
    computeVolumes033(data, axes);
  } else {
    computeVolumes(data, axes);
  }
}

// Errors of the writers go to the command line with the file they concern; an error
// means a file was not written, so the command has failed.
void report(const CRebFile& file) {
  for (const CString& n : file.notices()) pwutPrintf(L"\n%s", n.GetString());
  if (!file.lastError().IsEmpty()) {
    pwutPrintf(L"\n%s", file.lastError().GetString());
    pwedCommandFailedAsShown(file.lastError().GetString());
  }
}

void writeList(const CString& name, const tVolumeData& data, const AxisList& axes, int procedure) {
  // Without positions, axes or a file name there is no list and no message. runFromFiles has dealt
  // with the first two before it gets here.
  if (data.positions.empty() || axes.empty() || name.IsEmpty()) return;
  CString error;
  if (writeVolumeList(name, &data, procedure, &error) < 0) {
    pwutPrintf(L"\n%s", error.GetString());
    pwedCommandFailedAsShown(error.GetString());
  }
}

void readFiles(int procedure, const FilesRunChoice& choice, tVolumeData& data, AxisList& axes) {
  CString control(choice.controlFile);
  // Trimmed so that a name of blanks counts as none and the four files are read.
  control.Trim();
  if (!control.IsEmpty()) {
    CRebFile(control).readControlFile(data, axes, controlFileCode(procedure));
    return;
  }
  // The indexes follow the tab's edits, not the order of reading: 0 to 3 are DA050, DA051, DA053
  // and DA054, or for 21.013 DA050, DA066, DA067 and DA068. The readers work on the same data, and
  // their order differs between 21.003 and 21.033.
  const CString* f = choice.files;
  if (procedure == kReb21003) {
    readDA054(f[3], data);
    readDA050(f[0], axes);
    readDA053(f[2], data);
    readDA051(f[1], data, kControl21003);
  } else if (procedure == kReb21013) {
    readDA066(f[1], data);
    readDA050(f[0], axes);
    readDA067(f[2], data);
    readDA068(f[3], data);
  } else {
    readDA051(f[1], data, kControl21033);
    readDA054(f[3], data);
    readDA050(f[0], axes);
    readDA053(f[2], data);
  }
}

void writeDrawingFiles(int procedure, const CString& controlName, const CString& baseName, const tVolumeData& data,
                       const TaxelArray& elements, double startStation) {
  CString control(controlName);
  control.Trim();
  if (!control.IsEmpty()) {
    CRebFile file(control);
    file.writeControlFile(procedure, data, &elements, startStation);
    report(file);
  }
  // The base name is independent of the control file: either, both or neither may be given.
  if (baseName.IsEmpty()) return;
  {
    // A base name of road gives road.050, then road.066, road.067 and road.068 for 21.013, or
    // road.051, road.053 and road.054 otherwise. DA050 is written in Append mode, the others in
    // Create mode.
    CRebFile file(baseName + L".050");
    file.writeDA050(RebFileMode::Append, &elements, startStation);
    report(file);
  }
  if (procedure == kReb21013) {
    CRebFile f67(baseName + L".067"), f68(baseName + L".068"), f66(baseName + L".066");
    f67.writeDA067(RebFileMode::Create, &data);
    f68.writeDA068(RebFileMode::Create, &data);
    f66.writeDA066(RebFileMode::Create, &data);
    // All three files are attempted before the first report, so an error in one does not keep the
    // next from being written.
    report(f67);
    report(f68);
    report(f66);
  } else {
    CRebFile f51(baseName + L".051"), f53(baseName + L".053"), f54(baseName + L".054");
    f51.writeDA051(RebFileMode::Create, &data, procedure);
    f53.writeDA053(RebFileMode::Create, &data);
    f54.writeDA054(RebFileMode::Create, &data);
    report(f51);
    report(f53);
    report(f54);
  }
}

// A value the procedure does not use is left as it was in data: KOAZ counts for 21.013 alone, KOEL
// not for 21.033, KWRW not for 21.013.
void copyControlValues(int procedure, const ControlValues& v, tVolumeData& data) {
  data.kwx = v.kwx;
  data.kwy = v.kwy;
  data.kwz = v.kwz;
  data.kwf = v.kwf;
  data.koay = v.koay;
  if (procedure == kReb21013) data.koaz = v.koaz;
  if (procedure != kReb21033) data.koel = v.koel;
  if (procedure != kReb21013) data.kwrw = v.kwrw;
}

}  // namespace

void runFromFiles(int procedure, const FilesRunChoice& choice, tVolumeData& data, AxisList& axes) {
  readFiles(procedure, choice, data, axes);
  if (data.positions.empty() || axes.empty()) {
    // Nothing to compute: the user learns which file gave nothing, and a batch run stops.
    CString control(choice.controlFile);
    control.Trim();
    // A given control file is the one named. Otherwise missing positions point to the fourth file,
    // DA054 or DA068, even when the axes are missing too; with positions present it is DA050 that
    // gave no axes.
    const CString& file = !control.IsEmpty() ? control : data.positions.empty() ? choice.files[3] : choice.files[0];
    // The empty name is tested first, so no reader is made for it and it counts as unreadable.
    const bool readable = !file.IsEmpty() && reb::RebLineReader(file).isOpen();
    AfxMessageBox(formatMessage(readable ? kMsgInputWithoutData : kMsgInputUnreadable, {file}), MB_OK | MB_ICONERROR);
    return;
  }
  compute(procedure, data, axes);
  writeList(choice.volFile, data, axes, procedure);
}

void runFromDrawing(int procedure, const DrawingComponents& components, const DrawingRunChoice& choice,
                    const RebuildQuestion& ask, const std::function<void()>& warnOutOfRange, tVolumeData& data,
                    AxisList& axes, TaxelArray& elements, double& startStation) {
  copyControlValues(procedure, choice.values, data);
  // collectSections fills the positions data holds, so the definitions have to be parsed before
  // it.
  parseMaterialDefs(choice.definitions, procedure, data);
  CString failure;
  if (!collectSections(runDocument(), components, procedure, data, &failure)) {
    // Without its sections the run would write lists of nothing: it ends and says why.
    AfxMessageBox(failure, MB_OK | MB_ICONERROR);
    return;
  }
  if (procedure != kReb21033) {
    // Built once, after the sections are in data, and shared by all positions.
    const SectionIndex sections(data);
    for (auto& p : data.positions) buildMaterialAreas(*p, data, sections);
  }
  if (procedure == kReb21003) {
    // What the corridor could not give is said; the rest of the run goes on.
    std::vector<CString> failures;
    buildSectionPoints(components, data, ask, warnOutOfRange, &failures);
    for (const CString& line : failures) pwutPrintf(L"\n%s", line.GetString());
  }
  // Fills elements and startStation, which the axes are converted from and the control file and
  // DA050 are written with.
  zarn_gwx_gethelem(choice.site.GetString(), choice.alignment.GetString(), &startStation, &elements, nullptr);
  convertAlignmentElements(axes, elements, startStation);
  compute(procedure, data, axes);
  writeList(choice.volFile, data, axes, procedure);
  writeDrawingFiles(procedure, choice.controlFile, choice.daBase, data, elements, startStation);
}

}  // namespace vol
