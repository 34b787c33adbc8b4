// The application shell: settings file, window cycles and languages, the window's
// static face and the information dialog.
#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "app/information.h"
#include "app/settingsfile.h"
#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"
#include "helpers/dialogwatcher.h"
#include "helpers/shownwindow.h"
#include "helpers/testdir.h"

namespace {

// Qt Test suite for the application shell: the settings file that holds the interface language,
// the window cycle that rebuilds the main window after a language change, the main window's layout
// at start, and the information dialog. Settings tests run in a ScopedWorkDir and compare the
// bytes of orvel.init before and after SettingsFile::readOrCreate. Cycle tests give CycleScript
// one step per expected window. Each time a new main window appears, the next step runs on it, and
// the caption of its first tab is recorded so the language of each window can be checked
// afterwards. Each cycle test removes its translator from the application before it returns.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened, whether missing or a folder, reads as an empty array, the same
    // as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY records it and returns from this helper only, so the calling test carries
    // on and fails later on its comparisons.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The exit-code test expects this to be null once the cycle has ended, meaning no main window is
// left shown.
Zerno_bootloader *currentWindow() { return TestUi::shownMainWindow(); }

// Runs the window cycles; every time a new window shows up, the next step runs on it.
struct CycleScript
{
    // One step per window the cycle is expected to open, run in order on the first, second and
    // later windows.
    QList<TestUi::WindowFollower::Step> steps;
    QList<QString> tabTitles; // "Settings" tab caption of each window seen
    // Wraps every step so that the window's first tab caption is recorded before the step acts.
    // Steps are captured by value because the wrapped list outlives the loop variable.
    int run(QApplication &, QTranslator &translator)
    {
        TestUi::WindowFollower follow;
        for (const TestUi::WindowFollower::Step &step : steps)
            follow.steps << [this, step](Zerno_bootloader *w) {
                // The caption is read before the step runs, since steps close the window or
                // trigger the rebuild.
                tabTitles << w->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0);
                step(w);
            };
        // The tests compare this result with the application's exit code: 0 after a plain close,
        // and the given code after QCoreApplication::exit.
        return follow.run(translator);
    }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies the row table for the slot of the
// same name without the suffix.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void settingsFirstStartWritesDefault();
    void settingsReading_data();
    void settingsReading();
    void settingsUnreadableFolderGivesEmptyLanguage();

    void windowFace();
    void informationDialog();
    void helpMenuOffersInformation();

    void languageChangeRebuildsWindow_data();
    void languageChangeRebuildsWindow();
    void otherExitCodesEndTheProgram_data();
    void otherExitCodesEndTheProgram();
    void germanFromSettingsFile();
    void catalogueFoundBesideTheProgram();
    void languageChangeKeepsPlace();
};

void TestShell::settingsFirstStartWritesDefault()
{
    ScopedWorkDir dir;
    // In a fresh work directory with no orvel.init, the language defaults to "en" and the default
    // document is written byte for byte.
    QCOMPARE(SettingsFile::readOrCreate(), QStringLiteral("en"));
    QCOMPARE(readAll(dir.file("orvel.init")), QByteArray("<ini device=\"Orvel\">\n <lang>en</lang>\n</ini>\n"));
}

void TestShell::settingsReading_data()
{
    // Columns are: the file's bytes, the language readOrCreate must return, and whether the file
    // must be replaced by the English default. The rows show that the first lang element at any
    // depth wins, the root's name and attributes are ignored, a missing or empty lang gives an
    // empty string and leaves the file as it was, and only malformed or empty files are replaced.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("plain pl") << QByteArray("<ini device=\"Orvel\"><lang>pl</lang></ini>") << "pl" << false;
    QTest::newRow("first lang anywhere wins")
        << QByteArray("<x><a><b><lang>de</lang></b></a><lang>pl</lang></x>") << "de" << false;
    QTest::newRow("root name and attribute not read") << QByteArray("<other device=\"X\"><lang>pl</lang></other>") << "pl"
                                                      << false;
    QTest::newRow("no lang keeps the file") << QByteArray("<ini device=\"Orvel\"/>") << "" << false;
    QTest::newRow("empty lang") << QByteArray("<ini><lang/></ini>") << "" << false;
    QTest::newRow("malformed is replaced") << QByteArray("<ini><lang>pl</lang>") << "en" << true;
    QTest::newRow("empty file is replaced") << QByteArray() << "en" << true;
}

