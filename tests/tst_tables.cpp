// The stream and patch tables of the real main window: what they show, what they write
// into the configuration set, copy, paste and reset, and the marker feed of the spectrum view.
#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include "helpers/shownwindow.h"
#include "app/windowcycle.h"
#include "helpers/dialogwatcher.h"
#include "helpers/tablewindow.h"
#include "views/streamcolors.h"

namespace {

// Qt Test suite that drives the stream and patch tables of the real main window through
// TableWindow and checks each effect on the configuration document. The patch table lays its 512
// entries out ten per row over 52 rows, so the last row has two cells. The stream table has a row
// per stream and a column per field. Edits go in through CfgValueRole or by keys and mouse. Tests
// compare records or the whole document image before and after, the cells' text, colour and tip,
// and the spectrum view's markers against markersOf the current record. kStreamHertz holds the
// shown band edges of the default streams: stream i spans entries i and i + 1.
constexpr int kStreamHertz[9] = {15, 500, 984, 1468, 1953, 2437, 2921, 3406, 3890};

QTableWidgetItem *patchCell(MyTableWidget *t, int k)
{
    // Entry k sits at row k / 10, column k % 10, so entry 511 is row 51, column 1.
    return t->item(k / 10, k % 10);
}

void select(QTableWidget *t, int top, int left, int bottom, int right)
{
    // Cleared first so that only the given range is selected.
    t->clearSelection();
    t->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

QColor background(const QTableWidgetItem *cell)
{
    return cell->background().color();
}

// The markers the spectrum view holds, flattened as setMarkers takes them.
QList<int> markers(const RenderWidget *view)
{
    QList<int> out;
    // Three values per marker, so eight streams give the 24 values that streamEditsMoveMarkers
    // indexes.
    for (const StreamMarker &m : view->markers())
        out << m.from << m.to << m.level;
    return out;
}

QList<int> markersOf(const CfgRecord &r)
{
    QList<int> out;
    // Same layout taken from the record: left edge, right edge and threshold of each stream, so
    // equality means the markers follow those three fields.
    for (const StreamRecord &s : r.streams)
        out << int(s.f_left) << int(s.f_right) << int(s.thr);
    return out;
}

} // namespace

class TestTables : public QObject
{
    Q_OBJECT

private slots:
    void startupShowsDefaults();
    void choosingConfigurationChangesNoRecord();
    void languageChangeKeepsRecordsAndShownConfiguration();
    void patchCellShowsValue_data();
    void patchCellShowsValue();
    void streamCellStoresFieldWidth_data();
    void streamCellStoresFieldWidth();
    void resetSelectedPatchCells_data();
    void resetSelectedPatchCells();
    void streamTableIgnoresResetKeys();
    void copyOneValueFillsSelection();
    void copiedValuesDealtInTurn();
    void lastRowEmptyCellsNeverTouched();
    void emptyCopyPastesNothing();
    void valuesTravelRawBetweenTables();
    void streamEditsMoveMarkers_data();
    void streamEditsMoveMarkers();
    void columnWidthsFollowResize();
    void getFftWritesLog();
};

void TestTables::startupShowsDefaults()
{
    // A window on a new document: every record holds the defaults.
    TableWindow w;
    MyTableWidget *patch = w.patchTable();
    MyTableWidget *stream = w.streamTable();
    QVERIFY(patch && stream);
    QCOMPARE(patch->rowCount(), 52);
    QCOMPARE(patch->columnCount(), 10);
    QCOMPARE(patch->horizontalHeaderItem(9)->text(), QStringLiteral("10"));
    QCOMPARE(patch->verticalHeaderItem(51)->text(), QStringLiteral("510"));
    QCOMPARE(patch->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    QCOMPARE(patch->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(patch->itemDelegate()->objectName(), QStringLiteral("Patching"));

    for (int k = 0; k < 512; ++k) {
        const QTableWidgetItem *cell = patchCell(patch, k);
        QVERIFY(dynamic_cast<const MyTableWidgetItemPatch *>(cell));
        QCOMPARE(cell->text(), QStringLiteral("D%1").arg(k + 1));
        // The default grey grows every four entries: entry 0 is 128 and entry 511 is 127 + 128 =
        // 255, which the two checks below confirm.
        const int grey = (k >> 2) + 128;
        QCOMPARE(background(cell), QColor(grey, grey, grey));
        QCOMPARE(cell->toolTip(), QStringLiteral("DMX input %1").arg(k + 1));
    }
    QCOMPARE(background(patchCell(patch, 0)), QColor(128, 128, 128));
    QCOMPARE(background(patchCell(patch, 511)), QColor(255, 255, 255));
    // The eight cells after entry 511 do not exist at all.
    for (int c = 2; c < 10; ++c)
        QVERIFY(!patch->item(51, c));

    QCOMPARE(stream->rowCount(), 8);
    QCOMPARE(stream->columnCount(), 9);
    const QStringList headings = {"Mode",      "Multiplier", "Freq left", "Freq right",    "Threshold",
                                  "Integration", "Min Dmx",  "Max Dmx",   "Characteristic"};
    for (int c = 0; c < 9; ++c)
        QCOMPARE(stream->horizontalHeaderItem(c)->text(), headings.at(c));
    for (int i = 0; i < 8; ++i) {
        QStringList row;
        for (int c = 0; c < 9; ++c)
            row << stream->item(i, c)->text();
        // Default stream i shows max mode, multiplier 2, the band from kStreamHertz, threshold (8
        // − i)², so stream 1 has 64 and stream 8 has 1, then min 0, max 255 and the x^1 curve.
        const QStringList expected = {"MAX_MODE", "2", QString::number(kStreamHertz[i]), QString::number(kStreamHertz[i + 1]),
                                      QString::number((8 - i) * (8 - i)), "0", "0", "255", "x^1"};
        QCOMPARE(row, expected);
    }
    QCOMPARE(w.document.current(), 0);
    QCOMPARE(markers(w.spectrumView()), markersOf(w.document.record(0)));

    CfgRecord defaults{};
    CfgSet::fillDefaults(defaults);
    // All 16 configurations must match a default record byte for byte, not only the one shown.
    for (int n = 0; n < 16; ++n)
        QVERIFY(std::memcmp(&w.document.record(n), &defaults, sizeof defaults) == 0);
}

void TestTables::choosingConfigurationChangesNoRecord()
{
    TableWindow w;
    // Edits go into configuration index 4 while index 0 is shown, and a reserved byte is set
    // through the raw record image.
    w.document.setPatch(4, 0, 3);
    w.document.setField(4, 0, StreamRecord::Threshold, 77);
    w.document.setField(4, 7, StreamRecord::FreqRight, 300);
    QByteArray withReserved = w.document.recordImage(4);
    // 1024 bytes of patch come first, then 16 bytes per stream, so 2 × 16 + 15 is the last byte of
    // the third stream.
    withReserved[1024 + 2 * 16 + 15] = char(0x5A); // byte 15 of stream 3, which no editor writes
    QVERIFY(w.document.setRecordImage(4, withReserved));
    const QByteArray before = w.document.image();

    // The spin box counts from 1, so value 5 selects index 4. The image must not change: selecting
    // shows a record and writes nothing back, not even the reserved byte.
    w.window->findChild<QSpinBox *>(QStringLiteral("spinBoxCurrentCfg"))->setValue(5);

    QCOMPARE(w.document.current(), 4);
    QCOMPARE(w.document.image(), before);
    QCOMPARE(w.patchTable()->item(0, 0)->text(), QStringLiteral("S4"));
    QCOMPARE(w.streamTable()->item(0, 4)->text(), QStringLiteral("77"));
    // The right edge stored as 300 shows as 4687 hertz.
    QCOMPARE(w.streamTable()->item(7, 3)->text(), QStringLiteral("4687"));
    QCOMPARE(markers(w.spectrumView()), markersOf(w.document.record(4)));
}

void TestTables::languageChangeKeepsRecordsAndShownConfiguration()
{
    ScopedWorkDir dir(true);
    QTranslator translator;
    TestUi::DialogWatcher dialogs; // the close of the rebuilt window asks about the edit
    QByteArray before;
    QByteArray after;
    int spinAfter = 0;
    int currentAfter = -1;
    QString cellAfter;
    TestUi::WindowFollower follow;
    const auto tablesOf = [](Zerno_bootloader *win) {
        return std::make_pair(win->findChild<QSpinBox *>(QStringLiteral("spinBoxCurrentCfg")),
                              win->findChild<QWidget *>(QStringLiteral("tabPatching"))->findChild<MyTableWidget *>());
    };
    follow.steps << [&](Zerno_bootloader *win) {
        const auto [spin, patch] = tablesOf(win);
        spin->setValue(3);
        // Configuration 3 is index 2. Patch entry 0 gets 5, which shows as S6.
        patch->item(0, 0)->setData(CfgValueRole, 5u);
        before = win->configDocument()->image();
        win->findChild<QAction *>(QStringLiteral("actionPolish"))->trigger();
    } << [&](Zerno_bootloader *win) {
        const auto [spin, patch] = tablesOf(win);
        after = win->configDocument()->image();
        spinAfter = spin->value();
        currentAfter = win->configDocument()->current();
        cellAfter = patch->item(0, 0)->text();
        // The translator installed by the cycle is Polish by now, so the button text is looked up
        // in Polish.
        dialogs.clickButton(QCoreApplication::translate("Zerno_bootloader", "Discard")); // in Polish
        win->close();
    };
    QCOMPARE(follow.run(translator), 0);
    qApp->removeTranslator(&translator);
    const int windows = follow.windows;

    QCOMPARE(windows, 2);
    // The byte at the start of record index 2 carries the edit, and the whole image survives the
    // rebuild unchanged.
    QCOMPARE(quint16(after[2 * CfgRecord::kSize]), quint16(5)); // patch entry 1 of configuration 3
    QCOMPARE(after, before);
    // The rebuilt window shows the configuration the user was on, with the edit.
    QCOMPARE(spinAfter, 3);
    QCOMPARE(currentAfter, 2);
    QCOMPARE(cellAfter, QStringLiteral("S6"));
    QCOMPARE(dialogs.records().size(), 1); // the close asked; the language change did not
}

void TestTables::patchCellShowsValue_data()
{
    // value is written as 32 bits and stored keeps 16 of them. Invalid values leave the cell's
    // default look for entry 37 (D38) but show ERR.
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint16>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("toolTip");
    const QColor before(128 + (37 >> 2), 128 + (37 >> 2), 128 + (37 >> 2)); // D38, the cell's default
    QTest::newRow("stream 4") << 3u << quint16(3) << "S4" << StreamColors::color(3) << "Stream 4";
    QTest::newRow("stream 1") << 0u << quint16(0) << "S1" << StreamColors::color(0) << "Stream 1";
    QTest::newRow("stream 8") << 7u << quint16(7) << "S8" << StreamColors::color(7) << "Stream 8";
    QTest::newRow("input 1") << 8u << quint16(8) << "D1" << QColor(128, 128, 128) << "DMX input 1";
    QTest::newRow("input 512") << 519u << quint16(519) << "D512" << QColor(255, 255, 255) << "DMX input 512";
    QTest::newRow("520 invalid") << 520u << quint16(520) << "ERR" << before << "DMX input 38";
    QTest::newRow("65535 invalid") << 65535u << quint16(65535) << "ERR" << before << "DMX input 38";
    // 65539 = 65536 + 3. Only the low 16 bits are kept, so 3 is stored and the cell shows stream
    // 4.
    QTest::newRow("wider than 16 bits") << 65539u << quint16(3) << "S4" << StreamColors::color(3) << "Stream 4";
}

void TestTables::patchCellShowsValue()
{
    QFETCH(quint32, value);
    QFETCH(quint16, stored);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QString, toolTip);
    TableWindow w;
    QTableWidgetItem *cell = patchCell(w.patchTable(), 37);
    cell->setData(CfgValueRole, value);
    QCOMPARE(quint16(w.document.record(0).patch[37]), stored);
    QCOMPARE(cell->data(CfgValueRole).toUInt(), quint32(stored));
    QCOMPARE(cell->text(), text);
    QCOMPARE(background(cell), colour);
    QCOMPARE(cell->toolTip(), toolTip);

    // Other roles are not taken by patch cells.
    cell->setData(Qt::DisplayRole, QStringLiteral("typed"));
    QCOMPARE(cell->text(), text);
}

void TestTables::streamCellStoresFieldWidth_data()
{
    // Each field keeps only its own width. The left and right rows fit hertz = bin × 15.625
    // rounded down: 93 → 1453 and 511 → 7984.
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("text");
    // The min field keeps 8 bits: 300 − 256 = 44.
    QTest::newRow("min 300") << 6 << 300u << 44u << "44";
    QTest::newRow("max 511") << 7 << 511u << 255u << "255";
    QTest::newRow("characteristic 258") << 8 << 258u << 2u << "x^3";
    QTest::newRow("characteristic 0") << 8 << 0u << 0u << "x^1";
    // A characteristic with no named curve shows as its bare number.
    QTest::newRow("characteristic 9, no curve") << 8 << 9u << 9u << "9";
    QTest::newRow("mode 1") << 0 << 1u << 1u << "AVG_MODE";
    QTest::newRow("mode 5") << 0 << 5u << 5u << "ERR";
    QTest::newRow("mode 65537") << 0 << 65537u << 1u << "AVG_MODE";
    QTest::newRow("multiplier 25") << 1 << 25u << 25u << "2.5";
    QTest::newRow("multiplier 65561") << 1 << 65561u << 25u << "2.5";
    QTest::newRow("left 93") << 2 << 93u << 93u << "1453";
    QTest::newRow("right 65536+511") << 3 << 66047u << 511u << "7984";
    // The threshold keeps 16 bits: 70000 − 65536 = 4464. Lines above show the same for the mode,
    // multiplier and right rows.
    QTest::newRow("threshold 70000") << 4 << 70000u << 4464u << "4464";
}

void TestTables::streamCellStoresFieldWidth()
{
    QFETCH(int, column);
    QFETCH(quint32, value);
    QFETCH(quint32, stored);
    QFETCH(QString, text);
    TableWindow w;
    QTableWidgetItem *cell = w.streamTable()->item(3, column);
    const quint8 reserved = w.document.record(0).streams[3].reserved;
    cell->setData(CfgValueRole, value);
    QCOMPARE(w.document.record(0).streams[3].field(column), stored);
    // Writing a field must leave the stream's reserved byte as it was.
    QCOMPARE(w.document.record(0).streams[3].reserved, reserved);
    QCOMPARE(cell->text(), text);
    QCOMPARE(cell->data(CfgValueRole).toUInt(), stored);
}

void TestTables::resetSelectedPatchCells_data()
{
    QTest::addColumn<bool>("rightClick");
    QTest::newRow("right click") << true;
    QTest::newRow("Delete") << false;
}

void TestTables::resetSelectedPatchCells()
{
    QFETCH(bool, rightClick);
    TableWindow w;
    w.showTab("tabPatching");
    MyTableWidget *t = w.patchTable();
    // Every entry first points at a stream (k % 8), so a reset is visible as a change back to an
    // input.
    for (int k = 0; k < 512; ++k)
        patchCell(t, k)->setData(CfgValueRole, quint32(k % 8));
    const CfgRecord before = w.document.record(0);

    // The last two rows: entries 500 to 511 and the eight empty cells after them.
    select(t, 50, 0, 51, 9);
    if (rightClick) {
        // Scrolled into view so the click point lies inside the viewport.
        t->scrollToItem(t->item(50, 1));
        QTest::mouseClick(t->viewport(), Qt::RightButton, {}, t->visualItemRect(t->item(50, 1)).center());
    } else {
        QTest::keyClick(t, Qt::Key_Delete);
    }

    for (int k = 0; k < 512; ++k) {
        // Reset entries return to their own input, k + 8. Entries before 500 keep their stream.
        const quint16 expected = k >= 500 ? quint16(k + 8) : quint16(before.patch[k]);
        QCOMPARE(quint16(w.document.record(0).patch[k]), expected);
    }
    QCOMPARE(t->item(51, 1)->text(), QStringLiteral("D512"));
    QCOMPARE(t->item(50, 0)->toolTip(), QStringLiteral("DMX input 501"));
    for (int c = 2; c < 10; ++c)
        QVERIFY(!t->item(51, c));
    QVERIFY(std::memcmp(before.streams, w.document.record(0).streams, sizeof before.streams) == 0);
    // The other configurations keep their defaults: entry 505 holds 513, its own input.
    for (int n = 1; n < 16; ++n)
        QCOMPARE(quint16(w.document.record(n).patch[505]), quint16(513));
}

void TestTables::streamTableIgnoresResetKeys()
{
    TableWindow w;
    w.showTab("tabStreams");
    MyTableWidget *t = w.streamTable();
    const QByteArray before = w.document.image();
    // The whole table is selected, yet neither a right click nor Delete changes the document or
    // the cells.
    select(t, 0, 0, 7, 8);
    QTest::mouseClick(t->viewport(), Qt::RightButton, {}, t->visualItemRect(t->item(1, 1)).center());
    QTest::keyClick(t, Qt::Key_Delete);
    QCOMPARE(w.document.image(), before);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("MAX_MODE"));
    QCOMPARE(t->item(7, 3)->text(), QStringLiteral("3890"));
}

void TestTables::copyOneValueFillsSelection()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    t->item(0, 0)->setData(CfgValueRole, 9u);
    select(t, 0, 0, 0, 0);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    // One copied value fills all 30 selected cells.
    select(t, 10, 0, 12, 9); // 30 cells: entries 100 to 129
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    for (int k = 0; k < 512; ++k) {
        const quint16 expected = (k == 0 || (k >= 100 && k < 130)) ? quint16(9) : quint16(k + 8);
        QCOMPARE(quint16(w.document.record(0).patch[k]), expected);
    }
    // Stored 9 is DMX input 2, so entry 129 shows D2.
    QCOMPARE(t->item(12, 9)->text(), QStringLiteral("D2"));
}

