// The spectrum as an editor in the real window: drags, clicks and nudges on band edges
// and thresholds, which stream is taken where bands meet, the hover readouts of the live
// views, the logarithmic axis setting, and undo / redo of every kind of edit step.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolTip>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

#include "helpers/ownsettings.h"
#include "app/edithistory.h"
#include "cfgtestsupport.h"
#include "config/cfgfiles.h"
#include "device/liveframes.h"
#include "device/mythread.h"
#include "service/serviceinput.h"
#include "tables/mytablewidget.h"
#include "views/frequencyruler.h"
#include "views/renderdmxwidget.h"
#include "views/renderwidget.h"

using namespace CfgTest;

namespace {

constexpr int kLeft = StreamRecord::FreqLeft;
constexpr int kRight = StreamRecord::FreqRight;
constexpr int kThreshold = StreamRecord::Threshold;

// The window on the Streams tab with a spectrum view of 1024 x 256 pixels: two pixels per
// bin and one pixel per sample unit, so bins and levels map to whole pixels.
struct StreamsWindow : Window
{
    StreamsWindow()
    {
        find<QTabWidget>("tabWidget")->setCurrentIndex(2);
        view()->setFixedSize(1024, 256);
        QVERIFY(show(1200, 800));
        QTRY_COMPARE(view()->width(), 1024);
        stopPolling();
    }

    // A still live frame and a request log of the test's own steps alone.
    void stopPolling()
    {
        window->findChild<MyThread *>()->stop_work();
        QVERIFY(TestUi::waitUntilQuiet());
    }

    // Lets the frames painted while the window polled age past the view's memory, so a
    // learned band comes from the test's own frames alone.
    static void forgetEarlierFrames() { QTest::qWait(int(RenderWidget::kFrameMemoryMs) + 100); }

    // Changes made behind the history's back (test set-up) are where it starts from.
    void settle()
    {
        window->findChild<EditHistory *>()->resync();
        stack()->clear();
    }

    RenderWidget *view() const { return window->findChild<RenderWidget *>(QStringLiteral("FFTRenderWidget")); }
    MyTableWidget *streamTable() const { return find<QWidget>("tabStreams")->findChild<MyTableWidget *>(); }
    MyTableWidget *patchTable() const { return find<QWidget>("tabPatching")->findChild<MyTableWidget *>(); }
    QUndoStack *stack() const { return window->findChild<QUndoStack *>(); }
    QAction *action(const char *name) const { return find<QAction>(name); }

    // A pixel column inside bin b's slot, whatever the axis.
    int xOf(int bin) const
    {
        const FrequencyAxis &a = view()->axis();
        return int(std::ceil((a.left(bin) + a.left(bin + 1)) / 2.0 - 0.5));
    }
    static int yOf(int level) { return 256 - level; }

    QList<int> markers() const
    {
        QList<int> out;
        for (const StreamMarker &m : view()->markers())
            out << m.from << m.to << m.level;
        return out;
    }
    static QList<int> markersOf(const CfgRecord &r)
    {
        QList<int> out;
        for (const StreamRecord &s : r.streams)
            out << int(s.f_left) << int(s.f_right) << int(s.thr);
        return out;
    }
};

// The live frames of the unit the window holding `widget` shows.
LiveFrames *framesOf(QWidget *widget)
{
    return widget->window()->findChild<MyThread *>()->frames();
}

// Publishes a spectrum frame (bin -> level) and lets the view paint it, as a live frame arrives.
void showFrame(RenderWidget *view, std::initializer_list<std::pair<int, int>> bins)
{
    QByteArray frame(LiveFrames::kSpectrumBytes, '\0');
    for (const auto &[bin, level] : bins) {
        frame[2 * bin] = char(level & 0xFF);
        frame[2 * bin + 1] = char(level >> 8);
    }
    framesOf(view)->publishSpectrum(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    view->repaint();
}

QString readout(QWidget *view, const QPoint &pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, view->mapToGlobal(pos));
    QCoreApplication::sendEvent(view, &help);
    return QToolTip::text();
}

} // namespace

class TestBandEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestUi::useOwnSettingsStore(); }
    void init() { userSettings().clear(); }

    void dragSetsFieldThroughCell_data();
    void dragSetsFieldThroughCell();
    void clickSelectsAndArrowsNudge();
    void overlapTakesHighestStream();
    void narrowBandThresholdFirst_data();
    void narrowBandThresholdFirst();
    void valueShownWhileDraggedOrNudged();
    void learnBand_data();
    void learnBand();
    void learnBandFromContextMenu();
    void learnRefusedWithoutStream();
    void wideProposalWarns();
    void liveThresholdsLightAndReadoutNamesPatch();
    void hoverShowsCursorsAndKeepsPixels();
    void spectrumReadouts();
    void dmxReadouts();
    void logAxisSettingSurvivesRestart();
    void undoRedoRoundTrips_data();
    void undoRedoRoundTrips();
    void undoShortcutsAndMenu();
    void translatedTexts_data();
    void translatedTexts();
};

