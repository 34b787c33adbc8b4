// The cell editors of the stream and patch tables, driven through the tables' own
// delegates on the real main window: what each editor offers and shows, and what it
// hands back into the configuration set.
#include <QComboBox>
#include <QHeaderView>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "tables/myitemdelagete.h"
#include "helpers/tablewindow.h"

namespace {

// Opens the editor of cell (row, column) the way the table does when editing starts.
QWidget *openEditor(QTableWidget *t, int row, int column)
{
    // Makes the cell current and then starts editing, as the table does. The result is null when
    // the delegate opens no editor; emptyPatchCellsOfferNoEditor relies on that.
    const QModelIndex index = t->model()->index(row, column);
    t->setCurrentIndex(index);
    t->edit(index);
    return t->indexWidget(index);
}

// Ends editing the way the table does on Enter: the delegate hands the value back,
// then the editor closes.
void commit(QTableWidget *t, QWidget *editor)
{
    // Emitting commitData first makes the view pass the editor's value to the delegate's
    // setModelData. closeEditor with NoHint then closes the editor without moving to another cell.
    // Closing first would drop the value.
    QAbstractItemDelegate *delegate = t->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Text of each entry, in list order.
QStringList texts(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Integer data of each entry, in list order, which the tests compare to the entry's position.
QList<int> data(const QComboBox *list)
{
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemData(i).toInt();
    return out;
}

} // namespace

// Opens cell editors on a TableWindow's stream and patch tables through the tables' delegates.
// Each test checks what an editor offers and shows, and, after commit, what lands in w.document,
// in the cell text and in the spectrum markers.
class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    void streamEditorKinds_data();
    void streamEditorKinds();
    void patchEditorList();
    void editorShowsStoredValue_data();
    void editorShowsStoredValue();
    void leftEdgeListBelowRightEdge();
    void rightEdgeListFromLeftEdge();
    void edgeListsCanBeEmpty();
    void choiceStored_data();
    void choiceStored();
    void typedUnconfirmedValueStored_data();
    void typedUnconfirmedValueStored();
    void entryPastMaximumRefused_data();
    void entryPastMaximumRefused();
    void patchEditorOnD17();
    void narrowColumnEditorIs50Wide_data();
    void narrowColumnEditorIs50Wide();
    void listShowsItsChoiceWhole();
    void unshowableValueKeptUnlessEdited_data();
    void unshowableValueKeptUnlessEdited();
    void emptyPatchCellsOfferNoEditor();
};

// Stream table columns: 0 mode, 1 multiplier, 4 threshold, 5 integration, 6 min, 7 max, 8
// characteristic. maximum is read only for spin boxes and entries only for lists, so each row
// leaves the other one empty. The characteristic list runs from "Characteristic x^1" to
// "Characteristic x^8".
void TestEditors::streamEditorKinds_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("mode") << 0 << "QComboBox" << 0.0 << QStringList({"MAX_MODE", "AVG_MODE"});
    QTest::newRow("multiplier") << 1 << "QDoubleSpinBox" << 99.9 << QStringList();
    QTest::newRow("threshold") << 4 << "QSpinBox" << 128.0 << QStringList();
    QTest::newRow("integration") << 5 << "QSpinBox" << 1024.0 << QStringList();
    QTest::newRow("min") << 6 << "QSpinBox" << 255.0 << QStringList();
    QTest::newRow("max") << 7 << "QSpinBox" << 255.0 << QStringList();
    QStringList curves;
    for (int n = 1; n <= 8; ++n)
        curves << QStringLiteral("Characteristic x^%1").arg(n);
    QTest::newRow("characteristic") << 8 << "QComboBox" << 0.0 << curves;
}

