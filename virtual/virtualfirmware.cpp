// The firmware model of the virtual Orvel: how the device answers each request.

#include "virtual/virtualbus.h"

#include "device/wordscrambler.h"

#include <libusb.h>

#include <cstring>

namespace VirtualOrvel {

namespace {

// Only these exact request-type bytes are served. firmwareControl stalls every other type with
// LIBUSB_ERROR_PIPE.
constexpr uint8_t kVendorIn = 0xC0;
constexpr uint8_t kVendorOut = 0x40;
constexpr uint8_t kStandardIn = 0x80;

// Reads four bytes least significant first: 01 00 00 80 gives 0x80000001.
quint32 le32(const unsigned char *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Copies at most what the caller asked for and returns that count. A 2-byte value read with length
// 1 yields its low byte and 1, and length 0 yields 0 without touching data.
int answer(unsigned char *data, uint16_t length, const unsigned char *bytes, int size)
{
    const int n = qMin(int(length), size);
    if (n > 0)
        std::memcpy(data, bytes, std::size_t(n));
    return n;
}

int answer16(unsigned char *data, uint16_t length, quint16 value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    return answer(data, length, bytes, 2);
}

// Index 0 answers the language table as it stands. Indexes 1 to 3 are built as string descriptors
// in which each character takes two bytes with a zero high byte. The text is capped at 126
// characters so the length byte, two plus twice the characters, stays within 254; "Orvel" gives
// 12. In bootloader mode the serial carries a trailing "b", so the two modes report different
// serials.
int stringDescriptor(const Device &d, int descriptorIndex, unsigned char *data, uint16_t length)
{
    QByteArray text;
    switch (descriptorIndex) {
    case 0: {
        const unsigned char languages[4] = {4, LIBUSB_DT_STRING, 0x09, 0x04};
        return answer(data, length, languages, 4);
    }
    case 1: text = "Orvel"; break;
    case 2: text = "Orvel 731 sound-to-light controller"; break;
    case 3: text = d.mode == Mode::Bootloader ? d.serial + "b" : d.serial; break;
    default: return LIBUSB_ERROR_PIPE;
    }
    unsigned char descriptor[256] = {};
    const int chars = qMin(int(text.size()), 126);
    descriptor[0] = static_cast<unsigned char>(2 + 2 * chars);
    descriptor[1] = LIBUSB_DT_STRING;
    for (int i = 0; i < chars; ++i)
        descriptor[2 + 2 * i] = static_cast<unsigned char>(text[i]);
    return answer(data, length, descriptor, 2 + 2 * chars);
}

// Internal flash offset of a request's address, or -1 when [address, +length) is outside.
qint64 internalOffset(uint16_t value, uint16_t index, int length)
{
    // The address is index as the high half and value as the low half, less kInternalBase. Index
    // 0x0800 with value 0x1000 gives offset 0x1000, and a 2048-byte read there stays inside
    // kInternalBytes.
    const qint64 offset = qint64((quint32(index) << 16) | value) - qint64(kInternalBase);
    if (offset < 0 || offset + length > kInternalBytes)
        return -1;
    return offset;
}

qint64 externalOffset(uint16_t value, uint16_t index, int length)
{
    // External addresses are used as offsets as they stand, with no base. An address plus length
    // beyond kExternalBytes is refused.
    const qint64 offset = qint64((quint32(index) << 16) | value);
    if (offset + length > kExternalBytes)
        return -1;
    return offset;
}

int vendorIn(Device &d, uint8_t request, uint16_t value, uint16_t index, unsigned char *data, uint16_t length)
{
    switch (request) {
    case 0xFF:
        return answer16(data, length, d.model);
    case 0xFE:
        return answer16(data, length, d.brand);
    case 1: { // internal flash, handed out scrambled, key from word 0 per transfer
        const qint64 offset = internalOffset(value, index, length);
        if (length > 2048 || offset < 0)
            return LIBUSB_ERROR_PIPE;
        // The plain flash is copied first and scrambled in the caller's buffer, so the stored copy
        // stays plain. Reads are all or nothing: the full length or a stall, never a shortened
        // count.
        std::memcpy(data, d.internal.data() + offset, length);
        WordScrambler::encode(data, length);
        return length;
    }
    case 5: {
        const qint64 offset = externalOffset(value, index, length);
        if (length > 512 || offset < 0)
            return LIBUSB_ERROR_PIPE;
        // ext() is taken before copying, so a device still in its factory state has its external
        // flash filled in before the read.
        std::memcpy(data, d.ext().data() + offset, length);
        return length;
    }
    case 9: {
        const unsigned char bytes[4] = {static_cast<unsigned char>(d.status), static_cast<unsigned char>(d.status >> 8),
                                        static_cast<unsigned char>(d.status >> 16),
                                        static_cast<unsigned char>(d.status >> 24)};
        return answer(data, length, bytes, 4);
    }
    case 13:
        return answer16(data, length, d.deviceOnTime);
    case 14:
        return answer16(data, length, d.streamOnTime);
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

int vendorOut(Bus &b, Device &d, uint8_t request, uint16_t value, uint16_t index, unsigned char *data,
              uint16_t length)
{
    switch (request) {
    case 2:
        if (length != 512)
            return LIBUSB_ERROR_PIPE;
        d.testBlock = QByteArray(reinterpret_cast<const char *>(data), length);
        return length;
    case 3: { // one page, received scrambled, stored plain
        const qint64 offset = internalOffset(value, index, length);
        // Writes must be whole 2048-byte pages aligned from kInternalBase: offset 4096 is taken,
        // 4097 stalls.
        if (length != 2048 || offset < 0 || offset % 2048 != 0)
            return LIBUSB_ERROR_PIPE;
        unsigned char *page = d.internal.data() + offset;
        std::memcpy(page, data, length);
        WordScrambler::decode(page, length);
        return length;
    }
    case 4: // the other firmware starts: the device leaves the bus and comes back
        if (length != 0)
            return LIBUSB_ERROR_PIPE;
        // Each call toggles between the two firmwares. The new generation makes every open handle
        // and listed device object stale. offBusUntilMs keeps the device out of scans and hotplug
        // reports for reenumerationDelayMs, after which it shows up as a new arrival.
        d.mode = d.mode == Mode::Application ? Mode::Bootloader : Mode::Application;
        ++d.modeSwitches;
        d.generation = freshGeneration();
        d.offBusUntilMs = b.nowMs() + b.reenumerationDelayMs;
        d.status = 0;
        return 0;
    case 6: {
        const qint64 offset = externalOffset(value, index, length);
        // Between 1 and 256 bytes at any offset; unlike page writes to internal flash, no
        // alignment is required.
        if (length == 0 || length > 256 || offset < 0)
            return LIBUSB_ERROR_PIPE;
        std::memcpy(d.ext().data() + offset, data, length);
        return length;
    }
    case 7:
    case 8: {
        if (length != 4)
            return LIBUSB_ERROR_PIPE;
        // Request 7 sets the mask's bits and 8 clears them. With statusBit0StuckClear, bit 0 is
        // dropped from a set only: mask 0x5 sets just 0x4, while request 8 can still clear bit 0.
        quint32 mask = le32(data);
        if (request == 7) {
            if (d.statusBit0StuckClear)
                mask &= ~1u;
            d.status |= mask;
        } else {
            d.status &= ~mask;
        }
        return length;
    }
    case 11:
    case 12: {
        if (length != 2)
            return LIBUSB_ERROR_PIPE;
        // Little-endian: bytes E8 03 store 1000.
        const quint16 ms = quint16(data[0] | (data[1] << 8));
        (request == 11 ? d.deviceOnTime : d.streamOnTime) = ms;
        return length;
    }
    case 15:
        if (length != 0)
            return LIBUSB_ERROR_PIPE;
        ++d.updateConfigCount;
        d.takeUpConfiguration();
        return 0;
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

} // namespace

int firmwareControl(Bus &b, Device &d, uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                    unsigned char *data, uint16_t length)
{
    // A zero-length data stage may come with a null buffer; any other length needs one.
    if (length > 0 && !data)
        return LIBUSB_ERROR_INVALID_PARAM;
    // Of the standard requests, only GET_DESCRIPTOR for a string type is answered. The descriptor
    // index sits in the low byte of value.
    if (requestType == kStandardIn && request == LIBUSB_REQUEST_GET_DESCRIPTOR) {
        if ((value >> 8) != LIBUSB_DT_STRING)
            return LIBUSB_ERROR_PIPE;
        return stringDescriptor(d, value & 0xFF, data, length);
    }
    if (requestType == kVendorIn)
        return vendorIn(d, request, value, index, data, length);
    if (requestType == kVendorOut)
        return vendorOut(b, d, request, value, index, data, length);
    return LIBUSB_ERROR_PIPE;
}

int firmwareBulk(Bus &b, Device &d, unsigned char endpoint, unsigned char *data, int length)
{
    if (!data || length < 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    // The bootloader streams nothing.
    if (d.mode == Mode::Bootloader)
        return LIBUSB_ERROR_PIPE;
    // liveMs returns the frozen time while the bus clock is frozen, so repeated reads then return
    // the same frame.
    const qint64 now = b.liveMs();
    // Sized for the largest frame, the 1024-byte spectrum; the DMX endpoints fill only 512 of it.
    unsigned char frame[2 * kSpectrumBins];
    int size = 0;
    switch (endpoint) {
    case 0x81:
        spectrumAt(now, frame);
        size = 2 * kSpectrumBins;
        break;
    case 0x82:
        dmxOutAt(d, now, frame);
        size = kDmxChannels;
        break;
    case 0x83:
        dmxInAt(now, frame);
        size = kDmxChannels;
        break;
    default:
        return LIBUSB_ERROR_PIPE;
    }
    // A shorter buffer receives the frame's first bytes and the count says how many; length 0
    // moves nothing.
    const int n = qMin(length, size);
    std::memcpy(data, frame, std::size_t(n));
    return n;
}

} // namespace VirtualOrvel
