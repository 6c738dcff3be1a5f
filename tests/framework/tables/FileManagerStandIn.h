#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>

// The file manager's one method the program calls, recording the URLs it is asked to show. It lives on a
// thread of its own, since the caller waits for the answer on the main thread.
class FileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown() const
    {
        QMutexLocker lock(&m_mutex);
        return m_shown;
    }

public Q_SLOTS:
    Q_SCRIPTABLE void ShowItems(const QStringList& uris, const QString&)
    {
        QMutexLocker lock(&m_mutex);
        m_shown << uris;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_shown;
};
