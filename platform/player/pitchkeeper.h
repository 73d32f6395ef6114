// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the pitch of video lessons played slower or faster. Qt's GStreamer backend changes the
// rate with a seek and plays the samples as they come, so slowed speech sounds lower; GStreamer's
// scaletempo stretches the sound in time instead. Qt does not give out its pipeline, so this
// watches for the moment Qt puts its audio output bin into a player's pipeline and links
// scaletempo in front of the bin's converter, before anything flows through it.
class PitchKeeper
{
public:
    // Starts watching, once for the whole program. False when GStreamer has no scaletempo: then
    // nothing is changed and a speed other than 1x changes the pitch too.
    static bool install();
    static bool isInstalled();

    // The names Qt 6.4 gives its audio output bin and the two elements scaletempo goes between.
    static constexpr char outputBinName[] = "audioOutput";
    static constexpr char queueName[] = "audioQueue";
    static constexpr char converterName[] = "audioConvert";
    // The name of the scaletempo element once it is in.
    static constexpr char stretcherName[] = "lumetraTempo";
};
