// The show preview's analysis.
//
// 1. Speed: a song (the demo song, 3 minutes by default) in several formats analysed from
//    start to end on one core: a plain decode of the file (libsndfile alone, what any
//    reader of it pays), the spectrum (SpectrumStream: decode, mix, resampling to 16 kHz,
//    FFT) and the whole preview (spectrum, stream model, patch). CPU time of this thread, median of the runs, as a
//    multiple of real time. Goal: at least 100 times real time (a 3-minute song in under
//    1.8 s).
// 2. Memory: orvelctl-virtual preview on an hour-long FLAC file (--svg, and --csv to
//    /dev/null), as processes; their peak resident memory against the same program's idle
//    figure (`orvelctl-virtual --version`). Goal: at most 50 MB above it.
//
//   bench_preview [song seconds (180)] [runs (5)] [long file minutes (60), 0 skips it]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <sndfile.h>

#include "analysis/preview.h"
#include "config/cfgfiles.h"
#include "demo/demosong.h"

namespace {

// Counts only this thread's CPU time, so work done on other threads does not show in these
// figures.
double threadCpuS()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Returns the element at size/2 after sorting. runs must be at least 1, or this indexes an empty
// vector.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Peak resident memory (MB) of a process running program with args, stdout to /dev/null.
double peakRssMb(const QByteArray &program, const QList<QByteArray> &args, double *wallS)
{
    QElapsedTimer t;
    t.start();
    // Between fork and wait4 only the child's exec runs, so wall covers process creation as well.
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        // The child's stdout and stderr go to /dev/null, so the --csv output costs no terminal
        // I/O.
        dup2(null, 1);
        dup2(null, 2);
        // program is argv[0], and execv does no PATH search, so program must be a full path.
        std::vector<char *> argv{const_cast<char *>(program.constData())};
        for (const QByteArray &a : args)
            argv.push_back(const_cast<char *>(a.constData()));
        argv.push_back(nullptr);
        execv(program.constData(), argv.data());
        // Reached only when exec fails. _exit leaves without running the parent's atexit handlers
        // or destructors.
        _exit(127);
    }
    int status = 0;
    rusage usage;
    // wait4 returns resource use for this child alone. On Linux ru_maxrss is in kilobytes, hence
    // the division by 1024 below.
    wait4(pid, &status, 0, &usage);
    if (wallS)
        *wallS = t.nsecsElapsed() / 1e9;
    // An abnormal or non-zero exit gives -1, which shows as a negative figure in the table.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const double songSeconds = args.size() > 1 ? args.at(1).toDouble() : 180.0;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;
    const int longMinutes = args.size() > 3 ? args.at(3).toInt() : 60;
    QTemporaryDir dir;

