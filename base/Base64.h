#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648), on one line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Encodes `count` bytes into `target` followed by a terminating zero. Returns the number of
// characters without the zero, or -1 when the text and its zero do not fit in `targetSize`.
int Base64Encode(const void* data, size_t count, char* target, size_t targetSize);
// The number of characters Base64Encode gives for `count` bytes, or -1 for more bytes than it
// encodes.
int Base64EncodedLength(size_t count);

// Decodes `text` into `target`; white space is skipped everywhere. Returns the number of bytes,
// or -1 for a character outside the alphabet, misplaced or missing padding, a target too small,
// or (with a target) padding after bits that are not zero. With no target it only counts.
int Base64Decode(std::string_view text, uint8_t* target, size_t targetSize);

// True when `text`, white space left aside, is no longer than the Base64 of `maxBytes` bytes, so
// that it cannot decode to many more (at most `maxBytes` + 2). A text no longer than that is not
// scanned; a longer one only until a character past it.
bool Base64FitsBytes(std::string_view text, uint64_t maxBytes);

// The same on whole strings.
std::string Base64EncodeBytes(std::string_view bytes);
std::optional<std::vector<uint8_t>> Base64DecodeBytes(std::string_view text);

} // namespace vr
