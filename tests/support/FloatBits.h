/*
 * Copies a float's raw bits into an integer, for comparisons to the bit.
 */
#pragma once

#include <cstdint>
#include <cstring>

inline uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
