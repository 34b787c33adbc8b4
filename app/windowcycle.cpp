#include "app/windowcycle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include "app/configsession.h"
#include "app/settingsfile.h"
#include "app/unitrig.h"
#include "app/windowplace.h"
#include "app/zerno_bootloader.h"

namespace WindowCycle {

bool isRestartCode(int code)
{
    return code == RestartPolish || code == RestartEnglish || code == RestartDeutsch || code == RestartUnit;
}

bool loadCatalogue(QTranslator &translator, const QString &languageCode)
{
    const QString name = QStringLiteral("orvel_") + languageCode;
    if (translator.load(name))
        return true;
    // Started from a desktop menu the working directory is the home folder: fall back
    // to the installed catalogues, then to the ones beside the program.
    if (translator.load(name, QStringLiteral(ORVEL_INSTALL_TRANSLATIONS)))
        return true;
    return translator.load(name, QCoreApplication::applicationDirPath());
}

bool loadQtCatalogue(QTranslator &translator, const QString &languageCode)
{
    return translator.load(QStringLiteral("qtbase_") + languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString fileArgument(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return arguments[i];
    }
    return QString();
}

int run(QApplication &app, QTranslator &translator)
{
    return run(app, translator, QString());
}

int run(QApplication &app, QTranslator &translator, const QString &openPath)
{
    // Qt's own texts: standard buttons and dialogs.
    QTranslator qtTranslator;
    // Each unit's configurations (its document) belong to the run; their undo history and
    // the log outlive each window too.
    UnitRig rig;
    int code = 0;
    bool firstCycle = true;
    // A window rebuilt after a language change comes back to where the last one was.
    WindowPlace place;
    do {
        const QString language = SettingsFile::readOrCreate();
        loadQtCatalogue(qtTranslator, language);
        app.installTranslator(&qtTranslator);
        loadCatalogue(translator, language);
        app.installTranslator(&translator);

        auto *window = new Zerno_bootloader(nullptr, rig.current());
        window->setWindowTitle(rig.title());
        window->setUnits(&rig);
        WindowLanguage::mark(window, language);
        if (!firstCycle)
            place.restore(window);
        window->show();
        if (firstCycle && !openPath.isEmpty())
            QTimer::singleShot(0, window, [window, openPath] { window->openFile(openPath); });
        firstCycle = false;
        code = app.exec();
        place = WindowPlace::of(window);
        delete window;
    } while (isRestartCode(code));
    return code;
}

} // namespace WindowCycle
