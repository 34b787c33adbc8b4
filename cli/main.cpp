// orvelctl: the Orvel configurator's command-line companion, on the same core as the
// window.
#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

#include "cli/cli.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvelctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEL_VERSION));
    // The device link's debug lines stay out of the output unless asked for.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    int code = Cli::runCommandLine(app.arguments());
    // A result that did not reach stdout (a full disk, a closed pipe) is no success.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && code == Cli::Success) {
        std::fputs("orvelctl: standard output: cannot be written\n", stderr);
        code = Cli::BadFile;
    }
    std::fflush(stderr);
    return code;
}