// Positions are given as bins for edges and sample units for thresholds; the test turns
// them into pixels of the 1024 x 256 view (on the logarithmic axis when asked).
void TestBandEditing::dragSetsFieldThroughCell_data()
{
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<int>("stream"); // 0..7
    QTest::addColumn<int>("field");
    QTest::addColumn<QPoint>("press"); // x offset in pixels from the start of the bin's slot, bin / level
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("partner"); // the stream whose shared edge moves along (crossover), or -1
    QTest::addColumn<bool>("alt");

    // Stream 2's left edge shares bin 32 with stream 1's right edge; inside bin 32 (stream 2's
    // band) the left edge of stream 2 is taken, and stream 1's right edge follows it.
    QTest::newRow("left edge of stream 2 to bin 40, a crossover")
        << false << 1 << kLeft << QPoint(0, 32) << QList<int>{36, 40} << false << 40u << "625" << 0 << false;
    QTest::newRow("Alt: left edge of stream 2 alone") << false << 1 << kLeft << QPoint(0, 32) << QList<int>{36, 40}
                                                      << false << 40u << "625" << -1 << true;
    // One pixel left of bin 63, still inside stream 2's band, takes its right edge, not
    // stream 3's left edge; dragged below the left edge it stops there, and so does the
    // left edge of stream 3 it shares.
    QTest::newRow("right edge of stream 2 held at its left edge")
        << false << 1 << kRight << QPoint(-1, 63) << QList<int>{50, 10} << false << 32u << "500" << 2 << false;
    QTest::newRow("left edge of stream 1 held at bin 1") << false << 0 << kLeft << QPoint(0, 1) << QList<int>{0} << false
                                                         << 1u << "15" << -1 << false;
    QTest::newRow("right edge of stream 8 held at bin 511")
        << false << 7 << kRight << QPoint(0, 249) << QList<int>{400, 600} << false << 511u << "7984" << -1 << false;
    QTest::newRow("threshold of stream 4 to 100") << false << 3 << kThreshold << QPoint(100, 25) << QList<int>{60, 100}
                                                  << false << 100u << "100" << -1 << false;
    QTest::newRow("threshold held at 128") << false << 3 << kThreshold << QPoint(100, 25) << QList<int>{200} << false
                                           << 128u << "128" << -1 << false;
    QTest::newRow("threshold held at 0") << false << 6 << kThreshold << QPoint(190, 4) << QList<int>{-20} << false << 0u
                                         << "0" << -1 << false;
    QTest::newRow("Escape puts both shared edges back") << false << 4 << kLeft << QPoint(0, 125) << QList<int>{130, 140}
                                                        << true << 125u << "1953" << 3 << false;
    QTest::newRow("Escape puts the threshold back") << false << 0 << kThreshold << QPoint(10, 64) << QList<int>{90} << true
                                                    << 64u << "64" << -1 << false;
    QTest::newRow("click without a move changes nothing") << false << 2 << kThreshold << QPoint(70, 36) << QList<int>{}
                                                          << false << 36u << "36" << -1 << false;
    // On the logarithmic axis bin 1 is the second tenth of the view, bin 4 starts at 3/10.
    QTest::newRow("log axis: left edge of stream 1 to bin 4") << true << 0 << kLeft << QPoint(0, 1) << QList<int>{4}
                                                              << false << 4u << "62" << -1 << false;
}

void TestBandEditing::dragSetsFieldThroughCell()
{
    QFETCH(bool, logAxis);
    QFETCH(int, stream);
    QFETCH(int, field);
    QFETCH(QPoint, press);
    QFETCH(QList<int>, moves);
    QFETCH(bool, escape);
    QFETCH(quint32, stored);
    QFETCH(QString, text);
    QFETCH(int, partner);
    QFETCH(bool, alt);
    const int partnerField = field == kLeft ? kRight : kLeft;
    const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;

    StreamsWindow w;
    if (logAxis)
        w.action("actionLogFrequencyAxis")->setChecked(true);
    RenderWidget *view = w.view();
    const bool edge = field != kThreshold;
    const QPoint at = edge ? QPoint(int(std::ceil(view->axis().left(press.y()))) + press.x(), 128)
                           : QPoint(w.xOf(press.x()), StreamsWindow::yOf(press.y()));
    const QByteArray before = w.document.image();
    const quint32 startValue = w.document.record(0).streams[stream].field(field);

    QTest::mousePress(view, Qt::LeftButton, modifiers, at);
    for (int m : moves) {
        const QPoint to = edge ? QPoint(m < 0 ? -5 : (m >= 512 ? 1100 : w.xOf(m)), 100)
                               : QPoint(at.x(), StreamsWindow::yOf(m));
        QTest::mouseMove(view, to);
        // Every move goes straight through the cell: record, text and markers agree.
        const quint32 now = w.document.record(0).streams[stream].field(field);
        QCOMPARE(w.streamTable()->item(stream, field)->data(kCfgValueRole).toUInt(), now);
        QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
    }
    if (escape)
        QTest::keyClick(view, Qt::Key_Escape);
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(QCursor::pos()));

    QCOMPARE(w.document.record(0).streams[stream].field(field), stored);
    QCOMPARE(w.streamTable()->item(stream, field)->text(), text);
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
    // Only that field (and the edge it shares) changed, and a whole drag is one step.
    QByteArray expected = before;
    CfgRecord &r = *reinterpret_cast<CfgRecord *>(expected.data());
    r.streams[stream].setField(field, stored);
    if (partner >= 0)
        r.streams[partner].setField(partnerField, stored);
    QCOMPARE(w.document.image(), expected);
    QCOMPARE(w.stack()->count(), stored != startValue ? 1 : 0);
    if (stored != startValue) {
        QCOMPARE(w.stack()->undoText(),
                 QStringLiteral("%1 of stream %2 in configuration 1")
                     .arg(QStringList{"", "", "Freq left", "Freq right", "Threshold"}.at(field))
                     .arg(stream + 1));
        w.stack()->undo();
        QCOMPARE(w.document.image(), before);
    }
}

