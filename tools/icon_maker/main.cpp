// icon_maker OUTPUT.ico: draws the program's icon at its six sizes and
// writes them as one icon group, largest first.

#include <QFile>
#include <array>
#include <cstdio>
#include <exception>

#include "cube_artwork.h"
#include "ico_writer.h"

namespace {

constexpr int kExitFailure = 1;
// Largest first; the largest is stored as PNG.
constexpr std::array kSides = {256, 128, 64, 48, 32, 16};
constexpr int kPngSide = 256;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_maker OUTPUT.ico\n");
    return kExitFailure;
  }
  try {
    std::vector<IcoImage> images;
    for (int side : kSides) images.push_back(IcoImage{DrawCubeIcon(side), side == kPngSide});
    const QByteArray ico = WriteIco(images);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(ico) != ico.size()) {
      std::fprintf(stderr, "%s: cannot write\n", argv[1]);
      return kExitFailure;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "icon_maker: %s\n", error.what());
    return kExitFailure;
  }
  return 0;
}
