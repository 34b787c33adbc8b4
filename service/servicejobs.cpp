/*
 * The device side of each service command, packaged as a session job body. Each factory captures
 * its arguments by value and returns a lambda that the session runs with a JobContext, whose
 * device() is the link to use; the lambda calls MemoryService or USBTALIX and reports through
 * JobResult, which fromDeviceResult and fromRead fill the same way for every command.
 * installFirmware instead captures a pointer to an Upgrader the caller keeps alive.
 */
#include "service/servicejobs.h"

#include "device/usbtalix.h"
#include "service/memoryservice.h"
#include "service/upgrader.h"

namespace ServiceJobs {

namespace {

// Failed unless the device result is 0.
JobResult fromDeviceResult(int deviceResult)
{
    JobResult result;
    result.deviceResult = deviceResult;
    // A nonzero device result marks the job Failed and stays readable in deviceResult.
    if (deviceResult != 0)
        result.status = JobStatus::Failed;
    return result;
}

// A memory read's bytes (a chunk not delivered stays zero), failed unless it was whole.
template <class Read>
JobResult fromRead(const Read &read)
{
    JobResult result;
    result.bytes = read.bytes;
    if (!read.ok())
        result.status = JobStatus::Failed;
    return result;
}

} // namespace

OrvelSession::Body disconnect()
{
    return [](JobContext &context) {
        context.device().Close();
        // The result of Close is not looked at; the job ends Ok.
        return JobResult();
    };
}

OrvelSession::Body readInternal(quint32 address, int length)
{
    return [address, length](JobContext &context) {
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device); // gives up once the Orvel stopped answering
        return fromRead(MemoryService::readInternalFlash(device, address, length));
    };
}

OrvelSession::Body writeTestBlock()
{
    return [](JobContext &context) {
        JobResult result;
        if (!MemoryService::sendTestBlock(context.device()).ok())
            result.status = JobStatus::Failed;
        return result;
    };
}

OrvelSession::Body writePage(quint32 address, quint8 fill)
{
    return [address, fill](JobContext &context) {
        return fromDeviceResult(MemoryService::writeFilledPage(context.device(), address, fill));
    };
}

OrvelSession::Body runApplication()
{
    return [](JobContext &context) {
        USBTALIX &device = context.device();
        device.RunApplication();
        // The link is closed and opened again after the start; none of these results is looked at,
        // and the job ends Ok.
        device.Close();
        device.Open();
        return JobResult();
    };
}

OrvelSession::Body writeExternal(const QByteArray &bytes)
{
    return [bytes](JobContext &context) {
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device); // gives up once the Orvel stopped answering
        JobResult result;
        const MemoryService::VerifiedWrite status = MemoryService::writeExternalVerified(device, 0, bytes).status;
        // verified carries the VerifiedWrite value as an int, Ok being 0.
        result.verified = int(status);
        if (status != MemoryService::VerifiedWrite::Ok)
            result.status = JobStatus::Failed;
        return result;
    };
}

OrvelSession::Body fillExternal(quint32 address, int length, quint8 value)
{
    return [address, length, value](JobContext &context) {
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device); // gives up once the Orvel stopped answering
        return fromDeviceResult(MemoryService::fillExternalFlash(device, address, length, value));
    };
}

OrvelSession::Body readExternal(quint32 address, int length)
{
    return [address, length](JobContext &context) {
        USBTALIX &device = context.device();
        const UsbDevice::Command command(device); // gives up once the Orvel stopped answering
        return fromRead(MemoryService::readExternalFlash(device, address, length));
    };
}

OrvelSession::Body statusGet()
{
    return [](JobContext &context) {
        quint32 word = 0;
        // word starts at 0 and holds whatever GetStatus left in it, also when the job failed.
        JobResult result = fromDeviceResult(context.device().GetStatus(word));
        result.word = word;
        return result;
    };
}

OrvelSession::Body statusSet(quint32 mask)
{
    return [mask](JobContext &context) { return fromDeviceResult(context.device().SetStatusBits(mask)); };
}

OrvelSession::Body statusClear(quint32 mask)
{
    return [mask](JobContext &context) { return fromDeviceResult(context.device().ClearStatusBits(mask)); };
}

OrvelSession::Body installFirmware(Upgrader &upgrader)
{
    // A pointer is captured, so the job acts on the caller's upgrader, not on a copy.
    Upgrader *run = &upgrader;
    return [run](JobContext &) {
        JobResult result;
        // Any outcome other than Installed marks the job Failed.
        if (run->install() != Upgrader::Outcome::Installed)
            result.status = JobStatus::Failed;
        return result;
    };
}

} // namespace ServiceJobs
