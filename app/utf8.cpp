// UTF-8 as Unicode defines it well-formed: no overlong forms, no surrogates,
// nothing past U+10FFFF.
#include "app/utf8.h"

#include <cstring>

namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t replacementLength = sizeof replacement - 1;

bool continuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed sequence that starts at s, or 0 if none
// does. A terminating zero ends any sequence, so nothing past it is read.
std::size_t sequenceLength(const unsigned char* s) {
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte fixes the length and, for a few, a narrower range for
    // the second byte.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;    // overlong below U+0800
        high = lead == 0xED ? 0x9F : high;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;    // overlong below U+10000
        high = lead == 0xF4 ? 0x8F : high;  // past U+10FFFF
    } else {
        return 0;
    }
    if (s[1] < low || s[1] > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(s[i])) {
            return 0;
        }
    }
    return length;
}

}  // namespace

const char* toValidUtf8(const char* text, char* buffer, std::size_t size) {
    std::size_t used = 0;
    for (const auto* s = reinterpret_cast<const unsigned char*>(text); *s != 0;) {
        const std::size_t length = sequenceLength(s);
        const char* piece = length > 0 ? reinterpret_cast<const char*>(s) : replacement;
        const std::size_t pieceLength = length > 0 ? length : replacementLength;
        if (used + pieceLength >= size) {
            break;
        }
        std::memcpy(buffer + used, piece, pieceLength);
        used += pieceLength;
        s += length > 0 ? length : 1;
    }
    buffer[used] = '\0';
    return buffer;
}
