// The plug-in's persistent reactors. The drawing holds one shared object per reactor
// class under "VELM_EXTENSION" in the named-objects dictionary, attached to every
// entity it watches; each notification names the entity concerned.
//
// ZARNGWX_HAlignmentReactor (on alignments): a modification rebuilds the alignment's
// lanes silently, an erasure removes its lane entities and records.
// GWX_LaneHatchReactor (on the outermost lane edges): a modification rebuilds the lane
// hatch from the edges.
// Both do nothing while lanesReactorEnabled is off, for changes being undone, and
// while the drawing's automation switch (xrecord AUTOMATION_REACTOR in "ZARN_AK") holds
// the text "0".
#pragma once

#include "common/plugin/extension_reactors.h"
#include "pwsdk/db/db_object.h"

namespace lanes {

inline constexpr wchar_t kReactorDictionary[] = L"VELM_EXTENSION";
inline constexpr wchar_t kAlignmentReactorKey[] = L"GWX_HALIGNMENT_NOTIFIER1";
inline constexpr wchar_t kAlignmentReactorDxfName[] = L"GWX_HALIGNMENT_NOTIFIER";
inline constexpr wchar_t kHatchReactorKey[] = L"GWX_LANEHATCH_NOTIFIER";
inline constexpr wchar_t kHatchReactorDxfName[] = L"GWX_LANEHATCH_NOTIFIER";

class ZARNGWX_HAlignmentReactor : public CountedReactor {
 public:
  static PwRxClass* desc();
  PwRxClass* isA() const override;
  static PwRxObject* make() { return new ZARNGWX_HAlignmentReactor(); }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void erased(const PwDbObject* object, bool erasing) override;
  void modified(const PwDbObject* object) override;
};

class GWX_LaneHatchReactor : public CountedReactor {
 public:
  static PwRxClass* desc();
  PwRxClass* isA() const override;
  static PwRxObject* make() { return new GWX_LaneHatchReactor(); }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void copied(const PwDbObject*, const PwDbObject*) override {}
  void erased(const PwDbObject* object, bool erasing) override;
  void modified(const PwDbObject* object) override;
};

// Registers the run-time classes once per load; a different class already under the
// name stops the host with "Class mismatch".
void initHAlignmentReactorClass();
void initLaneHatchReactorClass();

// False when the drawing's automation switch holds "0".
bool automationReactorOn();

// Attaches the class's shared object (made on first use) to the entity, open for
// write; an earlier reactor of that class on it is replaced. False when the dictionary
// or the object could not be opened or made.
bool attachSharedReactor(PwDbObject* target, const wchar_t* key, PwRxClass* cls, const wchar_t* dxfName);
bool addLanesReactor(PwDbObject* alignment);
bool attachLaneHatchReactor(PwDbObject* edge);

}  // namespace lanes
