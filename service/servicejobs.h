#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "session/orvelsession.h"

class Upgrader;

// The memory service commands and the link's own commands, as jobs for an OrvelSession:
// each runs the device side on the session's worker; the front end shows the result
// (files, boxes, log lines) once the job has ended. None of them is cancelled half-way.
namespace ServiceJobs {

// Closes the link.
OrvelSession::Body disconnect();

// Internal flash from address, length bytes, in result.bytes (zeros from the chunk that
// failed on); Failed when a chunk did not come back in full.
OrvelSession::Body readInternal(quint32 address, int length);
// The test block; Failed when it did not go out whole.
OrvelSession::Body writeTestBlock();
// One application page filled with fill; the device result in deviceResult.
OrvelSession::Body writePage(quint32 address, quint8 fill);
// Starts the application, closes the link and opens it again.
OrvelSession::Body runApplication();
// bytes to external flash from address 0, read back and compared: result.verified.
OrvelSession::Body writeExternal(const QByteArray &bytes);
// length bytes of external flash filled with value; the device result in deviceResult.
OrvelSession::Body fillExternal(quint32 address, int length, quint8 value);
// External flash from address, length bytes, in result.bytes; Failed when refused.
OrvelSession::Body readExternal(quint32 address, int length);
// The status word in result.word; Failed when it could not be read.
OrvelSession::Body statusGet();
// Sets or clears the status bits of mask; Failed when the device refused.
OrvelSession::Body statusSet(quint32 mask);
OrvelSession::Body statusClear(quint32 mask);

// Installs the file upgrader was given (slotSetFileName) through the session's link: the
// upgrader's signals and outcome as on a thread of its own. Ok when installed, Failed
// otherwise (how it ended: upgrader.outcome()). Never cancelled once it started, as a
// page left half-written leaves no application. upgrader stays the caller's and must
// outlive the job; its own thread must not run meanwhile.
OrvelSession::Body installFirmware(Upgrader &upgrader);

} // namespace ServiceJobs
