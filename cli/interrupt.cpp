#include "cli/interrupt.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

#include "cli/cli.h"

namespace Cli {

namespace {

std::atomic<int> received{0};
struct sigaction previousInt;
struct sigaction previousTerm;

void noted(int)
{
    if (received.fetch_add(1) >= 1) {
        static const char line[] = "orvelctl: interrupted again; stopped at once\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line, sizeof line - 1);
        _exit(Interrupted);
    }
}

} // namespace

InterruptGuard::InterruptGuard()
{
    received = 0;
    struct sigaction action = {};
    action.sa_handler = noted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool interruptRequested()
{
    return received.load() > 0;
}

} // namespace Cli
