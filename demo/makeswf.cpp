// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a small animated Flash movie for the demo courses: a coloured square that slides across
// the stage and a bar that grows, on a tinted background. Usage: makeswf OUT.swf HUE(0-5)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kTwips = 20;
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kFrames = 48;

struct Rgb {
    std::uint8_t r, g, b;
};

// SWF packs most records as big-endian bit fields and plain numbers as little-endian bytes.
class Bits
{
public:
    void bits(std::int64_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_acc = static_cast<std::uint8_t>((m_acc << 1) | ((value >> i) & 1));
            if (++m_used == 8)
                flush();
        }
    }
    void align()
    {
        if (m_used > 0) {
            m_acc = static_cast<std::uint8_t>(m_acc << (8 - m_used));
            flush();
        }
    }
    void u8(unsigned value)
    {
        align();
        m_out.push_back(static_cast<std::uint8_t>(value));
    }
    void u16(unsigned value)
    {
        u8(value & 0xff);
        u8((value >> 8) & 0xff);
    }
    void u32(std::uint32_t value)
    {
        u16(value & 0xffff);
        u16(value >> 16);
    }
    void rgb(Rgb c)
    {
        u8(c.r);
        u8(c.g);
        u8(c.b);
    }
    void append(const std::vector<std::uint8_t>& bytes)
    {
        align();
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t>& bytes()
    {
        align();
        return m_out;
    }

private:
    void flush()
    {
        m_out.push_back(m_acc);
        m_acc = 0;
        m_used = 0;
    }
    std::vector<std::uint8_t> m_out;
    std::uint8_t m_acc = 0;
    int m_used = 0;
};

// Bits a signed field needs, sign bit included.
int signedBits(std::int64_t value)
{
    int n = 1;
    while (value < -(std::int64_t{1} << (n - 1)) || value >= (std::int64_t{1} << (n - 1)))
        ++n;
    return n;
}

void rect(Bits& out, int xMin, int xMax, int yMin, int yMax)
{
    int n = 1;
    for (const int v : {xMin, xMax, yMin, yMax})
        n = std::max(n, signedBits(v));
    out.bits(n, 5);
    for (const int v : {xMin, xMax, yMin, yMax})
        out.bits(v, n);
    out.align();
}

void tag(Bits& out, unsigned code, const std::vector<std::uint8_t>& body)
{
    if (body.size() < 0x3f) {
        out.u16((code << 6) | static_cast<unsigned>(body.size()));
    } else {
        out.u16((code << 6) | 0x3f);
        out.u32(static_cast<std::uint32_t>(body.size()));
    }
    out.append(body);
}

void straightEdge(Bits& out, int dx, int dy)
{
    const int n = std::max({signedBits(dx), signedBits(dy), 2});
    out.bits(1, 1); // edge record
    out.bits(1, 1); // straight
    out.bits(n - 2, 4);
    if (dx != 0 && dy != 0) {
        out.bits(1, 1); // general line
        out.bits(dx, n);
        out.bits(dy, n);
    } else {
        out.bits(0, 1);
        out.bits(dx == 0 ? 1 : 0, 1); // vertical
        out.bits(dx == 0 ? dy : dx, n);
    }
}

// A solid rectangle with its top-left corner at the origin (DefineShape).
std::vector<std::uint8_t> rectangleShape(unsigned id, int w, int h, Rgb colour)
{
    Bits body;
    body.u16(id);
    rect(body, 0, w, 0, h);
    body.u8(1); // one fill style
    body.u8(0x00);
    body.rgb(colour);
    body.u8(0); // no line styles
    body.bits(1, 4); // fill index bits
    body.bits(0, 4); // line index bits
    // Style change: select fill 0 = style 1, move to the origin.
    body.bits(0, 1);
    body.bits(0b00011, 5); // flags: new styles, line, fill1, fill0, move
    body.bits(1, 5);
    body.bits(0, 1);
    body.bits(0, 1);
    body.bits(1, 1);
    straightEdge(body, w, 0);
    straightEdge(body, 0, h);
    straightEdge(body, -w, 0);
    straightEdge(body, 0, -h);
    body.bits(0, 6); // end of shape
    return body.bytes();
}

// PlaceObject2 with a translation, and a scale when sx/sy differ from 1.0 (16.16 fixed).
std::vector<std::uint8_t> place(unsigned depth, unsigned id, bool move, int x, int y,
                                std::int32_t sx = 0x10000, std::int32_t sy = 0x10000)
{
    Bits body;
    body.u8((move ? 0x01 : 0x00) | (move ? 0x00 : 0x02) | 0x04); // move/character, matrix
    body.u16(depth);
    if (!move)
        body.u16(id);
    const bool scaled = sx != 0x10000 || sy != 0x10000;
    body.bits(scaled ? 1 : 0, 1);
    if (scaled) {
        const int n = std::max(signedBits(sx), signedBits(sy));
        body.bits(n, 5);
        body.bits(sx, n);
        body.bits(sy, n);
    }
    body.bits(0, 1); // no rotation
    const int n = std::max({signedBits(x), signedBits(y), 1});
    body.bits(n, 5);
    body.bits(x, n);
    body.bits(y, n);
    body.align();
    return body.bytes();
}

constexpr Rgb kBackgrounds[] = {{24, 48, 96},  {96, 32, 48}, {32, 80, 48},
                                {80, 64, 16},  {48, 32, 96}, {16, 72, 80}};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: makeswf OUT.swf HUE(0-5)\n";
        return 2;
    }
    const int hue = std::atoi(argv[2]);
    if (hue < 0 || hue > 5) {
        std::cerr << "makeswf: HUE must be 0 to 5\n";
        return 2;
    }

    Bits tags;
    tag(tags, 9, [&] { // SetBackgroundColor
        Bits b;
        b.rgb(kBackgrounds[hue]);
        return b.bytes();
    }());
    const int side = 80 * kTwips;
    tag(tags, 2, rectangleShape(1, side, side, {250, 200, 40}));
    tag(tags, 2, rectangleShape(2, 10 * kTwips, 20 * kTwips, {240, 240, 240}));
    for (int frame = 0; frame < kFrames; ++frame) {
        const int travel = (kWidth - 80 - 40) * kTwips;
        const int x = 20 * kTwips + travel * frame / (kFrames - 1);
        tag(tags, 26, place(1, 1, frame > 0, x, 90 * kTwips));
        const std::int32_t grow = 0x10000 * (1 + 35 * frame / (kFrames - 1));
        tag(tags, 26, place(2, 2, frame > 0, 20 * kTwips, 240 * kTwips, grow, 0x10000));
        tag(tags, 1, {}); // ShowFrame
    }
    tag(tags, 0, {}); // End

    Bits header;
    rect(header, 0, kWidth * kTwips, 0, kHeight * kTwips);
    header.u16(24 << 8); // 24 frames per second, 8.8 fixed point
    header.u16(kFrames);
    std::vector<std::uint8_t> movie = {'F', 'W', 'S', 8, 0, 0, 0, 0};
    const auto& head = header.bytes();
    movie.insert(movie.end(), head.begin(), head.end());
    const auto& body = tags.bytes();
    movie.insert(movie.end(), body.begin(), body.end());
    const auto length = static_cast<std::uint32_t>(movie.size());
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
    if (!out) {
        std::cerr << "makeswf: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
