#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A fresh working directory for one test: the program keeps orvel.init and looks for
// its catalogues in the working directory. Restores the old one when it goes.
class ScopedWorkDir
{
public:
    explicit ScopedWorkDir(bool withCatalogues = false) : m_old(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        if (withCatalogues) {
            for (const char *lang : {"pl", "de"}) {
                const QString name = QStringLiteral("orvel_%1.qm").arg(QLatin1String(lang));
                QFile::copy(QStringLiteral(ORVEL_QM_DIR "/") + name, m_dir.filePath(name));
            }
        }
    }
    ~ScopedWorkDir() { QDir::setCurrent(m_old); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QString m_old;
    QTemporaryDir m_dir;
};
