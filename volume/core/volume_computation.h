// Areas, curvature factors, quantities and running totals of the volume procedures.
//
// 21.003 and 21.013: a station's section is an area of closed polygons; the volume
// between two stations is the frustum of the two areas, corrected by the mean of
// their curvature factors. 21.033: a station's section is a set of lines; the area
// between two stations is the mean line length times the distance, corrected alike.
//
// Curvature factor (Guldin/Pappus): the path of the section's centroid over the path
// of the axis, k = (R + ys) / R, with ys the signed centroid offset (negative left)
// and R the signed radius (positive turning left): a section on the inside of a
// curve gets less than 1, one on the outside more; 1 on straights.
#pragma once

#include "volume/core/volume_records.h"

namespace vol {

// Radii larger than this are treated as straight, m.
constexpr double kLargestRadius = 9999.0;

// The signed radius of the axes at the station; 0 on straights and where the radius
// is above kLargestRadius.
double radiusAtStation(const AxisList& axes, double station);

double curvatureFactor(double radius, double ys);

// Area of the closed parts of a section list (their absolute areas added) and the
// offset of its centroid; 0 and 0 without a polygon.
void sectionAreaAndCentroid(const SectionValues& values, double& area, double& ys);

// Length of the lines of a section list and their length-weighted mean offset. A list
// without a segment (empty, or a single point) gives 0 and 0; false when the list
// holds no point at all.
bool lineLengthAndCentroid(const SectionValues& values, double& length, double& centroid);

// Fills radius, area, ys and kFactor of every station record.
void computeCurvatureFactors(tVolumeData& data, const AxisList& axes);
// Fills quantity, kQuantity and total from area and kFactor.
void computeFrustumVolumes(tVolumeData& data);
// 21.003 and 21.013.
void computeVolumes(tVolumeData& data, const AxisList& axes);
// 21.033.
void computeVolumes033(tVolumeData& data, const AxisList& axes);

}  // namespace vol
