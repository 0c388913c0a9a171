#pragma once
// The program's icon: an isometric cube in three shades with an outline.

#include <QImage>

// The picture drawn for one size (square, side pixels), with alpha,
// in QImage::Format_ARGB32 (not premultiplied).
QImage DrawCubeIcon(int side);