// Lists must have data equal to the entry's position. The multiplier box runs from 0 to 99.9 with
// one decimal and a step of 0.1; the integer boxes run from 0 to their maximum with a step of 1.
void TestEditors::streamEditorKinds()
{
    QFETCH(int, column);
    QFETCH(QString, kind);
    QFETCH(double, maximum);
    QFETCH(QStringList, entries);
    TableWindow w;
    QWidget *editor = openEditor(w.streamTable(), 1, column);
    QVERIFY(editor);
    // Compares the exact class name, so a subclass of the expected box would fail.
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), kind);
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        QCOMPARE(texts(list), entries);
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->itemData(i).toInt(), i);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        QCOMPARE(spin->minimum(), 0.0);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->decimals(), 1);
        QCOMPARE(spin->singleStep(), 0.1);
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), int(maximum));
        QCOMPARE(spin->singleStep(), 1);
    }
}

// The patch list has 520 entries: S1 to S8 at 0 to 7, then D1 to D512 at 8 to 519. Each entry's
// data is its position, so Dn sits at index 7 + n.
void TestEditors::patchEditorList()
{
    TableWindow w;
    auto *list = qobject_cast<QComboBox *>(openEditor(w.patchTable(), 0, 0));
    QVERIFY(list);
    QCOMPARE(list->count(), 520);
    const QList<int> d = data(list);
    for (int p = 0; p < 520; ++p)
        QCOMPARE(d.at(p), p);
    QCOMPARE(list->itemText(0), QStringLiteral("S1"));
    QCOMPARE(list->itemText(7), QStringLiteral("S8"));
    QCOMPARE(list->itemText(8), QStringLiteral("D1"));
    QCOMPARE(list->itemText(519), QStringLiteral("D512"));
}

// Stored raw values and the text the editor shows for them. The multiplier is kept in tenths, so
// 25 shows as 2.5, and the characteristic shows as x^(value + 1). The edge texts in these tests
// all equal the bin times 15.625 rounded down: 40 gives 625, and 500 gives 7812.5, shown as 7812.
void TestEditors::editorShowsStoredValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("mode 1") << 0 << 1u << "AVG_MODE";
    QTest::newRow("multiplier 25") << 1 << 25u << "2.5";
    QTest::newRow("left edge 40") << 2 << 40u << "625[Hz]";
    QTest::newRow("right edge 500") << 3 << 500u << "7812[Hz]";
    QTest::newRow("threshold 100") << 4 << 100u << "100";
    QTest::newRow("integration 1000") << 5 << 1000u << "1000";
    QTest::newRow("min 7") << 6 << 7u << "7";
    QTest::newRow("max 200") << 7 << 200u << "200";
    QTest::newRow("characteristic 5") << 8 << 5u << "Characteristic x^6";
}

void TestEditors::editorShowsStoredValue()
{
    QFETCH(int, column);
    QFETCH(quint32, stored);
    QFETCH(QString, shown);
    TableWindow w;
    // Stores the value in row 1 of the current record before the editor opens, so the editor must
    // take its start value from the document.
    w.document.setField(w.document.current(), 1, column, stored);
    QWidget *editor = openEditor(w.streamTable(), 1, column);
    if (auto *list = qobject_cast<QComboBox *>(editor))
        QCOMPARE(list->currentText(), shown);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        QCOMPARE(spin->text(), shown);
    else
        QFAIL("no editor");
}

// Stream 3 (row 2) has right edge 94, so its left-edge list offers bins 1 to 93, which is 93
// entries, with the stored 63 selected. Committing 93 updates three places: the document gets 93,
// the cell shows 1453 without the [Hz] suffix, and spectrum marker 2 starts at 93.
void TestEditors::leftEdgeListBelowRightEdge()
{
    TableWindow w;
    QCOMPARE(quint16(w.document.record(0).streams[2].f_right), quint16(94));
    auto *list = qobject_cast<QComboBox *>(openEditor(w.streamTable(), 2, 2));
    QVERIFY(list);
    QCOMPARE(list->count(), 93);
    QCOMPARE(list->itemText(0), QStringLiteral("15[Hz]"));
    QCOMPARE(list->itemData(0).toInt(), 1);
    QCOMPARE(list->itemText(92), QStringLiteral("1453[Hz]"));
    QCOMPARE(list->itemData(92).toInt(), 93);
    QCOMPARE(list->currentData().toInt(), 63); // the stored left edge

    list->setCurrentIndex(92);
    commit(w.streamTable(), list);
    QCOMPARE(quint16(w.document.record(0).streams[2].f_left), quint16(93));
    QCOMPARE(w.streamTable()->item(2, 2)->text(), QStringLiteral("1453"));
    QCOMPARE(w.spectrumView()->markers()[2].from, 93);
}

