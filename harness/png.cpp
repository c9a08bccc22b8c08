// PNG files through libpng's simplified interface.
#include "harness/png.h"

#include <png.h>

#include <vector>

bool writePng(const std::string& path, const Image& image) {
    std::vector<png_byte> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (const Rgb c : image.pixels) {
        // Packs each pixel into three bytes, so channels must lie within 0 to 255; the cast would
        // wrap anything larger.
        rgb.insert(rgb.end(),
                   {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g), static_cast<png_byte>(c.b)});
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGB;
    // The zero row stride tells libpng that the rows follow one another without padding, top row
    // first.
    const bool written = png_image_write_to_file(&header, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&header);
    return written;
}

Image readPng(const std::string& path) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&header, path.c_str()) == 0) {
        return {};
    }
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, as the size depends on it: 3 bytes a pixel.
    header.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(header));
    // Transparent pixels are blended onto this colour, so a fully transparent one reads as black.
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&header, &black, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&header);
        return {};
    }
    Image image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        image.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
    }
    return image;
}
