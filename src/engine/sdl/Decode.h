#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/graphics/Bitmap.h"

#include <filesystem>
#include <string>
#include <string_view>

// Pictures into pixels. All of it may be called on any thread.

namespace quorvel {

/// The width and height of its root element, or else those of its view box.
Result<Vec2> SvgSize(std::string_view svg);

/// Stretched to exactly that many pixels.
Result<Bitmap> RasteriseSvg(std::string_view svg, int width, int height);

Result<Bitmap> LoadPng(const std::filesystem::path& file);
/// A PNG file's bytes, as they came from a disk or a network.
Result<Bitmap> DecodePng(std::string_view bytes);
/// The bytes of a PNG file.
Result<std::string> EncodePng(const Bitmap& bitmap);
/// A PNG file's size in pixels, from its header, once every chunk up to its end has been found whole (its checksum
/// holds): a file cut short or damaged is an error. Nothing is decoded, so this costs no pixels.
Result<Vec2> PngSize(std::string_view bytes);

} // namespace quorvel