// Row 7's right-edge list runs from its left edge, 218, to 511, which is 294 entries. Committing
// the first entry gives a right edge equal to the left edge; the left edge stays at 218 and marker
// 7 ends at 218.
void TestEditors::rightEdgeListFromLeftEdge()
{
    TableWindow w;
    auto *list = qobject_cast<QComboBox *>(openEditor(w.streamTable(), 7, 3));
    QVERIFY(list);
    QCOMPARE(list->count(), 511 - 218 + 1);
    QCOMPARE(list->itemText(0), QStringLiteral("3406[Hz]"));
    QCOMPARE(list->itemData(0).toInt(), 218);
    QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("7984[Hz]"));
    QCOMPARE(list->itemData(list->count() - 1).toInt(), 511);

    list->setCurrentIndex(0);
    commit(w.streamTable(), list);
    const StreamRecord &s = w.document.record(0).streams[7];
    QCOMPARE(quint16(s.f_right), quint16(218));
    QCOMPARE(quint16(s.f_left), quint16(218));
    QCOMPARE(w.streamTable()->item(7, 3)->text(), QStringLiteral("3406"));
    QCOMPARE(w.spectrumView()->markers()[7].to, 218);
}

// A right edge of 1 leaves no bin below it for row 0's left list, and a left edge of 512 leaves
// none from 512 up to 511 for row 1's right list. Both editors still open, as empty lists.
void TestEditors::edgeListsCanBeEmpty()
{
    TableWindow w;
    w.document.setField(w.document.current(), 0, StreamRecord::FreqRight, 1);
    w.document.setField(w.document.current(), 1, StreamRecord::FreqLeft, 512);
    auto *left = qobject_cast<QComboBox *>(openEditor(w.streamTable(), 0, 2));
    QVERIFY(left);
    QCOMPARE(left->count(), 0);
    auto *right = qobject_cast<QComboBox *>(openEditor(w.streamTable(), 1, 3));
    QVERIFY(right);
    QCOMPARE(right->count(), 0);
}

// The cell shows the short form x^7 while the editor lists "Characteristic x^7". The stored value
// equals the list position.
void TestEditors::choiceStored_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("mode AVG") << 0 << 1 << 1u << "AVG_MODE";
    QTest::newRow("characteristic x^7") << 8 << 6 << 6u << "x^7";
}

void TestEditors::choiceStored()
{
    QFETCH(int, column);
    QFETCH(int, position);
    QFETCH(quint32, stored);
    QFETCH(QString, text);
    TableWindow w;
    auto *list = qobject_cast<QComboBox *>(openEditor(w.streamTable(), 4, column));
    QVERIFY(list);
    list->setCurrentIndex(position);
    commit(w.streamTable(), list);
    QCOMPARE(w.document.record(0).streams[4].field(column), stored);
    QCOMPARE(w.streamTable()->item(4, column)->text(), text);
}

// A typed multiplier is stored in tenths, so 12.5 becomes 125. Threshold 128 is the box's own
// maximum and is accepted.
void TestEditors::typedUnconfirmedValueStored_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("multiplier 12.5") << 1 << "12.5" << 125u << "12.5";
    QTest::newRow("multiplier 2.3") << 1 << "2.3" << 23u << "2.3";
    QTest::newRow("threshold 100") << 4 << "100" << 100u << "100";
    QTest::newRow("integration 1024") << 5 << "1024" << 1024u << "1024";
    QTest::newRow("threshold 128, the bound") << 4 << "128" << 128u << "128";
}

