// A stand-in for the USB library in which one Orvel-like device gives whatever answers a
// script holds: a damaged or hostile device, for the device-answer fuzz target.
//
// The script is read front to back. Every opening of the device and every transfer takes
// one control byte c:
//   c < 0x80          the transfer goes through in full; an IN transfer takes its answer
//                     from the script (the bytes that follow; zeros once it ends)
//   0x80 .. 0xBF      a healthy answer, from the script nothing more: the model and brand
//                     codes, a status word with the configuration access bit set, a
//                     serial number string, zeros for anything else
//   0xC0 .. 0xDF      a short transfer: the next byte modulo (length + 1) gives how many
//                     bytes move (an IN answer's bytes follow)
//   0xE0 .. 0xEF      a time-out; a bulk read first receives (next byte modulo
//                     (length + 1)) bytes that follow
//   0xF0 .. 0xFF      a failure: an I/O error, a stall, a device that left, an overflow
// An opening takes c >= 0xF0 as refused (permission, busy, gone, I/O) and anything else
// as opened. Once the script has ended, every opening and transfer fails as for a device
// that left the bus, so every retry loop comes to an end.
#pragma once

#include <QByteArray>

namespace AnswerUsb {

// Starts the script afresh (the bytes are copied).
void load(const QByteArray &script);
// The number of transfers and openings the script has answered so far.
int calls();
// The number of handles the program holds open.
int openHandles();

} // namespace AnswerUsb
