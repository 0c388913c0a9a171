#include "cube_artwork.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <algorithm>

namespace {

// Shades of one blue: the lit top, the half-lit left and the shaded right.
const QColor kTopFace(0x9C, 0xCB, 0xF4);
const QColor kLeftFace(0x3E, 0x87, 0xD2);
const QColor kRightFace(0x1D, 0x57, 0x9B);
const QColor kOutline(0x0C, 0x27, 0x4A);

// The outline is one thirty-second of the side, never thinner than a pixel.
constexpr double kOutlineFraction = 1.0 / 32.0;
// An isometric cube's hexagon: half its width is cos 30° of its half height.
constexpr double kHalfWidthPerHalfHeight = 0.8660254037844386;
// The side corners stand half a half-height above and below the middle.
constexpr double kSideCornerRise = 0.5;

struct CubeCorners {
  QPointF top, upperRight, lowerRight, bottom, lowerLeft, upperLeft, centre;
};

CubeCorners Corners(int side, double penWidth) {
  const double halfHeight = side / 2.0 - penWidth;
  const double halfWidth = halfHeight * kHalfWidthPerHalfHeight;
  const double cx = side / 2.0;
  const double cy = side / 2.0;
  const double rise = halfHeight * kSideCornerRise;
  return CubeCorners{
      {cx, cy - halfHeight},        {cx + halfWidth, cy - rise}, {cx + halfWidth, cy + rise},
      {cx, cy + halfHeight},        {cx - halfWidth, cy + rise}, {cx - halfWidth, cy - rise},
      {cx, cy},
  };
}

}  // namespace

QImage DrawCubeIcon(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const double penWidth = std::max(1.0, side * kOutlineFraction);
  const CubeCorners c = Corners(side, penWidth);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kTopFace);
  painter.drawPolygon(QPolygonF({c.top, c.upperRight, c.centre, c.upperLeft}));
  painter.setBrush(kLeftFace);
  painter.drawPolygon(QPolygonF({c.upperLeft, c.centre, c.bottom, c.lowerLeft}));
  painter.setBrush(kRightFace);
  painter.drawPolygon(QPolygonF({c.centre, c.upperRight, c.lowerRight, c.bottom}));

  painter.setPen(QPen(kOutline, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(QPolygonF({c.top, c.upperRight, c.lowerRight, c.bottom, c.lowerLeft, c.upperLeft}));
  painter.drawLine(c.centre, c.upperLeft);
  painter.drawLine(c.centre, c.upperRight);
  painter.drawLine(c.centre, c.bottom);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}
