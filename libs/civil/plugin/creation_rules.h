// What every creation export of the library shares: the creation settings (argument,
// else the drawing's default when it is set, else the fixed default), the style choice,
// the site rule, and the target alignment of the drawing exports. All of it works on
// the connection's cached document and database; without them nothing is found or made.
#pragma once

#include <string>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/model/grdx_types.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/style_interfaces.h"

namespace velmlib {

inline constexpr wchar_t kLayerZero[] = L"0";
// Colour index of the layers the creation exports make.
inline constexpr unsigned short kNewLayerColor = 7;

// The argument when given; else the drawing's default when it is not empty; else the
// fixed default.
std::wstring settingOr(const wchar_t* argument, GrdxDefault which, const wchar_t* fixed);

// The style chosen for a wanted name from a collection of the database (the wanted
// one, else the last "Standard", else the first), and its position. Null when the
// collection cannot be read or is empty.
CComPtr<IGrdxStyle> chooseStyle(GrdxStyleKind kind, const std::wstring& wanted, LONG* position = nullptr);

// Makes a layer other than "0" exist (colour 7) before a civil object is put on it.
void makeLayerExist(const std::wstring& layer);

// The site a creation puts its object into: the first site of the name, or a new one.
// A site it had to add is removed again unless keep() is called: a failed creation
// leaves no site behind.
class CreationSite {
 public:
  // alwaysNew: add a site of the name even when one exists (names for no site).
  CreationSite(const wchar_t* siteName, bool alwaysNew);
  ~CreationSite();
  CreationSite(const CreationSite&) = delete;
  CreationSite& operator=(const CreationSite&) = delete;

  IGrdxSite* site() const { return m_site; }
  void keep() { m_keep = true; }

 private:
  CComPtr<IGrdxSites> m_sites;
  CComPtr<IGrdxSite> m_site;
  LONG m_addedAt = -1;
  bool m_keep = false;
};

struct AlignmentSettings {
  std::wstring layer;
  CComPtr<IGrdxStyle> style;
  CComPtr<IGrdxStyle> labelStyleSet;
};

// Layer, alignment style and label style set of a new alignment.
AlignmentSettings alignmentSettings(const wchar_t* styleName, const wchar_t* labelStyleSetName,
                                    const wchar_t* layerName);

// Adds an alignment to a collection on its layer (made to exist first) with its styles.
CComPtr<IGrdxAlignment> addAlignment(IGrdxAlignments* alignments, const wchar_t* name,
                                     const AlignmentSettings& settings);

// The alignment the drawing exports draw into: the first of that name among the
// alignments of no site (site rule) or in the first site of the name, else a new one
// there (the site too, when missing; it goes again when the alignment is refused).
CComPtr<IGrdxAlignment> targetAlignment(const wchar_t* siteName, const wchar_t* alignmentName,
                                        const AlignmentSettings& settings);

// A point as the host takes one: an array of x, y and 0.
CComVariant hostPoint(double x, double y);

// The first alignment of a collection with the name, or in a site's collection.
CComPtr<IGrdxAlignment> alignmentIn(IGrdxSite* site, const wchar_t* name);

}  // namespace velmlib