void TestBandEditing::clickSelectsAndArrowsNudge()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    // Stream 3's threshold (36): Up three times and Shift+Up once.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(w.xOf(70), StreamsWindow::yOf(36)));
    QCOMPARE(view->highlightStream(), 2);
    QCOMPARE(view->highlightField(), kThreshold);
    QCOMPARE(w.stack()->count(), 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 49u);
    QCOMPARE(w.streamTable()->item(2, kThreshold)->text(), QStringLiteral("49"));
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
    QCOMPARE(w.stack()->count(), 1); // one burst, one step

    // Stream 5's left edge (125): Shift+Left, Left; then a new click starts a new burst.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(w.xOf(125), 128));
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(quint32(w.document.record(0).streams[4].f_left), 114u);
    QCOMPARE(w.stack()->count(), 2);
    w.stack()->undo();
    QCOMPARE(quint32(w.document.record(0).streams[4].f_left), 125u);
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 49u);
    w.stack()->undo();
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 36u);

    // Held at the field's range: stream 1's left edge cannot go below 1, the nudge is no step.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(w.xOf(1), 128));
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(quint32(w.document.record(0).streams[0].f_left), 1u);
    QCOMPARE(w.stack()->index(), 0);
    // Escape drops the selection; arrows then do nothing.
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(view->highlightStream(), -1);
    const QByteArray before = w.document.image();
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(w.document.image(), before);
}

void TestBandEditing::overlapTakesHighestStream()
{
    StreamsWindow w;
    // Stream 1 [10, 60) and stream 2 [30, 80) with the same threshold; streams 3 and 6
    // start at the same bin 100.
    const quint32 fields[][3] = {{10, 60, 50}, {30, 80, 50}, {100, 150, 20}, {0, 0, 0}, {0, 0, 0}, {100, 120, 90}};
    for (int s = 0; s < 6; ++s)
        for (int f = 0; f < 3; ++f)
            w.streamTable()->item(s, kLeft + f)->setData(kCfgValueRole, fields[s][f]);
    w.settle();
    RenderWidget *view = w.view();

    // The threshold in the overlap belongs to stream 2.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(w.xOf(40), StreamsWindow::yOf(50)));
    QTest::mouseMove(view, QPoint(w.xOf(40), StreamsWindow::yOf(70)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(w.xOf(40), StreamsWindow::yOf(70)));
    QCOMPARE(quint32(w.document.record(0).streams[1].thr), 70u);
    QCOMPARE(quint32(w.document.record(0).streams[0].thr), 50u);
    // Outside the overlap stream 1's threshold is taken.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(w.xOf(20), StreamsWindow::yOf(50)));
    QTest::mouseMove(view, QPoint(w.xOf(20), StreamsWindow::yOf(10)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(w.xOf(20), StreamsWindow::yOf(10)));
    QCOMPARE(quint32(w.document.record(0).streams[0].thr), 10u);
    // The shared left edge belongs to stream 6.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(w.xOf(100), 200));
    QTest::mouseMove(view, QPoint(w.xOf(110), 200));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(w.xOf(110), 200));
    QCOMPARE(quint32(w.document.record(0).streams[5].f_left), 110u);
    QCOMPARE(quint32(w.document.record(0).streams[2].f_left), 100u);
    QCOMPARE(w.stack()->count(), 3);
}

// A band a few pixels wide (two bins, 4 px) gives its threshold line the first 4 pixels
// above and below it; past them, and over wide bands, the edges keep their zone.
void TestBandEditing::narrowBandThresholdFirst_data()
{
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("bin");
    QTest::addColumn<int>("dy"); // pixels below the threshold line
    QTest::addColumn<int>("field");
    QTest::newRow("narrow, on the line") << false << 70 << 72 << 70 << 0 << kThreshold;
    QTest::newRow("narrow, 4 px above") << false << 70 << 72 << 71 << -4 << kThreshold;
    QTest::newRow("narrow, 4 px below") << false << 70 << 72 << 70 << 4 << kThreshold;
    QTest::newRow("narrow, 5 px above: the edge") << false << 70 << 72 << 70 << -5 << kLeft;
    QTest::newRow("five bins (10 px) are narrow") << false << 70 << 75 << 70 << 2 << kThreshold;
    QTest::newRow("six bins (12 px) are not") << false << 70 << 76 << 70 << 2 << kLeft;
    // On the logarithmic axis bins 3 and 4 (the kick drum) are about 40 px wide each.
    QTest::newRow("log axis: a two-bar kick") << true << 3 << 5 << 3 << 3 << kThreshold;
    QTest::newRow("log axis: three bars keep their edges") << true << 3 << 6 << 3 << 3 << kLeft;
}

void TestBandEditing::narrowBandThresholdFirst()
{
    QFETCH(bool, logAxis);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, bin);
    QFETCH(int, dy);
    QFETCH(int, field);
    StreamsWindow w;
    w.action("actionLogFrequencyAxis")->setChecked(logAxis);
    w.streamTable()->item(2, kRight)->setData(kCfgValueRole, quint32(to)); // stream 3: 36 is its threshold
    w.streamTable()->item(2, kLeft)->setData(kCfgValueRole, quint32(from));
    w.settle();
    RenderWidget *view = w.view();
    // On the linear axis the start of bin `from` (the left edge's slot); else the middle of the bar.
    const QPoint at(bin == from && !logAxis ? int(view->axis().left(from)) : w.xOf(bin), StreamsWindow::yOf(36) + dy);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QCOMPARE(view->highlightStream(), 2);
    QCOMPARE(view->highlightField(), field);
    if (field == kThreshold) {
        QTest::mouseMove(view, QPoint(at.x(), StreamsWindow::yOf(50)));
        QCOMPARE(quint32(w.document.record(0).streams[2].thr), 50u);
        QCOMPARE(quint32(w.document.record(0).streams[2].f_left), quint32(from));
        QCOMPARE(quint32(w.document.record(0).streams[2].f_right), quint32(to));
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->mapFromGlobal(QCursor::pos()));
}

