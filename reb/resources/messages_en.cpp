// GWX_REBRes: the English string table of the REB message table. It holds the
// plug-in's built-in texts and the texts that have none built in.
#include "common/plugin/message_table.h"
#include "reb/ui/prism_templates.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

// A number must be free both here and among the built-in texts. The blanks at the ends of 19, 20
// and 322 belong to the texts, which are pieces to be joined with a value. The count of %s, one in
// 325 and two in 326, has to suit the code that fills them in.
constexpr reb::MessageText kWithoutDefault[] = {
    {19, L"Volume between "},
    {20, L" and "},
    {31, L"Standard"},
    {32, L"The drawing has no surface styles."},
    {300, L"Write REB066"},
    {301, L"Output data"},
    {302, L"Components"},
    {303, L"Site:"},
    {304, L"Alignment:"},
    {305, L"Sample line group:"},
    {306, L"Corridor Surfaces"},
    {307, L"Surface code"},
    {308, L"Surface code:"},
    {309, L"Select an alignment:"},
    {310, L"The selected object is not an alignment!"},
    {311, L"Read REB066"},
    {312, L"Input data"},
    {313, L"1"},
    {314, L"Sample line group was not specified!"},
    {315, L"Surface code was not specified!"},
    {316, L"No surface was chosen for the export!"},
    {317, L"DA66_Boundary_"},
    {318, L"The surface is already in the export list!"},
    {319, L"The surface code is already in use!"},
    {320, L"Surfaces of the drawing:"},
    {321, L"Surfaces to export and their codes:"},
    {322, L"Points after the end of a surface line are ignored; the line ended in line "},
    {323, L"Sample line skipped, it is not straight or not at right angles to the alignment:"},
    {324, L"Sample line skipped, its station does not fit the DA066 station field:"},
    {325, L"Warning: sample line %s lies where the alignment changes direction."},
    {326, L"Point identifier \"%s\" is written to the file as \"%s\"."},
    {350, L"DA011 Export"},
    {351, L"Surface"},
    {352, L"Output file"},
    {355, L"Cancel"},
    {356, L"Help"},
};

// Both tables go into one directory without a check for a number that occurs twice.
void addStrings(pwin::ResourceDirectory& directory) {
  // The built-in texts are read from their own table instead of being copied, so a change made
  // there shows up here as well.
  for (const reb::MessageText& m : reb::defaultMessageTexts())
    directory.strings.push_back({static_cast<UINT>(m.number), m.text});
  for (const reb::MessageText& m : kWithoutDefault) directory.strings.push_back({static_cast<UINT>(m.number), m.text});
}

}  // namespace

// addStrings is local to this file, so this line is what brings the texts into the resources.
PWIN_RESOURCES(addStrings)
PWIN_RESOURCES(reb::addPrismDialogTemplates)
