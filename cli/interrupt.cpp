/*
 * Installs a SIGINT and SIGTERM handler for an InterruptGuard's lifetime. Before deferInterrupts,
 * the handler writes the interrupt line and the prepared JSON copy, then exits at once. Afterwards
 * it only counts signals for interruptRequested to poll, and the second one exits at once. The
 * destructor restores the earlier handlers.
 */
#include "cli/interrupt.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "cli/cli.h"

namespace Cli {

namespace {

std::atomic<int> received{0};
std::atomic<bool> deferring{false};
struct sigaction previousInt;
struct sigaction previousTerm;
// Made before the handler is installed; the handler only reads it.
char jsonText[4096];
std::size_t jsonBytes = 0;

// Loops because write may take only part of the bytes, and gives up silently on an error or a
// zero-byte write.
void say(const char *text, std::size_t bytes)
{
    while (bytes > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, bytes);
        if (n <= 0)
            return;
        text += n;
        bytes -= std::size_t(n);
    }
}

void noted(int)
{
    if (!deferring.load()) {
        static const char line[] = "orvelctl: ";
        say(line, sizeof line - 1);
        say(kInterruptedAtOnce, sizeof kInterruptedAtOnce - 1);
        say("\n", 1);
        if (jsonBytes > 0) {
            [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, jsonText, jsonBytes);
        }
        _exit(Interrupted);
    }
    // fetch_add returns the old count: 0 for the first signal, which is only noted, and 1 or more
    // for any later one, which exits.
    if (received.fetch_add(1) >= 1) {
        static const char line[] = "orvelctl: interrupted again; stopped at once\n";
        say(line, sizeof line - 1);
        _exit(Interrupted);
    }
}

} // namespace

InterruptGuard::InterruptGuard(const QByteArray &jsonDocument)
{
    received = 0;
    deferring = false;
    // At most 4096 bytes are kept; a longer document is cut at that size.
    jsonBytes = std::size_t(qMin<qsizetype>(jsonDocument.size(), qsizetype(sizeof jsonText)));
    std::memcpy(jsonText, jsonDocument.constData(), jsonBytes);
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
    deferring = false;
}

void deferInterrupts()
{
    deferring = true;
}

bool interruptRequested()
{
    return received.load() > 0;
}

} // namespace Cli