// Row 5 is edited here.
void TestEditors::typedUnconfirmedValueStored()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(quint32, stored);
    QFETCH(QString, text);
    TableWindow w;
    auto *spin = qobject_cast<QAbstractSpinBox *>(openEditor(w.streamTable(), 5, column));
    QVERIFY(spin);
    // Without keyboard tracking the box takes typed text over only when confirmed.
    spin->setKeyboardTracking(false);
    // The check that value still equals before proves the box has not taken the typed text yet.
    // The stored value can then only come from the editor's text when commit runs.
    const double before = spin->property("value").toDouble();
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), typed);
    QCOMPARE(spin->property("value").toDouble(), before);
    commit(w.streamTable(), spin);
    QCOMPARE(w.document.record(0).streams[5].field(column), stored);
    QCOMPARE(w.streamTable()->item(5, column)->text(), text);
}

void TestEditors::entryPastMaximumRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("threshold 200") << 4 << "200" << "at most 128";
    QTest::newRow("threshold 129") << 4 << "129" << "at most 128";
    QTest::newRow("integration 2000") << 5 << "2000" << "at most 1024";
    QTest::newRow("min 300") << 6 << "300" << "at most 255";
    QTest::newRow("max 999999") << 7 << "999999" << "at most 255";
    QTest::newRow("multiplier 150") << 1 << "150" << "at most 99.9";
    // A minus sign is kept as typed and refused, never dropped to take the number.
    QTest::newRow("integration -5") << 5 << "-5" << "at least 0";
    QTest::newRow("threshold, a lone minus") << 4 << "-" << "at least 0";
    QTest::newRow("multiplier -1.5") << 1 << "-1.5" << "at least 0.0";
}

// A number past the field's maximum is typed as it is, refused with the bound on Enter
// (the editor stays open) and on any other end of the edit; the field keeps its value.
void TestEditors::entryPastMaximumRefused()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TableWindow w;
    w.showTab("tabStreams");
    MyTableWidget *t = w.streamTable();
    const quint32 before = w.document.record(0).streams[2].field(column);
    const QString textBefore = t->item(2, column)->text();
    auto *spin = qobject_cast<QAbstractSpinBox *>(openEditor(t, 2, column));
    QVERIFY(spin);
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), typed); // not cut to fewer digits

    // The tooltip is hidden and the test waits until it is gone, so a tooltip left from earlier
    // cannot pass the comparison below.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(QToolTip::text(), refusal);
    QCOMPARE(t->indexWidget(t->model()->index(2, column)), spin); // still open
    QCOMPARE(w.document.record(0).streams[2].field(column), before);

    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    commit(t, spin); // as leaving the cell does
    QCOMPARE(QToolTip::text(), refusal);
    QCOMPARE(w.document.record(0).streams[2].field(column), before);
    QCOMPARE(t->item(2, column)->text(), textBefore);
}

// Cell (1, 6) edits patch entry 16: the patch table has ten cells per row, and 1 × 10 + 6 = 16.
// D17 therefore sits at list index 7 + 17 = 24. Choosing index 3 stores 3, which shows as S4.
void TestEditors::patchEditorOnD17()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    QCOMPARE(t->item(1, 6)->text(), QStringLiteral("D17"));
    auto *list = qobject_cast<QComboBox *>(openEditor(t, 1, 6));
    QVERIFY(list);
    QCOMPARE(list->currentIndex(), 24);
    QCOMPARE(list->currentText(), QStringLiteral("D17"));

    list->setCurrentIndex(3);
    commit(t, list);
    QCOMPARE(quint16(w.document.record(0).patch[16]), quint16(3));
    QCOMPARE(t->item(1, 6)->text(), QStringLiteral("S4"));
}

void TestEditors::narrowColumnEditorIs50Wide_data()
{
    QTest::addColumn<bool>("patch");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("editorWidth");
    // -1: as wide as the cell.
    QTest::newRow("patch 20") << true << 20 << 50;
    QTest::newRow("stream 20") << false << 20 << 50;
    QTest::newRow("patch 50") << true << 50 << 50;
    QTest::newRow("stream 120") << false << 120 << -1;
}

