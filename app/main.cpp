/*
 * Builds the translator and application, runs WindowCycle with the command line's file argument,
 * and deletes both afterwards.
 */
#include <QApplication>
#include <QStringList>
#include <QTranslator>

#include "app/windowcycle.h"

int main(int argc, char *argv[])
{
    auto *translator = new QTranslator;
    auto *app = new QApplication(argc, argv);
    const int code = WindowCycle::run(*app, *translator, WindowCycle::fileArgument(app->arguments()));
    delete app;
    delete translator;
    return code;
}
