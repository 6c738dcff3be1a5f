/*
 * Reads an XML file down to a root element of an expected name, turns a root back into bytes, and
 * writes bytes to disk. Reading tries a strict parse first and a tidying one only when that fails,
 * and reports through repaired which one succeeded. The two functions that set a damaged file
 * aside share one search for an unused name, and tell failure by an empty string and a logged
 * warning.
 */
#include "JXXMLFiles.h"

#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace JXXMLFiles {

namespace {

platform::Error fileError(const QString& path, qint64 code, const QString& reason)
{
    return platform::Error(platform::CocoaErrorDomain, code,
        {{platform::FilePathErrorKey, path}, {platform::LocalizedFailureReasonErrorKey, reason}});
}

} // namespace

platform::XMLElement readRootElement(
    const QString& path, const QString& rootName, platform::Error* error, bool* repaired)
{
    // Reset before the first return, so a caller's old value never survives a failed read.
    if (repaired)
        *repaired = false;
    // Checked ahead of parsing so that a missing file is reported as missing, not as unreadable
    // XML.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        platform::setError(error, fileError(path, platform::FileReadNoSuchFileError, QStringLiteral("No such file.")));
        return {};
    }
    // No error is passed here because a failure is not yet final: the tidying read below gets the
    // caller's error instead.
    platform::XMLDocument document = platform::XMLDocument::fromFile(
        path, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    if (document.isNull()) {
        document = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(
            QUrl::fromLocalFile(path), error);
        if (document.isNull())
            return {};
        // Set before the root's name is checked, so repaired can be true even though a null
        // element is returned.
        if (repaired)
            *repaired = true;
    }
    const platform::XMLElement root = document.rootElement();
    if (root.isNull() || root.name() != rootName) {
        platform::setError(error,
            fileError(path, platform::FileReadCorruptFileError,
                QStringLiteral("The file holds no element \"%1\".").arg(rootName)));
        return {};
    }
    return root;
}

QByteArray documentData(const platform::XMLElement& root)
{
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

bool writeAtomically(const QString& path, const QByteArray& data, platform::Error* error)
{
    return platform::writeDataToFileAtomically(data, path, error);
}

QString damagedPathForPath(const QString& path)
{
    QString aside = path + QStringLiteral(".damaged");
    // With "a.xml.damaged" and "a.xml.damaged-2" present, the loop ends at "a.xml.damaged-3". The
    // limit on number keeps the search finite.
    for (int number = 2; QFileInfo::exists(aside) && number < 10000; ++number)
        aside = path + QStringLiteral(".damaged-%1").arg(number);
    return aside;
}

QString moveDamagedFileAside(const QString& path)
{
    const QString aside = damagedPathForPath(path);
    // QFile::rename does not overwrite, so if another file has taken the name since the search,
    // the move fails and both files stay as they were.
    if (!QFile::rename(path, aside)) {
        qWarning().noquote() << "The damaged file" << path << "could not be moved aside";
        return QString();
    }
    qWarning().noquote() << "The damaged file" << path << "was moved to" << aside;
    return aside;
}

QString copyDamagedFileAside(const QString& path)
{
    const QString aside = damagedPathForPath(path);
    if (!platform::copyRegularFile(path, aside)) {
        qWarning().noquote() << "A copy of the damaged file" << path << "could not be kept";
        return QString();
    }
    qWarning().noquote() << "A copy of the damaged file" << path << "was kept as" << aside;
    return aside;
}

} // namespace JXXMLFiles
