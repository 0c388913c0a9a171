#pragma once
// The bytes that the build embeds (see CMakeLists.txt: cube_embed_binary).

#include <cstdint>
#include <span>

// TFORM1: the binary component stream compiled from form1.layout.
std::span<const std::uint8_t> Form1LayoutStream();
// MAINICON: the icon group, in the .ico layout, drawn by icon_maker.
std::span<const std::uint8_t> MainIconGroup();
// The application manifest, manifest.xml as it stands.
std::span<const std::uint8_t> ApplicationManifest();