void TestBandEditing::valueShownWhileDraggedOrNudged()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    auto *label = view->findChild<QLabel *>(QStringLiteral("bandValueLabel"));
    QVERIFY(label);
    QVERIFY(!label->isVisible());

    // Stream 4's threshold dragged from 25 to 37: the value rides beside the pointer.
    const QPoint start(w.xOf(100), StreamsWindow::yOf(25));
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QVERIFY(!label->isVisible()); // a press alone moves nothing
    QTest::mouseMove(view, QPoint(start.x(), StreamsWindow::yOf(37)));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Threshold 37 (-33.6 dBFS for a sine)"));
    QVERIFY(std::abs(label->geometry().center().y() - StreamsWindow::yOf(37)) < 40);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(start.x(), StreamsWindow::yOf(37)));
    QVERIFY(!label->isVisible());

    // Stream 5's left edge (bin 125) nudged left twice: 1937 Hz, then 1921 Hz beside the edge.
    QTest::mouseClick(view, Qt::LeftButton, Qt::AltModifier, QPoint(int(view->axis().left(125)), 100));
    QCOMPARE(view->highlightField(), kLeft);
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("1937 Hz"));
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(label->text(), QStringLiteral("1921 Hz"));
    QVERIFY(std::abs(label->geometry().left() - int(view->axis().left(123))) < 40);
    // It goes by itself a moment later, and with the selection.
    QTRY_VERIFY(!label->isVisible());
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(label->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!label->isVisible());
}

// Shift+click on a peak proposes a band for the stream chosen in the table, drawn dashed;
// Enter takes it as one step, Escape drops it.
void TestBandEditing::learnBand_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Enter takes it") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape drops it") << int(Qt::Key_Escape) << false;
}

void TestBandEditing::learnBand()
{
    QFETCH(int, key);
    QFETCH(bool, taken);
    StreamsWindow w;
    RenderWidget *view = w.view();
    w.streamTable()->setCurrentCell(2, 0); // stream 3
    StreamsWindow::forgetEarlierFrames();
    // Two seconds of a kick: bins 3-7 averaging 40, 80, 100, 80, 40 over two frames.
    showFrame(view, {{3, 30}, {4, 70}, {5, 90}, {6, 70}, {7, 30}});
    showFrame(view, {{3, 50}, {4, 90}, {5, 110}, {6, 90}, {7, 50}});
    const QByteArray before = w.document.image();
    QImage plain(view->size(), QImage::Format_ARGB32);
    view->render(&plain);

    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(w.xOf(6), 100));
    QCOMPARE(view->proposalStream(), 2);
    // Drawn with what it proposes: bins 4..7 are 62-109 Hz.
    QCOMPARE(view->proposalText(), QStringLiteral("Stream 3 ← 62–109 Hz, threshold 98 · Enter / Esc"));
    QVERIFY(!view->proposalWarns());
    QCOMPARE(w.document.image(), before); // only proposed
    QImage proposed(view->size(), QImage::Format_ARGB32);
    view->render(&proposed);
    QVERIFY(proposed != plain); // the dashed outline

    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(view->proposalStream(), -1);
    if (!taken) {
        QCOMPARE(w.document.image(), before);
        QCOMPARE(w.stack()->count(), 0);
        return;
    }
    // Half of the peak's 100 holds for bins 4-6: the band is 4..7; its average 86.67 and
    // peak 110 give the threshold 98.
    const StreamRecord &s = w.document.record(0).streams[2];
    QCOMPARE(QList<int>({int(s.f_left), int(s.f_right), int(s.thr)}), QList<int>({4, 7, 98}));
    QCOMPARE(w.streamTable()->item(2, kThreshold)->text(), QStringLiteral("98"));
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
    QCOMPARE(w.stack()->count(), 1);
    QCOMPARE(w.stack()->undoText(), QStringLiteral("Learn band for stream 3"));
    w.stack()->undo();
    QCOMPARE(w.document.image(), before);
}

// With no stream chosen, learning is refused with a word in the status bar: nothing is
// proposed, and Enter changes nothing.
void TestBandEditing::learnRefusedWithoutStream()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    w.streamTable()->setCurrentCell(-1, -1);
    StreamsWindow::forgetEarlierFrames();
    showFrame(view, {{200, 20}, {201, 60}, {202, 20}});
    const QByteArray before = w.document.image();
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(w.xOf(201), 100));
    QCOMPARE(view->proposalStream(), -1);
    QVERIFY(view->proposalText().isEmpty());
    QCOMPARE(w.window->statusBar()->currentMessage(),
             QStringLiteral("Choose a stream first (a row of the stream table or its band): a learned band is for it"));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(w.document.image(), before);
    QCOMPARE(w.stack()->count(), 0);
}

