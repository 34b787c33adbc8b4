// The window on a small screen in every language, texts that would widen it, the
// spectrum's share of the height, the timer boxes' bounds, the Orvel's identity in the
// status bar and the File and Device menus.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include "app/configurationstrip.h"
#include "app/devicestatus.h"
#include "app/information.h"
#include "app/middleelide.h"
#include "app/windowcycle.h"
#include "app/zerno_bootloader.h"
#include "config/cfgfiles.h"
#include "config/cfgdocument.h"
#include "config/cfgset.h"
#include "device/devicepresence.h"
#include "helpers/dialogwatcher.h"
#include "helpers/ownsettings.h"
#include "helpers/standindatabase.h"
#include "helpers/testdir.h"
#include "tables/mytablewidgetitems.h"
#include "views/renderwidget.h"
#include "virtual/virtualorvel.h"

namespace V = VirtualOrvel;
using TestUi::DialogWatcher;

namespace {

const QSize kSmallScreen(1024, 700);

template <class T = QWidget>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

QLabel *statusLabel(Zerno_bootloader &w)
{
    return w.statusBar()->findChild<QLabel *>(QStringLiteral("deviceStatusLabel"));
}

QTableWidget *streamTable(Zerno_bootloader &w)
{
    return child<QWidget>(w, "tabStreams")->findChild<QTableWidget *>();
}

// The window's texts in one language, as a window cycle installs them.
class Language
{
public:
    explicit Language(const QString &code)
    {
        if (code != QLatin1String("en")) {
            WindowCycle::loadCatalogue(m_translator, code);
            qApp->installTranslator(&m_translator);
        }
    }
    ~Language() { qApp->removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

// Where a widget lies that its visible parents cut off, or an empty text.
QString clipping(const QWidget *w, const QWidget *window)
{
    QRect r = w->rect();
    for (const QWidget *p = w; p != window; p = p->parentWidget()) {
        r.translate(p->pos());
        const QRect inside = p->parentWidget()->rect();
        if (!inside.contains(r))
            return QStringLiteral("%1 (%2) lies outside %3 (%4)")
                .arg(w->objectName(), QString::number(r.width()), p->parentWidget()->objectName(),
                     QString::number(inside.width()));
    }
    return QString();
}

QByteArray patternSet(int seed)
{
    QByteArray set(CfgSet::kSetSize, '\0');
    for (int i = 0; i < set.size(); ++i)
        set[i] = char((i * 5 + seed) & 0x7F);
    return set;
}

QString writeSetFile(const QString &path, const QByteArray &set, double deviceOn = 1.5, double streamOn = 0.5)
{
    CfgFiles::WholeSet content;
    content.set = set;
    content.deviceOnTime = deviceOn;
    content.streamOnTime = streamOn;
    return CfgFiles::writeFileAtomically(path, CfgFiles::encodeWholeSet(content)).ok() ? path : QString();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closes the window without its question about unsent changes.
void closeWithoutChanges(Zerno_bootloader &w)
{
    w.configDocument()->startFromDefaults();
    w.close();
}

// Moves a splitter handle by dy pixels, as a mouse drag does.
void dragHandle(QSplitterHandle *handle, int dy)
{
    const QPoint from = handle->rect().center();
    const QPoint to = from + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitsTheSmallScreen_data();
    void fitsTheSmallScreen();
    void longTextsAreCutNotWidening_data();
    void longTextsAreCutNotWidening();
    void labelAndStripReadBack_data();
    void labelAndStripReadBack();
    void statusTakesItsRoomAtOnce();
    void firstEditKeepsTheSpectrum_data();
    void firstEditKeepsTheSpectrum();
    void spectrumTakesTheHeight();
    void splitterRemembersItsPlace();

    void timerBoxesAreLabelled();
    void timerEntries_data();
    void timerEntries();

    void identityInStatusAndInformation_data();
    void identityInStatusAndInformation();

    void menusHoldTheirActions();
    void openTellsTheKindByContent_data();
    void openTellsTheKindByContent();
    void saveGoesToTheSetFile();
    void deviceMenuFollowsTheButtons();
    void tabOrderFollowsTheLayout_data();
    void tabOrderFollowsTheLayout();
};

void TestLayout::initTestCase()
{
    TestUi::useOwnSettingsStore();
}

void TestLayout::init()
{
    V::reset();
    QSettings(QStringLiteral("Orvel"), QStringLiteral("Orvel configurator")).clear();
}

void TestLayout::cleanup()
{
    init();
}

void TestLayout::fitsTheSmallScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Polish") << "pl";
    QTest::newRow("German") << "de";
}

// At 1024 x 700 every tab shows each of its buttons and boxes whole, inside its visible
// parents, and no button is squeezed below what its text needs.
void TestLayout::fitsTheSmallScreen()
{
    QFETCH(QString, language);
    ScopedWorkDir dir(true);
    Language texts(language);
    Zerno_bootloader w;
    if (language == QLatin1String("pl"))
        QCOMPARE(child<QTabWidget>(w, "tabWidget")->tabText(0), QStringLiteral("Ustawienia"));
    w.resize(kSmallScreen);
    w.show();
    auto *tabs = child<QTabWidget>(w, "tabWidget");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        QCOMPARE(w.size(), kSmallScreen);
        QVERIFY(w.minimumSizeHint().width() <= kSmallScreen.width());
        QVERIFY(w.minimumSizeHint().height() <= kSmallScreen.height());
        int checked = 0;
        for (QWidget *control : w.findChildren<QWidget *>()) {
            const bool isControl = qobject_cast<QAbstractButton *>(control) || qobject_cast<QAbstractSpinBox *>(control);
            if (!isControl || !control->isVisible() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString clipped = clipping(control, &w);
            QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("tab %1: %2").arg(tab).arg(clipped)));
            if (auto *button = qobject_cast<QPushButton *>(control))
                QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->objectName()));
            ++checked;
        }
        QVERIFY(checked >= 7); // the configuration bar at least
    }
    w.close();
}