// The lowered minimum section size lets the column really shrink to 20. With a column width of 20
// or 50 the editor is 50 wide; at 120 it fills the cell. In every case the editor's left edge, top
// and height follow the cell.
void TestEditors::narrowColumnEditorIs50Wide()
{
    QFETCH(bool, patch);
    QFETCH(int, columnWidth);
    QFETCH(int, editorWidth);
    TableWindow w;
    w.showTab(patch ? "tabPatching" : "tabStreams");
    MyTableWidget *t = patch ? w.patchTable() : w.streamTable();
    t->horizontalHeader()->setMinimumSectionSize(10);
    t->setColumnWidth(4, columnWidth);
    QCOMPARE(t->columnWidth(4), columnWidth);
    QWidget *editor = openEditor(t, 0, 4);
    QVERIFY(editor);
    const QRect cell = t->visualRect(t->model()->index(0, 4));
    QCOMPARE(editor->geometry().left(), cell.left());
    QCOMPARE(editor->geometry().top(), cell.top());
    QCOMPARE(editor->width(), editorWidth < 0 ? cell.width() : editorWidth);
    QCOMPARE(editor->height(), cell.height());
}

// A list of the stream table in a narrow column is as wide as its entries, inside the
// table: "Characteristic x^8" shows whole.
void TestEditors::listShowsItsChoiceWhole()
{
    TableWindow w;
    w.showTab("tabStreams");
    MyTableWidget *t = w.streamTable();
    const int column = StreamRecord::Characteristic;
    t->horizontalHeader()->setMinimumSectionSize(10);
    t->setColumnWidth(column, 40);
    auto *list = qobject_cast<QComboBox *>(openEditor(t, 0, column));
    QVERIFY(list);
    list->setCurrentIndex(7);
    QCOMPARE(list->currentText(), QStringLiteral("Characteristic x^8"));
    // The list has to be at least as wide as its size hint and wider than the chosen text, and it
    // has to stay inside the viewport horizontally.
    QVERIFY2(list->width() >= list->sizeHint().width(), qPrintable(QString::number(list->width())));
    QVERIFY(list->width() > list->fontMetrics().horizontalAdvance(list->currentText()));
    QVERIFY(list->geometry().left() >= 0 && list->geometry().right() < t->viewport()->width());
    QCOMPARE(list->geometry().top(), t->visualRect(t->model()->index(0, column)).top());
}

void TestEditors::unshowableValueKeptUnlessEdited_data()
{
    QTest::addColumn<bool>("patch");
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QString>("input");  // what the user does in the editor: "" nothing,
                                         // "type <text>", "keys" (down, up), "wheel" (down, up), "cursor"
    QTest::addColumn<qint64>("written"); // -1: the field keeps its value
    // Every stored value here is one the editor cannot show. Patch 600 and 65535 lie past entry
    // 519, and mode 5 and characteristic 9 lie past their lists. A left edge of 200 is above this
    // stream's right edge of 94, and a right edge of 600 is past 511. Threshold 300, integration
    // 5000 and multiplier 1500 are above their boxes' maximums.
    QTest::newRow("patch entry 600") << true << 3 << 600u << "" << -1ll;
    QTest::newRow("patch entry 65535") << true << 3 << 65535u << "" << -1ll;
    QTest::newRow("mode 5") << false << 0 << 5u << "" << -1ll;
    QTest::newRow("characteristic 9") << false << 8 << 9u << "" << -1ll;
    QTest::newRow("left edge above right") << false << 2 << 200u << "" << -1ll; // right edge of stream 3 is 94
    QTest::newRow("right edge past 511") << false << 3 << 600u << "" << -1ll;
    QTest::newRow("threshold 300") << false << 4 << 300u << "" << -1ll;
    QTest::newRow("integration 5000") << false << 5 << 5000u << "" << -1ll;
    QTest::newRow("multiplier 1500") << false << 1 << 1500u << "" << -1ll;
    // Moving the cursor changes nothing in the editor.
    QTest::newRow("threshold 300, cursor moved") << false << 4 << 300u << "cursor" << -1ll;
    // A value the user enters is written, even the bound the box first showed.
    QTest::newRow("threshold 300, 128 typed") << false << 4 << 300u << "type 128" << 128ll;
    QTest::newRow("threshold 300, 90 typed") << false << 4 << 300u << "type 90" << 90ll;
    // Starting from 300, the box shows its bound 128. Stepping down and back up returns to 128,
    // and because the user stepped, 128 is written. The same holds for the wheel, and for the
    // multiplier with 99.9, stored as 999.
    QTest::newRow("threshold 300, stepped down and up") << false << 4 << 300u << "keys" << 128ll;
    QTest::newRow("threshold 300, wheel down and up") << false << 4 << 300u << "wheel" << 128ll;
    QTest::newRow("integration 5000, 1024 typed") << false << 5 << 5000u << "type 1024" << 1024ll;
    QTest::newRow("multiplier 1500, 99.9 typed") << false << 1 << 1500u << "type 99.9" << 999ll;
    QTest::newRow("multiplier 1500, stepped down and up") << false << 1 << 1500u << "keys" << 999ll;
}

