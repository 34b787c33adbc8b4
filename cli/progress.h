#pragma once

#include <QString>
#include <QTextStream>

namespace Cli {

// Progress of a long command on stderr: a bar redrawn in place on a terminal, and one
// "<phase> <percent>%" line per change otherwise (for logs and scripts).
class Progress
{
public:
    explicit Progress(QTextStream &err);
    ~Progress();

    void show(const QString &phase, int percent);
    // A line of text; a bar being drawn is ended first.
    void line(const QString &text);
    // Ends a bar being drawn.
    void finish();

private:
    QTextStream &err;
    bool terminal = false;
    bool drawing = false;
    QString phase;
    int percent = -1;
};

} // namespace Cli
