// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <cstdint>
#include <string_view>
#include <vector>

class QCollator;
struct UCollator;

// Collation keys of names, ordered exactly as QCollator's keys for the same locale and settings,
// written one after another into one buffer: a key of its own per name costs more to allocate,
// to compare (through two indirections) and to free than to make. One object per thread.
class NameKeys
{
public:
    // Where a key lies in the buffer; valid for this object.
    struct Key
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };

    explicit NameKeys(const QCollator& collator);
    ~NameKeys();
    NameKeys(const NameKeys&) = delete;
    NameKeys& operator=(const NameKeys&) = delete;

    void reserve(std::size_t keys);
    Key add(QStringView name);
    // Valid until the next add(); keys compare as their bytes, unsigned.
    std::string_view bytes(Key key) const { return {m_bytes.data() + key.offset, key.length}; }

private:
    UCollator* m_collator = nullptr; // none: the C locale's keys, or ICU could not open one
    bool m_codePoints = false;
    std::vector<char> m_bytes;
};
