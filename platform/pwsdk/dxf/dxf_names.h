// Names that the drawing-file format itself prescribes: subclass markers, the
// application groups for reactors and extension dictionaries, the key of the group
// dictionary in the named-objects dictionary, the version variable.
// Other programs look for them verbatim, so they are kept exactly as the format has
// them, and only here. Not for extensions (their markers are their own).
#pragma once

namespace pwdxf {

inline constexpr const wchar_t* kSubclass2dPolyline = L"AcDb2dPolyline";
inline constexpr const wchar_t* kSubclass2dVertex = L"AcDb2dVertex";
inline constexpr const wchar_t* kSubclass3dPolyline = L"AcDb3dPolyline";
inline constexpr const wchar_t* kSubclass3dPolylineVertex = L"AcDb3dPolylineVertex";
inline constexpr const wchar_t* kSubclassArc = L"AcDbArc";
inline constexpr const wchar_t* kSubclassBlockBegin = L"AcDbBlockBegin";
inline constexpr const wchar_t* kSubclassBlockEnd = L"AcDbBlockEnd";
inline constexpr const wchar_t* kSubclassBlockReference = L"AcDbBlockReference";
inline constexpr const wchar_t* kSubclassBlockTableRecord = L"AcDbBlockTableRecord";
inline constexpr const wchar_t* kSubclassCircle = L"AcDbCircle";
inline constexpr const wchar_t* kSubclassDictionary = L"AcDbDictionary";
inline constexpr const wchar_t* kSubclassEntity = L"AcDbEntity";
inline constexpr const wchar_t* kSubclassGroup = L"AcDbGroup";
inline constexpr const wchar_t* kSubclassHatch = L"AcDbHatch";
inline constexpr const wchar_t* kSubclassLayerTableRecord = L"AcDbLayerTableRecord";
inline constexpr const wchar_t* kSubclassLine = L"AcDbLine";
inline constexpr const wchar_t* kSubclassLinetypeTableRecord = L"AcDbLinetypeTableRecord";
inline constexpr const wchar_t* kSubclassMText = L"AcDbMText";
inline constexpr const wchar_t* kSubclassPoint = L"AcDbPoint";
inline constexpr const wchar_t* kSubclassPolyline = L"AcDbPolyline";
inline constexpr const wchar_t* kSubclassRegAppTableRecord = L"AcDbRegAppTableRecord";
inline constexpr const wchar_t* kSubclassSortentsTable = L"AcDbSortentsTable";
inline constexpr const wchar_t* kSubclassSymbolTable = L"AcDbSymbolTable";
inline constexpr const wchar_t* kSubclassSymbolTableRecord = L"AcDbSymbolTableRecord";
inline constexpr const wchar_t* kSubclassText = L"AcDbText";
inline constexpr const wchar_t* kSubclassTextStyleTableRecord = L"AcDbTextStyleTableRecord";
inline constexpr const wchar_t* kSubclassTrace = L"AcDbTrace";
inline constexpr const wchar_t* kSubclassVertex = L"AcDbVertex";
inline constexpr const wchar_t* kSubclassXrecord = L"AcDbXrecord";

inline constexpr const wchar_t* kReactorGroup = L"{ACAD_REACTORS";
inline constexpr const wchar_t* kExtensionDictionaryGroup = L"{ACAD_XDICTIONARY";
inline constexpr const char* kVersionVariable = "$ACADVER";
inline constexpr const wchar_t* kGroupDictionaryKey = L"ACAD_GROUP";
// Where this host kept groups before it kept them where other programs look; read only.
inline constexpr const wchar_t* kOwnGroupDictionaryKey = L"PWHOST_GROUP";

}  // namespace pwdxf
