// Help > "User guide" (F1): opens the guide's page with the desktop's viewer, or says why
// it cannot.
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include "app/zerno_bootloader.h"
#include "helpers/dialogwatcher.h"
#include "helpers/ownsettings.h"
#include "helpers/testdir.h"

using TestUi::DialogWatcher;

// Takes the URLs the desktop would open, in place of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URLs in the order the desktop was asked to open them.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this slot by the name "open" passed to setUrlHandler, so the two must
    // match.
    void open(const QUrl &url) { urls << url; }
};

// The "User guide" entry of the Help menu: its place and shortcut, its translations, what F1
// opens, and the message shown when no guide exists.
class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestUi::useOwnSettingsStore(); }
    void helpMenuOffersTheGuideFirst();
    void menuTextIsTranslated_data();
    void menuTextIsTranslated();
    void f1OpensTheGuideBesideTheProgram();
    void missingGuideIsNamed();
};

void TestUserGuide::helpMenuOffersTheGuideFirst()
{
    ScopedWorkDir dir;
    Zerno_bootloader window;
    // Looked up by object name under the menu bar, so the name in the form must stay "menuHelp".
    auto *help = window.menuBar()->findChild<QMenu *>(QStringLiteral("menuHelp"));
    QVERIFY(help);
    const QList<QAction *> actions = help->actions();
    QVERIFY(actions.size() >= 2);
    QCOMPARE(actions.at(0)->objectName(), QStringLiteral("actionUserGuide"));
    QCOMPARE(actions.at(0)->text(), QStringLiteral("User guide"));
    // F1 must be the action's own shortcut, which is what the key click in
    // f1OpensTheGuideBesideTheProgram relies on.
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(Qt::Key_F1));
    // The information dialog stays in the menu.
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Orvel - info"));
}

void TestUserGuide::menuTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::newRow("pl") << "pl" << QStringLiteral("Instrukcja obsługi");
    QTest::newRow("de") << "de" << QStringLiteral("Benutzerhandbuch");
}

void TestUserGuide::menuTextIsTranslated()
{
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QTranslator translator;
    // Loads orvel_<language>.qm from ORVEL_QM_DIR.
    QVERIFY(translator.load(QStringLiteral("orvel_") + language, QStringLiteral(ORVEL_QM_DIR)));
    QCoreApplication::installTranslator(&translator);
    // Declared after the translator, so it is destroyed first: the translator is removed before it
    // goes out of scope.
    auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    ScopedWorkDir dir;
    // The window is built after the translator is installed, so its texts are translated at
    // construction.
    Zerno_bootloader window;
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("actionUserGuide"))->text(), menu);
    // The two messages are translated too.
    for (const char *text : {"The user guide is not installed: %1 is missing.",
                             "No program to show the user guide %1 was found."}) {
        // An empty result means no translation for the "Zerno_bootloader" context. "%1" must
        // survive, so that arg() can still insert the path.
        const QString translated = translator.translate("Zerno_bootloader", text);
        QVERIFY2(!translated.isEmpty() && translated.contains(QLatin1String("%1")), text);
    }
}

void TestUserGuide::f1OpensTheGuideBesideTheProgram()
{
    // A guide built into the program's folder, as ORVEL_GUIDE builds it beside orvel.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/guide");
    // The folder must not exist before the test, so that removing it recursively afterwards
    // deletes nothing else.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QDir().mkpath(folder));
    auto cleanup = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString page = folder + QStringLiteral("/index.html");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body>guide</body></html>");
    file.close();

    UrlCatcher catcher;
    // file: URLs now go to catcher instead of a viewer; the scope guard restores the default for
    // the later tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    ScopedWorkDir dir;
    Zerno_bootloader window;
    // A window shortcut only fires in the active window, hence the wait for activation before the
    // key click.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DialogWatcher dialogs;
    QTest::keyClick(&window, Qt::Key_F1);
    // Polls, in case the URL is opened later in the event loop rather than during the key click.
    QTRY_COMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.at(0), QUrl::fromLocalFile(page));
    QVERIFY(dialogs.records().isEmpty());
}

void TestUserGuide::missingGuideIsNamed()
{
    // An installed guide would be opened instead of the message this test checks.
    if (QFileInfo::exists(QStringLiteral(ORVEL_INSTALL_GUIDE)))
        QSKIP("a guide is installed on this machine");
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/guide/index.html")));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    ScopedWorkDir dir;
    Zerno_bootloader window;
    DialogWatcher dialogs;
    // Answers the message box ahead of time, so trigger() returns.
    dialogs.pressButton(QMessageBox::Ok);
    window.findChild<QAction *>(QStringLiteral("actionUserGuide"))->trigger();
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(dialogs.records().at(0).title, QStringLiteral("User guide"));
    // The path appears with native separators, as the window formats it.
    QCOMPARE(dialogs.records().at(0).text,
             QStringLiteral("The user guide is not installed: %1 is missing.")
                 .arg(QDir::toNativeSeparators(QStringLiteral(ORVEL_INSTALL_GUIDE))));
    QVERIFY(catcher.urls.isEmpty());
}

QTEST_MAIN(TestUserGuide)
#include "tst_userguide.moc"
