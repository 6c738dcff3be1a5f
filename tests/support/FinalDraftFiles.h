#pragma once

#include <QByteArray>
#include <QString>

namespace testtools {

// A Final Draft script file whose document element holds the body given.
inline QByteArray fdx(const QString& body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                           "<FinalDraft DocumentType=\"Script\" Version=\"2\">")
        + body + QStringLiteral("</FinalDraft>"))
        .toUtf8();
}

} // namespace testtools
