// Fuzzes the single-configuration file loader (.cfg731_Single), from bytes and from a
// device in memory (the reader the file loader runs). What must hold: the result is the
// one an independent reading of the layout gives; a refused file leaves the caller's
// record untouched; the device reader agrees with the byte decoder; an accepted file re-encodes to exactly its own first 1226 bytes (what
// follows is ignored).
#include <cstdint>

#include "fuzz/cfgfuzzsupport.h"

namespace {

using namespace CfgFiles;

const QByteArray &pattern()
{
    static const QByteArray p(RecordBytes, char(0xC3));
    return p;
}

void checkOne(const Result &r, const QByteArray &out, const CfgFuzz::Expected &expected, const QByteArray &input)
{
    if (r.status != expected.status || !CfgFuzz::isDecodeStatus(r.status))
        std::abort();
    if (r.status == Status::WrongSize && r.arrayBytes != expected.arrayBytes)
        std::abort();
    if (!r.ok()) {
        if (out != pattern())
            std::abort();
        return;
    }
    if (input.size() < SingleFileBytes || out.size() != RecordBytes || encodeSingle(out) != input.left(SingleFileBytes))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const CfgFuzz::Expected expected = CfgFuzz::expect(input, singleHeader(), RecordBytes, 0);

    QByteArray fromBytes = pattern();
    checkOne(decodeSingle(input, &fromBytes), fromBytes, expected, input);

    QByteArray fromDevice = pattern();
    CfgFuzz::Reader device(input);
    checkOne(readSingle(device.buffer, &fromDevice), fromDevice, expected, input);
    return 0;
}