void TestLayout::longTextsAreCutNotWidening_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("source label, English") << "en" << "configurationSourceLabel";
    QTest::newRow("source label, Polish") << "pl" << "configurationSourceLabel";
    QTest::newRow("device status, German") << "de" << "deviceStatusLabel";
}

// A long file name or a long status text is drawn cut in the middle with the whole text
// as tooltip; the window keeps its width and its minimum.
void TestLayout::longTextsAreCutNotWidening()
{
    QFETCH(QString, language);
    QFETCH(QString, label);
    ScopedWorkDir dir(true);
    Language texts(language);
    Zerno_bootloader w;
    w.resize(kSmallScreen);
    w.show();
    QApplication::processEvents();
    const int minimumBefore = w.minimumSizeHint().width();
    auto *shown = child<QLabel>(w, label.toLatin1().constData());
    QVERIFY(shown);

    const QString longName = QStringLiteral("club-show-") + QString(150, QLatin1Char('x')) + QStringLiteral("-final.cfg731");
    if (label == QLatin1String("configurationSourceLabel")) {
        const QString path = writeSetFile(dir.file(longName), patternSet(1));
        QVERIFY(!path.isEmpty());
        DialogWatcher dialogs;
        dialogs.chooseFile(path);
        w.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(dialogs.records().size(), 1);
        QVERIFY(shown->text().contains(longName));
    } else {
        w.findChild<DeviceStatus *>()->showActivity(longName);
        QCOMPARE(shown->text(), longName);
    }
    QTest::qWait(100); // the window would take its new minimum size here
    QCOMPARE(w.width(), kSmallScreen.width());
    QCOMPARE(w.minimumSizeHint().width(), minimumBefore);
    const QString drawn = MiddleElide::shownText(shown);
    QVERIFY2(drawn.contains(QChar(0x2026)), qPrintable(drawn));
    // The end stays in sight: the source label's says whether the Orvel holds it.
    QVERIFY(drawn.endsWith(shown->text().right(3)));
    QVERIFY(MiddleElide::toolTipText(shown).startsWith(shown->text()));
    closeWithoutChanges(w);
}

void TestLayout::labelAndStripReadBack_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("smallScreen"); // 1024 x 700, else the size the window opens at
    for (const char *code : {"en", "pl", "de"}) {
        QTest::addRow("%s, as it opens", code) << code << false;
        QTest::addRow("%s, 1024 x 700", code) << code << true;
    }
}

