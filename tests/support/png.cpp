// PNG files through libpng's simplified interface.
#include "support/png.h"

#include <png.h>

#include <vector>

// Flattens the pixels to three bytes each for libpng, which reads width * height * 3 of them, so
// `pixels` must hold width * height entries.
bool writePng(const std::string& path, const Image& image) {
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const Rgb c : image.pixels) {
        rgb.insert(rgb.end(),
                   {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g), static_cast<png_byte>(c.b)});
    }
    // libpng requires `opaque` to be null beforehand; the braces zero it.
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGB;
    // Row stride 0 means tightly packed rows: 512 pixels take 1536 bytes.
    const bool written = png_image_write_to_file(&header, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&header);
    return written;
}
