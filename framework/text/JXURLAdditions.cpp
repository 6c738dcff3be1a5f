#include "framework/text/JXURLAdditions.h"

#include <QUrl>

namespace JXURLAdditions {

bool isCustomTextLink(const QVariant& value)
{
    static const QString itemLink = QStringLiteral("plumlnk://");
    static const QString commentLink = QStringLiteral("plumcmt://");
    if (value.metaType().id() == QMetaType::QUrl) {
        const QString address = value.toUrl().toString().toLower();
        return address.startsWith(itemLink) || address.startsWith(commentLink);
    }
    if (value.metaType().id() == QMetaType::QString) {
        const QString address = value.toString();
        return address.startsWith(itemLink) || address.startsWith(commentLink);
    }
    return false;
}

} // namespace JXURLAdditions