// The window opens no larger than 1000 x 660. There, and at 1024 x 700, in every
// language: the source label has a row of its own where only a file name is cut, never
// what it says of the Orvel; the strip shows all sixteen numbers; every column heading
// of the tables fits.
void TestLayout::labelAndStripReadBack()
{
    QFETCH(QString, language);
    QFETCH(bool, smallScreen);
    ScopedWorkDir dir(true);
    Language texts(language);
    Zerno_bootloader w;
    if (smallScreen)
        w.resize(kSmallScreen);
    w.show();
    QApplication::processEvents();
    QVERIFY2(smallScreen || (w.width() <= 1000 && w.height() <= 660),
             qPrintable(QStringLiteral("%1 x %2").arg(w.width()).arg(w.height())));
    auto *label = child<QLabel>(w, "configurationSourceLabel");
    auto *strip = child<ConfigurationStrip>(w, "configurationStrip");
    QVERIFY(label && strip);

    // A long file name, then an edit: the file name alone gives way.
    const QString longName = QStringLiteral("tonight_club_") + QString(120, QLatin1Char('x')) + QStringLiteral(".cfg731");
    const QString path = writeSetFile(dir.file(longName), patternSet(3));
    QVERIFY(!path.isEmpty());
    {
        DialogWatcher dialogs;
        dialogs.chooseFile(path);
        w.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(dialogs.records().size(), 1);
    }
    streamTable(w)->item(2, 4)->setData(CfgValueRole, 37u);
    QApplication::processEvents();
    const QString text = label->text();
    const qsizetype at = text.indexOf(longName);
    QVERIFY2(at >= 0, qPrintable(text));
    const QString before = text.left(at);
    const QString after = text.mid(at + longName.size());
    QVERIFY2(after.contains(QStringLiteral(" · ")), qPrintable(text)); // what it says of the Orvel
    const QString drawn = MiddleElide::shownText(label);
    QVERIFY2(drawn.startsWith(before) && drawn.endsWith(after) && drawn.contains(QChar(0x2026)), qPrintable(drawn));
    QVERIFY(label->fontMetrics().horizontalAdvance(drawn) <= label->contentsRect().width());
    QVERIFY2(clipping(label, &w).isEmpty(), qPrintable(clipping(label, &w)));
    // Its own row: below every button of the configuration bar.
    for (const char *button : {"pushButtonCfgGet", "pushButtonCfgSet", "pushButtonSaveAll", "pushButtonCfgLoad"})
        QVERIFY2(label->geometry().top() >= child(w, button)->geometry().bottom(), button);

    // Without a file name nothing of the text is cut.
    closeWithoutChanges(w);
    w.show();
    streamTable(w)->item(1, 4)->setData(CfgValueRole, 41u);
    QApplication::processEvents();
    QCOMPARE(MiddleElide::shownText(label), label->text());

    // All sixteen numbers, whole and inside the window.
    QVERIFY(strip->numbersFit());
    QVERIFY2(clipping(strip, &w).isEmpty(), qPrintable(clipping(strip, &w)));
    const QFontMetrics fm = strip->fontMetrics();
    for (int n = 0; n < 16; ++n) {
        const QRectF cell = strip->cellRect(n);
        QVERIFY2(QRectF(strip->rect()).contains(cell), qPrintable(QString::number(n + 1)));
        QVERIFY(cell.width() >= fm.horizontalAdvance(QString::number(n + 1)) + 2);
        QVERIFY(cell.height() >= fm.height());
    }
    QVERIFY(strip->rows() == 1 || strip->rows() == 2);

    // Every column heading fits its column, on its tab.
    auto *tabs = child<QTabWidget>(w, "tabWidget");
    for (auto *table : w.findChildren<QTableWidget *>()) {
        tabs->setCurrentWidget(child(w, table == streamTable(w) ? "tabStreams" : "tabPatching"));
        QApplication::processEvents();
        QHeaderView *header = table->horizontalHeader();
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *heading = table->horizontalHeaderItem(c);
            if (!heading || header->isSectionHidden(c))
                continue;
            const int needed = header->fontMetrics().horizontalAdvance(heading->text())
                + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QVERIFY2(header->sectionSize(c) >= needed,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(heading->text()).arg(header->sectionSize(c)).arg(needed)));
        }
    }
    closeWithoutChanges(w);
}

// A long command's text takes the room it needs in the status bar at once, while the
// event loop waits for the command.
void TestLayout::statusTakesItsRoomAtOnce()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    w.resize(kSmallScreen);
    w.show();
    QApplication::processEvents();
    auto *status = w.findChild<DeviceStatus *>();
    status->showActivity(QStringLiteral("Orvel"));
    QApplication::processEvents();
    // No events are processed from here on, as during a command.
    status->showActivity(QStringLiteral("Reading configurations 1/16"));
    QCOMPARE(MiddleElide::shownText(statusLabel(w)), QStringLiteral("Reading configurations 1/16"));
    status->endActivity();
    w.close();
}