void TestShell::settingsReading()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, language);
    QFETCH(bool, rewritten);
    ScopedWorkDir dir;
    writeAll(dir.file("orvel.init"), content);
    QCOMPARE(SettingsFile::readOrCreate(), language);
    // A replaced file must equal SettingsFile::document("en") exactly. Any other file must still
    // hold the bytes that were written.
    QCOMPARE(readAll(dir.file("orvel.init")), rewritten ? SettingsFile::document(QStringLiteral("en")) : content);
    // The reader over memory that the file reader runs: a malformed document is not taken.
    const SettingsFile::Content parsed = SettingsFile::parse(content);
    // parse reports not well formed exactly for the rows that get rewritten, and then gives an
    // empty language rather than "en".
    QCOMPARE(parsed.wellFormed, !rewritten);
    QCOMPARE(parsed.language, rewritten ? QString() : language);
}

void TestShell::settingsUnreadableFolderGivesEmptyLanguage()
{
    ScopedWorkDir dir;
    // A folder in place of the file: it can be neither read nor written.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("orvel.init")));
    // With the path taken by a folder, reading gives an empty language rather than the "en"
    // default, and write reports failure.
    QCOMPARE(SettingsFile::readOrCreate(), QString());
    QVERIFY(!SettingsFile::write(QStringLiteral("pl")));
}