// A band wider than a quarter of the spectrum is offered with a warning beside it and in
// the status bar; only Enter takes it.
void TestBandEditing::wideProposalWarns()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    w.streamTable()->setCurrentCell(4, 0); // stream 5
    StreamsWindow::forgetEarlierFrames();
    QByteArray frame(LiveFrames::kSpectrumBytes, '\0');
    for (int b = 20; b < 220; ++b)
        frame[2 * b] = char(b == 120 ? 90 : 80);
    framesOf(view)->publishSpectrum(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    view->repaint();
    const QByteArray before = w.document.image();
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(w.xOf(120), 100));
    QCOMPARE(view->proposalStream(), 4);
    QVERIFY(view->proposalWarns());
    QVERIFY2(view->proposalText().startsWith(QStringLiteral("Stream 5 ← 312–3437 Hz, threshold"))
                 && view->proposalText().endsWith(QStringLiteral(" · wider than a quarter of the spectrum · Enter / Esc")),
             qPrintable(view->proposalText()));
    QVERIFY(w.window->statusBar()->currentMessage().contains(QLatin1String("wider than a quarter")));
    QCOMPARE(w.document.image(), before); // not taken on its own
    QTest::keyClick(view, Qt::Key_Return);
    const StreamRecord &s = w.document.record(0).streams[4];
    QCOMPARE(QList<int>({int(s.f_left), int(s.f_right)}), QList<int>({20, 220}));
}

void TestBandEditing::learnBandFromContextMenu()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    w.streamTable()->setCurrentCell(6, 0); // stream 7
    StreamsWindow::forgetEarlierFrames();
    showFrame(view, {{200, 20}, {201, 60}, {202, 20}});
    QTimer picker;
    QString offered;
    connect(&picker, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        picker.stop();
        QAction *learn = menu->findChild<QAction *>(QStringLiteral("actionLearnBand"));
        offered = learn ? learn->text() : QString();
        menu->setActiveAction(learn);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    picker.start(10);
    const QPoint at(w.xOf(201), 100);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QCoreApplication::sendEvent(view, &event);
    QCOMPARE(offered, QStringLiteral("Learn band here"));
    QCOMPARE(view->proposalStream(), 6);
    QTest::keyClick(view, Qt::Key_Enter);
    const StreamRecord &s = w.document.record(0).streams[6];
    QCOMPARE(QList<int>({int(s.f_left), int(s.f_right), int(s.thr)}), QList<int>({201, 202, 60}));
}

// While frames arrive, a band above its threshold draws its line lit; the readout names
// the stream's DMX level and the output channels it is patched to.
void TestBandEditing::liveThresholdsLightAndReadoutNamesPatch()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    const auto grab = [view] {
        QImage img(view->size(), QImage::Format_ARGB32);
        view->render(&img);
        return img;
    };
    showFrame(view, {});
    const QImage dark = grab();
    for (int j = 0; j < 8; ++j)
        QVERIFY(!view->thresholdLit(j));

    // Stream 4 (bins 94-125, threshold 25) at 60; stream 3 (threshold 36) at 30 stays dark.
    showFrame(view, {{80, 30}, {100, 60}});
    QVERIFY(view->thresholdLit(3));
    QVERIFY(!view->thresholdLit(2));
    const QImage lit = grab();
    int changedOnLine = 0;
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 256; ++y)
            if (lit.pixel(x, y) != dark.pixel(x, y) && !(x >= 159 && x < 163) && !(x >= 199 && x < 203)) { // not the bars
                QVERIFY2(x >= 188 && x < 250 && std::abs(y - StreamsWindow::yOf(25)) <= 1,
                         qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                ++changedOnLine;
            }
    QVERIFY(changedOnLine > 100);

    // Unpatched, the level the stream model gives: (60 - 25) x 2.0 / 256 of the way, DMX 69.
    QCOMPARE(readout(view, QPoint(w.xOf(100), 100)),
             QStringLiteral("Stream 4 · 1562 Hz (bin 100) · level 60 · threshold 25 · DMX level 69 · not patched"));
    QCOMPARE(readout(view, QPoint(w.xOf(80), 100)),
             QStringLiteral("Stream 3 · 1250 Hz (bin 80) · level 30 · threshold 36 · DMX level 0 · not patched"));
    // Patched to DMX 1 and 12-14: the level the Orvel sends on DMX 1.
    for (int k : {0, 11, 12, 13})
        w.patchTable()->item(k / 10, k % 10)->setData(kCfgValueRole, 3u);
    QByteArray out(LiveFrames::kDmxBytes, '\0');
    out[0] = char(123);
    framesOf(view)->publishDmxOut(reinterpret_cast<const quint8 *>(out.constData()), out.size());
    QCOMPARE(readout(view, QPoint(w.xOf(100), 100)),
             QStringLiteral("Stream 4 · 1562 Hz (bin 100) · level 60 · threshold 25 · DMX level 123 · → DMX 1, 12-14"));
    w.patchTable()->item(0, 4)->setData(kCfgValueRole, 3u); // DMX 5 too
    QVERIFY(readout(view, QPoint(w.xOf(100), 100)).endsWith(QStringLiteral("→ DMX 1, 5, 12-14")));
}

void TestBandEditing::hoverShowsCursorsAndKeepsPixels()
{
    StreamsWindow w;
    RenderWidget *view = w.view();
    auto grab = [view] {
        QImage img(view->size(), QImage::Format_ARGB32);
        view->render(&img);
        return img;
    };
    const QImage idle = grab();

    struct Case
    {
        QPoint pos;
        Qt::CursorShape shape;
    };
    // 3 pixels either side of bin 94's slot (pixels 188, 189) reach the edge between
    // streams 3 and 4; stream 4's threshold 25 lies at row 231.
    const Case cases[] = {
        {QPoint(185, 100), Qt::SizeHorCursor}, {QPoint(191, 100), Qt::SizeHorCursor},
        {QPoint(184, 100), Qt::ArrowCursor},   {QPoint(193, 100), Qt::ArrowCursor},
        {QPoint(220, 231), Qt::SizeVerCursor}, {QPoint(220, 228), Qt::SizeVerCursor},
        {QPoint(220, 234), Qt::SizeVerCursor}, {QPoint(220, 227), Qt::ArrowCursor},
        {QPoint(600, 252), Qt::ArrowCursor}, // bin 300 lies in no band
    };
    for (const Case &c : cases) {
        QTest::mouseMove(view, c.pos);
        QVERIFY2(view->cursor().shape() == c.shape,
                 qPrintable(QStringLiteral("(%1,%2): %3").arg(c.pos.x()).arg(c.pos.y()).arg(int(view->cursor().shape()))));
    }
    // Hovering draws nothing; a selection draws its 1-pixel line and nothing else.
    QTest::mouseMove(view, QPoint(188, 100));
    QCOMPARE(grab(), idle);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(188, 100));
    const QImage selected = grab();
    int differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 1024; ++x)
            if (selected.pixel(x, y) != idle.pixel(x, y)) {
                QCOMPARE(x, 188);
                ++differing;
            }
    QVERIFY(differing > 0);
    QTest::keyClick(view, Qt::Key_Escape);
    QCOMPARE(grab(), idle);
}