void TestTables::copiedValuesDealtInTurn()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    for (int c = 0; c < 3; ++c)
        t->item(0, c)->setData(CfgValueRole, quint32(c));
    select(t, 0, 0, 0, 2);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    select(t, 5, 0, 5, 6);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QStringList row;
    for (int c = 0; c < 10; ++c)
        row << t->item(5, c)->text();
    // Three copied values are dealt in turn over the seven selected cells. Entries 57 to 59 were
    // not selected and keep D58 to D60.
    QCOMPARE(row, QStringList({"S1", "S2", "S3", "S1", "S2", "S3", "S1", "D58", "D59", "D60"}));
}

void TestTables::lastRowEmptyCellsNeverTouched()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    t->item(0, 0)->setData(CfgValueRole, 4u);
    select(t, 0, 0, 0, 0);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);

    // Copying the last row takes only its two entries.
    t->item(51, 0)->setData(CfgValueRole, 1u);
    t->item(51, 1)->setData(CfgValueRole, 2u);
    select(t, 51, 0, 51, 9);
    // The whole last row is selected, but only entries 510 and 511, holding 1 and 2, are copied.
    // They are dealt over four cells as S2 S3 S2 S3.
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    select(t, 1, 0, 1, 3);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QStringList row;
    for (int c = 0; c < 4; ++c)
        row << t->item(1, c)->text();
    QCOMPARE(row, QStringList({"S2", "S3", "S2", "S3"}));

    const QByteArray before = w.document.image();
    // Selecting only the empty cells: paste, copy, paste again and Delete all leave the document
    // unchanged, and the cells stay absent.
    select(t, 51, 2, 51, 9);
    for (int key : {int(Qt::Key_V), int(Qt::Key_C), int(Qt::Key_V)})
        QTest::keyClick(t, Qt::Key(key), Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Delete);
    QCOMPARE(w.document.image(), before);
    for (int c = 2; c < 10; ++c)
        QVERIFY(!t->item(51, c));
}

