// SPDX-FileCopyrightText: 2026 Talsmedja-projektet
// SPDX-License-Identifier: GPL-3.0-or-later

// What a drill's link and a pupil's result are written with: a check that finds text cut
// short or damaged on its way, bits packed into bytes, and those bytes as base64url, the
// characters an address carries as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talsmedja {

// The 32-bit FNV-1a hash of `bytes`: a check anyone can work out, so it finds damage, not
// changes made on purpose.
std::uint32_t fnv1a(std::string_view bytes);
std::uint32_t fnv1a(const std::vector<std::uint8_t>& bytes, std::size_t end);
// The hash after one more byte: for a check looked for at every length.
constexpr std::uint32_t fnvStart = 2166136261u;
constexpr std::uint32_t fnvNext(std::uint32_t hash, std::uint8_t byte) {
    return (hash ^ byte) * 16777619u;
}

// Bits written most significant first, into bytes of their own.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void put(std::uint32_t value, int bits);
    // 0 1 2 … as an exponential Golomb code of `order`: the small values cost the least.
    void golomb(std::uint32_t value, int order);
    // A 32-bit value as four whole bytes, past the bits.
    void word(std::uint32_t value);

private:
    std::vector<std::uint8_t>& bytes_;
    int used_ = 0; // bits of the last byte written
};

class BitReader {
public:
    BitReader(const std::vector<std::uint8_t>& bytes, std::size_t fromByte)
        : bytes_(bytes), at_(fromByte * 8) {}
    // None once the bits run out: the text was cut short.
    std::optional<std::uint32_t> take(int bits);
    // None past `longest` leading zeros too: past any value the text holds.
    std::optional<std::uint32_t> golomb(int order, int longest);
    // The rest of the last byte, which must be nothing.
    bool restOfByteEmpty();
    // Where the next whole byte begins.
    std::size_t byte() const { return at_ / 8; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

// The four bytes at `at` as one 32-bit value, most significant first.
std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at);

// Bytes as base64url, without padding.
std::string base64url(const std::vector<std::uint8_t>& bytes);
// The bytes that `text` (base64url characters only) stands for; a last character's spare
// bits are dropped.
std::vector<std::uint8_t> bytesOfBase64url(std::string_view text);
// A character's six bits in base64url, or -1 for a character not of it.
int base64urlValue(char c);

} // namespace talsmedja
