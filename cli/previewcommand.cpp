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
#include "cli/previewsvg.h"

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

// "1-8, 12" for a sorted list of channel numbers.
QString channelRanges(const QList<int> &channels)
{
    QStringList parts;
    for (int i = 0; i < channels.size();) {
        int j = i;
        while (j + 1 < channels.size() && channels.at(j + 1) == channels.at(j) + 1)
            ++j;
        parts << (i == j ? QString::number(channels.at(i))
                         : QStringLiteral("%1-%2").arg(channels.at(i)).arg(channels.at(j)));
        i = j + 1;
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

struct StreamFigures
{
    qint64 sum = 0;
    int max = 0;
    qint64 framesAbove = 0;
};

int preview(Invocation &in)
{
    const bool json = in.isSet(QStringLiteral("json"));
    const bool csv = in.isSet(QStringLiteral("csv"));
    if (json && csv)
        return in.fail(UsageError, QStringLiteral("preview"), QStringLiteral("give --json or --csv, not both"));
    if (!in.isSet(QStringLiteral("config")))
        return in.fail(UsageError, QStringLiteral("preview"), QStringLiteral("--config FILE is needed"));
    qint64 slot = 0;
    if (!intOption(in, QStringLiteral("slot"), 1, Orvel::kConfigCount, &slot))
        return UsageError;
    const QString svgPath = in.value(QStringLiteral("svg"));
    if (in.isSet(QStringLiteral("svg")) && svgPath.isEmpty())
        return in.fail(UsageError, QStringLiteral("--svg"), QStringLiteral("needs a file name"));

    const QString configPath = in.value(QStringLiteral("config"));
    LoadedCfgFile file;
    int code = loadCfgFile(in, configPath, &file);
    if (code != Success)
        return code;
    CfgRecord record;
    if (file.single) {
        if (slot)
            return in.fail(UsageError, QStringLiteral("--slot"),
                           QStringLiteral("a single-configuration file holds one configuration"));
        record = CfgText::recordFrom(file.record, 0);
    } else {
        record = CfgText::recordFrom(file.whole.set, slot ? int(slot) - 1 : 0);
    }
    const int configuration = slot ? int(slot) : 1;

    const QString song = in.args.at(0);
    const QString songName = QDir::toNativeSeparators(song);
    Analysis::Preview p;
    const Analysis::Result opened = p.open(song);
    if (!opened.ok())
        return in.fail(BadFile, songName, opened.detail);
    p.setRecord(record);
    const Analysis::AudioInfo &info = p.stream().info();

    // The output channels that carry a stream; the rest have no source in a preview.
    QList<int> channels;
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
    if (!svgPath.isEmpty())
        timeline = std::make_unique<PreviewTimeline>(p.stream().expectedFrames(), record, title);

    QTextStream &out = in.out;
    if (csv) {
        out << "time_s";
        for (int s = 1; s <= StreamModel::kStreams; ++s)
            out << ",stream" << s;
        for (int k : channels)
            out << ",dmx" << k + 1;
        out << '\n';
    } else if (json) {
        in.documentWritten = true;
        out << "{\n  \"command\": \"preview\",\n  \"file\": \"" << QString(songName).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
            << "\",\n  \"sampleRate\": " << info.sampleRate << ",\n  \"channels\": " << info.channels
            << ",\n  \"configuration\": " << configuration << ",\n  \"framesPerSecond\": " << Analysis::kFramesPerSecond
            << ",\n  \"dmxChannels\": [";
        for (int i = 0; i < channels.size(); ++i)
            out << (i ? ", " : "") << channels.at(i) + 1;
        out << "],\n  \"frames\": [";
    }

    StreamFigures figures[StreamModel::kStreams];
    bool above[StreamModel::kStreams] = {};
    int crossings[StreamModel::kStreams] = {};
    qint64 frames = 0;
    Analysis::PreviewFrame f;
    while (p.next(&f)) {
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            figures[s].sum += f.streams.dmx[s];
            figures[s].max = qMax<int>(figures[s].max, f.streams.dmx[s]);
            figures[s].framesAbove += f.streams.above[s] ? 1 : 0;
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
            out << '\n';
        } else if (json) {
            out << (frames ? ",\n    " : "\n    ") << "{\"t\": " << QString::number(f.seconds(), 'f', 2) << ", \"streams\": [";
            for (int s = 0; s < StreamModel::kStreams; ++s)
                out << (s ? ", " : "") << f.streams.dmx[s];
            out << "], \"above\": [";
            for (int s = 0; s < StreamModel::kStreams; ++s)
                out << (s ? ", " : "") << (f.streams.above[s] ? "true" : "false");
            out << "], \"dmx\": [";
            for (int i = 0; i < channels.size(); ++i)
                out << (i ? ", " : "") << f.dmxOut[channels.at(i)];
            out << "]}";
        }
        ++frames;
    }
    const Analysis::Result ended = p.stream().error();
    const double seconds = double(frames) / Analysis::kFramesPerSecond;

    // The timeline is written before the JSON document closes, so that the document
    // tells whether it was.
    const bool timelineSaved = !timeline || saveFile(in, svgPath, timeline->svg());
    code = timelineSaved ? int(Success) : int(BadFile);
    if (json) {
        out << (frames ? "\n  ],\n" : "],\n") << "  \"frameCount\": " << frames << ",\n  \"duration\": "
            << QString::number(seconds, 'f', 2) << ",\n  \"crossings\": [";
        for (int s = 0; s < StreamModel::kStreams; ++s)
            out << (s ? ", " : "") << crossings[s];
        out << "],\n  \"endsEarly\": " << (ended.ok() ? "false" : "true");
        if (!timelineSaved)
            out << ",\n  \"error\": {\"kind\": \"file\", \"message\": "
                << QString::fromUtf8(QJsonDocument(QJsonArray{in.errorMessage}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)
                << "}";
        out << ",\n  \"exitCode\": " << code << ",\n  \"ok\": " << (timelineSaved ? "true" : "false") << "\n}\n";
    } else if (!csv) {
        out << "Preview of " << songName << ": " << info.format << ", " << info.sampleRate << " Hz, "
            << info.channels << (info.channels == 1 ? " channel, " : " channels, ") << clock(seconds) << '\n'
            << "Configuration " << configuration << " of " << QDir::toNativeSeparators(configPath) << '\n'
            << "Frames: " << frames << " (" << Analysis::kFramesPerSecond << " a second)\n"
            << "Stream  Band (Hz)    Threshold  Crossings  Above   Mean DMX  Max DMX  DMX channels\n";
        for (int s = 0; s < StreamModel::kStreams; ++s) {
            const StreamRecord &r = record.streams[s];
            const QString band = QStringLiteral("%1-%2").arg(CfgSet::binToHertz(r.f_left)).arg(CfgSet::binToHertz(r.f_right));
            out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n")
                       .arg(s + 1, 6)
                       .arg(band, -11)
                       .arg(quint16(r.thr), 9)
                       .arg(crossings[s], 9)
                       .arg(QString::number(frames ? 100.0 * figures[s].framesAbove / frames : 0.0, 'f', 1)
                                + QLatin1Char('%'), 6)
                       .arg(frames ? qRound(double(figures[s].sum) / frames) : 0, 8)
                       .arg(figures[s].max, 7)
                       .arg(channelRanges(channelsOf[s]));
        }
    }
    out.flush();
    if (!ended.ok())
        in.err << "orvelctl: " << songName << ": " << ended.detail << "; previewed up to there\n";
    if (!timelineSaved)
        return BadFile;
    if (timeline && !csv && !json)
        out << "Timeline written to " << QDir::toNativeSeparators(svgPath) << '\n';
    return Success;
}

} // namespace

QList<Command> previewCommands()
{
    Command c;
    c.words = QStringList{QStringLiteral("preview")};
    c.synopsis = QStringLiteral("SONG --config FILE [--slot N] [--json | --csv] [--svg OUT.svg]");
    c.summary = QStringLiteral("what a configuration would do to the lights on a sound file, without the Orvel");
    c.details = QStringLiteral(
        "Analyses SONG (WAV, FLAC, Ogg/Vorbis, MP3; 8-192 kHz, one to eight channels) like the\n"
        "Orvel's spectrum, 100 frames a second, and runs configuration N (default 1) of FILE\n"
        "(either kind of configuration file) on it through the program's model of the device,\n"
        "the one the virtual Orvel uses (a real Orvel may differ). Prints each stream's\n"
        "threshold crossings and DMX levels; --csv or --json print every frame instead: the\n"
        "time, the eight stream levels and the output channels patched to a stream (channels\n"
        "patched to a DMX input have no input in a preview). --svg writes a timeline: one lane\n"
        "per stream in its colour, its level over time, the threshold crossings marked.\n"
        "A sound file that ends before its header said is previewed up to there, with a\n"
        "warning.");
    c.options = {QCommandLineOption(QStringLiteral("config"), QStringLiteral("the configuration file"), QStringLiteral("FILE")),
                 QCommandLineOption(QStringLiteral("slot"), QStringLiteral("configuration 1-16 of a whole-set file (default 1)"),
                                    QStringLiteral("N")),
                 QCommandLineOption(QStringLiteral("csv"), QStringLiteral("every frame as CSV")),
                 QCommandLineOption(QStringLiteral("svg"), QStringLiteral("write the timeline picture to OUT.svg"),
                                    QStringLiteral("OUT.svg"))};
    c.minArgs = c.maxArgs = 1;
    c.streamsOutput = true;
    c.run = preview;
    return {c};
}

} // namespace Cli