void TestBandEditing::spectrumReadouts()
{
    StreamsWindow w;
    QByteArray frame(LiveFrames::kSpectrumBytes, '\0');
    frame[2 * 94] = 37;
    frame[2 * 300] = char(0x2C);
    frame[2 * 300 + 1] = 1; // 300
    framesOf(w.window.get())->publishSpectrum(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    RenderWidget *view = w.view();
    view->repaint(); // the frame arrives
    // (37 - 25) x 2.0 / 256 of the way from DMX 0 to 255.
    const QString stream4 = QStringLiteral("Stream 4 · 1468 Hz (bin 94) · level 37 · threshold 25 · DMX level 23 · not patched");
    QCOMPARE(readout(view, QPoint(w.xOf(94), 100)), stream4);
    QCOMPARE(readout(view, QPoint(w.xOf(300), 100)), QStringLiteral("No stream · 4687 Hz (bin 300) · level 300"));
    // Where bands overlap, the stream painted on top.
    w.streamTable()->item(0, kRight)->setData(kCfgValueRole, 100u);
    QCOMPARE(readout(view, QPoint(w.xOf(94), 100)), stream4);
    QCOMPARE(readout(view, QPoint(w.xOf(0), 100)), QStringLiteral("No stream · 0 Hz (bin 0) · level 0"));
    // On the logarithmic axis the readout follows the layout: 3/10 of the width is bin 4.
    w.action("actionLogFrequencyAxis")->setChecked(true);
    QCOMPARE(readout(view, QPoint(308, 100)),
             QStringLiteral("Stream 1 · 62 Hz (bin 4) · level 0 · threshold 64 · DMX level 0 · not patched"));
    w.action("actionLogFrequencyAxis")->setChecked(false);
}

void TestBandEditing::dmxReadouts()
{
    Window w;
    w.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QVERIFY(w.show(1200, 800));
    w.window->findChild<MyThread *>()->stop_work();
    QVERIFY(TestUi::waitUntilQuiet());
    QByteArray out(LiveFrames::kDmxBytes, '\0');
    QByteArray in(LiveFrames::kDmxBytes, '\0');
    out[16] = char(212);
    out[1] = char(9);
    out[511] = char(255);
    in[4] = char(40);
    framesOf(w.window.get())->publishDmxOut(reinterpret_cast<const quint8 *>(out.constData()), out.size());
    framesOf(w.window.get())->publishDmxIn(reinterpret_cast<const quint8 *>(in.constData()), in.size());
    // Output channel 17 takes stream 3, channel 2 an invalid source; channel 512 its own input.
    w.document.setPatch(0, 16, 2);
    w.document.setPatch(0, 1, 600);

    const auto views = w.find<QWidget>("tabFFT")->findChildren<RenderDMXWidget *>();
    QCOMPARE(views.size(), 2);
    RenderDMXWidget *inView = views.at(0)->toolTip() == QStringLiteral("Input DMX") ? views.at(0) : views.at(1);
    RenderDMXWidget *outView = inView == views.at(0) ? views.at(1) : views.at(0);
    auto xOf = [](QWidget *v, int channel) { return int(std::ceil((channel + 0.5) * v->width() / 512.0)); };
    QCOMPARE(readout(outView, QPoint(xOf(outView, 16), 10)), QStringLiteral("Output DMX 17: 212 · from stream 3"));
    QCOMPARE(readout(outView, QPoint(xOf(outView, 511), 10)), QStringLiteral("Output DMX 512: 255 · from DMX input 512"));
    QCOMPARE(readout(outView, QPoint(xOf(outView, 1), 10)), QStringLiteral("Output DMX 2: 9"));
    QCOMPARE(readout(inView, QPoint(xOf(inView, 4), 10)), QStringLiteral("Input DMX 5: 40"));
    // The plain tooltips stay the views' own.
    QCOMPARE(inView->toolTip(), QStringLiteral("Input DMX"));
}

void TestBandEditing::logAxisSettingSurvivesRestart()
{
    userSettings().clear();
    {
        StreamsWindow w;
        QAction *log = w.action("actionLogFrequencyAxis");
        QVERIFY(log && log->isCheckable());
        QVERIFY(!log->isChecked());
        QVERIFY(!w.view()->logarithmic());
        log->setChecked(true);
        QVERIFY(w.view()->logarithmic());
        QVERIFY(w.find<FrequencyRuler>("FrequencyRuler")->logarithmic());
    }
    {
        StreamsWindow w;
        QVERIFY(w.action("actionLogFrequencyAxis")->isChecked());
        QVERIFY(w.view()->logarithmic());
        QVERIFY(w.find<FrequencyRuler>("FrequencyRuler")->logarithmic());
        // Bin 0 takes the first slot's width: a tenth of the view, as bin 1 does.
        QCOMPARE(w.view()->axis().left(1), 102.4);
        QCOMPARE(w.view()->axis().left(2), 204.8);
        w.action("actionLogFrequencyAxis")->setChecked(false);
    }
    StreamsWindow w;
    QVERIFY(!w.action("actionLogFrequencyAxis")->isChecked());
    QVERIFY(!w.view()->logarithmic());
}

void TestBandEditing::undoRedoRoundTrips_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stepText");
    QTest::newRow("cell editor") << "editor" << "Multiplier of stream 3 in configuration 2";
    QTest::newRow("patch cell editor") << "patch editor" << "Output DMX 13 in configuration 2";
    QTest::newRow("paste") << "paste" << "Paste 12 cells";
    QTest::newRow("reset") << "reset" << "Reset 20 cells";
    QTest::newRow("drag") << "drag" << "Freq right of stream 4 in configuration 2";
    QTest::newRow("nudge burst") << "nudge" << "Threshold of stream 2 in configuration 2";
    QTest::newRow("load a single configuration") << "load" << "Load x.cfg731_Single";
    QTest::newRow("load a whole set") << "load all" << "Load x.cfg731";
    QTest::newRow("Configuration Get") << "get" << "Configuration Get";
}

