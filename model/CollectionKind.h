#pragma once
// The kind of a collection: one byte, kept by each collection. A value outside 0-8 can come from
// a damaged file; every question about it answers "none".
#include <cstdint>

namespace vr {

using CollectionKind = uint8_t;

constexpr CollectionKind kKindCoin = 0;
constexpr CollectionKind kKindBanknote = 1;
constexpr CollectionKind kKindPoster = 2;
constexpr CollectionKind kKindStamp = 3;
constexpr CollectionKind kKindBook = 4;
constexpr CollectionKind kKindDisc = 5;
constexpr CollectionKind kKindMovie = 6;
constexpr CollectionKind kKindMedal = 7;
constexpr CollectionKind kKindCustom = 8;

} // namespace vr
