// SPDX-License-Identifier: GPL-3.0-or-later
#include "namekeys.h"

#include <QCollator>
#include <QLocale>
#include <unicode/ucol.h>

NameKeys::NameKeys(const QCollator& collator)
    : m_codePoints(collator.locale().language() == QLocale::C)
{
    // No ICU collator for the C locale: add() writes UTF-8, whose unsigned byte order is code
    // point order.
    if (m_codePoints)
        return;
    // The settings QCollator gives its own ICU collator, so that both order alike.
    const QByteArray locale = collator.locale().bcp47Name().toLatin1().replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(locale.constData(), &status);
    // Without a collator, add() writes nothing, so every key is empty and all names compare equal.
    if (U_FAILURE(status)) {
        m_collator = nullptr;
        return;
    }
    const auto set = [this](UColAttribute attribute, UColAttributeValue value) {
        // A failed attribute leaves ICU's default for it.
        UErrorCode ignored = U_ZERO_ERROR;
        ucol_setAttribute(m_collator, attribute, value, &ignored);
    };
    set(UCOL_NORMALIZATION_MODE, UCOL_ON);
    set(UCOL_STRENGTH,
        collator.caseSensitivity() == Qt::CaseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY);
    set(UCOL_NUMERIC_COLLATION, collator.numericMode() ? UCOL_ON : UCOL_OFF);
    set(UCOL_ALTERNATE_HANDLING, collator.ignorePunctuation() ? UCOL_SHIFTED : UCOL_NON_IGNORABLE);
}

NameKeys::~NameKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

void NameKeys::reserve(std::size_t keys)
{
    // A guess of 64 bytes per key.
    m_bytes.reserve(keys * 64);
}

NameKeys::Key NameKeys::add(QStringView name)
{
    const std::size_t offset = m_bytes.size();
    if (m_codePoints) {
        const QByteArray utf8 = name.toUtf8();
        m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
    } else if (m_collator) {
        // Most keys fit the first guess; a longer one is made again at its length.
        const auto make = [&](std::size_t room) {
            m_bytes.resize(offset + room);
            return std::size_t(ucol_getSortKey(
                m_collator, reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()),
                reinterpret_cast<uint8_t*>(m_bytes.data() + offset), int32_t(room)));
        };
        // A 10-unit name gets 32 + 60 = 92 bytes. ucol_getSortKey returns the full length, NUL
        // included, even when the room was too small, so a second call with that length always
        // fits.
        const std::size_t guess = 32 + 6 * std::size_t(name.size());
        std::size_t length = make(guess);
        if (length > guess)
            length = make(length);
        // Without its terminating NUL, which orders nothing among keys without one inside.
        m_bytes.resize(offset + (length > 0 ? length - 1 : 0));
    }
    return {std::uint32_t(offset), std::uint32_t(m_bytes.size() - offset)};
}
