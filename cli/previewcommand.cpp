// orvelctl preview: a show previewed on a sound file without the Orvel, through the same
// stream model as the virtual Orvel. Text summary, CSV or JSON frame by frame on stdout,
// and a timeline picture with --svg.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

#include "analysis/preview.h"
#include "cli/cfgfileload.h"
#include "cli/cfgtext.h"
#include "cli/cli.h"
#include "cli/interrupt.h"
#include "cli/previewsvg.h"
#include "cli/transfers.h"

namespace Cli {

namespace {

QString clock(double seconds)
{
    const qint64 hundredths = qRound64(seconds * 100);
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000)
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// One stream's totals over the previewed frames: the summed DMX level for the mean, the highest
// level, and the frames spent above its threshold.
struct StreamFigures
{
    qint64 sum = 0;
    int max = 0;
    qint64 framesAbove = 0;
};

// Closes the JSON document's strings: backslashes and quotes escaped.
QString jsonText(const QString &text)
{
    // Serialises the one-element array ["text"] and drops its brackets, leaving the string escaped
    // and already in quotes, so callers write it without adding quotes of their own.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Runs in a fixed order: option checks and the output file check, then the configuration, then the
// song, then the header and the frame loop, and last the JSON tail or the text summary. The exit
// code is settled only after the loop, from an interruption or a failed picture save.
int preview(Invocation &in)
{
    const bool json = in.isSet(QStringLiteral("json"));
    const bool csv = in.isSet(QStringLiteral("csv"));
    const bool bins = in.isSet(QStringLiteral("bins"));
    if (json && csv)
        return in.fail(UsageError, QStringLiteral("preview"), QStringLiteral("give --json or --csv, not both"));
    // The text summary has no place for spectrum bins, so --bins needs a per-frame format.
    if (bins && !json && !csv)
        return in.fail(UsageError, QStringLiteral("--bins"), QStringLiteral("adds the spectrum to --json or --csv; give one"));
    if (!in.isSet(QStringLiteral("config")))
        return in.fail(UsageError, QStringLiteral("preview"), QStringLiteral("--config FILE is needed"));
    qint64 slot = 0;
    // The code below reads 0 as no --slot given: configuration 1, and no clash with a
    // single-configuration file.
    if (!intOption(in, QStringLiteral("slot"), 1, Orvel::kConfigCount, &slot))
        return UsageError;
    // previewCommands sets minArgs and maxArgs to 1, so exactly one argument is here.
    const QString song = in.args.at(0);
    const QString configPath = in.value(QStringLiteral("config"));
    const QString svgPath = in.value(QStringLiteral("svg"));
    const bool svg = in.isSet(QStringLiteral("svg"));
    if (svg && svgPath.isEmpty())
        return in.fail(UsageError, QStringLiteral("--svg"), QStringLiteral("needs a file name"));
    const bool svgToStdout = svg && isStdout(svgPath);
    // CSV and the SVG cannot share standard output, so that pairing is refused before anything is
    // read.
    if (svgToStdout && csv)
        return in.fail(UsageError, QStringLiteral("-"), QStringLiteral("standard output carries the CSV; name a file"));
    // The picture's file is checked before anything is read: never an input, a folder, a
    // device node or a FIFO, and one that can be made.
    if (svg)
        if (const int refused = checkOutput(in, svgPath, {song, configPath}, true))
            return refused;

    LoadedCfgFile file;
    int code = loadCfgFile(in, configPath, &file);
    if (code != Success)
        return code;
    CfgRecord record;
    QByteArray set = file.whole.set;
    // A single-configuration file's record is put at the start of a zeroed whole-set buffer, so
    // recordFrom and warnProblems read it as configuration 1.
    if (file.single) {
        if (slot)
            return in.fail(UsageError, QStringLiteral("--slot"),
                           QStringLiteral("a single-configuration file holds one configuration"));
        set = QByteArray(CfgFiles::SetBytes, '\0');
        set.replace(0, CfgFiles::RecordBytes, file.record);
    }
    const int configuration = slot ? int(slot) : 1;
    record = CfgText::recordFrom(set, configuration - 1);
    // Values no editor allows are previewed only when asked for, as `config set` writes them.
    const int problems = warnProblems(in, set, file.single ? 0 : configuration - 1, 1);
    if (problems > 0 && !in.isSet(QStringLiteral("force")))
        return in.fail(BadFile, QDir::toNativeSeparators(configPath),
                       QStringLiteral("refused: %1 value(s) outside the editors' ranges; --force previews them as they are")
                           .arg(problems));

    const QString songName = QDir::toNativeSeparators(song);
    Analysis::Preview p;
    const Analysis::Result opened = p.open(song);
    if (!opened.ok())
        return in.fail(BadFile, songName, opened.detail);
    p.setRecord(record);
    const Analysis::AudioInfo &info = p.stream().info();

    // The output channels that carry a stream; the rest have no source in a preview.
    QList<int> channels;
    // Indexed by the patch value, each list holds the 1-based DMX channels fed by that stream, for
    // the summary's last column. channels holds 0-based indices into dmxOut for the per-frame
    // output.
    QList<int> channelsOf[StreamModel::kStreams];
    for (int k = 0; k < CfgRecord::kPatchEntries; ++k) {
        const quint32 v = record.patch[k];
        if (PatchEntry::isStream(v)) {
            channels << k;
            channelsOf[v] << k + 1;
        }
    }

    const QString title = QStringLiteral("Preview of %1 with configuration %2 of %3 (our model of the Orvel)")
                              .arg(QFileInfo(song).fileName())
                              .arg(configuration)
                              .arg(QFileInfo(configPath).fileName());
    std::unique_ptr<PreviewTimeline> timeline;
    // The timeline is sized from the expected frame count; it copes with more frames by folding
    // its columns.
    if (svg)
        timeline = std::make_unique<PreviewTimeline>(p.stream().expectedFrames(), record, title);

    // From the first line of output on, a signal is answered by the frame loop below: it
    // closes the document, says it was interrupted and leaves no picture behind.
    deferInterrupts();
    QTextStream &out = in.out;
    // The CSV header names stream columns 1 to kStreams, then the patched channels 1-based, then
    // bins from 0, in the same order as each frame row.
    if (csv) {
        out << "time_s";
        for (int s = 1; s <= StreamModel::kStreams; ++s)
            out << ",stream" << s;
        for (int k : channels)
            out << ",dmx" << k + 1;
        if (bins)
            for (int b = 0; b < Analysis::kBins; ++b)
                out << ",bin" << b;
        out << '\n';
    } else if (json) {
        in.documentWritten = true;
        out << "{\n  \"command\": \"preview\",\n  \"file\": " << jsonText(songName)
            << ",\n  \"sampleRate\": " << info.sampleRate << ",\n  \"channels\": " << info.channels
            << ",\n  \"configuration\": " << configuration << ",\n  \"framesPerSecond\": " << Analysis::kFramesPerSecond
            << ",\n  \"dmxChannels\": [";
        for (int i = 0; i < channels.size(); ++i)
            out << (i ? ", " : "") << channels.at(i) + 1;
        out << "],";
        // binHz is the sample rate over the FFT size: the width in hertz of one spectrum bin.
        if (bins)
            out << "\n  \"binHz\": " << double(Analysis::kSampleRate) / Analysis::kFftSize << ",";
        // Frames are appended inside this array by the loop; the tail written after the loop
        // closes it.
        out << "\n  \"frames\": [";
    }

    StreamFigures figures[StreamModel::kStreams];
    // The previous frame's above state starts false for every stream, so a stream already above
    // its threshold in the first frame counts one crossing.
    bool above[StreamModel::kStreams] = {};
    int crossings[StreamModel::kStreams] = {};
    qint64 frames = 0;
    bool interrupted = false;
    Analysis::PreviewFrame f;
    // The signal check comes before each frame is fetched, so afterwards interrupted tells whether
    // the loop stopped for a signal or because the stream ran out.
    while (!(interrupted = interruptRequested()) && p.next(&f)) {
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            figures[s].sum += f.streams.dmx[s];
            figures[s].max = qMax<int>(figures[s].max, f.streams.dmx[s]);
            figures[s].framesAbove += f.streams.above[s] ? 1 : 0;
            // Only a rise counts: above in frames 1-3, below in 4 and above in 5 gives two
            // crossings.
            crossings[s] += f.streams.above[s] && !above[s] ? 1 : 0;
            above[s] = f.streams.above[s];
        }
        if (timeline)
            timeline->add(f);
        if (csv) {
            out << QString::number(f.seconds(), 'f', 2);
            for (int s = 0; s < StreamModel::kStreams; ++s)
                out << ',' << f.streams.dmx[s];
            for (int k : channels)
                out << ',' << f.dmxOut[k];
            if (bins)
                for (int b = 0; b < Analysis::kBins; ++b)
                    out << ',' << f.spectrum[b];
            out << '\n';
        } else if (json) {
            // Each frame after the first is preceded by a comma, keeping the array valid JSON
            // however many frames come.
            out << (frames ? ",\n    " : "\n    ") << "{\"t\": " << QString::number(f.seconds(), 'f', 2) << ", \"streams\": [";
            for (int s = 0; s < StreamModel::kStreams; ++s)
                out << (s ? ", " : "") << f.streams.dmx[s];
            out << "], \"above\": [";
            for (int s = 0; s < StreamModel::kStreams; ++s)
                out << (s ? ", " : "") << (f.streams.above[s] ? "true" : "false");
            out << "], \"dmx\": [";
            for (int i = 0; i < channels.size(); ++i)
                out << (i ? ", " : "") << f.dmxOut[channels.at(i)];
            out << ']';
            if (bins) {
                out << ", \"bins\": [";
                for (int b = 0; b < Analysis::kBins; ++b)
                    out << (b ? ", " : "") << f.spectrum[b];
                out << ']';
            }
            out << '}';
        }
        ++frames;
    }
    // Read after the loop. A stream error here still leaves the frames so far in the output,
    // marked by endsEarly and a warning.
    const Analysis::Result ended = p.stream().error();
    // At 100 frames a second, 12345 frames give 123.45 s.
    const double seconds = double(frames) / Analysis::kFramesPerSecond;

    // An interrupted preview writes no picture. The timeline is written before the JSON
    // document closes, so that the document tells whether it was.
    if (interrupted)
        code = in.interrupted(QStringLiteral("preview"), QString());
    else if (timeline && !saveFile(in, svgPath, timeline->svg()))
        code = BadFile;
    // The JSON tail is written whatever ended the loop. An interruption or a failed save shows in
    // error, exitCode and ok, and after an interruption saveFile was never called, so no picture
    // exists.
    if (json) {
        // With no frames, the array opened as [ is closed straight away, giving [] without a stray
        // newline.
        out << (frames ? "\n  ],\n" : "],\n") << "  \"frameCount\": " << frames << ",\n  \"duration\": "
            << QString::number(seconds, 'f', 2) << ",\n  \"crossings\": [";
        for (int s = 0; s < StreamModel::kStreams; ++s)
            out << (s ? ", " : "") << crossings[s];
        out << "],\n  \"endsEarly\": " << (ended.ok() ? "false" : "true");
        // On failure the document carries the kind for the code and the message held in
        // in.errorMessage.
        if (code != Success)
            out << ",\n  \"error\": {\"kind\": \"" << errorKind(code) << "\", \"message\": " << jsonText(in.errorMessage) << "}";
        out << ",\n  \"exitCode\": " << code << ",\n  \"ok\": " << (code == Success ? "true" : "false") << "\n}\n";
    } else if (!csv && !interrupted) {
        // With the picture on standard output, the summary goes to standard error.
        QTextStream &text = svgToStdout ? in.err : out;
        text << "Preview of " << songName << ": " << info.format << ", " << info.sampleRate << " Hz, "
             << info.channels << (info.channels == 1 ? " channel, " : " channels, ") << clock(seconds) << '\n'
             << "Configuration " << configuration << " of " << QDir::toNativeSeparators(configPath) << '\n'
             << "Frames: " << frames << " (" << Analysis::kFramesPerSecond << " a second)\n"
             << "Stream  Band (Hz)    Threshold  Crossings  Above   Mean DMX  Max DMX  DMX channels\n";
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            const StreamRecord &r = record.streams[s];
            const QString band = QStringLiteral("%1-%2").arg(CfgSet::binToHertz(r.f_left)).arg(CfgSet::binToHertz(r.f_right));
            // Percentage and mean are 0 when no frame was read. Otherwise 250 of 1000 frames above
            // prints 25.0%, and a DMX sum of 1000 over 7 frames gives a mean of 143.
            text << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
                        .arg(s + 1, 6)
                        .arg(band, -11)
                        .arg(quint16(r.thr), 9)
                        .arg(crossings[s], 9)
                        .arg(QString::number(frames ? 100.0 * figures[s].framesAbove / frames : 0.0, 'f', 1)
                                 + QLatin1Char('%'), 6)
                        .arg(frames ? qRound(double(figures[s].sum) / frames) : 0, 8)
                        .arg(figures[s].max, 7)
                        .arg(rangesText(channelsOf[s]));
        }
        text.flush();
    }
    out.flush();
    // The early-end warning goes to standard error after the output is flushed, and is not given
    // at all when interrupted.
    if (!ended.ok() && !interrupted)
        in.err << "orvelctl: " << songName << ": " << ended.detail << "; previewed up to there\n";
    // A failed save or an interruption returns here, before the Timeline written line could
    // announce a picture.
    if (code != Success)
        return code;
    // The line is printed only where standard output carries the text summary, never into CSV,
    // JSON or an SVG on standard output.
    if (timeline && !csv && !json && !svgToStdout)
        out << "Timeline written to " << QDir::toNativeSeparators(svgPath) << '\n';
    return Success;
}

} // namespace

