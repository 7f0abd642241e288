// Texts: the single-line text and the multi-line text.
//
// PwDbText: position is the insertion point (used for left/base texts); the alignment
// point places every other alignment (and, with kTextAlign or kTextFit, the end of
// the base line). Height and width factor in drawing units; rotation in radians.
// textStyle: a record of the text style table; null means the default style.
#pragma once

#include <string>

#include "pwsdk/db/db_entity.h"

class PwDbText : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbText)

 public:
  PwDbText();
  PwDbText(const PwGePoint3d& position, const wchar_t* text, PwDbObjectId style = PwDbObjectId(),
           double height = 0.0, double rotation = 0.0);

  PwGePoint3d position() const { return m_position; }
  Pwdb::Status setPosition(const PwGePoint3d& p);
  PwGePoint3d alignmentPoint() const { return m_alignmentPoint; }
  Pwdb::Status setAlignmentPoint(const PwGePoint3d& p);
  // True for left/base texts, which are placed by their position; every other mode is
  // placed by the alignment point.
  bool isDefaultAlignment() const {
    return m_horizontal == PwDb::kTextLeft && m_vertical == PwDb::kTextBase;
  }
  CString textString() const { return CString(m_text); }
  const std::wstring& text() const { return m_text; }
  Pwdb::Status setTextString(const wchar_t* text);
  double height() const { return m_height; }
  Pwdb::Status setHeight(double h);  // eInvalidInput for h < 0
  double widthFactor() const { return m_widthFactor; }
  Pwdb::Status setWidthFactor(double f);  // eInvalidInput for f <= 0
  double rotation() const;
  Pwdb::Status setRotation(double angle);
  double oblique() const;
  Pwdb::Status setOblique(double angle);
  PwDb::TextHorzMode horizontalMode() const { return m_horizontal; }
  Pwdb::Status setHorizontalMode(PwDb::TextHorzMode mode);
  PwDb::TextVertMode verticalMode() const { return m_vertical; }
  Pwdb::Status setVerticalMode(PwDb::TextVertMode mode);
  PwDbObjectId textStyle() const { return m_style; }
  Pwdb::Status setTextStyle(PwDbObjectId style);
  // A style the file names that its table lacked while the text was read (the reading
  // adds the default style at its end) is looked up again once the reading is done, so
  // that a drawing reads the same before and after it is saved.
  void resolveReadStyle();
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_position;
  PwGePoint3d m_alignmentPoint;
  std::wstring m_text;
  double m_height = 0.0;
  double m_widthFactor = 1.0;
  double m_rotationDegrees = 0.0;  // degrees, as filed
  double m_obliqueDegrees = 0.0;
  PwDb::TextHorzMode m_horizontal = PwDb::kTextLeft;
  PwDb::TextVertMode m_vertical = PwDb::kTextBase;
  PwDbObjectId m_style;
  std::wstring m_styleName;  // as read, when the style did not resolve
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};

// Multi-line text: contents with "\P" as paragraph break; attachment 1 to 9 (top left,
// top centre, top right, middle left, ..., bottom right); width 0 = no wrapping.
class PwDbMText : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbMText)

 public:
  enum AttachmentPoint : int {
    kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
    kBottomLeft, kBottomCenter, kBottomRight,
  };

  PwDbMText();
  PwGePoint3d location() const { return m_location; }
  Pwdb::Status setLocation(const PwGePoint3d& p);
  CString contents() const { return CString(m_contents); }
  Pwdb::Status setContents(const wchar_t* text);
  double textHeight() const { return m_height; }
  Pwdb::Status setTextHeight(double h);
  double width() const { return m_width; }
  Pwdb::Status setWidth(double w);
  double rotation() const { return m_rotation; }
  Pwdb::Status setRotation(double angle);
  AttachmentPoint attachment() const { return m_attachment; }
  Pwdb::Status setAttachment(AttachmentPoint a);
  PwDbObjectId textStyle() const { return m_style; }
  Pwdb::Status setTextStyle(PwDbObjectId style);
  // A style the file names that its table lacked while the text was read (the reading
  // adds the default style at its end) is looked up again once the reading is done, so
  // that a drawing reads the same before and after it is saved.
  void resolveReadStyle();

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_location;
  std::wstring m_contents;
  double m_height = 1.0;
  double m_width = 0.0;
  double m_rotation = 0.0;
  AttachmentPoint m_attachment = kTopLeft;
  PwDbObjectId m_style;
  std::wstring m_styleName;
};
