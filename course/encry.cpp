// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "encry.h"

#include "errors.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string_view>

namespace {

// Wider vectors where the processor has them; the baseline build still vectorises with SSE2.
[[gnu::target_clones("avx2", "default")]] void AddPad(const unsigned char* __restrict in,
                                                      const unsigned char* __restrict pad,
                                                      unsigned char* __restrict out,
                                                      std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(in[i] + pad[i]);
}

[[gnu::target_clones("avx2", "default")]] void
SubtractPad(unsigned char* __restrict bytes, const unsigned char* __restrict pad, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] - pad[i]);
}

// The key laid out repeatedly in a block whose length is a multiple of its own, so a run of
// bytes starting at a multiple of the block length needs no modulo and the loop vectorises.
class KeyPad
{
public:
    explicit KeyPad(std::string_view key)
    {
        if (key.empty())
            throw CourseError("The cipher key is empty");
        // A whole number of vector widths too, so the loop over a block has no byte-wise tail.
        const std::size_t unit = std::lcm(key.size(), kVector);
        const std::size_t repeats = unit <= kTarget
                                        ? kTarget / unit * (unit / key.size())
                                        : std::max<std::size_t>(1, kTarget / key.size());
        m_length = repeats * key.size();
        m_bytes = std::make_unique_for_overwrite<unsigned char[]>(m_length);
        // Doubling the filled part takes a dozen copies where a key at a time takes hundreds;
        // every Read builds a pad.
        std::copy(key.begin(), key.end(), m_bytes.get());
        for (std::size_t filled = key.size(); filled < m_length; filled *= 2)
            std::copy_n(m_bytes.get(), std::min(filled, m_length - filled), m_bytes.get() + filled);
    }

    std::size_t Length() const { return m_length; }

    // out[i] = in[i] + key[(offset + i) mod k] for an offset that is a multiple of Length().
    void Encipher(const unsigned char* in, unsigned char* out, std::size_t count) const
    {
        for (std::size_t base = 0; base < count; base += m_length)
            AddPad(in + base, m_bytes.get(), out + base, std::min(m_length, count - base));
    }

    // bytes[i] -= key[(offset + i) mod k], likewise.
    void Decipher(unsigned char* bytes, std::size_t count) const
    {
        for (std::size_t base = 0; base < count; base += m_length)
            SubtractPad(bytes + base, m_bytes.get(), std::min(m_length, count - base));
    }

private:
    static constexpr std::size_t kTarget = 4096; // stays in the first-level cache
    static constexpr std::size_t kVector = 64;
    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_length;
};

// Large transfers go through the file in pieces of at least this size, each deciphered while it is
// still in the cache.
constexpr std::size_t kPieceTarget = 256 * 1024;

} // namespace

std::size_t Tmystream::Read(void* buffer, std::size_t count)
{
    const KeyPad pad(Key);
    // Deciphering in place touches only the bytes the file delivered.
    auto* bytes = static_cast<unsigned char*>(buffer);
    const std::size_t piece = pad.Length() * ((kPieceTarget + pad.Length() - 1) / pad.Length());
    std::size_t done = 0;
    while (done < count) {
        const std::size_t wanted = std::min(piece, count - done);
        const std::size_t n = FileStream::Read(bytes + done, wanted);
        pad.Decipher(bytes + done, n);
        done += n;
        if (n < wanted)
            break; // the end of the file
    }
    return done;
}

std::size_t Tmystream::Write(const void* buffer, std::size_t count)
{
    const KeyPad pad(Key);
    const auto scratch = std::make_unique_for_overwrite<unsigned char[]>(count);
    pad.Encipher(static_cast<const unsigned char*>(buffer), scratch.get(), count);
    return FileStream::Write(scratch.get(), count);
}
