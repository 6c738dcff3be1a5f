/*
 * Supplies the port's fallback answers for implementations that don't override them: web imports
 * are declined, and a file counts as text by its MIME type or by PLMAcceptableTextTypes.
 */
#include "app/ports/PLMBinderPasteboardPort.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"

#include <QMimeDatabase>
#include <QUrl>

PLMBinderPasteboardPort::~PLMBinderPasteboardPort() = default;

std::optional<PLMBinderDocumentPointer> PLMBinderPasteboardPort::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    Q_UNUSED(url);
    Q_UNUSED(parent);
    Q_UNUSED(index);
    Q_UNUSED(title);
    // An empty optional means nothing was imported, which differs from an optional holding a null
    // item.
    return std::nullopt;
}

bool PLMBinderPasteboardPort::isAcceptableTextFile(const QString& path) const
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    static const QStringList documents {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
        QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("application/msword"),
        QStringLiteral("text/html"), QStringLiteral("text/x-opml+xml")};
    // inherits() also accepts subtypes, so a text/markdown file passes as text/plain; the second
    // test can accept a path whatever its MIME type.
    if (type.inherits(QStringLiteral("text/plain")) || PLMAcceptableTextTypes::isAcceptableTextFile(path))
        return true;
    for (const QString& name : documents) {
        if (type.inherits(name))
            return true;
    }
    return false;
}
