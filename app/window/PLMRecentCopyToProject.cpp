/*
 * Holds the application-wide copy destination in a function-local static, so the URL is empty
 * until set.
 */
#include "app/window/PLMRecentCopyToProject.h"

namespace PLMRecentCopyToProject {

namespace {
QUrl& storedURL()
{
    static QUrl url;
    return url;
}
} // namespace

QUrl recentCopyToProjectURL()
{
    return storedURL();
}

void setRecentCopyToProjectURL(const QUrl& url)
{
    storedURL() = url;
}

} // namespace PLMRecentCopyToProject