void TestLayout::firstEditKeepsTheSpectrum_data()
{
    QTest::addColumn<bool>("narrowest");
    QTest::newRow("1024 wide") << false;
    QTest::newRow("as narrow as it goes") << true;
}

// The first ", edited" beside the configuration selector moves nothing below it: the
// spectrum keeps its place and scale in the middle of the first drag.
void TestLayout::firstEditKeepsTheSpectrum()
{
    QFETCH(bool, narrowest);
    ScopedWorkDir dir;
    Zerno_bootloader w;
    child<QTabWidget>(w, "tabWidget")->setCurrentWidget(child(w, "tabStreams"));
    w.resize(narrowest ? QSize(w.minimumSizeHint().width(), 700) : kSmallScreen);
    w.show();
    QApplication::processEvents();
    auto *spectrum = w.findChild<RenderWidget *>(QStringLiteral("FFTRenderWidget"));
    const QRect before = spectrum->geometry();
    const int widthBefore = w.width();
    auto *source = child<QLabel>(w, "configurationSourceLabel");
    QVERIFY(!source->text().contains(QLatin1String("edited")));
    streamTable(w)->item(2, 4)->setData(CfgValueRole, 37u);
    QTest::qWait(100); // the window would take its new minimum size here
    QVERIFY(source->text().contains(QLatin1String("edited")));
    QCOMPARE(w.width(), widthBefore);
    QCOMPARE(spectrum->geometry(), before);
    closeWithoutChanges(w);
}

// Maximised, the spectrum gets the height; the table keeps every one of its eight rows.
void TestLayout::spectrumTakesTheHeight()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    child<QTabWidget>(w, "tabWidget")->setCurrentWidget(child(w, "tabStreams"));
    w.resize(kSmallScreen);
    w.show();
    QApplication::processEvents();
    auto *spectrum = w.findChild<RenderWidget *>(QStringLiteral("FFTRenderWidget"));
    QTableWidget *table = streamTable(w);
    const auto allRowsShown = [table] {
        const int last = table->rowCount() - 1;
        return table->rowViewportPosition(last) + table->rowHeight(last) <= table->viewport()->height();
    };
    QVERIFY(allRowsShown());
    const int spectrumSmall = spectrum->height();
    const int tableSmall = table->height();

    w.resize(1280, 1000);
    QApplication::processEvents();
    QVERIFY(allRowsShown());
    QCOMPARE(table->height(), tableSmall);
    QVERIFY2(spectrum->height() >= spectrumSmall + 280, qPrintable(QString::number(spectrum->height())));
    w.close();
}

// The splitter between spectrum and table is where the user left it, in the next window too.
void TestLayout::splitterRemembersItsPlace()
{
    ScopedWorkDir dir;
    int tableHeight = 0;
    {
        Zerno_bootloader w;
        child<QTabWidget>(w, "tabWidget")->setCurrentWidget(child(w, "tabStreams"));
        w.resize(1280, 1000);
        w.show();
        QApplication::processEvents();
        auto *splitter = child<QSplitter>(w, "streamsSplitter");
        QVERIFY(splitter);
        const int before = streamTable(w)->height();
        dragHandle(splitter->handle(1), -150);
        QApplication::processEvents();
        tableHeight = streamTable(w)->height();
        QCOMPARE(tableHeight, before + 150);
        w.close();
    }
    Zerno_bootloader w;
    child<QTabWidget>(w, "tabWidget")->setCurrentWidget(child(w, "tabStreams"));
    w.resize(1280, 1000);
    w.show();
    QApplication::processEvents();
    QCOMPARE(streamTable(w)->height(), tableHeight);
    w.close();
}

void TestLayout::timerBoxesAreLabelled()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    const QList<QPair<QString, QString>> labels = {{"labelDeviceOnTime", "doubleSpinBoxDeviceOnTime"},
                                                   {"labelStreamOnTime", "doubleSpinBoxStreamOnTime"}};
    QStringList texts;
    for (const auto &[label, box] : labels) {
        auto *l = child<QLabel>(w, label.toLatin1().constData());
        QVERIFY(l);
        QCOMPARE(l->buddy(), child(w, box.toLatin1().constData()));
        texts << l->text();
    }
    QCOMPARE(texts, QStringList({"Device on time", "Streams transition time"}));
}