void TestBandEditing::undoRedoRoundTrips()
{
    QFETCH(QString, kind);
    QFETCH(QString, stepText);
    StreamsWindow w;
    selectConfiguration(w.window.get(), 2);
    // The patch of configuration 2 routes channels 1..20 to streams, so a reset changes them.
    for (int k = 0; k < 20; ++k)
        w.patchTable()->item(k / 10, k % 10)->setData(kCfgValueRole, quint32(k % 8));
    w.settle();
    auto *deviceOn = w.find<QDoubleSpinBox>("doubleSpinBoxDeviceOnTime");
    auto *streamOn = w.find<QDoubleSpinBox>("doubleSpinBoxStreamOnTime");
    const QByteArray before = w.document.image();
    const double timersBefore[2] = {deviceOn->value(), streamOn->value()};
    RenderWidget *view = w.view();

    if (kind == "editor" || kind == "patch editor") {
        QTableWidget *t = kind == "editor" ? static_cast<QTableWidget *>(w.streamTable()) : w.patchTable();
        const QModelIndex index = t->model()->index(kind == "editor" ? 2 : 1, kind == "editor" ? 1 : 2);
        t->setCurrentIndex(index);
        t->edit(index);
        QWidget *editor = t->indexWidget(index);
        QVERIFY(editor);
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
            spin->setValue(7.5);
        else if (auto *list = qobject_cast<QComboBox *>(editor))
            list->setCurrentIndex(5); // S6
        emit t->itemDelegate()->commitData(editor);
        emit t->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else if (kind == "paste") {
        MyTableWidget *t = w.patchTable();
        t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 2), true);
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        t->clearSelection();
        t->setRangeSelected(QTableWidgetSelectionRange(10, 0, 11, 5), true);
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    } else if (kind == "reset") {
        MyTableWidget *t = w.patchTable();
        t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 9), true);
        QTest::keyClick(t, Qt::Key_Delete);
    } else if (kind == "drag") {
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(w.xOf(124), 100)); // inside stream 4, by its right edge
        QTest::mouseMove(view, QPoint(w.xOf(130), 100));
        QTest::mouseMove(view, QPoint(w.xOf(140), 100));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(w.xOf(140), 100));
    } else if (kind == "nudge") {
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(w.xOf(40), StreamsWindow::yOf(49)));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(view, Qt::Key_Down, i % 2 ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (kind == "load") {
        const QString path = w.dir.file(QStringLiteral("x.cfg731_Single"));
        QVERIFY(writeFile(path, CfgFiles::encodeSingle(recordOf(patternImage(3), 0))));
        w.dialogs.chooseFile(path);
        w.find<QPushButton>("pushButtonCfgLoad")->click();
    } else if (kind == "load all") {
        const QString path = w.dir.file(QStringLiteral("x.cfg731"));
        CfgFiles::WholeSet content;
        content.set = patternImage(5);
        content.deviceOnTime = 3.5;
        content.streamOnTime = 12.25;
        QVERIFY(writeFile(path, CfgFiles::encodeWholeSet(content)));
        w.dialogs.chooseFile(path);
        w.find<QPushButton>("pushButtonLoadAll")->click();
    } else if (kind == "get") {
        setDeviceStore(patternImage(9));
        w.find<QPushButton>("pushButtonCfgGet")->click();
        TestUi::waitForJobs();
    }
    QCOMPARE(w.dialogs.pending(), 0);

    const QByteArray after = w.document.image();
    const double timersAfter[2] = {deviceOn->value(), streamOn->value()};
    QVERIFY(after != before);
    QCOMPARE(w.stack()->count(), 1);
    QCOMPARE(w.stack()->undoText(), stepText);
    QCOMPARE(w.action("actionUndo")->text(), QStringLiteral("Undo ") + stepText);

    // Undo and redo from another configuration: they switch back to configuration 2,
    // restore records, tables, markers and timers, and send nothing to the device.
    selectConfiguration(w.window.get(), 7);
    VirtualOrvel::clearLog();
    const quint16 deviceTimers[2] = {VirtualOrvel::deviceOnTime(), VirtualOrvel::streamOnTime()};
    auto check = [&](const QByteArray &image, const double *timers) {
        QCOMPARE(w.document.image(), image);
        QCOMPARE(w.document.current(), 1);
        QCOMPARE(w.find<QSpinBox>("spinBoxCurrentCfg")->value(), 2);
        QVERIFY(tablesShowRecord(w.window.get(), 1));
        QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(1)));
        QCOMPARE(deviceOn->value(), timers[0]);
        QCOMPARE(streamOn->value(), timers[1]);
    };
    // A Get's timers are what the Orvel holds, read with it but no edit: an undo of the
    // Get puts the records back and leaves them as read.
    const double *timersUndone = kind == "get" ? timersAfter : timersBefore;
    w.action("actionUndo")->trigger();
    check(before, timersUndone);
    if (QTest::currentTestFailed())
        return;
    selectConfiguration(w.window.get(), 16);
    w.action("actionRedo")->trigger();
    check(after, timersAfter);
    if (QTest::currentTestFailed())
        return;
    w.action("actionUndo")->trigger();
    check(before, timersUndone);
    QCOMPARE(VirtualOrvel::log().size(), 0);
    QCOMPARE(VirtualOrvel::deviceOnTime(), deviceTimers[0]);
    QCOMPARE(VirtualOrvel::streamOnTime(), deviceTimers[1]);
    // Undoing or redoing is no step of its own.
    QCOMPARE(w.stack()->count(), 1);
}

