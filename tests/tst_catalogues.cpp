// The Polish and German catalogues against the texts the sources hold: the build brings a
// copy of each tracked catalogue up to date with the code (lupdate) and releases that copy,
// so these checks see exactly what the window will load.
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include "config/cfgcheck.h"
#include "config/globaltimers.h"
#include "config/versionblock.h"
#include "device/devicetexts.h"
#include "service/upgrader.h"

namespace {

struct Message
{
    QString context;
    QStringList sources; // more than one: a damaged entry, only the last one is used
    QString comment;
    QString type;        // the translation's type attribute: "", "unfinished", "vanished", "obsolete"
    QString translation;
    QStringList numerusForms;
    bool numerus = false;

    bool current() const { return type != QLatin1String("vanished") && type != QLatin1String("obsolete"); }
    QString name() const { return context + QStringLiteral(": \"") + sources.value(0) + QLatin1Char('"'); }
};

QList<Message> readCatalogue(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return {};
    }
    QList<Message> list;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.sources << xml.readElementText();
                } else if (xml.name() == QLatin1String("comment")) {
                    m.comment = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    m.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (m.numerus) {
                        while (xml.readNextStartElement())
                            m.numerusForms << xml.readElementText();
                    } else {
                        m.translation = xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            list << m;
        }
    }
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return list;
}

QString builtCatalogue(const QString &language)
{
    return QStringLiteral(ORVEL_QM_DIR "/translations/orvel_") + language + QStringLiteral(".ts");
}

QString trackedCatalogue(const QString &language)
{
    return QStringLiteral(ORVEL_SOURCE_DIR "/translations/orvel_") + language + QStringLiteral(".ts");
}

QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d+"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured().remove(QLatin1Char('L'));
    return found;
}

// What makes two source texts the same sentence: case, runs of blanks and a closing
// full stop, colon or ellipsis aside.
QString sentenceKey(const QString &source)
{
    QString key = source.toLower().simplified();
    while (!key.isEmpty() && (key.endsWith(QLatin1Char('.')) || key.endsWith(QLatin1Char(':'))
                              || key.endsWith(QChar(0x2026))))
        key.chop(1);
    return key;
}

// A result sentence, as opposed to a label ("Connect", "Configuration Get"), which the
// window may name in several places: a text with a value in it, or of four words or more.
bool isSentence(const QString &source)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    if (!source.contains(letter))
        return false;
    return !placeholders(source).isEmpty() || source.simplified().count(QLatin1Char(' ')) >= 3;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void messagesHoldOneSource_data();
    void messagesHoldOneSource();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void eachSentenceHasOneSource();
    void coreSentencesFollowTheCatalogue_data();
    void coreSentencesFollowTheCatalogue();
};

void TestCatalogues::messagesHoldOneSource_data()
{
    QTest::addColumn<QString>("path");
    for (const char *language : {"pl", "de"}) {
        QTest::newRow(qPrintable(QStringLiteral("tracked ") + QLatin1String(language))) << trackedCatalogue(QLatin1String(language));
        QTest::newRow(qPrintable(QStringLiteral("built ") + QLatin1String(language))) << builtCatalogue(QLatin1String(language));
    }
}

// An entry with two source texts keeps only its last one: the other text, and the
// translation written for it, never reach the program, and the tools report nothing.
void TestCatalogues::messagesHoldOneSource()
{
    QFETCH(QString, path);
    QString error;
    const QList<Message> messages = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList damaged;
    for (const Message &m : messages)
        if (m.sources.size() != 1)
            damaged << m.context + QStringLiteral(": ") + m.sources.join(QStringLiteral(" | "));
    QVERIFY2(damaged.isEmpty(), qPrintable(damaged.join(QLatin1Char('\n'))));
}

void TestCatalogues::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Polish") << QStringLiteral("pl");
    QTest::newRow("German") << QStringLiteral("de");
}

