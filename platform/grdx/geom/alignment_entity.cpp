/*
 * Maps each entity type code to its sequence of lines, arcs and spirals, checks a chain of pieces
 * against that sequence, and builds chains by passing the end pose of one piece on as the start of
 * the next.
 */
#include "grdx/geom/alignment_entity.h"

namespace grdx::geom {

double AlignmentEntity::length() const {
  double sum = 0.0;
  for (const Piece& p : pieces) sum += p.element.length();
  return sum;
}

std::vector<ElementKind> pieceKinds(EntityType type) {
  constexpr ElementKind L = ElementKind::Line, A = ElementKind::Arc, S = ElementKind::Spiral;
  switch (type) {
    case EntityType::Line: return {L};
    case EntityType::Arc: return {A};
    case EntityType::Spiral: return {S};
    case EntityType::SpiralArcSpiral: return {S, A, S};
    case EntityType::SpiralLineSpiral: return {S, L, S};
    case EntityType::SpiralLine: return {S, L};
    case EntityType::LineSpiral: return {L, S};
    case EntityType::SpiralArc: return {S, A};
    case EntityType::ArcSpiral: return {A, S};
    case EntityType::SpiralSpiralArc: return {S, S, A};
    case EntityType::ArcSpiralSpiral: return {A, S, S};
    case EntityType::SpiralArcSpiralArcSpiral: return {S, A, S, A, S};
    case EntityType::SpiralArcSpiralSpiralArcSpiral: return {S, A, S, S, A, S};
    case EntityType::SpiralSpiral: return {S, S};
  }
  // An int cast to EntityType that names no enumerator ends here; with the empty list, piecesMatch
  // refuses any entity that has pieces.
  return {};
}

bool piecesMatch(EntityType type, const std::vector<Piece>& pieces) {
  const std::vector<ElementKind> kinds = pieceKinds(type);
  if (kinds.size() != pieces.size()) return false;
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (pieces[i].element.kind() != kinds[i]) return false;
    // Only the points are compared: the directions on both sides of a joint play no part in the
    // result.
    if (i > 0 && distance(pieces[i - 1].element.end().point, pieces[i].element.start().point) > kJoinTolerance)
      return false;
  }
  return true;
}

std::vector<Piece> layOut(Pose start, const std::vector<PieceShape>& shapes) {
  std::vector<Piece> pieces;
  Pose at = start;
  for (const PieceShape& shape : shapes) {
    Piece p;
    p.element = Element::laidOut(at, shape.length, shape.k0, shape.k1);
    p.spiralDefinition = p.element.kind() == ElementKind::Spiral ? kSpiralClothoid : 0;
    // Position and direction carry over to the next piece, but curvature does not: it comes from
    // each shape's own k0 and k1.
    at = p.element.end();
    pieces.push_back(p);
  }
  return pieces;
}

}  // namespace grdx::geom