void TestBandEditing::undoShortcutsAndMenu()
{
    StreamsWindow w;
    QAction *undo = w.action("actionUndo");
    QAction *redo = w.action("actionRedo");
    QVERIFY(undo && redo);
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                      QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(w.find<QMenu>("menuEdit")->actions(), (QList<QAction *>{undo, redo}));
    QCOMPARE(w.find<QMenu>("menuView")->actions(), QList<QAction *>{w.action("actionLogFrequencyAxis")});

    w.streamTable()->setRangeSelected(QTableWidgetSelectionRange(0, 4, 0, 4), true);
    QTest::keyClick(w.streamTable(), Qt::Key_C, Qt::ControlModifier);
    w.streamTable()->clearSelection();
    w.streamTable()->setRangeSelected(QTableWidgetSelectionRange(1, 4, 2, 4), true);
    QTest::keyClick(w.streamTable(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 64u);
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));

    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 36u);
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
    QTest::keyClick(w.window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(quint32(w.document.record(0).streams[2].thr), 64u);
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(quint32(w.document.record(0).streams[1].thr), 64u);

    // Undo in the middle of a drag: the drag ends where it started, then the step is undone;
    // the rest of the drag moves nothing.
    RenderWidget *view = w.view();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(w.xOf(100), StreamsWindow::yOf(25)));
    QTest::mouseMove(view, QPoint(w.xOf(100), StreamsWindow::yOf(90)));
    QCOMPARE(quint32(w.document.record(0).streams[3].thr), 90u);
    undo->trigger();
    QCOMPARE(quint32(w.document.record(0).streams[3].thr), 25u);
    QCOMPARE(quint32(w.document.record(0).streams[1].thr), 49u);
    QTest::mouseMove(view, QPoint(w.xOf(100), StreamsWindow::yOf(100)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(w.xOf(100), StreamsWindow::yOf(100)));
    QCOMPARE(quint32(w.document.record(0).streams[3].thr), 25u);
    QCOMPARE(w.stack()->count(), 1);
    QCOMPARE(w.stack()->index(), 0);
    QCOMPARE(w.markers(), StreamsWindow::markersOf(w.document.record(0)));
}

void TestBandEditing::translatedTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // Edit menu, View action, readout, paste of 2, of 12, undo of a drag
    QTest::newRow("Polish") << "pl"
                            << QStringList{"Edycja", "Logarytmiczna oś częstotliwości",
                                           "Strumień 4 · 1468 Hz (prążek 94) · poziom 0 · próg 25 · poziom DMX 0 · bez przypisania", "Wklej 2 komórki",
                                           "Wklej 12 komórek", "Cofnij Próg strumienia 4 w konfiguracji 1"};
    QTest::newRow("German") << "de"
                            << QStringList{"Bearbeiten", "Logarithmische Frequenzachse",
                                           "Stream 4 · 1468 Hz (Bin 94) · Pegel 0 · Schwelle 25 · DMX-Pegel 0 · nicht gepatcht", "2 Zellen einfügen",
                                           "12 Zellen einfügen", "Rückgängig Schwelle von Stream 4 in Konfiguration 1"};
}

void TestBandEditing::translatedTexts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(ORVEL_QM_DIR "/orvel_") + language));
    QCoreApplication::installTranslator(&translator);
    StreamsWindow w;
    QStringList got;
    got << w.find<QMenu>("menuEdit")->title() << w.action("actionLogFrequencyAxis")->text();
    QByteArray frame(LiveFrames::kSpectrumBytes, '\0');
    framesOf(w.window.get())->publishSpectrum(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    w.view()->repaint();
    got << readout(w.view(), QPoint(w.xOf(94), 100));
    MyTableWidget *t = w.patchTable();
    t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    t->clearSelection();
    for (int cells : {2, 12}) {
        t->setRangeSelected(QTableWidgetSelectionRange(cells == 2 ? 3 : 10, 0, cells == 2 ? 3 : 11, cells == 2 ? 1 : 5), true);
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        t->clearSelection();
        got << w.stack()->undoText();
    }
    QTest::mouseClick(w.view(), Qt::LeftButton, {}, QPoint(w.xOf(100), StreamsWindow::yOf(25)));
    QTest::keyClick(w.view(), Qt::Key_Up);
    got << w.action("actionUndo")->text();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(got, texts);
}

QTEST_MAIN(TestBandEditing)
#include "tst_bandediting.moc"