// Describes the preview command for the command table: its words, help text, options, argument
// count and handler.
QList<Command> previewCommands()
{
    Command c;
    c.words = QStringList{QStringLiteral("preview")};
    c.synopsis = QStringLiteral("SONG --config FILE [--slot N] [--force] [--json | --csv] [--bins] [--svg OUT.svg]");
    c.summary = QStringLiteral("what a configuration would do to the lights on a sound file, without the Orvel");
    c.details = QStringLiteral(
        "Analyses SONG (WAV, AIFF, FLAC, Ogg/Vorbis, MP3; 8-192 kHz, one to eight channels,\n"
        "resampled to 16 kHz across the whole band) like the Orvel's spectrum, 100 frames a\n"
        "second, and runs configuration N (default 1) of FILE (either kind of configuration\n"
        "file) on it through the program's model of the device, the one the virtual Orvel\n"
        "uses (a real Orvel may differ). A configuration holding values no editor allows is\n"
        "refused (each one named) unless --force is given. Prints each stream's threshold\n"
        "crossings and DMX levels; --csv or --json print every frame instead: the time, the\n"
        "eight stream levels and the output channels patched to a stream (channels patched\n"
        "to a DMX input have no input in a preview); --bins adds the frame's 512 spectrum\n"
        "bins. --svg writes a timeline: one lane per stream in its colour with a DMX scale,\n"
        "its level over time and its threshold crossings, and the spectrogram under them;\n"
        "--svg - writes it to standard output (the summary then goes to standard error).\n"
        "The output is checked before SONG is read. A sound file that ends before its\n"
        "header said is previewed up to there, with a warning. Ctrl-C ends the preview\n"
        "(exit 130) and writes no picture.");
    c.options = {QCommandLineOption(QStringLiteral("config"), QStringLiteral("the configuration file"), QStringLiteral("FILE")),
                 QCommandLineOption(QStringLiteral("slot"), QStringLiteral("configuration 1-16 of a whole-set file (default 1)"),
                                    QStringLiteral("N")),
                 QCommandLineOption(QStringLiteral("force"), QStringLiteral("preview values outside the editors' ranges as they are")),
                 QCommandLineOption(QStringLiteral("csv"), QStringLiteral("every frame as CSV")),
                 QCommandLineOption(QStringLiteral("bins"), QStringLiteral("add the 512 spectrum bins to each frame (--json, --csv)")),
                 QCommandLineOption(QStringLiteral("svg"), QStringLiteral("write the timeline picture to OUT.svg (- for standard output)"),
                                    QStringLiteral("OUT.svg"))};
    // Exactly one argument, the song; preview reads it as in.args.at(0).
    c.minArgs = c.maxArgs = 1;
    c.streamsOutput = true;
    c.run = preview;
    return {c};
}

} // namespace Cli
