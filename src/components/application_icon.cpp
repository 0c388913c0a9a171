/*
 * Sets the application's window icon from a TIcon. For the style's small and large icon sizes,
 * ChooseIconImage picks an image for that size and the screen's depth. The picked image is
 * converted to a QImage and added as a pixmap. Images that fail to convert are skipped, and an
 * empty icon leaves the window icon unchanged.
 */
#include "components/application_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include "components/application.h"

namespace {

// The colour depth assumed when no screen can be asked.
constexpr int kDefaultScreenDepth = 32;

// PNG data is decoded by Qt; other images are filled row by row from argb, so a 3x2 image puts
// argb[y*3+x] at (x,y). Fewer than width*height values give a null image.
QImage ToImage(const IconImage& image) {
  if (image.isPng) {
    return QImage::fromData(image.data.data(), static_cast<int>(image.data.size()), "PNG");
  }
  QImage result(image.width, image.height, QImage::Format_ARGB32);
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.argb.size() < pixels) return QImage();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      result.setPixel(x, y, image.argb[static_cast<std::size_t>(y * image.width + x)]);
    }
  }
  return result;
}

}  // namespace

void ShowApplicationIcon(const TIcon& icon) {
  if (icon.Empty()) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int depth = screen != nullptr ? screen->depth() : kDefaultScreenDepth;
  QIcon windowIcon;
  for (const QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_LargeIconSize}) {
    const int size = QApplication::style()->pixelMetric(metric);
    const std::size_t chosen = ChooseIconImage(icon.images, size, size, depth);
    const QImage image = ToImage(icon.images.at(chosen));
    if (!image.isNull()) windowIcon.addPixmap(QPixmap::fromImage(image));
  }
  QApplication::setWindowIcon(windowIcon);
}
