// orvel-tour: starts the program against the virtual Orvel without a display, walks the
// main job (Connect, Configuration Get, an edit of two configurations that the strip marks
// until Send changed writes them, the live tabs, Patching, Globals) and saves a
// screenshot of the window at each step. Used by the README's run command on machines
// with no display. It goes on with what the user guide shows (docs/guide.md names these
// pictures): a band nudged and a band learned on the spectrum, the set saved to a file
// but not sent, a preview on the demo song, a firmware change and the information
// dialog. The files it makes for that (a set file, a song, an upgrade file) and its
// settings stay in a scratch folder.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>

#include "app/settingsfile.h"
#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"
#include "demo/demosong.h"
#include "service/upgradeimage.h"
#include "session/orvelsession.h"
#include "tables/mytablewidgetitems.h"
#include "views/renderwidget.h"

namespace {

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// What the tour answers next: a file dialog gets chosenFile (or is cancelled without
// one), a question box Yes while answerYes holds, and any other dialog is handed to
// onDialog (a picture of it, say) before it is closed.
QString chosenFile;
bool answerYes = false;
std::function<void(QDialog *)> onDialog;

// A demo answers every question box with its default (Yes to a retry question) unless
// told to answer Yes.
void answerModalBoxes()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        std::printf("  message box: %s\n", qPrintable(box->text().simplified()));
        if (QAbstractButton *yes = box->button(QMessageBox::Yes); yes && answerYes)
            yes->click();
        else if (QPushButton *def = box->defaultButton())
            def->click();
        else
            box->accept();
    } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        if (chosenFile.isEmpty()) {
            files->reject();
            return;
        }
        std::printf("  file dialog: %s\n", qPrintable(chosenFile));
        files->selectFile(chosenFile);
        if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(chosenFile);
        static_cast<QDialog *>(files)->done(QDialog::Accepted);
        chosenFile.clear();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        if (onDialog)
            onDialog(dialog);
        dialog->accept();
    }
}

void sendMouse(QWidget *to, QEvent::Type type, const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(to, &event);
}

void sendKey(QWidget *to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

// The loudest bin of the spectrum shown now, above the lowest bins where the bass sits
// in every frame.
int loudestBin(const RenderWidget *view)
{
    int best = 8;
    for (int bin = 8; bin < 400; ++bin)
        if (view->sampleAt(bin) > view->sampleAt(best))
            best = bin;
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QTranslator translator;
    QApplication app(argc, argv);
    const QString outDir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots")).absolutePath();
    QDir().mkpath(outDir);
    // The files the tour makes and the settings the window keeps (the last firmware file)
    // go to a scratch folder, not into the user's own settings.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "orvel-tour: no scratch folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());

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

    // Editing on the spectrum: stream 1's right edge taken with a click and nudged with
    // the arrow key, its value shown beside it.
    tabs->setCurrentIndex(2);
    spin(800);
    auto *streamsTab = window->findChild<QWidget *>(QStringLiteral("tabStreams"));
    RenderWidget *spectrum = streamsTab ? streamsTab->findChild<RenderWidget *>() : nullptr;
    if (spectrum) {
        const StreamMarker &first = spectrum->markers()[0];
        const QPoint edge(int(spectrum->axis().left(first.to)), spectrum->height() / 2);
        sendMouse(spectrum, QEvent::MouseButtonPress, edge, Qt::NoModifier);
        sendMouse(spectrum, QEvent::MouseButtonRelease, edge, Qt::NoModifier);
        for (int i = 0; i < 3; ++i)
            sendKey(spectrum, Qt::Key_Right);
        spin(150);
        save("streams-band-nudged");
        sendKey(spectrum, Qt::Key_Escape);
        // Learning: Shift+click on the loudest peak proposes a band for the stream chosen
        // in the table, drawn dashed until Enter takes it.
        spin(1500);
        const int peak = loudestBin(spectrum);
        const QPoint at(int(spectrum->axis().left(peak) + spectrum->axis().pitch(peak) / 2), spectrum->height() / 2);
        sendMouse(spectrum, QEvent::MouseButtonPress, at, Qt::ShiftModifier);
        sendMouse(spectrum, QEvent::MouseButtonRelease, at, Qt::ShiftModifier);
        spin(150);
        save("streams-band-learned");
        sendKey(spectrum, Qt::Key_Return);
        spin(150);
    }

    // The two kinds of unsaved: the set saved to a file, which keeps the title's mark
    // since the Orvel does not hold the edits.
    chosenFile = QDir(scratch.path()).filePath(QStringLiteral("show.cfg731"));
    window->slotSaveAll(true);
    spin(300);
    save("saved-to-file-not-on-the-orvel");

    // A preview on the demo song instead of the Orvel.
    const QString song = QDir(scratch.path()).filePath(QStringLiteral("demo.flac"));
    if (DemoSong::write(song, 12.0)) {
        chosenFile = song;
        window->slotPreviewWithMusic(true);
        spin(2500);
        save("preview-with-music");
        if (auto *end = window->findChild<QPushButton *>(QStringLiteral("previewEnd")))
            end->click();
        spin(200);
    }

    // A firmware change with an upgrade file made here, answered Yes.
    QByteArray image = newUpgradeImage();
    for (int i = UpgradeImage::AppOffset; i < UpgradeImage::AppOffset + 4096; ++i)
        image[i] = char(i * 7);
    image.replace(UpgradeImage::BrandOffset + 8, 8, QByteArray::fromHex("0300000003000000")); // version 3.3
    stampChecksums(image);
    const QString upgrade = QDir(scratch.path()).filePath(QStringLiteral("firmware.upg"));
    if (writeUpgradeFile(upgrade, image).ok()) {
        tabs->setCurrentIndex(0);
        chosenFile = upgrade;
        answerYes = true;
        window->slotpushButtonCHF(true);
        auto *change = window->findChild<QPushButton *>(QStringLiteral("pushButtonCHF"));
        QElapsedTimer waited;
        waited.start();
        spin(300);
        while (change && !change->isEnabled() && waited.elapsed() < 60000)
            spin(100);
        answerYes = false;
        spin(300);
        save("firmware-change");
    }

    // What production checks of a unit: the information dialog with its serial number
    // and firmware revision.
    onDialog = [&](QDialog *dialog) {
        const QString path = QStringLiteral("%1/%2-orvel-info.png").arg(outDir).arg(++shot, 2, 10, QLatin1Char('0'));
        dialog->grab().save(path);
        std::printf("saved %s\n", qPrintable(path));
    };
    window->slotShowInfo(true);
    onDialog = nullptr;
    tabs->setCurrentIndex(0);

    // The window's close question (the edits are not on the Orvel) is answered with its
    // default.
    window->close();
    delete window;
    return 0;
}
