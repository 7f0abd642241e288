#include "grdx/tin/xml_node_view.h"

namespace grdx::tin::xml_view {
namespace {

// The library gives "" where a node has no name or value; the view null.
bool sameText(const char* viewed, const char* called) { return viewed ? viewed == called : *called == '\0'; }

bool matches(pugi::xml_attribute a) {
  const auto* v = reinterpret_cast<const Attribute*>(a.internal_object());
  return sameText(v->name, a.name()) && sameText(v->value, a.value()) &&
         v->next == reinterpret_cast<const Attribute*>(a.next_attribute().internal_object());
}

bool matches(pugi::xml_node n) {
  const Node* v = viewOf(n);
  if (!sameText(v->name, n.name()) || v->parent != viewOf(n.parent()) || v->firstChild != viewOf(n.first_child()) ||
      v->nextSibling != viewOf(n.next_sibling()) ||
      v->firstAttribute != reinterpret_cast<const Attribute*>(n.first_attribute().internal_object()))
    return false;
  if (!sameText(v->value, n.value())) return false;
  // An element's own value is the text it embeds, which child_value() then gives.
  if (v->value && n.type() == pugi::node_element && v->value != n.child_value()) return false;
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    if (!matches(a)) return false;
  return true;
}

}  // namespace

bool viewMatchesLibrary(pugi::xml_node list) {
  if (!list || !matches(list)) return false;
  // A few children, so that names, texts, attributes and siblings are all seen set.
  int seen = 0;
  for (pugi::xml_node c = list.first_child(); c && seen < 4; c = c.next_sibling(), ++seen)
    if (!matches(c)) return false;
  return true;
}

}  // namespace grdx::tin::xml_view
