// The MIME types the program installs, as a desktop sees them: the package compiled by
// update-mime-database and read back through QMimeDatabase, by name and by content.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "config/cfgfiles.h"
#include "service/upgradeimage.h"

// Installs the program's MIME package into a private data folder, compiles it with
// update-mime-database and then asks QMimeDatabase about files written from each kind of content.
// Names and magic rules are checked in the same rows, so a package that only matches by extension
// fails the content rows.
class TestMimeTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byNameAndContent_data();
    void byNameAndContent();

private:
    // m_data holds mime/packages/orvel.xml and the compiled mime.cache that XDG_DATA_DIRS points
    // at; m_files holds the files each row writes. Both temporary folders are removed together
    // with the test object.
    QTemporaryDir m_data;
    QTemporaryDir m_files;
};

// Runs before anything in this process reads the MIME database, so it sees ours.
void TestMimeTypes::initTestCase()
{
    // Without the compiler no cache can be built, so the whole test case is skipped rather than
    // failed.
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (compiler.isEmpty())
        QSKIP("update-mime-database is missing (scripts/deps.sh installs shared-mime-info)");
    QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(QStringLiteral(ORVEL_SOURCE_DIR "/packaging/orvel-mime.xml"),
                        m_data.filePath(QStringLiteral("mime/packages/orvel.xml"))));
    // XDG_DATA_HOME names a folder that is never created, so no per-user MIME data can add or
    // override types; XDG_DATA_DIRS lists the private folder before /usr/share, which still
    // supplies base types such as text/plain for the last row.
    qputenv("XDG_DATA_HOME", m_data.filePath(QStringLiteral("nothing")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (m_data.path() + QStringLiteral(":/usr/share")).toLocal8Bit());
    QProcess update;
    // The compiler is given the mime folder itself: it reads packages/ below it and writes
    // mime.cache there, which the last check of this function requires.
    update.start(compiler, {m_data.filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(30000));
    QCOMPARE(update.exitCode(), 0);
    // Nothing to complain about in the package.
    QCOMPARE(QString::fromLocal8Bit(update.readAllStandardError()), QString());
    QVERIFY(QFile::exists(m_data.filePath(QStringLiteral("mime/mime.cache"))));
}

void TestMimeTypes::byNameAndContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");

    // The three payloads come from the program's own encoders, so the content rules are tested
    // against the bytes the program really writes.
    const QByteArray set = CfgFiles::encodeWholeSet({QByteArray(CfgFiles::SetBytes, '\x11'), 1.0, 0.5});
    const QByteArray single = CfgFiles::encodeSingle(QByteArray(CfgFiles::RecordBytes, '\x22'));
    QByteArray image = newUpgradeImage();
    stampChecksums(image);
    const QByteArray upgrade = upgradeFileBytes(image);

    // Each kind appears twice, once under its extension and once under a bare name where only the
    // content can decide. The last row begins like a header line but is plain text, so no rule of
    // the package may claim it.
    QTest::newRow("set by name") << "all.cfg731" << set << "application/x-orvel-configuration";
    QTest::newRow("set by content") << "all-configurations" << set << "application/x-orvel-configuration";
    QTest::newRow("single by name") << "one.cfg731_Single" << single << "application/x-orvel-single-configuration";
    QTest::newRow("single by content") << "one" << single << "application/x-orvel-single-configuration";
    QTest::newRow("upgrade by name") << "new.upg" << upgrade << "application/x-orvel-upgrade";
    QTest::newRow("upgrade by content") << "firmware" << upgrade << "application/x-orvel-upgrade";
    QTest::newRow("header as plain text is not ours") << "notes" << QByteArray("731 config Header ver. 3.0\n")
                                                      << "text/plain";
}

void TestMimeTypes::byNameAndContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    const QString path = m_files.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QMimeDatabase db;
    QCOMPARE(db.mimeTypeForFile(path).name(), type);
    // mimeTypeForFile may use both the name and the bytes, mimeTypeForData only the bytes; both
    // must give the expected type.
    QCOMPARE(db.mimeTypeForData(content).name(), type);
}

QTEST_GUILESS_MAIN(TestMimeTypes)
#include "tst_mimetypes.moc"
