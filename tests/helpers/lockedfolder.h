#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// A folder in which no new file can be made, holding (or not) an earlier file, as an
// ordinary user meets it. Root may make files anywhere, so a test running as root does
// its writes as an unprivileged user while a LockedFolder::AsUser is alive.
class LockedFolder
{
public:
    static constexpr uid_t kUnprivileged = 65534;

    // Makes `parent`/locked with an earlier file `name` holding `earlier` (none when
    // empty), writable by its owner only when `earlierWritable`.
    LockedFolder(const QString &parent, const QString &name, const QByteArray &earlier, bool earlierWritable)
        : m_parent(parent), m_folder(parent + QStringLiteral("/locked")), m_file(m_folder + QLatin1Char('/') + name)
    {
        QDir().mkpath(m_folder);
        ::chmod(QFile::encodeName(m_parent).constData(), 0755); // an unprivileged user may enter it
        if (!earlier.isEmpty()) {
            QFile f(m_file);
            if (f.open(QIODevice::WriteOnly))
                f.write(earlier);
            f.close();
            const QByteArray path = QFile::encodeName(m_file);
            if (::geteuid() == 0)
                m_ok = ::chown(path.constData(), kUnprivileged, kUnprivileged) == 0;
            ::chmod(path.constData(), earlierWritable ? 0644 : 0444);
        }
        ::chmod(QFile::encodeName(m_folder).constData(), 0555);
    }
    ~LockedFolder() { ::chmod(QFile::encodeName(m_folder).constData(), 0755); } // so it can be removed

    QString folder() const { return m_folder; }
    QString file() const { return m_file; }
    bool ok() const { return m_ok; }

    // While alive, the process acts as the unprivileged user when it runs as root.
    class AsUser
    {
    public:
        AsUser() : m_wasRoot(::geteuid() == 0)
        {
            if (m_wasRoot)
                m_switched = ::seteuid(kUnprivileged) == 0;
        }
        ~AsUser()
        {
            if (m_switched && ::seteuid(0) != 0)
                qFatal("cannot return to the root user");
        }
        bool ok() const { return !m_wasRoot || m_switched; }

    private:
        bool m_wasRoot;
        bool m_switched = false;
    };

    // Whether the folder really refuses a new file to the current user.
    bool refusesNewFiles() const
    {
        QFile probe(m_folder + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.close();
        probe.remove();
        return false;
    }

private:
    QString m_parent;
    QString m_folder;
    QString m_file;
    bool m_ok = true;
};