void TestLayout::timerEntries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<double>("shown");      // after Enter
    QTest::addColumn<int>("deviceMs");      // what the Orvel holds afterwards
    QTest::addColumn<QString>("afterEnter");
    QTest::newRow("30 is refused, not cut to 3") << "30" << "at most 20.0 s" << 1.0 << 1000
                                                 << "30 s not taken: at most 20.0 s";
    QTest::newRow("20.5 is refused") << "20.5" << "at most 20.0 s" << 1.0 << 1000 << "20.5 s not taken: at most 20.0 s";
    QTest::newRow("the bound itself is taken") << "20" << "" << 20.0 << 20000 << "";
    QTest::newRow("within the range") << "2.5" << "" << 2.5 << 2500 << "";
}

// A timer entry past its bound stays as typed with the bound beside it, and Enter
// refuses it: the box keeps its value and nothing is sent.
void TestLayout::timerEntries()
{
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(double, shown);
    QFETCH(int, deviceMs);
    QFETCH(QString, afterEnter);
    ScopedWorkDir dir;
    Zerno_bootloader w;
    auto *box = child<QDoubleSpinBox>(w, "doubleSpinBoxDeviceOnTime");
    auto *hint = child<QLabel>(w, "labelDeviceOnTimeHint");
    box->setValue(1.0);
    QCOMPARE(int(V::deviceOnTime()), 1000);
    V::clearLog();

    auto *edit = box->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed + box->suffix());
    QCOMPARE(hint->text(), whileTyping);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(box->value(), shown);
    QCOMPARE(int(V::deviceOnTime()), deviceMs);
    QCOMPARE(hint->text(), afterEnter);
    if (deviceMs == 1000)
        QCOMPARE(V::controlLog().size(), 0);
}

void TestLayout::identityInStatusAndInformation_data()
{
    QTest::addColumn<QString>("command"); // empty: plugged in before the window was built
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("information");
    const QString named = QStringLiteral("Program version 3.03\nOrvel 240500017\nMode: application");
    const QString withRevision = named + QStringLiteral("\nFirmware: 3.3 (revision 303)");
    QTest::newRow("the window's own opening") << "" << "Orvel 240500017" << named;
    QTest::newRow("Connect") << "pushButtonConnect" << "Orvel 240500017" << named;
    QTest::newRow("Configuration Get") << "pushButtonCfgGet" << "Orvel 240500017 · firmware 3.3 (revision 303)" << withRevision;
    QTest::newRow("Configuration Set") << "pushButtonCfgSet" << "Orvel 240500017 · firmware 3.3 (revision 303)" << withRevision;
}

// With no record in the device database, the serial comes from the first opening of the
// Orvel (the window's own when it is attached already, else the first command's) and the
// revision from the version check of Get and Set.
void TestLayout::identityInStatusAndInformation()
{
    QFETCH(QString, command);
    QFETCH(QString, status);
    QFETCH(QString, information);
    V::writeInternal(0x0803FFD0, QByteArray("303\0", 4));
    if (!command.isEmpty())
        V::setPlugged(false);
    ScopedWorkDir dir;
    StandInDatabase database; // records nothing
    Zerno_bootloader w;
    auto *presence = w.findChild<DevicePresence *>();
    presence->setDatabaseRoot(database.root());
    presence->start();
    w.show();
    DialogWatcher dialogs;
    if (!command.isEmpty()) {
        QCOMPARE(statusLabel(w)->text(), QStringLiteral("No Orvel attached"));
        V::setPlugged(true);
        QTRY_COMPARE_WITH_TIMEOUT(statusLabel(w)->text(), QStringLiteral("Orvel attached"), 1500);
        if (command == QLatin1String("pushButtonCfgSet"))
            dialogs.clickButton(QStringLiteral("Send all")); // the defaults are about to be written
        child<QPushButton>(w, command.toLatin1().constData())->click();
        TestUi::waitForJobs();
    }
    QCOMPARE(statusLabel(w)->text(), status);

    QString version;
    dialogs.push([&](QWidget *dialog) {
        auto *info = qobject_cast<Information *>(dialog);
        QVERIFY(info);
        version = info->labelVersion->text();
        info->accept();
    });
    w.findChild<QAction *>(QStringLiteral("actionZerno_info"))->trigger();
    QCOMPARE(version, information);
    closeWithoutChanges(w);
}

