// The kit's menu file: each exchange item names what its data type holds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// The items of the menu file: command -> label.
std::map<std::string, std::string> menuItems() {
  std::ifstream in(std::string(VELM_SUPPORT) + "/GWX_Extension.cui");
  std::map<std::string, std::string> items;
  const std::string item = "item ";
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(item);
    const size_t equals = line.rfind(" = ");
    if (at == std::string::npos || equals == std::string::npos || equals < at) continue;
    items[line.substr(equals + 3)] = line.substr(at + item.size(), equals - at - item.size());
  }
  return items;
}

TEST(KitMenu, ExchangeItemsNameWhatTheirDataTypeHolds) {
  // DA021 holds a profile, DA040 and DA050 an alignment, DA045 points, DA058 a surface.
  const struct {
    const char* command;
    const char* label;
  } cases[] = {
      {"GWX_REB021IMPORT", "Import profile (DA021)"},   {"GWX_REB021EXPORT", "Export profile (DA021)"},
      {"GWX_REB040IMPORT", "Import alignment (DA040)"}, {"GWX_REB040EXPORT", "Export alignment (DA040)"},
      {"GWX_REB050IMPORT", "Import alignment (DA050)"}, {"GWX_REB050EXPORT", "Export alignment (DA050)"},
      {"GWX_REB045IMPORT", "Import points (DA045)"},    {"GWX_REB045EXPORT", "Export points (DA045)"},
      {"GWX_REB058EXPORT", "Export surface (DA058)"},
  };
  const std::map<std::string, std::string> items = menuItems();
  ASSERT_FALSE(items.empty()) << "the menu file was not read";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto found = items.find(c.command);
    ASSERT_NE(found, items.end());
    EXPECT_EQ(found->second, c.label);
  }
}

}  // namespace
