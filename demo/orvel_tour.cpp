// orvel-tour: starts the program against the virtual Orvel without a display, walks the
// main job (Connect, Configuration Get, an edit of two configurations that the strip marks
// until Send changed writes them, the live tabs, Patching, Globals) and saves a
// screenshot of the window at each step. Used by the README's run command on machines
// with no display.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

#include "app/settingsfile.h"
#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"
#include "session/orvelsession.h"
#include "tables/mytablewidgetitems.h"

namespace {

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A demo answers every question box with its default: Yes to a retry question.
void answerModalBoxes()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        std::printf("  message box: %s\n", qPrintable(box->text().simplified()));
        if (QPushButton *def = box->defaultButton())
            def->click();
        else
            box->accept();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QTranslator translator;
    QApplication app(argc, argv);
    const QString outDir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots")).absolutePath();
    QDir().mkpath(outDir);

    WindowCycle::loadCatalogue(translator, SettingsFile::readOrCreate());
    app.installTranslator(&translator);

    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &answerModalBoxes);
    boxes.start(50);

    auto *window = new Zerno_bootloader;
    window->setWindowTitle(QStringLiteral("Orvel v3.03"));
    window->resize(1024, 760);
    window->show();
    spin(300);

    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *log = window->findChild<QTextBrowser *>(QStringLiteral("txt"));
    int shot = 0;
    auto save = [&](const char *name) {
        const QString path = QStringLiteral("%1/%2-%3.png").arg(outDir).arg(++shot, 2, 10, QLatin1Char('0')).arg(QLatin1String(name));
        window->grab().save(path);
        std::printf("saved %s\n", qPrintable(path));
    };
    // Device commands run as jobs of the Orvel's session: wait for their ends.
    auto settle = [&] {
        auto *orvel = window->findChild<OrvelSession *>();
        while (orvel && orvel->busy())
            spin(20);
    };
    auto click = [&](const char *button) {
        if (auto *b = window->findChild<QPushButton *>(QString::fromLatin1(button)))
            b->click();
        spin(200);
        settle();
    };

    save("start");
    click("pushButtonConnect");
    click("pushButtonCfgGet");
    std::printf("log view:\n%s\n", qPrintable(log ? log->toPlainText() : QString()));
    save("settings-after-connect-and-get");

    // Two configurations edited in the patch table: the strip marks them, the label and
    // the title say the Orvel does not hold them, until Send changed writes them.
    tabs->setCurrentIndex(3);
    for (int number : {2, 5}) {
        window->findChild<QSpinBox *>(QStringLiteral("spinBoxCurrentCfg"))->setValue(number);
        for (QTableWidget *t : window->findChildren<QTableWidget *>())
            if (t->rowCount() == 52 && t->item(0, 0))
                t->item(0, 0)->setData(CfgValueRole, 7u);
        spin(100);
    }
    save("patching-two-configurations-not-on-the-orvel");
    if (auto *send = window->findChild<QAction *>(QStringLiteral("actionSendChanged")))
        send->trigger();
    spin(200);
    settle();
    std::printf("after Send changed: %s\n", qPrintable(log ? log->toPlainText().split(QLatin1Char('\n')).last() : QString()));
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(2);
    spin(1500);
    save("streams-live-spectrum");
    tabs->setCurrentIndex(1);
    spin(1500);
    save("dmx-in-out");
    tabs->setCurrentIndex(3);
    spin(300);
    save("patching");
    tabs->setCurrentIndex(4);
    spin(300);
    save("globals");
    tabs->setCurrentIndex(0);

    window->close();
    delete window;
    return 0;
}
