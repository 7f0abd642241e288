// Templates of the test dialogs, carried as resources of the test program.
#pragma once

constexpr unsigned kTestDialog = 900;    // codes, lists and buttons with handlers
constexpr unsigned kInnerDialog = 901;   // opened from a handler of the test dialog
constexpr unsigned kTabDialog = 902;     // a tab control over two pages
constexpr unsigned kPageOne = 910;
constexpr unsigned kPageTwo = 911;
constexpr unsigned kResizeDialog = 903;  // resizable, anchors two controls
constexpr unsigned kDdxDialog = 904;     // members exchanged with the controls
constexpr unsigned kListDialog = 905;    // a modeless host for control tests
constexpr unsigned kRowImages = 940;     // three 4 x 2 row images, cyan where transparent
