// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/codec.hpp"

#include <array>

namespace talsmedja {

// Turns values into packed bits, bytes into base64url text, and both back again, with a running
// hash over bytes. BitWriter appends to a vector its caller owns, and BitReader walks one by a bit
// position, so values must be taken in the order and widths they were put. Both base64url
// directions share one alphabet, the decoder through a table built from it at compile time.
std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t hash = fnvStart;
    for (const char c : bytes) {
        hash = fnvNext(hash, static_cast<std::uint8_t>(c));
    }
    return hash;
}

// Hashes only the first `end` bytes, which must not exceed the vector's size.
std::uint32_t fnv1a(const std::vector<std::uint8_t>& bytes, std::size_t end) {
    std::uint32_t hash = fnvStart;
    for (std::size_t i = 0; i < end; ++i) {
        hash = fnvNext(hash, bytes[i]);
    }
    return hash;
}

void BitWriter::put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        // At 0 the last byte is full or none is begun, so a zero byte is added and only the 1 bits
        // need setting.
        if (used_ == 0) {
            bytes_.push_back(0);
        }
        if ((value >> i) & 1u) {
            bytes_.back() |= static_cast<std::uint8_t>(0x80u >> used_);
        }
        used_ = (used_ + 1) % 8;
    }
}

// Value 5 in order 1 becomes 7 (binary 111), written after one zero as 0111.
void BitWriter::golomb(std::uint32_t value, int order) {
    const std::uint32_t shifted = value + (1u << order);
    int length = 0;
    while ((shifted >> length) > 1) {
        ++length;
    }
    put(0, length - order);
    put(shifted, length + 1);
}

void BitWriter::word(std::uint32_t value) {
    // Leaves the unfinished byte's spare bits zero, and makes a later put begin a new byte.
    used_ = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::optional<std::uint32_t> BitReader::take(int bits) {
    std::uint32_t value = 0;
    for (int i = 0; i < bits; ++i) {
        if (at_ / 8 >= bytes_.size()) {
            return std::nullopt;
        }
        value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1u);
        ++at_;
    }
    return value;
}

std::optional<std::uint32_t> BitReader::golomb(int order, int longest) {
    int zeros = 0;
    for (;;) {
        const auto bit = take(1);
        if (!bit) {
            return std::nullopt;
        }
        if (*bit) {
            break;
        }
        // Stops a long run of zeros before it can set the width of the shifts below.
        if (++zeros > longest) {
            return std::nullopt;
        }
    }
    const auto rest = take(zeros + order);
    if (!rest) {
        return std::nullopt;
    }
    // Puts back the leading 1 already read, then takes off the offset: 0111 in order 1 gives 4 + 3
    // - 2 = 5.
    return ((1u << (zeros + order)) | *rest) - (1u << order);
}

bool BitReader::restOfByteEmpty() {
    while (at_ % 8 != 0) {
        if (take(1).value_or(1) != 0) {
            return false;
        }
    }
    return true;
}

// Needs four bytes from `at` on; nothing here checks the length.
std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each character's six bits, or -1 for one not of the alphabet: looked up, as a pasted
// chat's every character is.
constexpr std::array<std::int8_t, 256> sextets = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}();

} // namespace

int base64urlValue(char c) {
    return sextets[static_cast<unsigned char>(c)];
}

std::string base64url(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 0x3f];
        }
    }
    // Two or four bits left over are filled with zeros on the right: the single byte 0xFF gives
    // "_w".
    if (bits > 0) {
        out += alphabet[(buffer << (6 - bits)) & 0x3f];
    }
    return out;
}

std::vector<std::uint8_t> bytesOfBase64url(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        // The mask would turn -1 into 63, the value of "_", so other characters must be kept out
        // beforehand.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(base64urlValue(c) & 0x3f);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    return bytes;
}

} // namespace talsmedja
