// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// The A-B repeat of a listening exercise, in milliseconds of the movie: A marks the start, B the
// end, after which the segment repeats until a third mark or clear() ends it.
class SegmentRepeat
{
public:
    enum class Stage { Off, StartSet, Repeating };

    void markStart(std::int64_t position);
    // Without a start the segment starts at the beginning. An end at or before the start is not
    // taken: the learner presses again a little later.
    void markEnd(std::int64_t position);
    void clear();

    Stage stage() const { return m_stage; }
    std::int64_t start() const { return m_start; }
    std::int64_t end() const { return m_end; }

    // Where to jump from this position: the start once the end is reached while repeating.
    std::optional<std::int64_t> jumpFrom(std::int64_t position) const;

private:
    Stage m_stage = Stage::Off;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
};
