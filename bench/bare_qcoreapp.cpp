// The least a Qt command-line program does: a QCoreApplication that starts and exits.
// The start-up yardstick for orvelctl.
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
