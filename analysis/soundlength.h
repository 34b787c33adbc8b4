#pragma once

// How long a sound file says it is, read from its own bytes, so that a file cut short (a
// copy or a download that stopped) can be told from a complete one. The decoder alone
// cannot tell: it takes a WAV's or an AIFF's length from the bytes there are, and an Ogg
// or MP3 stream simply ends at the cut.
//
// - WAV (RIFF, RF64) and AIFF: the sample count of the data chunk's size or of the COMM
//   chunk, exact.
// - FLAC: the decoder's count, from the stream's STREAMINFO, exact.
// - Ogg: the decoder's count (the last page's position); the file is torn when its last
//   page runs past the end of the file or does not close the stream.
// - MP3: the decoder's count, with half a second's slack (more where it is an estimate: a
//   file without a VBR/Info frame count); torn when its last frame runs past the end.
// - Anything else: the decoder's count, with a tenth of a second's slack.

#include <QString>
#include <QtGlobal>

namespace Analysis {

struct DeclaredLength
{
    qint64 frames = -1;     // samples per channel the file declares; -1 when it says nothing
    qint64 tolerance = 0;   // how many samples short of that still counts as complete
    bool torn = false;      // the file's last page or frame is cut off
};

// sfFormat, libraryFrames and sampleRate as libsndfile opened the file (SF_INFO).
DeclaredLength declaredLength(const QString &path, int sfFormat, qint64 libraryFrames, int sampleRate);

} // namespace Analysis
