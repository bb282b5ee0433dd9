/*
 * Re-encodes cairo's PNG output with cheaper settings. The path is surface, cairo's PNG bytes in
 * memory, decoded rows, new PNG bytes, file; nothing reaches the disk until the new bytes are
 * complete. libpng reports errors by jumping back to the setjmp in decode or encode, which frees
 * its structs and returns a failure; for encode that is an empty string, which the callers pass on
 * or test for.
 */
#include "tools/pngfile/PngFile.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace pngfile {
namespace {

constexpr int kZlibLevel = 3;

// Read position in the input. It holds a reference, so the string must outlive the decoding.
struct Source {
    const std::string& bytes;
    std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding count to the position, cannot overflow.
    // png_error does not return, so the copy below never reads past the end.
    if (source->bytes.size() - source->at < count) png_error(png, "truncated");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

void appendBytes(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), count);
}

// libpng needs a flush function here: given a null one it falls back to its default, which treats
// the io pointer as a FILE.
void noFlush(png_structp) {}

cairo_status_t appendCairo(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The decoded rows exactly as stored, with the header and background colour
// that cairo wrote.
struct Rows {
    png_uint_32 width = 0, height = 0;
    int depth = 0, color = 0;
    bool hasBackground = false;
    png_color_16 background{};
    std::vector<std::vector<png_byte>> rows;
};

bool decode(const std::string& bytes, Rows& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The source and the pointers are declared before setjmp, so a jump back does not skip over
    // their construction or destruction.
    Source source{bytes};
    std::vector<png_bytep> pointers;
    // Errors raised by the libpng calls below land here. png and info are not changed after
    // setjmp, so both are still valid to free.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readBytes);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &out.width, &out.height, &out.depth, &out.color, &interlace, nullptr,
                 nullptr);
    if (interlace != PNG_INTERLACE_NONE) png_error(png, "interlaced");
    png_color_16p background = nullptr;
    out.hasBackground = png_get_bKGD(png, info, &background) != 0;
    // Copied by value, because the pointer leads into memory that goes away with info.
    if (out.hasBackground) out.background = *background;
    // No transforms are requested, so the row size is that of the stored format and the bytes pass
    // through unconverted.
    out.rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (auto& row : out.rows) pointers.push_back(row.data());
    png_read_image(png, pointers.data());
    // Reads on to the end of the stream, so a file cut off after its pixels is refused as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Takes its rows by non-const reference because libpng's write calls want mutable pointers; the
// pixels are not altered.
std::string encode(Rows& in) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> pointers;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // Drops the part already appended to out, so that a half-written PNG is never taken for a
        // result.
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, in.width, in.height, in.depth, in.color, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (in.hasBackground) png_set_bKGD(png, info, &in.background);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kZlibLevel);
    png_write_info(png, info);
    for (auto& row : in.rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::string reencoded(const std::string& png) {
    Rows rows;
    return decode(png, rows) ? encode(rows) : std::string();
}

bool write(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    std::string cairoPng;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendCairo, &cairoPng);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    std::string bytes = reencoded(cairoPng);
    if (bytes.empty()) {
        error = "cannot re-encode " + file.string();
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Stream errors stick, so this one test catches a failed open and a failed write, and flushing
    // brings out errors that buffering would hide.
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace pngfile