// Every text the sources hold (the catalogue brought up to date with them) has a finished
// translation with the same values in it, and the released catalogue gives it.
void TestCatalogues::everyTextIsTranslated()
{
    QFETCH(QString, language);
    QString error;
    const QList<Message> messages = readCatalogue(builtCatalogue(language), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(messages.size() > 100);
    QTranslator released;
    QVERIFY(released.load(QStringLiteral(ORVEL_QM_DIR "/orvel_") + language));

    QStringList missing, values, notReleased;
    for (const Message &m : messages) {
        if (!m.current())
            continue;
        const QString source = m.sources.value(0);
        const QStringList forms = m.numerus ? m.numerusForms : QStringList{m.translation};
        bool empty = forms.isEmpty();
        for (const QString &form : forms)
            empty = empty || form.trimmed().isEmpty();
        if (!m.type.isEmpty() || empty) {
            missing << m.name();
            continue;
        }
        for (const QString &form : forms)
            if (placeholders(form) != placeholders(source))
                values << m.name() + QStringLiteral(" -> \"") + form + QLatin1Char('"');
        const QByteArray context = m.context.toUtf8();
        const QByteArray sourceBytes = source.toUtf8();
        const QByteArray comment = m.comment.toUtf8();
        const QString shown = released.translate(context.constData(), sourceBytes.constData(),
                                                 m.comment.isEmpty() ? nullptr : comment.constData(), m.numerus ? 1 : -1);
        if (shown.isEmpty())
            notReleased << m.name();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without a translation:\n") + missing.join(QLatin1Char('\n'))));
    QVERIFY2(values.isEmpty(), qPrintable(QStringLiteral("values lost or added:\n") + values.join(QLatin1Char('\n'))));
    QVERIFY2(notReleased.isEmpty(),
             qPrintable(QStringLiteral("not in the released catalogue:\n") + notReleased.join(QLatin1Char('\n'))));
}

// One sentence, one source text: the same result worded in two contexts, or in two
// variants of one text, is worded twice and translated twice.
void TestCatalogues::eachSentenceHasOneSource()
{
    QString error;
    const QList<Message> messages = readCatalogue(builtCatalogue(QStringLiteral("pl")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QHash<QString, QStringList> byKey;
    for (const Message &m : messages) {
        if (!m.current() || !isSentence(m.sources.value(0)))
            continue;
        byKey[sentenceKey(m.sources.value(0))] << m.name();
    }
    QStringList twice;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            twice << it.value().join(QStringLiteral(" and "));
    twice.sort();
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("worded more than once:\n") + twice.join(QLatin1Char('\n'))));
}

void TestCatalogues::coreSentencesFollowTheCatalogue_data()
{
    QTest::addColumn<QString>("language"); // empty: no catalogue, as orvelctl runs
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("none") << QString()
                          << QStringList{"Configuration 3, stream 2: mode 9 is not a known mode", "3.3 (revision 303)",
                                         "The Orvel stopped answering. Check the USB cable, then unplug the Orvel and plug it in again.",
                                         "device on time 2.5 s",
                                         "Firmware not installed; nothing was written to the Orvel"};
    QTest::newRow("Polish") << QStringLiteral("pl")
                            << QStringList{"Konfiguracja 3, strumień 2: tryb 9 nie jest znanym trybem", "3.3 (rewizja 303)",
                                           "Urządzenie Orvel przestało odpowiadać. Sprawdź kabel USB, a potem odłącz urządzenie Orvel i podłącz je ponownie.",
                                           "czas włączenia urządzenia 2.5 s",
                                           "Firmware nie został zainstalowany; nic nie zapisano w urządzeniu Orvel"};
    QTest::newRow("German") << QStringLiteral("de")
                            << QStringList{"Konfiguration 3, Stream 2: Modus 9 ist kein bekannter Modus",
                                           "3.3 (Revision 303)",
                                           "Der Orvel antwortet nicht mehr. Prüfen Sie das USB-Kabel, ziehen Sie dann den Orvel ab und stecken Sie ihn wieder ein.",
                                           "Geräte-Einschaltzeit 2.5 s",
                                           "Firmware nicht installiert; auf den Orvel wurde nichts geschrieben"};
}

// The core words each result once: the window, which installs a catalogue, shows it in
// its language; orvelctl, which installs none, prints the English source.
void TestCatalogues::coreSentencesFollowTheCatalogue()
{
    QFETCH(QString, language);
    QFETCH(QStringList, sentences);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(ORVEL_QM_DIR "/orvel_") + language));
        QCoreApplication::installTranslator(&translator);
    }
    CfgCheck::Problem mode;
    mode.kind = CfgCheck::Problem::Mode;
    mode.configuration = 2;
    mode.stream = 1;
    mode.value = 9;
    DeviceVersion firmware;
    firmware.major = 3;
    firmware.minor = 3;
    firmware.revision = 303;
    const QStringList shown{CfgCheck::describe(mode), firmwareText(firmware), DeviceTexts::stoppedAnswering(),
                            GlobalTimers::valueText(0, 2.5), Upgrader::outcomeText(Upgrader::Outcome::BadFile, QString())};
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, sentences);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
