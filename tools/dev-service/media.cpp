/*
 * Builds a PNG picture and a PDF article in memory, byte by byte, with zlib as the only helper.
 * picture draws rows of raw pixels, compresses them and wraps them in PNG chunks through chunk and
 * putU32. article writes numbered PDF objects and notes where each starts, since the table at the
 * end must give exact byte offsets. Both return the whole file as a std::string, which may contain
 * zero bytes.
 */
#include "media.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace Media {

namespace {

// Most significant byte first, as PNG requires whatever the machine's own order: 96 becomes 00 00
// 00 60.
void putU32(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// The length counts the data alone, while the checksum covers type and data together. type must
// have at least four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putU32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

struct Rgb {
    int red, green, blue;
};

// Saturation 0.6 and value 0.86: soft colours that still tell categories apart.
Rgb fromHue(int hue) {
    const double s = 0.6, v = 0.86;
    const double h = (hue % 360) / 60.0;
    // Usual HSV conversion: c is the strongest channel, x the middle one and m the grey added to
    // all three. For hue 120, h is 2, c is 0.516, x is 0 and m is 0.344, which gives 87, 219, 87.
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        // Sector 5, hues 300 to 359; the modulo above turns 360 back into 0.
        default:
            r = c, b = x;
            break;
    }
    const double m = v - c;
    return {static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255),
            static_cast<int>((b + m) * 255)};
}

}  // namespace

std::string picture(int hue, int size) {
    const Rgb colour = fromHue(hue);
    std::string raw;
    raw.reserve(static_cast<size_t>(size) * (size * 3 + 1));
    // Lies between pixels when size is even: for 96 it is 47.5, so pixels 47 and 48 are equally
    // far away and the disc is symmetric. The radius is then 40.32, leaving a white margin.
    const double centre = (size - 1) / 2.0;
    const double radius = size * 0.42;
    for (int y = 0; y < size; ++y) {
        raw.push_back('\0');  // no filter
        for (int x = 0; x < size; ++x) {
            const bool inside = std::hypot(x - centre, y - centre) <= radius;
            raw.push_back(static_cast<char>(inside ? colour.red : 255));
            raw.push_back(static_cast<char>(inside ? colour.green : 255));
            raw.push_back(static_cast<char>(inside ? colour.blue : 255));
        }
    }
    // compressBound gives the worst case, so the buffer is large enough; compress then sets
    // packedSize to the real length, which is what goes into IDAT.
    uLongf packedSize = compressBound(raw.size());
    std::vector<Bytef> packed(packedSize);
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size());

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putU32(header, static_cast<uint32_t>(size));
    putU32(header, static_cast<uint32_t>(size));
    // The explicit length is needed because the literal contains zero bytes, where a plain
    // conversion would stop. With the two sizes the header comes to 13 bytes.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk(png, "IEND", std::string());
    return png;
}

std::string article(const std::string& title) {
    std::string safe;
    for (char c : title) {
        // Parentheses delimit a PDF string and the backslash escapes, so "a(b)" is written as
        // "a\(b\)".
        if (c == '(' || c == ')' || c == '\\') {
            safe.push_back('\\');
        }
        safe.push_back(c);
    }
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + safe + ") Tj ET";
    // Position sets the number: the first entry is object 1. References such as "4 0 R" rely on
    // this order, so new objects belong at the end. /Length is taken from the escaped stream.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, so it points at the object's number; the first is
        // 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        // A table entry must be exactly 20 bytes, here with a space before the newline, plus one
        // for the terminator.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace Media