void TestEditors::unshowableValueKeptUnlessEdited()
{
    QFETCH(bool, patch);
    QFETCH(int, column);
    QFETCH(quint32, stored);
    QFETCH(QString, input);
    QFETCH(qint64, written);
    TableWindow w;
    MyTableWidget *t = patch ? w.patchTable() : w.streamTable();
    const int row = 2;
    // The value is placed through the item's CfgValueRole. before is captured afterwards, so the
    // comparison below checks that only the edit itself changes nothing.
    t->item(row, column)->setData(CfgValueRole, stored);
    const QByteArray before = w.document.image();
    const QString shown = t->item(row, column)->text();

    QWidget *editor = openEditor(t, row, column);
    QVERIFY(editor);
    // A list has no entry for the value, so nothing is selected.
    if (auto *list = qobject_cast<QComboBox *>(editor))
        QCOMPARE(list->currentIndex(), -1);
    const QString startText = qobject_cast<QAbstractSpinBox *>(editor) ? qobject_cast<QAbstractSpinBox *>(editor)->text()
                                                                       : QString();
    if (input.startsWith(QLatin1String("type "))) {
        editor->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(editor, input.mid(5));
    } else if (input == QLatin1String("keys")) {
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Up);
    } else if (input == QLatin1String("wheel")) {
        const QPointF at = editor->rect().center();
        for (int delta : {-120, 120}) {
            // One notch down, then one notch up, sent straight to the editor.
            QWheelEvent wheel(at, editor->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(editor, &wheel);
        }
    } else if (input == QLatin1String("cursor")) {
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Home);
    }
    if (input == QLatin1String("keys") || input == QLatin1String("wheel"))
        QCOMPARE(qobject_cast<QAbstractSpinBox *>(editor)->text(), startText); // back where it started
    commit(t, editor);

    // When nothing is written, the document must stay byte for byte the same and the cell must
    // keep its text. Only stream rows expect a write, which is why streams[row] is read.
    if (written < 0) {
        QCOMPARE(w.document.image(), before);
        QCOMPARE(t->item(row, column)->text(), shown);
    } else {
        QCOMPARE(qint64(w.document.record(0).streams[row].field(column)), written);
    }
}

// Row 51 holds the last two patch entries, at columns 0 and 1, since 51 × 10 + 2 = 512. Columns 2
// to 9 have no item and open no editor. Calling setModelData directly with a stray list on (51, 5)
// still leaves the document unchanged and creates no item.
void TestEditors::emptyPatchCellsOfferNoEditor()
{
    TableWindow w;
    MyTableWidget *t = w.patchTable();
    const QByteArray before = w.document.image();
    for (int c = 2; c < 10; ++c) {
        QVERIFY(!openEditor(t, 51, c));
        QVERIFY(!t->item(51, c));
    }
    // Even an editor handed to the delegate for such a cell changes nothing.
    QComboBox stray;
    stray.addItem(QStringLiteral("S1"), 0);
    stray.setCurrentIndex(0);
    t->itemDelegate()->setModelData(&stray, t->model(), t->model()->index(51, 5));
    QCOMPARE(w.document.image(), before);
    QVERIFY(!t->item(51, 5));
}

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
