// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Lumetra developers
#include "codepage.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// GB18030 spells € in two bytes; code page 936 gave it the single byte 0x80, which GB18030 leaves
// undefined. Old lists hold the single byte, so it is read and written that way.
constexpr std::string_view kEuro = "\xE2\x82\xAC";
constexpr char kCp936Euro = '\x80';

class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(::iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("No converter from ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible into out; returns false at an unconvertible position.
    bool Run(const char*& in, std::size_t& left, std::string& out)
    {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char chunk[4096];
        while (left > 0) {
            char* inPtr = const_cast<char*>(in);
            char* outPtr = chunk;
            std::size_t room = sizeof chunk;
            const std::size_t rc = ::iconv(m_cd, &inPtr, &left, &outPtr, &room);
            const int error = errno;
            in = inPtr;
            out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
            if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
                return false;
            }
        }
        return true;
    }

private:
    iconv_t m_cd;
};

// Why the UTF-8 character at the start of text cannot be converted.
std::string Unconvertible(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    char code[32];
    if (length == 0 || length > text.size()) {
        std::snprintf(code, sizeof code, "0x%02X", lead);
        return std::string("invalid UTF-8 byte ") + code;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            std::snprintf(code, sizeof code, "0x%02X", lead);
            return std::string("invalid UTF-8 byte ") + code;
        }
        value = (value << 6) | (next & 0x3F);
    }
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(value));
    return std::string("character ") + code + " \"" + std::string(text.substr(0, length)) +
           "\" cannot be represented in GB18030";
}

// Opening a converter costs more than converting a chapter title, and a tree converts one per
// line; a descriptor must not be shared between threads.
Converter& Decoder()
{
    thread_local Converter converter("UTF-8", "GB18030");
    return converter;
}

Converter& Encoder()
{
    thread_local Converter converter("GB18030", "UTF-8");
    return converter;
}

// Appends the GB18030 spelling of text, which starts at offset in the whole input.
void Encode(std::string_view text, std::size_t offset, std::string& out)
{
    const char* in = text.data();
    std::size_t left = text.size();
    if (!Encoder().Run(in, left, out)) {
        const auto at = static_cast<std::size_t>(in - text.data());
        throw CodePageError(Unconvertible(text.substr(at)), offset + at);
    }
}

} // namespace

CodePageError::CodePageError(const std::string& message, std::size_t offset)
    : std::runtime_error(message), m_offset(offset)
{}

std::string Gb18030ToUtf8(std::string_view text)
{
    Converter& converter = Decoder();
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const char* in = text.data();
    std::size_t left = text.size();
    // 0x80 is no lead byte, so where it fails it stands alone.
    while (!converter.Run(in, left, out)) {
        out += *in == kCp936Euro ? kEuro : kReplacement;
        ++in;
        --left;
    }
    return out;
}

std::string Utf8ToGb18030(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t euro = text.find(kEuro); euro != std::string_view::npos;
         euro = text.find(kEuro, start)) {
        Encode(text.substr(start, euro - start), start, out);
        out += kCp936Euro;
        start = euro + kEuro.size();
    }
    Encode(text.substr(start), start, out);
    return out;
}
