#pragma once
// Writes an icon group in the .ico layout: the directory, one entry per
// image, then the images' bytes.

#include <QByteArray>
#include <QImage>
#include <vector>

// A 256-pixel image goes in as PNG, every smaller one as a 32-bit bitmap
// with mask.
struct IcoImage {
  QImage picture;  // Format_ARGB32, square
  bool asPng = false;
};

QByteArray WriteIco(const std::vector<IcoImage>& images);
