// The list of built-in classes, for the class registry.
#include "pwsdk/database.h"
#include "pwsdk/db/db_internal.h"

// Gives the class registry one fixed list of descriptors for the built-in object, table, record
// and entity classes. The same vector is returned by reference on every call.
const std::vector<PwRxClass*>& pwdbBuiltInClasses() {
  // Built on the first call, and the language makes that safe when threads arrive together. Base
  // classes stand ahead of what derives from them, as PwDbEntity and PwDbCurve do before PwDbLine;
  // a new built-in class needs its entry here.
  static const std::vector<PwRxClass*> classes = {
      PwDbObject::desc(),         PwDbEntity::desc(),           PwDbCurve::desc(),
      PwDbDictionary::desc(),     PwDbXrecord::desc(),          PwDbSymbolTable::desc(),
      PwDbSymbolTableRecord::desc(), PwDbLayerTable::desc(),    PwDbLayerTableRecord::desc(),
      PwDbRegAppTable::desc(),    PwDbRegAppTableRecord::desc(), PwDbTextStyleTable::desc(),
      PwDbTextStyleTableRecord::desc(), PwDbLinetypeTable::desc(), PwDbLinetypeTableRecord::desc(),
      PwDbBlockTable::desc(),     PwDbBlockTableRecord::desc(), PwDbLine::desc(),
      PwDbCircle::desc(),         PwDbArc::desc(),              PwDbPoint::desc(),
      PwDbSolid::desc(),          PwDbPolyline::desc(),         PwDbVertex::desc(),
      PwDb2dVertex::desc(),       PwDb3dPolylineVertex::desc(), PwDbSequenceEnd::desc(),
      PwDbHeavyPolyline::desc(),  PwDb2dPolyline::desc(),       PwDb3dPolyline::desc(),
      PwDbText::desc(),           PwDbMText::desc(),            PwDbHatch::desc(),
      PwDbBlockReference::desc(), PwDbGroup::desc(),            PwDbSortentsTable::desc(),
      PwDbProxyObject::desc(),    PwDbProxyEntity::desc(),
  };
  return classes;
}
