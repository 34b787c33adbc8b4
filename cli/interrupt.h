#pragma once

namespace Cli {

// While it lives, SIGINT and SIGTERM do not end the process: they are noted, and the
// command finishes the transfer in flight, says what state the Orvel is in and exits
// with 130. A second signal ends the process at once (exit 130).
class InterruptGuard
{
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;
};

} // namespace Cli