void TestTables::emptyCopyPastesNothing()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    t->clearSelection();
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier); // empties the copy buffer
    const QByteArray before = w.document.image();
    // Pasting after an empty copy leaves every entry as it was, including entry 39 (D40).
    select(t, 0, 0, 3, 9);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.document.image(), before);
    QCOMPARE(t->item(3, 9)->text(), QStringLiteral("D40"));
}

void TestTables::valuesTravelRawBetweenTables()
{
    TableWindow w;
    select(w.streamTable(), 0, 4, 0, 4); // threshold 64
    QTest::keyClick(w.streamTable(), Qt::Key_C, Qt::ControlModifier);
    select(w.patchTable(), 2, 0, 2, 0);
    QTest::keyClick(w.patchTable(), Qt::Key_V, Qt::ControlModifier);
    // The raw 64 is stored unchanged. As a patch value it means DMX input 57.
    QCOMPARE(quint16(w.document.record(0).patch[20]), quint16(64));
    QCOMPARE(w.patchTable()->item(2, 0)->text(), QStringLiteral("D57"));
}

void TestTables::streamEditsMoveMarkers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("value");
    // Marker index is stream × 3 plus 0, 1 or 2 for left, right and threshold: stream 4's right
    // edge is 3 × 3 + 1 = 10, and stream 8's threshold is 7 × 3 + 2 = 23.
    QTest::addColumn<int>("marker"); // index into the 24 values
    QTest::newRow("left edge of stream 1") << 0 << 2 << 5u << 0;
    QTest::newRow("right edge of stream 4") << 3 << 3 << 400u << 10;
    QTest::newRow("threshold of stream 8") << 7 << 4 << 128u << 23;
}

