// "Preview with music..." in the window: the live views show the music and the DMX output
// of the current configuration under a banner, nothing goes to the device meanwhile, an
// edit shows at once, and ending the preview gives the views back to the Orvel.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <QUndoStack>

#include "cfgtestsupport.h"
#include "tables/mytablewidget.h"
#include "views/frequencyaxis.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"
#include "device/liveframes.h"
#include "session/orvelsession.h"
#include "helpers/signalfile.h"

namespace V = VirtualOrvel;

namespace {

int transfersToDevice()
{
    return V::count(V::Event::Control) + V::count(V::Event::Bulk);
}

// DMX output channel 1 as last published into the live frames a window shows.
int dmxOne(QWidget *window)
{
    const LiveFrames *frames = window->findChild<OrvelSession *>()->liveFrames();
    quint8 frame[LiveFrames::kDmxBytes];
    frames->copyFrame(frames->dmxOut(), frame, sizeof frame);
    return frame[0];
}

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsTheMusicAndSendsNothing();
    void badFileLeavesEverythingAsItWas();
    void learnBandOnThePreview();
    void bannerLoopAndLabelledOutputs();
};

void TestPreviewWindow::previewShowsTheMusicAndSendsNothing()
{
    CfgTest::Window w;
    const QString song = w.dir.file(QStringLiteral("kick.wav"));
    QVERIFY(Signal::write(song, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, 6.0, Signal::kick()));
    w.document.setPatch(w.document.current(), 0, 0); // DMX 1: stream 1
    auto *tabs = w.find<QTabWidget>("tabWidget");
    tabs->setCurrentWidget(w.find("tabStreams"));
    QTRY_VERIFY(transfersToDevice() > 0); // the poller polls the Orvel

    w.dialogs.chooseFile(song);
    w.find<QAction>("actionPreviewWithMusic")->trigger();
    QVERIFY(w.dialogs.waitForDialogs(1));
    QCOMPARE(w.dialogs.records().first().kind, QStringLiteral("QFileDialog"));
    QWidget *window = w.window.get();
    auto *banner = w.find<QLabel>("previewBanner");
    QTRY_VERIFY(banner->isVisibleTo(window));
    QCOMPARE(banner->text(), QStringLiteral("Preview of kick.wav — not the Orvel"));
    QVERIFY(TestUi::waitUntilQuiet()); // a poll under way ends
    V::clearLog();

    // The kick lights DMX 1 and lets it go dark again, twice a second.
    bool lit = false;
    bool dark = false;
    const auto sawBoth = [&] {
        const int level = dmxOne(window);
        lit = lit || level >= 150;
        dark = dark || level == 0;
        return lit && dark;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sawBoth(), 3000);
    auto *time = w.find<QLabel>("previewTime");
    QVERIFY2(QRegularExpression(QStringLiteral("^0:0[0-5] / 0:06$")).match(time->text()).hasMatch(),
             qPrintable(time->text()));
    // Another live tab keeps the preview and the poller still.
    tabs->setCurrentWidget(w.find("tabFFT"));
    QVERIFY(w.find<QLabel>("previewBannerDmx")->isVisibleTo(window));
    tabs->setCurrentWidget(w.find("tabStreams"));

    // An edit shows at once: the stream's maximum caps the light.
    w.document.setField(w.document.current(), 0, StreamRecord::MaxDmx, 100);
    QTest::qWait(30);
    int highest = 0;
    for (int i = 0; i < 60; ++i) {
        QTest::qWait(10);
        highest = qMax(highest, dmxOne(window));
    }
    QVERIFY2(highest > 0 && highest <= 100, qPrintable(QString::number(highest)));

    // Pause holds the frame; the slider moves the position.
    auto *playPause = w.find<QPushButton>("previewPlayPause");
    QCOMPARE(playPause->text(), QStringLiteral("Pause"));
    playPause->click();
    QCOMPARE(playPause->text(), QStringLiteral("Play"));
    auto *slider = w.find<QSlider>("previewSlider");
    slider->setValue(25); // 2.5 s
    QCOMPARE(time->text(), QStringLiteral("0:02 / 0:06"));
    const QString held = time->text();
    QTest::qWait(100);
    QCOMPARE(time->text(), held);
    QCOMPARE(transfersToDevice(), 0); // nothing went to the device all along

    // The end gives the views back to the Orvel.
    w.find<QPushButton>("previewEnd")->click();
    QVERIFY(!banner->isVisibleTo(window));
    QTRY_VERIFY(transfersToDevice() > 0);
}

void TestPreviewWindow::badFileLeavesEverythingAsItWas()
{
    CfgTest::Window w;
    const QString notes = w.dir.file(QStringLiteral("notes.wav"));
    QVERIFY(CfgTest::writeFile(notes, "a shopping list\n"));
    w.dialogs.chooseFile(notes);
    w.dialogs.pressButton(QMessageBox::Ok);
    w.find<QAction>("actionPreviewWithMusic")->trigger();
    QVERIFY(w.dialogs.waitForDialogs(2));
    const TestUi::DialogRecord &box = w.dialogs.records().at(1);
    QCOMPARE(box.title, QStringLiteral("Preview with music"));
    QVERIFY2(box.text.endsWith(QLatin1String("notes.wav is not a sound file this program reads (WAV, FLAC, Ogg/Vorbis, MP3).")),
             qPrintable(box.text));
    QVERIFY(!w.find<QLabel>("previewBanner")->isVisibleTo(w.window.get()));
}

