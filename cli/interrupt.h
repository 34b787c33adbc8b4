#pragma once

#include <QByteArray>

namespace Cli {

// While it lives, SIGINT and SIGTERM end the process at once (exit 130) with the interrupt
// line on stderr and, when given, jsonDocument on stdout: a wait for a file, a pipe or a
// unit ends there, and nothing has been sent to an Orvel yet. Once device work began
// (deferInterrupts) a signal is noted instead: the command finishes the transfer in
// flight, says what state the Orvel is in and exits with 130. A second signal ends the
// process at once (exit 130).
class InterruptGuard
{
public:
    explicit InterruptGuard(const QByteArray &jsonDocument = QByteArray());
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;
};

// From now on until the guard ends, a signal is noted and answered between transfers.
void deferInterrupts();

// The interrupt line and JSON state of a signal that arrived before any device work.
inline constexpr char kInterruptedAtOnce[] = "interrupted before anything was sent to an Orvel or written to a file";

} // namespace Cli