void TestTables::streamEditsMoveMarkers()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(quint32, value);
    QFETCH(int, marker);
    TableWindow w;
    w.streamTable()->item(row, column)->setData(CfgValueRole, value);
    const QList<int> got = markers(w.spectrumView());
    QCOMPARE(got.at(marker), int(value));
    QCOMPARE(got, markersOf(w.document.record(0)));
}

void TestTables::columnWidthsFollowResize()
{
    TableWindow w;
    for (MyTableWidget *t : {w.streamTable(), w.patchTable()}) {
        t->setParent(nullptr); // out of the layout, so the test sets its size
        t->resize(1100, 300);
        t->show();
        QTRY_COMPARE(t->width(), 1100);
        // Each column gets width ÷ (columns + 1): 110 for the nine stream columns and 100 for the
        // ten patch columns.
        const int share = 1100 / (t->columnCount() + 1);
        for (int c = 0; c < t->columnCount(); ++c)
            QCOMPARE(t->columnWidth(c), share);
        // Put back under the window so it is owned and destroyed with it.
        t->setParent(w.window.get());
    }
}

void TestTables::getFftWritesLog()
{
    TableWindow w;
    auto *log = w.window->findChild<QTextBrowser *>(QStringLiteral("txt"));
    log->clear();
    w.window->slotGetFFT(true);
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
    // One line per patch row: 52 in all, ten entries each except the last, which has two. Then a
    // Mode column heading, then eight entries for the streams.
    QCOMPARE(lines.size(), 52 + 2);
    QCOMPARE(lines.at(0), QStringLiteral("Err 0 ").repeated(10));
    QCOMPARE(lines.at(51), QStringLiteral("Err 0 Err 0 "));
    QCOMPARE(lines.at(52), QStringLiteral("Mode column"));
    QCOMPARE(lines.at(53), QStringLiteral("Err 0 ").repeated(8));
}

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