// A band is learned from the music of the preview as from the Orvel's spectrum.
void TestPreviewWindow::learnBandOnThePreview()
{
    CfgTest::Window w;
    const QString song = w.dir.file(QStringLiteral("tone.wav"));
    QVERIFY(Signal::write(song, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, 8.0, Signal::sine(1000.0)));
    QVERIFY(w.show(1200, 800)); // frames are learned as the view paints them
    auto *table = w.find<QWidget>("tabStreams")->findChild<MyTableWidget *>();
    table->setCurrentCell(3, 0); // stream 4
    w.dialogs.chooseFile(song);
    w.find<QAction>("actionPreviewWithMusic")->trigger();
    QVERIFY(w.dialogs.waitForDialogs(1));
    auto *view = w.window->findChild<RenderWidget *>(QStringLiteral("FFTRenderWidget"));
    QTRY_VERIFY(w.find<QLabel>("previewBanner")->isVisibleTo(w.window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(view->sampleAt(64) > 0, 3000);
    // What the Orvel's polls painted before the preview ages out of the view's memory.
    QTest::qWait(int(RenderWidget::kFrameMemoryMs) + 100);
    V::clearLog();
    const QByteArray before = w.document.image();

    // 1 kHz is bin 64 (15.625 Hz a bin).
    const FrequencyAxis &axis = view->axis();
    const QPoint at(int((axis.left(64) + axis.left(65)) / 2.0), view->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at);
    QCOMPARE(view->proposalStream(), 3);
    QTest::keyClick(view, Qt::Key_Return);
    const StreamRecord &s = w.document.currentRecord().streams[3];
    QVERIFY2(s.f_left >= 61 && s.f_left <= 64 && s.f_right >= 65 && s.f_right <= 68,
             qPrintable(QStringLiteral("%1..%2").arg(s.f_left).arg(s.f_right)));
    QVERIFY(s.thr > 0);
    QCOMPARE(transfersToDevice(), 0);
    w.window->findChild<QUndoStack *>()->undo();
    QCOMPARE(w.document.image(), before);
    w.find<QPushButton>("previewEnd")->click();
}

// The banner is one line on every tab; the DMX output view labels the channels patched
// to streams; with Loop on, the music starts again at its end.
void TestPreviewWindow::bannerLoopAndLabelledOutputs()
{
    CfgTest::Window w;
    const QString song = w.dir.file(QStringLiteral("kick.wav"));
    QVERIFY(Signal::write(song, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1, 2.0, Signal::kick()));
    for (int k : {0, 1, 2})
        w.document.setPatch(w.document.current(), k, 0); // DMX 1-3: stream 1
    w.document.setPatch(w.document.current(), 9, 1);     // DMX 10: stream 2
    QVERIFY(w.show(1024, 700));
    auto *tabs = w.find<QTabWidget>("tabWidget");
    tabs->setCurrentWidget(w.find("tabFFT"));
    w.dialogs.chooseFile(song);
    w.find<QAction>("actionPreviewWithMusic")->trigger();
    QVERIFY(w.dialogs.waitForDialogs(1));

    for (const char *name : {"previewBannerDmx", "previewBanner"}) {
        tabs->setCurrentWidget(w.find(QByteArray(name) == "previewBanner" ? "tabStreams" : "tabFFT"));
        auto *banner = w.find<QLabel>(name);
        QTRY_VERIFY(banner->isVisible());
        QVERIFY2(banner->height() <= banner->fontMetrics().height() + 12,
                 qPrintable(QStringLiteral("%1: %2 px").arg(QLatin1String(name)).arg(banner->height())));
    }

    tabs->setCurrentWidget(w.find("tabFFT"));
    RenderDMXWidget *output = nullptr;
    for (auto *view : w.window->findChildren<RenderDMXWidget *>())
        if (view->toolTip() == QLatin1String("Output DMX"))
            output = view;
    QVERIFY(output);
    QTRY_COMPARE(output->marks().size(), 2);
    QCOMPARE(output->marks().at(0).label, QStringLiteral("S1 → 1-3"));
    QCOMPARE(output->marks().at(1).label, QStringLiteral("S2 → 10"));
    const QList<QRect> labels = output->labelRects();
    QVERIFY(!labels.at(0).isNull());
    QVERIFY(QRect(output->rect()).contains(labels.at(0)));

    // Loop: past the end the music plays on from the start.
    auto *loop = w.find<QCheckBox>("previewLoop");
    QVERIFY(loop);
    QCOMPARE(loop->text(), QStringLiteral("Loop"));
    loop->setChecked(true);
    auto *slider = w.find<QSlider>("previewSlider");
    slider->setValue(slider->maximum());
    auto *time = w.find<QLabel>("previewTime");
    QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("0:00 / 0:02"), 2000);
    QCOMPARE(w.find<QPushButton>("previewPlayPause")->text(), QStringLiteral("Pause"));

    // Off again, it stops at the end.
    loop->setChecked(false);
    slider->setValue(slider->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(w.find<QPushButton>("previewPlayPause")->text(), QStringLiteral("Play"), 2000);

    w.find<QPushButton>("previewEnd")->click();
    QVERIFY(output->marks().isEmpty());
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