// The File menu adds Open, Save and Save As before what it held; the Device menu sits
// before Language. Nothing the window had changes its text.
void TestLayout::menusHoldTheirActions()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    const auto listed = [](QMenu *menu) {
        QStringList items;
        for (QAction *a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + (a->shortcut().isEmpty() ? QString()
                                                                             : QLatin1Char('\t') + a->shortcut().toString()));
        return items;
    };
    QCOMPARE(listed(child<QMenu>(w, "menuFile")),
             QStringList({"Open...\tCtrl+O", "Save\tCtrl+S", "Save As...\tCtrl+Shift+S", "-", "Preview with music...",
                          "-", "Exit"}));
    QCOMPARE(listed(child<QMenu>(w, "menuDevice")),
             QStringList({"Configuration Get\tCtrl+G", "Configuration Set", "Send changed configurations", "-",
                          "Firmware Change..."}));
    QStringList bar;
    for (QAction *a : w.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, QStringList({"File", "Edit", "View", "Device", "Language", "Help"}));
    QCOMPARE(child<QAction>(w, "actionClose")->text(), QStringLiteral("Exit"));
    QCOMPARE(child<QPushButton>(w, "pushButtonSaveAll")->text(), QStringLiteral("Save configuration"));
}

void TestLayout::openTellsTheKindByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content"); // "set", "single" or "other"
    QTest::newRow("set under any name") << "show.bin" << "set";
    QTest::newRow("single named like a set") << "kick.cfg731" << "single";
    QTest::newRow("set named like a single") << "all.cfg731_Single" << "set";
    QTest::newRow("neither") << "notes.cfg731" << "other";
}

// Open... loads what the file holds: a set with its timers, a single configuration into
// the current one, and refuses anything else with nothing changed.
void TestLayout::openTellsTheKindByContent()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    ScopedWorkDir dir;
    const QString path = dir.file(name);
    const QByteArray pattern = patternSet(3);
    if (content == QLatin1String("set"))
        QVERIFY(!writeSetFile(path, pattern, 2.5, 0.5).isEmpty());
    else if (content == QLatin1String("single"))
        QVERIFY(CfgFiles::writeFileAtomically(path, CfgFiles::encodeSingle(pattern.left(CfgRecord::kSize))).ok());
    else
        QVERIFY(CfgFiles::writeFileAtomically(path, QByteArray("show notes, not a configuration\n")).ok());
    Zerno_bootloader w;
    w.configDocument()->setCurrent(6);
    const QByteArray before = w.configDocument()->image();
    DialogWatcher dialogs;
    dialogs.chooseFile(path);
    if (content == QLatin1String("other"))
        dialogs.pressButton(QMessageBox::Ok);
    w.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    QCOMPARE(dialogs.records().first().kind, QStringLiteral("QFileDialog"));
    QVERIFY(dialogs.records().first().nameFilters.first().contains(QLatin1String("*.cfg731_Single")));
    if (content == QLatin1String("set")) {
        QCOMPARE(w.configDocument()->image(), pattern);
        QCOMPARE(child<QDoubleSpinBox>(w, "doubleSpinBoxDeviceOnTime")->value(), 2.5);
    } else if (content == QLatin1String("single")) {
        QByteArray expected = before;
        expected.replace(6 * CfgRecord::kSize, CfgRecord::kSize, pattern.left(CfgRecord::kSize));
        QCOMPARE(w.configDocument()->image(), expected);
    } else {
        QCOMPARE(dialogs.records().size(), 2);
        QCOMPARE(dialogs.records().last().title, QStringLiteral("Load File"));
        QVERIFY(dialogs.records().last().text.contains(QLatin1String("Nothing was changed")));
        QCOMPARE(w.configDocument()->image(), before);
    }
}