    struct Format
    {
        const char *name;
        const char *file;
        int format;
        int rate;
        int channels;
    };
    const Format formats[] = {
        {"WAV 44.1 kHz stereo", "song.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2},
        {"FLAC 44.1 kHz stereo", "song.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2},
        {"Ogg/Vorbis 44.1 kHz stereo", "song.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},
        {"MP3 44.1 kHz stereo", "song.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2},
        {"WAV 48 kHz stereo", "song48.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 2},
        {"WAV 16 kHz mono (no resampling)", "song16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1},
    };
    out << "Song: the demo song, " << songSeconds << " s; " << runs << " runs, median CPU time of this thread\n\n";
    out << "| Format | Plain decode | × real time | Spectrum only | × real time | Whole preview | × real time |\n"
           "|---|---|---|---|---|---|---|\n";
    out.flush();
    CfgRecord record;
    // Zeroing first gives any bytes that fillDefaults does not set a fixed value. The void* cast
    // lets memset take the record's address.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    CfgSet::fillDefaults(record);
    for (int k = 0; k < 8; ++k)
        record.patch[k] = quint16(k);
    for (const Format &f : formats) {
        const QString path = dir.filePath(QLatin1String(f.file));
        // Formats that this libsndfile build cannot write get a row that says so, and the format
        // is skipped.
        if (!DemoSong::write(path, songSeconds, f.format, f.rate, f.channels)) {
            out << "| " << f.name << " | not written by this libsndfile | | | | | |\n";
            continue;
        }
        QVector<double> decode;
        QVector<double> spectrum;
        QVector<double> whole;
        qint64 frames = 0;
        for (int r = 0; r < runs; ++r) {
            double start = threadCpuS();
            SF_INFO info = {};
            if (SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info)) {
                // sf_readf_float counts frames, so the buffer holds 4096 frames times the channel
                // count.
                std::vector<float> block(std::size_t(4096) * std::size_t(info.channels));
                while (sf_readf_float(file, block.data(), 4096) > 0) {
                }
                sf_close(file);
            }
            decode << threadCpuS() - start;

            Analysis::SpectrumStream s;
            start = threadCpuS();
            // A spectrum stream that fails to open ends the runs for this format. If that happens
            // on the first run, spectrum stays empty and the row is skipped.
            if (!s.open(path).ok())
                break;
            quint16 bins[Analysis::kBins];
            // frames is reset each run, so the row uses the frame count of the last run.
            frames = 0;
            while (s.next(bins))
                ++frames;
            spectrum << threadCpuS() - start;

            Analysis::Preview p;
            start = threadCpuS();
            // Whether open succeeds is not checked. A failed open just ends the loop early.
            p.open(path);
            p.setRecord(record);
            Analysis::PreviewFrame frame;
            while (p.next(&frame)) {
            }
            whole << threadCpuS() - start;
        }
        if (spectrum.isEmpty())
            continue;
        // Audio seconds over median CPU seconds gives the multiple of real time. For example, a
        // 180 s song in 1.8 s is 100.
        const double seconds = double(frames) / Analysis::kFramesPerSecond;
        out << "| " << f.name << " | " << QString::number(median(decode), 'f', 3) << " s | "
            << QString::number(seconds / median(decode), 'f', 0) << " | " << QString::number(median(spectrum), 'f', 3) << " s | "
            << QString::number(seconds / median(spectrum), 'f', 0) << " | " << QString::number(median(whole), 'f', 3)
            << " s | " << QString::number(seconds / median(whole), 'f', 0) << " |\n";
        out.flush();
    }

    if (longMinutes <= 0)
        return 0;
    const QString hour = dir.filePath(QStringLiteral("hour.flac"));
    const QString show = dir.filePath(QStringLiteral("show.cfg731"));
    CfgFiles::WholeSet set;
    // The one record is repeated kRecords times to fill the whole set written to the show file.
    set.set = QByteArray(reinterpret_cast<const char *>(&record), sizeof record).repeated(CfgSet::kRecords);
    set.deviceOnTime = 1;
    set.streamOnTime = 0.5;
    if (!CfgFiles::writeFileAtomically(show, CfgFiles::encodeWholeSet(set)).ok()
        || !DemoSong::write(hour, longMinutes * 60.0)) {
        out << "\nThe long file cannot be written\n";
        return 1;
    }
    out << "\nLong file: " << longMinutes << " minutes of the demo song, FLAC 44.1 kHz stereo, "
        << QFileInfo(hour).size() / (1024 * 1024) << " MB\n\n";
    const QByteArray ctl = QByteArrayLiteral(ORVELCTL_PATH);
    const QByteArray h = hour.toLocal8Bit();
    const QByteArray c = show.toLocal8Bit();
    const QByteArray svg = dir.filePath(QStringLiteral("hour.svg")).toLocal8Bit();
    double wall = 0;
    // The --version run supplies the idle figure that each preview case is measured against.
    const double idle = peakRssMb(ctl, {"--version"}, &wall);
    out << "| orvelctl-virtual | Peak resident | Above idle | Wall |\n|---|---|---|---|\n";
    out << "| --version (idle figure) | " << QString::number(idle, 'f', 1) << " MB | — | "
        << QString::number(wall, 'f', 2) << " s |\n";
    out.flush();
    const QList<QList<QByteArray>> cases = {
        {"preview", h, "--config", c},
        {"preview", h, "--config", c, "--svg", svg},
        {"preview", h, "--config", c, "--csv"},
    };
    for (const QList<QByteArray> &a : cases) {
        const double peak = peakRssMb(ctl, a, &wall);
        QByteArray shown = a.join(' ');
        // Long temporary paths are replaced with short names so the table rows stay readable.
        shown.replace(h, "HOUR.flac").replace(c, "show.cfg731").replace(svg, "hour.svg");
        out << "| " << shown << " | " << QString::number(peak, 'f', 1) << " MB | "
            << QString::number(peak - idle, 'f', 1) << " MB | " << QString::number(wall, 'f', 1) << " s |\n";
        out.flush();
    }
    return 0;
}
