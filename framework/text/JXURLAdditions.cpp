/*
 * Answers questions about a link or file held in a QVariant. For links, linkText turns the variant
 * into text or refuses its type, hasPrefix tests that text, and identifierAfter repeats the test
 * before it cuts the prefix off. The MIME type check takes its own way, from the variant to a
 * local path to the MIME database. Nothing is kept between calls.
 */
#include "framework/text/JXURLAdditions.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace JXURLAdditions {

namespace urladditions {

// The text a link value is tested by: a URL's own text lower-cased, a string as written; none otherwise.
// keepCase gives a URL's text as written (for taking its identifier).
bool linkText(const QVariant& value, bool keepCase, QString* text)
{
    if (value.metaType().id() == QMetaType::QUrl) {
        const QString address = value.toUrl().toString();
        *text = keepCase ? address : address.toLower();
        return true;
    }
    if (value.metaType().id() == QMetaType::QString) {
        *text = value.toString();
        return true;
    }
    return false;
}

bool hasPrefix(const QVariant& value, const QString& prefix)
{
    QString text;
    // The prefix must itself be lower case, since a URL's text is lower-cased before this
    // comparison and could not match otherwise.
    return linkText(value, false, &text) && text.startsWith(prefix);
}

QString identifierAfter(const QVariant& value, const QString& prefix)
{
    if (!hasPrefix(value, prefix))
        return QString();
    QString text;
    linkText(value, true, &text);
    return text.mid(prefix.size());
}

} // namespace urladditions

bool isCustomTextLink(const QVariant& value)
{
    return isPlumenerLink(value) || isCommentLink(value);
}

bool isPlumenerLink(const QVariant& value)
{
    return urladditions::hasPrefix(value, JXPlumenerLinkPrefix);
}

bool isCommentLink(const QVariant& value)
{
    return urladditions::hasPrefix(value, JXCommentLinkURLPrefix);
}

QString plumenerLinkUniqueID(const QVariant& value)
{
    return urladditions::identifierAfter(value, JXPlumenerLinkPrefix);
}

QString commentUniqueID(const QVariant& value)
{
    return urladditions::identifierAfter(value, JXCommentLinkURLPrefix);
}

QString plumenerLinkURLFromUniqueID(const QString& uniqueID)
{
    if (uniqueID.isEmpty())
        return QString();
    for (const QChar c : uniqueID) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QString();
    }
    return JXPlumenerLinkPrefix + uniqueID;
}

bool typeIdentifierMatchesTypes(const QVariant& fileURL, const QStringList& types)
{
    QString path;
    if (fileURL.metaType().id() == QMetaType::QUrl && fileURL.toUrl().isLocalFile())
        path = fileURL.toUrl().toLocalFile();
    else if (fileURL.metaType().id() == QMetaType::QString)
        path = QUrl(fileURL.toString()).isLocalFile() ? QUrl(fileURL.toString()).toLocalFile() : fileURL.toString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    // The comparison is case-sensitive. A directory also passes the existence check and has the
    // type "inode/directory".
    return types.contains(type);
}

} // namespace JXURLAdditions
