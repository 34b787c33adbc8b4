// orvel-demo-song: writes a demo song and a configuration tuned to it, to try the show
// preview on (orvelctl preview, or "Preview with music..." in the window).
//
//   orvel-demo-song SONG.flac SHOW.cfg731 [SECONDS]

#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

#include "config/cfgfiles.h"
#include "config/cfgset.h"
#include "demo/demosong.h"

namespace {

void band(StreamRecord &s, int leftHz, int rightHz, int threshold, int multiplier, int integration)
{
    s.f_left = quint16(leftHz * 1024 / 16000);
    s.f_right = quint16(rightHz * 1024 / 16000);
    s.thr = quint16(threshold);
    s.mul = quint16(multiplier);
    s.integration = quint16(integration);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    bool secondsOk = true;
    const double seconds = args.size() > 2 ? args.at(2).toDouble(&secondsOk) : 30.0;
    if (args.size() < 2 || args.size() > 3 || !secondsOk || seconds <= 0 || seconds > 4 * 3600) {
        err << "Usage: orvel-demo-song SONG.flac SHOW.cfg731 [SECONDS (default 30)]\n";
        return 1;
    }
    if (!DemoSong::write(args.at(0), seconds)) {
        err << "orvel-demo-song: " << args.at(0) << ": cannot be written\n";
        return 4;
    }

    // Configuration 1: kick, bass, snare, melody and hi-hat bands; DMX 1-8 on streams 1-8.
    CfgFiles::WholeSet show;
    show.set = QByteArray(CfgSet::kSetSize, '\0');
    CfgRecord *records = reinterpret_cast<CfgRecord *>(show.set.data());
    for (int n = 0; n < CfgSet::kRecords; ++n)
        CfgSet::fillDefaults(records[n]);
    CfgRecord &r = records[0];
    band(r.streams[0], 40, 110, 110, 50, 0);     // kick
    band(r.streams[1], 40, 70, 60, 25, 64);      // bass, smoothed
    band(r.streams[2], 180, 260, 20, 60, 0);     // snare body
    band(r.streams[3], 380, 700, 40, 60, 16);    // melody
    band(r.streams[4], 700, 1400, 25, 80, 16);   // melody overtones
    band(r.streams[5], 2000, 4000, 5, 150, 0);   // snare noise
    band(r.streams[6], 5000, 7900, 4, 150, 0);   // hi-hat
    band(r.streams[7], 15, 7900, 80, 20, 200);   // everything, slowly
    r.streams[6].characteristic = 1;
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k)
        r.patch[k] = k < 8 ? quint16(k) : PatchEntry::ownInput(k);
    show.deviceOnTime = 1.0;
    show.streamOnTime = 0.5;
    const CfgFiles::Result saved = CfgFiles::writeFileAtomically(args.at(1), CfgFiles::encodeWholeSet(show));
    if (!saved.ok()) {
        err << "orvel-demo-song: " << args.at(1) << ": cannot be written: " << saved.detail << "\n";
        return 4;
    }
    QTextStream(stdout) << "Wrote " << args.at(0) << " (" << seconds << " s) and " << args.at(1) << "\n";
    return 0;
}
