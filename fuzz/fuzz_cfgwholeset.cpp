// Fuzzes the whole-set configuration file loader (.cfg731), from bytes and from a device
// in memory (the reader the file loader runs). What must hold: the result is the one an
// independent reading of the layout gives; a refused file leaves the caller's set and
// timers untouched; the device reader agrees with the byte decoder; an accepted file re-encodes to exactly its own first 18508 bytes
// (what follows is ignored), and one that ends after its array leaves the caller's timers
// untouched and re-encodes to its own bytes followed by them.
#include <cstdint>

#include "fuzz/cfgfuzzsupport.h"

namespace {

using namespace CfgFiles;

const WholeSet &pattern()
{
    static const WholeSet w = [] {
        WholeSet p;
        p.set = QByteArray(SetBytes, char(0x5A));
        p.deviceOnTime = 12.25;
        p.streamOnTime = -3.5;
        return p;
    }();
    return w;
}

bool same(const WholeSet &a, const WholeSet &b)
{
    return a.set == b.set && CfgFuzz::sameBits(a.deviceOnTime, b.deviceOnTime)
        && CfgFuzz::sameBits(a.streamOnTime, b.streamOnTime) && a.hasTimers == b.hasTimers;
}

void checkOne(const Result &r, const WholeSet &out, const CfgFuzz::Expected &expected, const QByteArray &input)
{
    if (r.status != expected.status || !CfgFuzz::isDecodeStatus(r.status))
        std::abort();
    if (r.status == Status::WrongSize && r.arrayBytes != expected.arrayBytes)
        std::abort();
    if (r.status == Status::TimerOutOfRange
        && (r.transitionTimer != expected.transitionTimer || !CfgFuzz::sameBits(r.seconds, expected.seconds)))
        std::abort();
    if (!r.ok()) {
        if (!same(out, pattern()))
            std::abort();
        return;
    }
    if (out.set.size() != SetBytes || out.hasTimers != expected.hasTimers)
        std::abort();
    if (!out.hasTimers) {
        WholeSet untouched = pattern();
        untouched.set = out.set;
        untouched.hasTimers = false;
        if (!same(out, untouched) || encodeWholeSet(out).left(input.size()) != input)
            std::abort();
        return;
    }
    if (input.size() < WholeFileBytes || encodeWholeSet(out) != input.left(WholeFileBytes))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const CfgFuzz::Expected expected = CfgFuzz::expect(input, wholeSetHeader(), SetBytes, 2);

    WholeSet fromBytes = pattern();
    checkOne(decodeWholeSet(input, &fromBytes), fromBytes, expected, input);

    WholeSet fromDevice = pattern();
    CfgFuzz::Reader device(input);
    checkOne(readWholeSet(device.buffer, &fromDevice), fromDevice, expected, input);
    return 0;
}