void TestShell::windowFace()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    w.show();
    auto *tabs = TestUi::find<QTabWidget>(&w, "tabWidget");
    QVERIFY(tabs);
    // Five tabs, with Settings first and selected at start (checked just below).
    QCOMPARE(tabs->count(), 5);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, QStringList({"Settings", "DMX In/Out", "Streams", "Patching", "Globals"}));
    QCOMPARE(tabs->currentIndex(), 0);

    // Buttons that must be present but hidden in a new window. QVERIFY2 prints the name, so a
    // missing or visible button is identified.
    const QStringList hidden = {"pushButtonCreateUpg", "pushButtonCreateBootBin", "pushButtonRunApplication",
                                "pushButtonRead", "pushButtonReadExternalFlash", "pushButtonWrite",
                                "pushButtonWriteExternalFlash", "pushButtonWriteExtFlashBin", "pushButtonWritePage",
                                "pushButtonGetFFT", "pushButtonStatusClr", "pushButtonStatusGet",
                                "pushButtonStatusSet"};
    for (const QString &name : hidden) {
        auto *b = TestUi::find<QPushButton>(&w, name);
        // The null check comes first, so a missing widget fails with its name instead of being
        // dereferenced.
        QVERIFY2(b && !b->isVisible(), qPrintable(name));
    }
    const QList<QPair<QString, QString>> shown = {{"pushButtonConnect", "Connect"},
                                                  {"pushButtonDisconnect", "Disconnect"},
                                                  {"pushButtonCHF", "Firmware Change"}};
    for (const auto &[name, text] : shown) {
        auto *b = TestUi::find<QPushButton>(&w, name);
        QVERIFY2(b && b->isVisible(), qPrintable(name));
        QCOMPARE(b->text(), text);
    }

    // One-based configuration numbers 1 to 16, shown with a prefix.
    auto *cfg = TestUi::find<QSpinBox>(&w, "spinBoxCurrentCfg");
    QCOMPARE(cfg->prefix(), QStringLiteral("Configuration "));
    QCOMPARE(cfg->minimum(), 1);
    QCOMPARE(cfg->maximum(), 16);
    QCOMPARE(cfg->text(), QStringLiteral("Configuration 1"));

    // Both timer boxes share the same range, step and one decimal place.
    for (const char *name : {"doubleSpinBoxDeviceOnTime", "doubleSpinBoxStreamOnTime"}) {
        auto *box = TestUi::find<QDoubleSpinBox>(&w, name);
        QVERIFY(box);
        QCOMPARE(box->decimals(), 1);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 20.0);
        QCOMPARE(box->singleStep(), 0.1);
        // Nobody read, loaded or entered the timers yet: the boxes say so, with no unit.
        QCOMPARE(box->text(), QStringLiteral("unknown"));
        QCOMPARE(box->suffix(), QString());
    }

    const QList<QPair<QString, QString>> bars = {{"progressBarFlash", "Flash %p%"},
                                                 {"progressBarExtFlashWr", "External flash write %p%"},
                                                 {"progressBarExtFlashRd", "External flash verify %p%"}};
    // The resize and event processing let the layout give the bars real heights before they are
    // checked against the 15-pixel cap.
    w.resize(1200, 1100);
    QApplication::processEvents();
    for (const auto &[name, format] : bars) {
        auto *bar = TestUi::find<QProgressBar>(&w, name);
        QCOMPARE(bar->format(), format);
        QCOMPARE(bar->maximumHeight(), 15);
        QVERIFY(bar->height() <= 15);
    }
    // QProgressBar replaces %p with the percent done. The expected "Flash 37%" holds for the
    // default 0 to 100 range.
    auto *flash = TestUi::find<QProgressBar>(&w, "progressBarFlash");
    flash->setValue(37);
    QCOMPARE(flash->text(), QStringLiteral("Flash 37%"));

    // The File menu ends with what it held; Open, Save and Save As come before.
    auto *menuFile = TestUi::find<QMenu>(&w, "menuFile");
    // Separators are skipped, so the last two entries compared are real items.
    QStringList fileItems;
    for (QAction *a : menuFile->actions())
        if (!a->isSeparator())
            fileItems << a->text();
    QCOMPARE(fileItems.mid(fileItems.size() - 2), QStringList({"Preview with music...", "Exit"}));
    auto *menuLanguage = TestUi::find<QMenu>(&w, "menuLanguage");
    QStringList visibleLanguages;
    for (QAction *a : menuLanguage->actions())
        if (a->isVisible())
            visibleLanguages << a->text();
    // Only English and Polish are offered. The Deutsch action exists but stays hidden, even when
    // German is the active language (see germanFromSettingsFile).
    QCOMPARE(visibleLanguages, QStringList({"English", "Polish"}));
    QVERIFY(!TestUi::find<QAction>(&w, "actionDeutsch")->isVisible());
}

