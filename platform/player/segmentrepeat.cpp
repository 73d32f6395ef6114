// SPDX-License-Identifier: GPL-3.0-or-later
#include "segmentrepeat.h"

void SegmentRepeat::markStart(std::int64_t position)
{
    // A third press while repeating ends the repeat instead of moving the start.
    if (m_stage == Stage::Repeating) {
        clear();
        return;
    }
    m_start = position;
    m_stage = Stage::StartSet;
}

void SegmentRepeat::markEnd(std::int64_t position)
{
    if (m_stage == Stage::Repeating) {
        clear();
        return;
    }
    // For example, markEnd(4000) with no start gives the segment 0 to 4000.
    if (m_stage == Stage::Off)
        m_start = 0;
    // markEnd(500) after markStart(1000) keeps the start and waits for a later end.
    if (position <= m_start) {
        m_stage = Stage::StartSet;
        return;
    }
    m_end = position;
    m_stage = Stage::Repeating;
}

void SegmentRepeat::clear()
{
    m_stage = Stage::Off;
    m_start = 0;
    m_end = 0;
}

std::optional<std::int64_t> SegmentRepeat::jumpFrom(std::int64_t position) const
{
    // Uses >=, so a position update that skips past the end still jumps back.
    if (m_stage == Stage::Repeating && position >= m_end)
        return m_start;
    return std::nullopt;
}