// Save writes the set to the file it came from without asking; with no such file it asks
// as Save As does.
void TestLayout::saveGoesToTheSetFile()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    auto *save = w.findChild<QAction *>(QStringLiteral("actionSave"));

    // Defaults come from no file: Save asks for a name.
    DialogWatcher dialogs;
    const QString asked = dir.file(QStringLiteral("asked.cfg731"));
    dialogs.chooseFile(asked);
    save->trigger();
    QCOMPARE(dialogs.records().size(), 1);
    QCOMPARE(dialogs.records().first().kind, QStringLiteral("QFileDialog"));
    QCOMPARE(dialogs.records().first().fileMode, 1);
    QVERIFY(QFile::exists(asked));

    // Loaded from a file, sent to the Orvel, edited: Save writes it to the file, asking
    // nothing.
    QByteArray shown = w.configDocument()->image(); // values every editor allows, so Set asks nothing
    shown[0] = char(3);
    shown[1] = char(0); // output channel 1 from stream 4
    const QString path = writeSetFile(dir.file(QStringLiteral("show.cfg731")), shown);
    dialogs.clear();
    dialogs.chooseFile(path);
    w.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    child<QPushButton>(w, "pushButtonCfgSet")->click();
    TestUi::waitForJobs();
    streamTable(w)->item(0, 4)->setData(CfgValueRole, 42u);
    QCOMPARE(dialogs.records().size(), 1); // the file dialog alone
    dialogs.clear();
    save->trigger();
    QCOMPARE(dialogs.records().size(), 0);
    CfgFiles::WholeSet saved;
    QVERIFY(CfgFiles::decodeWholeSet(readFile(path), &saved).ok());
    QCOMPARE(saved.set, w.configDocument()->image());
    QVERIFY(!w.configDocument()->origins().anyEdited());
    QVERIFY(child<QTextBrowser>(w, "txt")->toPlainText().endsWith(QStringLiteral("Saved %1").arg(path)));
}

// The Device menu runs the buttons' commands and is locked with them.
void TestLayout::deviceMenuFollowsTheButtons()
{
    ScopedWorkDir dir;
    Zerno_bootloader w;
    auto *get = w.findChild<QAction *>(QStringLiteral("actionCfgGet"));
    get->trigger();
    TestUi::waitForJobs();
    QVERIFY(child<QTextBrowser>(w, "txt")->toPlainText().contains(QLatin1String("Read 16 configurations from the Orvel")));
    QVERIFY(get->isEnabled());
    for (const char *button : {"pushButtonCfgGet", "pushButtonCfgSet", "pushButtonCHF"})
        child<QPushButton>(w, button)->setEnabled(false);
    for (const char *action : {"actionCfgGet", "actionCfgSet", "actionFirmwareChange"})
        QVERIFY2(!w.findChild<QAction *>(QLatin1String(action))->isEnabled(), action);
    child<QPushButton>(w, "pushButtonCfgGet")->setEnabled(true);
    QVERIFY(get->isEnabled());
}

void TestLayout::tabOrderFollowsTheLayout_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("order");
    const QStringList bar = {"spinBoxCurrentCfg", "pushButtonCfgLoad", "pushButtonCfgSave", "pushButtonCfgGet",
                             "pushButtonCfgSet",  "pushButtonLoadAll", "pushButtonSaveAll", "tabWidget"};
    QTest::newRow("Settings") << "tabSettings"
                              << bar + QStringList({"pushButtonCHF", "pushButtonConnect", "pushButtonDisconnect", "txt"});
    QTest::newRow("Globals") << "tabGlobals"
                             << bar + QStringList({"doubleSpinBoxDeviceOnTime", "pushButtonGetDeviceOnTime",
                                                   "doubleSpinBoxStreamOnTime", "pushButtonGetStreamOnTime"});
}

// Tab walks the configuration bar row by row, then the tab's page top to bottom.
void TestLayout::tabOrderFollowsTheLayout()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, order);
    ScopedWorkDir dir;
    Zerno_bootloader w;
    child<QTabWidget>(w, "tabWidget")->setCurrentWidget(child(w, tab.toLatin1().constData()));
    w.resize(kSmallScreen);
    w.show();
    QApplication::processEvents();
    // Each widget that takes focus by Tab, named by the widget of the list it belongs to
    // (a spin box's line edit, the tab widget's bar).
    QStringList walked;
    QWidget *start = child(w, "spinBoxCurrentCfg");
    QWidget *at = start;
    do {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && at->isEnabled()) {
            for (QWidget *owner = at; owner; owner = owner->parentWidget()) {
                if (order.contains(owner->objectName())) {
                    if (walked.isEmpty() || walked.last() != owner->objectName())
                        walked << owner->objectName();
                    break;
                }
            }
        }
        at = at->nextInFocusChain();
    } while (at != start && walked.size() < 40);
    QCOMPARE(walked, order);
    w.close();
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
