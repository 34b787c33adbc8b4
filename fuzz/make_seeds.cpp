// Writes the seed corpora of the fuzz targets with the program's own writers:
//   make_seeds OUT_DIR
// gives OUT_DIR/cfgwholeset, OUT_DIR/cfgsingle, OUT_DIR/upgradefile, OUT_DIR/settings,
// OUT_DIR/sound (short sounds in each format the decoder reads) and OUT_DIR/deviceanswers
// (answer scripts, see answerusb.h).
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/settingsfile.h"
#include "config/cfgfiles.h"
#include "config/cfgdocument.h"
#include "service/hextobin.h"
#include "service/upgradeimage.h"
#include "tests/helpers/signalfile.h"

namespace {

bool writeSeed(const QString &dir, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(dir))
        return false;
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

// A small HEX file with a few application bytes, a brand-0 version block and a few
// external flash bytes.
const char *const SmallHex =
    ":020000040800F2\n"
    ":1040000000500020C1400008C3400008C54000081F\n"
    ":020000040803EF\n"
    ":0CFFD00000000303000000004F52564CDC\n"
    ":020000040804EE\n"
    ":10000000DEADBEEF0102030405060708090A0B0C6A\n"
    ":10AFF0000102030405060708090A0B0C0D0E0F10C9\n"
    ":00000001FF\n";

QByteArray upgradeFile(const QString &scratch, bool withExternal)
{
    const QString hex = QDir(scratch).filePath(QStringLiteral("small.hex"));
    QByteArray text(SmallHex);
    if (!withExternal)
        text = text.left(text.indexOf(":020000040804")) + ":00000001FF\n";
    QFile f(hex);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return QByteArray();
    f.close();
    QByteArray image = newUpgradeImage();
    if (!readApplicationSection(hex, image).ok() || !readExternalSection(hex, image).ok()
        || upgradeImageBrand(image) != 0)
        return QByteArray();
    stampChecksums(image);
    return upgradeFileBytes(image);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    // Configuration files: the defaults, and a set with edited records and timers.
    CfgDocument document;
    const QString whole = out.filePath(QStringLiteral("cfgwholeset"));
    const QString single = out.filePath(QStringLiteral("cfgsingle"));
    CfgFiles::WholeSet set;
    set.set = document.image();
    ok &= writeSeed(whole, QStringLiteral("defaults.cfg731"), CfgFiles::encodeWholeSet(set));
    ok &= writeSeed(single, QStringLiteral("defaults.cfg731_Single"), CfgFiles::encodeSingle(document.recordImage(0)));
    document.setPatch(2, 0, 519);
    document.setField(2, 7, StreamRecord::FreqRight, 511);
    document.setField(2, 7, StreamRecord::Characteristic, 7);
    set.set = document.image();
    set.deviceOnTime = 2.5;
    set.streamOnTime = 0.1;
    ok &= writeSeed(whole, QStringLiteral("edited.cfg731"), CfgFiles::encodeWholeSet(set));
    ok &= writeSeed(single, QStringLiteral("edited.cfg731_Single"), CfgFiles::encodeSingle(document.recordImage(2)));
    // An older tool's file without timer values, and newer ones with more after the known part.
    const QByteArray edited = CfgFiles::encodeWholeSet(set);
    ok &= writeSeed(whole, QStringLiteral("without-timers.cfg731"), edited.left(edited.size() - 16));
    ok &= writeSeed(whole, QStringLiteral("more-after.cfg731"), edited + QByteArray("\0\0\0\x04more", 8));
    ok &= writeSeed(single, QStringLiteral("more-after.cfg731_Single"),
                    CfgFiles::encodeSingle(document.recordImage(2)) + QByteArray("\0\0\0\x04more", 8));

    // Upgrade files built from a small HEX file, and the first items alone.
    QTemporaryDir scratch;
    const QString upg = out.filePath(QStringLiteral("upgradefile"));
    const QByteArray full = upgradeFile(scratch.path(), true);
    const QByteArray appOnly = upgradeFile(scratch.path(), false);
    if (full.size() != UpgradeImage::FileSize || appOnly.size() != UpgradeImage::FileSize) {
        std::fprintf(stderr, "the upgrade file builder did not accept the seed HEX file\n");
        return 1;
    }
    ok &= writeSeed(upg, QStringLiteral("small.upg"), full);
    ok &= writeSeed(upg, QStringLiteral("application-only.upg"), appOnly);
    ok &= writeSeed(upg, QStringLiteral("texts-only.upg"), full.left(4 + 50 + 4 + 4));
    ok &= writeSeed(upg, QStringLiteral("image-length-only.upg"), full.left(4 + 50 + 4 + 4 + 4));

    // Settings documents for each language the menu writes.
    const QString settings = out.filePath(QStringLiteral("settings"));
    for (const char *lang : {"en", "pl", "de"})
        ok &= writeSeed(settings, QStringLiteral("%1.init").arg(QLatin1String(lang)),
                        SettingsFile::document(QString::fromLatin1(lang)));

    // Short sounds (a few hundredths of a second) in the formats the preview reads, and
    // one at a rate it refuses.
    const QString sound = out.filePath(QStringLiteral("sound"));
    if (!QDir().mkpath(sound))
        return 1;
    const struct
    {
        const char *name;
        int format, rate, channels;
        double seconds;
    } sounds[] = {
        {"mono-16k.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, 0.05},
        {"stereo-44k.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0.02},
        {"float-8ch-8k.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 8, 0.01},
        {"low-rate.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 4000, 1, 0.02},
        {"mono-48k.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 1, 0.03},
        {"mono-22k.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, 0.05},
        {"mono-11k.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 11025, 1, 0.02},
        {"ulaw-8k.au", SF_FORMAT_AU | SF_FORMAT_ULAW, 8000, 1, 0.02},
        {"mono-44k.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1, 0.1},
    };
    for (const auto &s : sounds) {
        // A format this build of the library cannot write is left out.
        if (!Signal::canWrite(s.format, s.rate, s.channels))
            continue;
        ok &= Signal::write(QDir(sound).filePath(QLatin1String(s.name)), s.format, s.rate, s.channels, s.seconds,
                            Signal::sweep(200.0, 3000.0, s.seconds));
    }

    // Answer scripts for each command the device-answer target runs (its first byte; the
    // second picks the configuration): a healthy device throughout, and a healthy identity
    // followed by answers of zeros taken from the script.
    const QString answers = out.filePath(QStringLiteral("deviceanswers"));
    for (int command = 0; command < 10; ++command) {
        const QByteArray head{char(command), char(5)};
        ok &= writeSeed(answers, QStringLiteral("healthy-%1").arg(command), head + QByteArray(120, char(0x80)));
        ok &= writeSeed(answers, QStringLiteral("zeros-%1").arg(command),
                        head + QByteArray(4, char(0x80)) + QByteArray(2400, '\0'));
    }
    return ok ? 0 : 1;
}
