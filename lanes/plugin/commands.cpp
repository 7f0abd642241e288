// The command bodies of GWX_Lanes.
#include <memory>

#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/settings.h"
#include "lanes/plugin/shell.h"
#include "lanes/ui/small_dialogs.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_select.h"
#include "common/plugin/entity_pick.h"

namespace lanes {
namespace {

constexpr double kTestSpeed = 100;  // km/h

// cmdCountry translates between the two texts in both directions: the dialog shows the name, the
// settings keep the code.
struct Country {
  const wchar_t* name;
  const wchar_t* code;
};
// The first row is also the fallback that cmdCountry preselects when the stored code matches no
// row.
constexpr Country kCountries[] = {{L"Deutschland", L"DEU"}, {L"Österreich", L"A"}, {L"Schweiz", L"CH"}};

}  // namespace

void cmdLanesTest() {
  pw_name picked = {0, 0};
  pw_point point = {0, 0, 0};
  if (pwedEntSel(L"", picked, point) != RTNORM) return;
  PwDbObjectId id;
  if (pwdbGetObjectId(id, picked) != Pwdb::eOk) return;
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return;
  {
    // The inner block ends before the connection is released, so the smart pointers drop their
    // interfaces while it is still open.
    CComPtr<IGrdxAlignment> alignment = alignmentFromId(id);
    double reference = 0;
    CComPtr<IGrdxDesignSpeeds> speeds;
    LONG count = 0;
    // The conditions run left to right, so a failed call stops the chain before its result is
    // used. An alignment with two or more design speeds is left unchanged.
    if (alignment && SUCCEEDED(alignment->get_ReferencePointStation(&reference)) &&
        SUCCEEDED(alignment->get_DesignSpeeds(&speeds)) && speeds && SUCCEEDED(speeds->get_Count(&count)) &&
        count <= 1) {
      CComPtr<IGrdxDesignSpeed> added;
      if (SUCCEEDED(speeds->Add(reference, &added)) && added) {
        added->put_Value(kTestSpeed);
        if (count == 1) speeds->Remove(CComVariant(0));
      }
    }
  }
  zarn_gwx_releaseGrdxObject();
}

void cmdCountry() {
  CStringArray names;
  for (const Country& c : kCountries) names.Add(c.name);
  const CString code = getCountryStandard();
  // An empty or unknown stored code keeps this first name. A stored "A" selects L"Österreich" in
  // the loop below.
  CString current = kCountries[0].name;
  for (const Country& c : kCountries)
    if (code == c.code) current = c.name;
  countryDlg dialog(names, current, mainWindow());
  if (dialog.DoModal() != IDOK) return;
  // The dialog hands back a name, so it is mapped to its code again; a result that matches no row
  // stores nothing.
  for (const Country& c : kCountries)
    if (dialog.m_result == c.name) setCountryStandard(c.code);
}

void cmdExtensionVer() {
  CStringArray texts;
  texts.Add(L"Die Menschen hinter dem Produkt:\r\nAndrea Berger\r\nJonas Keller\r\nMarta Novak\r\nPetra Weiss");
  texts.Add(L"Plotwyn Gradewell 2014 Extension");
  texts.Add(L"3.11.1.1");
  pverDlg dialog(texts, mainWindow());
  dialog.DoModal();
}

// Collects the sites, then shows the dialog until the user cancels or starts a build. Any other
// confirmed action lets the user pick an alignment in the drawing and reopens the dialog with it
// preselected. Each way out of the dialog loop is a break, so both trees reach their release at
// the end.
void cmdLanes() {
  currentCountry = getCountryStandard();
  if (currentCountry.IsEmpty()) currentCountry = L"DEU";
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) {
    AfxMessageBox(getMessageText(9002), MB_OK);
    return;
  }
  // Two separate trees are needed because the dialog's copy loses its empty sites below, while
  // buildLanes gets the full one. Each tree owns its own site objects.
  CPtrArray dialogTree, buildTree;
  collectSitesAndAlignments(dialogTree);
  collectSitesAndAlignments(buildTree);
  // Only sites that hold an alignment are offered.
  for (INT_PTR s = dialogTree.GetSize() - 1; s >= 0; --s) {
    // Walking backwards keeps the remaining indexes valid after RemoveAt. The site is deleted here
    // because the release at the end no longer sees it.
    auto* site = static_cast<tsite*>(dialogTree[s]);
    if (site->alignments.GetSize() == 0) {
      delete site;
      dialogTree.RemoveAt(s);
    }
  }
  zarn_gwx_releaseGrdxObject();
  CString siteName, alignmentName;
  for (;;) {
    siteDlg dialog(siteName, alignmentName, dialogTree, mainWindow());
    if (dialog.DoModal() != IDOK) break;
    if (dialog.m_action == 1) {
      PwApDocManager* manager = pwDocManagerPtr();
      PwApDocument* document = manager ? manager->curDocument() : nullptr;
      // m_siteIndex counts within dialogTree, not buildTree, whose positions differ as soon as an
      // empty site was removed.
      if (document == nullptr || dialog.m_siteIndex < 0 || dialog.m_siteIndex >= dialogTree.GetSize()) break;
      const auto* site = static_cast<tsite*>(dialogTree[dialog.m_siteIndex]);
      if (dialog.m_alignmentIndex < 0 || dialog.m_alignmentIndex >= site->alignments.GetSize()) break;
      manager->lockDocument(document, PwAp::kWrite, nullptr, nullptr, false);
      // The handle text links the tree entry to the drawing: it is turned into an object id, and
      // that into the automation object.
      const CString handle = site->alignments[dialog.m_alignmentIndex]->handle;
      PwDbObjectId id;
      PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
      PwDbObjectId built;
      if (db && db->getPwDbObjectId(id, false, PwDbHandle(handle.GetString())) == Pwdb::eOk &&
          zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
        CComPtr<IGrdxAlignment> alignment = alignmentFromId(id);
        zarn_gwx_releaseGrdxObject();
        if (alignment) {
          buildLanes(alignment, &buildTree, kBuildInteractive);
          // Stays null when any step before failed, and the reactor is then not attached.
          built = alignmentObjectId(alignment);
        }
      }
      manager->unlockDocument(document);
      if (!built.isNull()) {
        // The pause object lives to the end of this block and so spans opening, changing and
        // closing the alignment.
        ReactorPause pause;
        PwDbObject* object = nullptr;
        if (pwdbOpenObject(object, built, PwDb::kForWrite) == Pwdb::eOk) {
          addLanesReactor(object);
          object->close();
        }
      }
      break;
    }
    // Pick the alignment in the drawing and preselect it.
    PwApDocManager* manager = pwDocManagerPtr();
    PwApDocument* document = manager ? manager->curDocument() : nullptr;
    if (document == nullptr) continue;
    manager->lockDocument(document, PwAp::kWrite, nullptr, nullptr, false);
    // A pick of the wrong kind reports the error and asks again; ending the pick without an entity
    // keeps the previous preselection.
    for (;;) {
      const reb::PickedEntity picked = reb::pickEntity(getMessageText(10039));
      if (!picked.picked) break;
      if (picked.kind != L"GRDX_ALIGNMENT") {
        AfxMessageBox(getMessageText(10040), MB_OK | MB_ICONERROR);
        continue;
      }
      PwDbObjectId id;
      id.setFromOldId(picked.objectId);
      const CString handle = handleText(id);
      // The match goes by handle, as names may repeat in different sites. Without a match the
      // names stay as they were.
      for (INT_PTR s = 0; s < dialogTree.GetSize(); ++s) {
        const auto* site = static_cast<tsite*>(dialogTree[s]);
        for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a)
          if (site->alignments[a]->handle == handle) {
            siteName = site->name;
            alignmentName = site->alignments[a]->name;
          }
      }
      break;
    }
    manager->unlockDocument(document);
  }
  zarn_gwx_relsites(&dialogTree);
  zarn_gwx_relsites(&buildTree);
}

}  // namespace lanes