void TestShell::informationDialog()
{
    ScopedWorkDir dir;
    Information dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogInfo"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvel Information"));
    // The exact size is compared, along with title, text and a single centred OK button.
    QCOMPARE(dialog.size(), QSize(258, 269));
    QVERIFY(dialog.label->text().contains(QStringLiteral("Orvel driver configuration software")));
    QVERIFY(dialog.label->alignment() & Qt::AlignHCenter);
    QVERIFY(dialog.labelVersion->text().isEmpty());
    QCOMPARE(dialog.buttonBox->buttons().size(), 1);
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Ok));
    QVERIFY(dialog.buttonBox->centerButtons());

    // OK and Escape both close it.
    QTimer::singleShot(0, &dialog, [&] { dialog.buttonBox->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The same dialog is run again. Escape rejects it, so this exec returns Rejected.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestShell::helpMenuOffersInformation()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    w.show();
    auto *info = TestUi::find<QAction>(&w, "actionZerno_info");
    QCOMPARE(info->text(), QStringLiteral("Orvel - info"));
    bool offered = false;
    // Searches every top-level menu of the menu bar for a submenu holding the info action, without
    // tying it to a particular menu.
    for (QAction *top : w.menuBar()->actions())
        if (top->menu() && top->menu()->actions().contains(info))
            offered = true;
    QVERIFY(offered);

    // The watcher is set up before the trigger. One record exists right after trigger returns, so
    // the dialog opens and is closed by OK within the trigger call.
    TestUi::DialogWatcher watcher;
    watcher.pressButton(QDialogButtonBox::Ok);
    info->trigger();
    QCOMPARE(watcher.records().size(), 1);
    QCOMPARE(watcher.records().first().title, QStringLiteral("Orvel Information"));
}

void TestShell::languageChangeRebuildsWindow_data()
{
    // Columns are: the Language menu action, the code it must write to orvel.init, and the first
    // tab's caption in the rebuilt window.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("settingsTab");

    QTest::newRow("Polish") << "actionPolish" << "pl" << "Ustawienia";
    QTest::newRow("English") << "actionEnglish" << "en" << "Settings";
    QTest::newRow("Deutsch") << "actionDeutsch" << "de" << "Einstellungen";
}

// The first window comes up in English and triggers the language action. The second window reads
// the settings file and title, then closes. The English row also expects two captions, so choosing
// the language already shown still rebuilds the window.
void TestShell::languageChangeRebuildsWindow()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(QString, settingsTab);
    ScopedWorkDir dir(true);
    QTranslator translator;
    CycleScript script;
    QByteArray fileAfterChange;
    script.steps << [&](Zerno_bootloader *w) { TestUi::find<QAction>(w, action)->trigger(); }
                 << [&](Zerno_bootloader *w) {
                        // Read in the rebuilt window, so it shows what the language change wrote
                        // before the program ends.
                        fileAfterChange = readAll(dir.file("orvel.init"));
                        QCOMPARE(w->windowTitle(), QStringLiteral("Orvel v3.03"));
                        w->close();
                    };
    const int code0 = script.run(*qApp, translator);
    QCOMPARE(code0, 0);
    QCOMPARE(script.tabTitles, QList<QString>({"Settings", settingsTab}));
    QCOMPARE(fileAfterChange, SettingsFile::document(code));
    // Removed so the translation does not stay installed for later tests.
    qApp->removeTranslator(&translator);
}

void TestShell::otherExitCodesEndTheProgram_data()
{
    // Exit codes the cycle must pass through unchanged after a single window.
    QTest::addColumn<int>("exitCode");
    QTest::newRow("-14") << -14;
    QTest::newRow("-10") << -10;
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
}

void TestShell::otherExitCodesEndTheProgram()
{
    QFETCH(int, exitCode);
    ScopedWorkDir dir;
    QTranslator translator;
    CycleScript script;
    // The only step exits from the first window with the row's code.
    script.steps << [&](Zerno_bootloader *) { QCoreApplication::exit(exitCode); };
    QCOMPARE(script.run(*qApp, translator), exitCode);
    // One window only: no rebuild happened for this code, and no window is shown afterwards.
    QCOMPARE(script.tabTitles.size(), 1);
    QVERIFY(!currentWindow());
    qApp->removeTranslator(&translator);
}

void TestShell::germanFromSettingsFile()
{
    ScopedWorkDir dir(true);
    // The settings file names German before the first window exists, so the cycle starts in
    // German.
    writeAll(dir.file("orvel.init"), SettingsFile::document(QStringLiteral("de")));
    QTranslator translator;
    CycleScript script;
    QString deutschVisible;
    script.steps << [&](Zerno_bootloader *w) {
        deutschVisible = TestUi::find<QAction>(w, "actionDeutsch")->isVisible() ? "visible" : "hidden";
        w->close();
    };
    QCOMPARE(script.run(*qApp, translator), 0);
    QCOMPARE(script.tabTitles, QList<QString>({"Einstellungen"}));
    // German is shown, yet its menu action stays hidden.
    QCOMPARE(deutschVisible, QStringLiteral("hidden"));
    qApp->removeTranslator(&translator);
}

void TestShell::catalogueFoundBesideTheProgram()
{
    // Started from a desktop menu the working directory holds no catalogue; the one
    // beside the program (or installed) is used.
    ScopedWorkDir dir;
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/orvel_pl.qm");
    // QFile::copy does not overwrite an existing file, so any old copy is removed first.
    QFile::remove(besideProgram);
    QVERIFY(QFile::copy(QStringLiteral(ORVEL_QM_DIR "/orvel_pl.qm"), besideProgram));
    QTranslator translator;
    QVERIFY(WindowCycle::loadCatalogue(translator, QStringLiteral("pl")));
    // The catalogue found beside the program translates the Settings caption in the window's
    // translation context.
    QCOMPARE(translator.translate("Zerno_bootloaderClass", "Settings"), QStringLiteral("Ustawienia"));
}

