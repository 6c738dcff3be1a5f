#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <vector>

namespace platform {

// A named exception: raised for misuse of a class and for corrupt data, as the system's designs say.
class PLM_PLATFORM_EXPORT Exception : public std::exception {
public:
    Exception(QString name, QString reason, QVariantMap userInfo = {});

    const QString& name() const { return m_name; }
    const QString& reason() const { return m_reason; }
    const QVariantMap& userInfo() const { return m_userInfo; }

    const char* what() const noexcept override { return m_what.constData(); }

    // Where the exception was made, one frame a line (the internal-error report shows it).
    QStringList callStackSymbols() const;

private:
    std::vector<void*> m_frames;
    QString m_name;
    QString m_reason;
    QVariantMap m_userInfo;
    QByteArray m_what;
};

} // namespace platform
