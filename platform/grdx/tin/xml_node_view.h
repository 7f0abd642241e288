// The nodes of a parsed pugixml tree read in place, for the long lists of points and
// faces: one call into the library for each name, text and sibling costs a third of
// reading such a list. The view follows the library's own node layout, so it is used
// only on a tree where viewMatchesLibrary() found that every field it reads says what
// the library's calls say; elsewhere the readers make those calls.
#pragma once

#include <pugixml.hpp>

#include <cstdint>

namespace grdx::tin::xml_view {

struct [[gnu::may_alias]] Attribute {
  std::uintptr_t header;
  const char* name;   // null: none
  const char* value;  // null: none
  const Attribute* previous;
  const Attribute* next;
};

struct [[gnu::may_alias]] Node {
  std::uintptr_t header;
  const char* name;   // null: none
  const char* value;  // an element's embedded text; null: none
  const Node* parent;
  const Node* firstChild;
  const Node* previousSibling;
  const Node* nextSibling;
  const Attribute* firstAttribute;
};

inline const Node* viewOf(pugi::xml_node n) { return reinterpret_cast<const Node*>(n.internal_object()); }
inline pugi::xml_node nodeOf(const Node* n) {
  return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(const_cast<Node*>(n)));
}

// Whether the view reads `list`, its first children and their attributes as the
// library's calls do.
bool viewMatchesLibrary(pugi::xml_node list);

}  // namespace grdx::tin::xml_view