// A language change rebuilds the window in the new language where the user was: the same
// size, splitter, tab and configuration, the Orvel named in the status bar as before, and
// the Language menu marking the language shown.
void TestShell::languageChangeKeepsPlace()
{
    ScopedWorkDir dir(true);
    QTranslator translator;
    CycleScript script;
    QSize size;
    QList<int> splitterSizes;
    QString statusBefore, statusAfter;
    // Checked language actions, first from the old window and then appended from the rebuilt one.
    QStringList marked;
    // Start values differ from the expected 5 and 2, so a step that never ran cannot pass.
    int configuration = 0, tab = -1;
    const auto statusText = [](Zerno_bootloader *w) {
        return TestUi::find<QLabel>(w, "deviceStatusLabel")->text();
    };
    const auto markedLanguages = [](Zerno_bootloader *w) {
        QStringList list;
        for (const char *name : {"actionEnglish", "actionPolish", "actionDeutsch"})
            if (TestUi::find<QAction>(w, name)->isChecked())
                list << QLatin1String(name);
        return list;
    };
    // The first window sets the state to keep: size, the third tab, configuration 5, a
    // configuration read (waited for) and a splitter moved by 40 pixels. It then switches to
    // Polish.
    script.steps << [&](Zerno_bootloader *w) {
        marked = markedLanguages(w);
        w->resize(1000, 680);
        TestUi::find<QTabWidget>(w, "tabWidget")->setCurrentIndex(2);
        TestUi::find<QSpinBox>(w, "spinBoxCurrentCfg")->setValue(5);
        TestUi::find<QPushButton>(w, "pushButtonCfgGet")->click();
        TestUi::waitForJobs();
        statusBefore = statusText(w);
        auto *splitter = TestUi::find<QSplitter>(w, "streamsSplitter");
        // The short waits let the splitter lay out before its sizes are read and after they are
        // set.
        QTest::qWait(20);
        const QList<int> sizes = splitter->sizes();
        // Moves 40 pixels from the first pane to the second. value() gives 0 for a missing pane.
        splitter->setSizes({sizes.value(0) - 40, sizes.value(1) + 40});
        QTest::qWait(20);
        // Records the sizes the splitter actually took after its limits, since these are what the
        // rebuilt window must match.
        splitterSizes = splitter->sizes();
        TestUi::find<QAction>(w, "actionPolish")->trigger();
    } << [&](Zerno_bootloader *w) {
        QTest::qWait(20);
        size = w->size();
        tab = TestUi::find<QTabWidget>(w, "tabWidget")->currentIndex();
        configuration = TestUi::find<QSpinBox>(w, "spinBoxCurrentCfg")->value();
        splitterSizes << TestUi::find<QSplitter>(w, "streamsSplitter")->sizes();
        statusAfter = statusText(w);
        marked << markedLanguages(w);
        w->close();
    };
    QCOMPARE(script.run(*qApp, translator), 0);
    QCOMPARE(script.tabTitles, QList<QString>({"Settings", "Ustawienia"}));
    // The old window marks only English and the new one only Polish.
    QCOMPARE(marked, QStringList({"actionEnglish", "actionPolish"}));
    QCOMPARE(size, QSize(1000, 680));
    QCOMPARE(tab, 2);
    QCOMPARE(configuration, 5);
    QCOMPARE(splitterSizes.size(), 4);
    QCOMPARE(splitterSizes.mid(2), splitterSizes.mid(0, 2));
    // Only the word for revision changes with the language. The rest of the status text is carried
    // over unchanged.
    QCOMPARE(statusBefore, QStringLiteral("Orvel 240500017 · firmware 3.3 (revision 0)"));
    QCOMPARE(statusAfter, QStringLiteral("Orvel 240500017 · firmware 3.3 (rewizja 0)"));
    qApp->removeTranslator(&translator);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
