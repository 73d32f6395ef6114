// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "course/encry.h"

#include "course/errors.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

enum class Direction { Encipher, Decipher };

// out[i] = in[i] +/- key[i mod k]. The key is laid out repeatedly in a block whose length is a
// multiple of k, so the inner loop needs no modulo and the compiler can vectorise it.
template <Direction direction>
void Transform(const unsigned char* in, unsigned char* out, std::size_t count, std::string_view key)
{
    if (key.empty())
        throw CourseError("The cipher key is empty");
    if (count == 0)
        return;
    constexpr std::size_t kBlockTarget = 4096;
    const std::size_t k = key.size();
    const std::size_t needed = (count + k - 1) / k;
    const std::size_t repeats = std::min(std::max<std::size_t>(1, kBlockTarget / k), needed);
    const std::size_t blockLength = repeats * k;
    const auto block = std::make_unique_for_overwrite<unsigned char[]>(blockLength);
    for (std::size_t r = 0; r < repeats; ++r)
        std::copy(key.begin(), key.end(), block.get() + r * k);

    for (std::size_t base = 0; base < count; base += blockLength) {
        const std::size_t length = std::min(blockLength, count - base);
        const unsigned char* src = in + base;
        unsigned char* dst = out + base;
        const unsigned char* pad = block.get();
        for (std::size_t i = 0; i < length; ++i) {
            if constexpr (direction == Direction::Encipher)
                dst[i] = static_cast<unsigned char>(src[i] + pad[i]);
            else
                dst[i] = static_cast<unsigned char>(src[i] - pad[i]);
        }
    }
}

} // namespace

std::size_t Tmystream::Read(void* buffer, std::size_t count)
{
    if (Key.empty())
        throw CourseError("The cipher key is empty");
    // Deciphering in place touches only the n bytes the file delivered.
    auto* bytes = static_cast<unsigned char*>(buffer);
    const std::size_t n = FileStream::Read(bytes, count);
    Transform<Direction::Decipher>(bytes, bytes, n, Key);
    return n;
}

std::size_t Tmystream::Write(const void* buffer, std::size_t count)
{
    if (Key.empty())
        throw CourseError("The cipher key is empty");
    const auto scratch = std::make_unique_for_overwrite<unsigned char[]>(count);
    Transform<Direction::Encipher>(static_cast<const unsigned char*>(buffer), scratch.get(), count,
                                   Key);
    return FileStream::Write(scratch.get(), count);
}
