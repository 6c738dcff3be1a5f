// "snapshot.indexes": the search strings of an item's snapshots, kept in its snapshot folder.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Writes and reads the search strings of one item's snapshots as a small XML file, keyed by
// snapshot date. Saving and loading both derive the file's place from the uuid, for example
// Snapshots/A1.snapshots/snapshot.indexes under the project for the uuid A1, and both check the
// uuid before it becomes part of a path. The date is stored as text and brought back through
// snapshotDateFromDate, so a key read here has the same form as the dates of snapshots read from
// the folder's index.
QString PLMXMLGenerator::snapshotSearchIndexesPath(const QString& uuid, const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Snapshots/%1.snapshots/snapshot.indexes").arg(uuid));
}

QByteArray PLMXMLGenerator::XMLDataFromSnapshotIndexes_uniqueID(
    const PLMSnapshotSearchStringsTable& strings, const QString& uuid) const
{
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("SnapshotIndexes"));
    JXXMLElementAdditions::addAttributeWithName_stringValue(root, QStringLiteral("Version"), QStringLiteral("1.0"));
    JXXMLElementAdditions::addAttributeWithName_stringValue(root, QStringLiteral("BinderUUID"), uuid);
    // A snapshot gets its element even if all its strings are empty, so its date survives the
    // round trip; an empty string only goes without its child element and is read back as empty.
    for (auto it = strings.cbegin(); it != strings.cend(); ++it) {
        platform::XMLElement snapshot = platform::XMLElement::create(QStringLiteral("Snapshot"));
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            snapshot, QStringLiteral("Date"), JXXMLStringValueFromDate(it.key()));
        // Pointers into the table entry avoid copying the texts; they are used only within this
        // pass of the loop.
        const std::pair<const char*, const QString*> children[]
            = {{"Title", &it->title}, {"Text", &it->text}, {"Comments", &it->comments}};
        for (const auto& [name, value] : children) {
            if (!value->isEmpty()) {
                JXXMLElementAdditions::addChildElementWithName_stringValue(
                    snapshot, QString::fromLatin1(name), JXStringUtilities::validXMLString(*value));
            }
        }
        root.addChild(snapshot);
    }
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

bool PLMXMLGenerator::saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(
    const PLMSnapshotSearchStringsTable& strings, const QString& uuid, const QString& projectPath) const
{
    if (!PLMXMLElementReading::isSafeFileNameComponent(uuid))
        return false;
    const QString path = snapshotSearchIndexesPath(uuid, projectPath);
    // The inner call yields the snapshot folder. If it is missing the save fails and does not
    // create it, so no folder appears that holds search strings but no snapshots.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return false;
    return platform::writeDataToFileAtomically(XMLDataFromSnapshotIndexes_uniqueID(strings, uuid), path);
}

std::optional<PLMSnapshotSearchStringsTable>
PLMXMLGenerator::snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
    const QString& uuid, const QString& projectPath) const
{
    // The empty table is the answer for a refused uuid, a missing file and a file without a
    // readable root. Nothing at all is returned only for a root of another name, so a caller can
    // tell that case apart.
    PLMSnapshotSearchStringsTable strings;
    if (!PLMXMLElementReading::isSafeFileNameComponent(uuid))
        return strings;
    const QString path = snapshotSearchIndexesPath(uuid, projectPath);
    if (!QFileInfo(path).isFile())
        return strings;
    const platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path));
    const platform::XMLElement root = document.rootElement();
    if (root.isNull()) {
        qWarning().noquote()
            << QStringLiteral("*** ERROR: Failed to read snapshot indexes for document with ID: %1.").arg(uuid);
        return strings;
    }
    if (root.name() != QLatin1String("SnapshotIndexes"))
        return std::nullopt;
    PLMXMLElementReading::forEachChildElement(root, [&](const platform::XMLElement& element) {
        const QString dateText = PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("Date"));
        // The date is the key of the table, so an element without one is skipped. The element's
        // own name is not checked.
        if (dateText.isEmpty())
            return;
        const PLMXMLElementReading::FirstChildElements children(element);
        strings.insert(snapshotDateFromDate(JXDateFromXMLStringValue(dateText)),
            PLMSnapshotSearchStrings {children.text(QStringLiteral("Title")).value_or(QString()),
                children.text(QStringLiteral("Text")).value_or(QString()),
                children.text(QStringLiteral("Comments")).value_or(QString())});
    });
    return strings;
}
