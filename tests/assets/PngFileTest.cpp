// The generators' PNG writer: cairo's pixels, header and background chunk,
// re-encoded without row filters.
#include "tools/pngfile/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// A PNG as stored: header fields, whether a background chunk is present, and the unfiltered bytes
// of each row in the file's own colour format.
struct Decoded {
    png_uint_32 width = 0, height = 0;
    int depth = 0, color = 0;
    bool hasBackground = false;
    std::vector<std::vector<png_byte>> rows;
};

// libpng's read callback. The io pointer holds the address of decode()'s own cursor, so moving it
// on here makes the next call continue where this one stopped. It copies what libpng asks for
// without checking the end, so the input must be a complete PNG.
void readFrom(png_structp png, png_bytep out, png_size_t count) {
    auto* at = static_cast<const char**>(png_get_io_ptr(png));
    std::memcpy(out, *at, count);
    *at += count;
}

Decoded decode(const std::string& bytes) {
    Decoded out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The cursor must outlive the reading, because libpng keeps its address.
    const char* at = bytes.data();
    png_set_read_fn(png, &at, readFrom);
    png_read_info(png, info);
    png_get_IHDR(png, info, &out.width, &out.height, &out.depth, &out.color, nullptr, nullptr,
                 nullptr);
    png_color_16p background = nullptr;
    out.hasBackground = png_get_bKGD(png, info, &background) != 0;
    // The row size is known only after png_read_info. No conversions are requested, so two files
    // compare equal only if their stored formats agree as well.
    out.rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    // These point into out.rows, which must not be resized until the image has been read.
    std::vector<png_bytep> pointers;
    for (auto& row : out.rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// The filter byte that starts each stored row, from the inflated image data.
std::vector<int> rowFilters(const std::string& png, std::size_t rowBytes, std::size_t rows) {
    std::string data;
    // Skips the 8-byte signature, then walks the chunks: 4 bytes of length, 4 of type, the data
    // and a 4-byte checksum. The 13 data bytes of IHDR thus lead from 8 to 33.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::uint32_t length = 0;
        // Lengths are big-endian. The cast stops a byte above 127 from being sign-extended into
        // the higher bits.
        for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at + i]);
        // The image data may be split over several IDAT chunks that form one zlib stream, so they
        // are joined before inflating.
        if (png.compare(at + 4, 4, "IDAT") == 0) data += png.substr(at + 8, length);
        at += 12 + length;
    }
    // One filter byte precedes each row. For 37 RGBA pixels that is 148 + 1 = 149 bytes a row,
    // 3427 for 23 rows. This holds for images that are not interlaced.
    std::string raw(rows * (rowBytes + 1), '\0');
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                         reinterpret_cast<const Bytef*>(data.data()), data.size()),
              Z_OK);
    std::vector<int> filters;
    for (std::size_t r = 0; r < rows; ++r)
        filters.push_back(static_cast<unsigned char>(raw[r * (rowBytes + 1)]));
    return filters;
}

// cairo hands over the PNG in pieces, so each call adds to the string passed as the closure.
cairo_status_t append(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The parameter is the surface format: ARGB32 becomes a PNG with alpha, RGB24 one without.
class PngFile : public testing::TestWithParam<cairo_format_t> {};

TEST_P(PngFile, KeepsCairosPixelsAndHeaderWithUnfilteredRows) {
    // Gradients in colour and alpha, so cairo's filters and un-premultiplying both matter.
    constexpr int kWidth = 37, kHeight = 23;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(GetParam(), kWidth, kHeight), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0, 0.6, 1, 0.9);
    cairo_set_source(cr, ramp);
    // The end angle 6.3 is just over two pi, so the circle closes. It fits inside the surface and
    // leaves the corners undrawn, which adds fully transparent pixels in the ARGB32 case.
    cairo_arc(cr, 18, 11, 10, 0, 6.3);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);

    // cairo's own encoding of the same surface is the reference that the written file is compared
    // with.
    std::string cairoBytes;
    ASSERT_EQ(cairo_surface_write_to_png_stream(surface.get(), append, &cairoBytes),
              CAIRO_STATUS_SUCCESS);
    auto file = std::filesystem::temp_directory_path() / "pb_pngfile_test.png";
    std::string error;
    ASSERT_TRUE(pngfile::write(surface.get(), file, error)) << error;
    std::string ours(std::filesystem::file_size(file), '\0');
    std::ifstream(file, std::ios::binary)
        .read(ours.data(), static_cast<std::streamsize>(ours.size()));
    std::filesystem::remove(file);

    Decoded expected = decode(cairoBytes), actual = decode(ours);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.depth, expected.depth);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.hasBackground, expected.hasBackground);
    // Compares rows after decoding, where the choice of filter no longer shows; the raw filter
    // bytes are checked separately below.
    EXPECT_EQ(actual.rows, expected.rows);
    // Filter type 0 means the row is stored as it is, and all 23 rows must have it.
    EXPECT_EQ(rowFilters(ours, actual.rows[0].size(), kHeight), std::vector<int>(kHeight, 0));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngFile,
                         testing::Values(CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24));

TEST(PngFileErrors, BytesThatAreNoPngAndUnwritableFilesAreReported) {
    EXPECT_EQ(pngfile::reencoded("not a png"), "");
    // Just the PNG signature with nothing after it: the start looks right but no image follows.
    // Both bad inputs give an empty string.
    EXPECT_EQ(pngfile::reencoded(std::string("\x89PNG\r\n\x1a\n", 8)), "");
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4), cairo_surface_destroy);
    std::string error;
    // The parent folder does not exist, so the file cannot be opened, and the surface itself is
    // fine.
    EXPECT_FALSE(pngfile::write(surface.get(), "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
