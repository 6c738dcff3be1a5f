// The project's search strings file "Files/search.indexes": a cache the project rebuilds from the item
// files, so a damaged one is read as missing.
#include "PLMXMLGenerator.h"

#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/FileWritingInParts.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/foundation/xml/XMLStreamReader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace plmsearchindexfiles {

// Turns the table of search strings into XML and back, one element for each item that has strings.
// Writing runs from the save method through writeSearchIndexes, which asks the generator for an
// item's element and hands the bytes on in parts; XMLDataFromSearchIndexes uses the same path with
// a sink that collects them in memory. Reading runs from searchIndexesAtPath through
// readSearchIndexesAtPath to the stream reader readStrings, and readDocument takes over inside an
// item. Empty strings are left out on writing and come back empty on reading, so both directions
// must use the same element names.
const QString versionValue = QStringLiteral("1.0");

// An empty value adds no child at all; the readers give an empty string for a child that is
// missing, so nothing is lost. Other values go through validXMLString before they become element
// content.
void addStringChild(platform::XMLElement& parent, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        parent.addChild(platform::XMLElement::create(name, JXStringUtilities::validXMLString(value)));
}

QString childText(const PLMXMLElementReading::FirstChildElements& children, const QString& name)
{
    return children.text(name).value_or(QString());
}

using Event = platform::XMLStreamReader::Event;

// One "Document" element, from its start tag to its end tag: the first child of each name counts.
std::optional<PLMSearchIndexStrings> readDocument(platform::XMLStreamReader& xml)
{
    PLMSearchIndexStrings strings;
    QString text;
    // Names already taken. A name is entered before its text is read, so an empty first Title
    // still counts and a second Title is skipped.
    QSet<QString> seen;
    while (true) {
        // On entry the reader stands just after the start tag. Both child branches consume their
        // child up to its end tag, so the first end tag this loop meets is the element's own.
        switch (xml.next()) {
        case Event::StartElement: {
            const QString name = xml.name();
            const bool isText = name == QLatin1String("Text");
            // Maps the child's name to the string it fills; null stands for an unknown child. Text
            // goes to a local buffer first, because its field holds a packed string and not a
            // QString.
            QString* field = name == QLatin1String("Title") ? &strings.title
                : isText                                    ? &text
                : name == QLatin1String("Synopsis")         ? &strings.synopsis
                : name == QLatin1String("Notes")            ? &strings.notes
                : name == QLatin1String("Comments")         ? &strings.comments
                                                            : nullptr;
            // Unknown and repeated children are stepped over with all they contain, so nothing
            // nested in them can be taken for a field.
            if (!field || seen.contains(name)) {
                if (!xml.skipElement())
                    return std::nullopt;
                break;
            }
            seen.insert(name);
            std::optional<QString> read = xml.readElementText();
            if (!read)
                return std::nullopt;
            *field = std::move(*read);
            if (isText) {
                // Packed as it is read, so that the whole project's texts are never held twice.
                strings.text = platform::PackedString(text);
                text.clear();
            }
            break;
        }
        case Event::EndElement:
            return strings;
        // Characters between the children, such as the indentation the writer puts there, carry no
        // data.
        case Event::Text:
            break;
        // Input that ends or breaks inside the element drops the strings gathered so far and makes
        // readStrings fail as a whole.
        case Event::EndDocument:
        case Event::Failed:
            return std::nullopt;
        }
    }
}

// Read as a stream straight into the table: the file holds every text of the project. Strictly parsed: a
// damaged cache is rebuilt, never read in part. Nothing without an error when the file is not a search
// strings file.
std::optional<PLMSearchIndexStringsTable> readStrings(const QByteArray& data, platform::Error* error)
{
    platform::XMLStreamReader xml(data);
    PLMSearchIndexStringsTable strings;
    bool isSearchStrings = false;
    // Set by the first Documents element under the root. A second one falls to the last branch and
    // is skipped, so elements at depth 3 are met only inside the first.
    bool documentsRead = false;
    bool failed = false;
    // Depth tells the levels apart: 1 is the root, 2 holds Documents, 3 holds each Document.
    // Elements that match no branch are skipped whole, so their children never turn up here at a
    // depth that would match.
    for (Event event = xml.next(); event != Event::EndDocument && !failed; event = xml.next()) {
        if (event == Event::Failed) {
            failed = true;
        } else if (event != Event::StartElement) {
            continue;
        } else if (xml.depth() == 1) {
            // A root of another name is not a failure in itself: it is skipped to its end, and the
            // function then returns nothing without setting an error. Broken XML inside such a
            // root still counts as failed.
            isSearchStrings = xml.name() == QLatin1String("SearchIndexes");
            if (!isSearchStrings)
                failed = !xml.skipElement();
        } else if (xml.depth() == 2 && xml.name() == QLatin1String("Documents") && !documentsRead) {
            documentsRead = true;
        } else if (xml.depth() == 3 && documentsRead && xml.name() == QLatin1String("Document")
            && xml.attribute(QStringLiteral("ID"))) {
            // The ID is the key in the table. An element without one does not get here but goes to
            // the skipping branch.
            const QString uuid = *xml.attribute(QStringLiteral("ID"));
            std::optional<PLMSearchIndexStrings> entry = readDocument(xml);
            if (entry)
                strings.insert(uuid, std::move(*entry));
            else
                failed = true;
        } else {
            failed = !xml.skipElement();
        }
    }
    if (failed) {
        platform::setError(error, xml.error());
        return std::nullopt;
    }
    if (!isSearchStrings)
        return std::nullopt;
    return strings;
}

} // namespace plmsearchindexfiles

platform::XMLElement PLMXMLGenerator::XMLElementForDocumentSearchStrings_docIDString(
    const PLMSearchIndexStrings& strings, const QString& uuid) const
{
    using namespace plmsearchindexfiles;
    // An item without strings gets a null element, which writeSearchIndexes leaves out of the
    // file.
    if (strings.isEmpty())
        return {};
    platform::XMLElement element = platform::XMLElement::create(QStringLiteral("Document"));
    element.addAttribute(platform::XMLNode::attribute(QStringLiteral("ID"), uuid));
    addStringChild(element, QStringLiteral("Title"), strings.title);
    addStringChild(element, QStringLiteral("Synopsis"), strings.synopsis);
    addStringChild(element, QStringLiteral("Text"), strings.text.toString());
    addStringChild(element, QStringLiteral("Comments"), strings.comments);
    addStringChild(element, QStringLiteral("Notes"), strings.notes);
    return element;
}

namespace plmsearchindexfiles {

// The file in parts, one "Document" element at a time in UUID order, each as the whole tree would print it:
// the bytes equal those of the tree written at once, while no more than one item's strings are held as XML.
bool writeSearchIndexes(
    const PLMXMLGenerator& generator, const PLMSearchIndexStringsTable& strings, const platform::AtomicFileSink& write)
{
    const platform::XMLNodeOptions options = platform::XMLNodeOption::PrettyPrint
        | platform::XMLNodeOption::PreserveCDATA | platform::XMLNodeOption::CompactEmptyElement;
    QStringList uuids = strings.keys();
    // Sorting makes the output independent of the table's own key order, so the same strings give
    // the same bytes.
    std::sort(uuids.begin(), uuids.end());
    bool anyDocument = false;
    // The start tag of Documents is left open here. The first item closes it with a bracket; if no
    // item has strings, the tail closes it as an empty element. A table whose entries are all
    // empty therefore gives the same file as an empty table.
    QByteArray part = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SearchIndexes Version=\"")
        + versionValue.toUtf8() + QByteArrayLiteral("\">\n    <Documents");
    for (const QString& uuid : std::as_const(uuids)) {
        const platform::XMLElement element
            = generator.XMLElementForDocumentSearchStrings_docIDString(strings.value(uuid), uuid);
        if (element.isNull())
            continue;
        if (!anyDocument)
            part += '>';
        anyDocument = true;
        // Eight spaces are two levels of four, in step with the level 2 passed to XMLString for
        // the lines inside the element.
        part += QByteArrayLiteral("\n        ");
        part += JXXMLDocumentAdditions::XMLDataWithInvalidSequencesEscaped(element.XMLString(options, 2).toUtf8());
        // Written in parts of some hundred kilobytes: few writes, little held.
        if (part.size() >= 256 * 1024) {
            // The size is checked after a whole item is added, so a part can be larger than the
            // limit of 262144 bytes. The sink must be done with the bytes when it returns, because
            // the buffer is cleared next.
            if (!write(part))
                return false;
            part.clear();
        }
    }
    part += anyDocument ? QByteArrayLiteral("\n    </Documents>\n</SearchIndexes>\n")
                        : QByteArrayLiteral("/>\n</SearchIndexes>\n");
    // The rest goes out even when no part was full, so a small table is written in this one call.
    return write(part);
}

} // namespace plmsearchindexfiles

// Collects the parts that the file would get. The sink returns true for each of them, so the
// result of writeSearchIndexes needs no check.
QByteArray PLMXMLGenerator::XMLDataFromSearchIndexes(const PLMSearchIndexStringsTable& strings) const
{
    QByteArray data;
    plmsearchindexfiles::writeSearchIndexes(*this, strings, [&data](const QByteArray& part) {
        data += part;
        return true;
    });
    return data;
}

// A part that the sink refuses ends the loop at once, and that false is handed back to
// writeFileAtomically, whose result is returned.
bool PLMXMLGenerator::saveSearchIndexes_toPath(const PLMSearchIndexStringsTable& strings, const QString& path) const
{
    return platform::writeFileAtomically(path, [&](const platform::AtomicFileSink& write) {
        return plmsearchindexfiles::writeSearchIndexes(*this, strings, write);
    });
}

// Counterpart of readDocument for an element that is already parsed. A null element or one of
// another name gives nothing and leaves uuid untouched; a missing ID gives an empty uuid, not a
// failure. uuid may be null.
std::optional<PLMSearchIndexStrings> PLMXMLGenerator::documentSearchStringsForXMLElement_docIDString(
    const platform::XMLElement& element, QString* uuid) const
{
    using namespace plmsearchindexfiles;
    if (element.isNull() || element.name() != QLatin1String("Document"))
        return std::nullopt;
    if (uuid)
        *uuid = PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("ID"));
    const PLMXMLElementReading::FirstChildElements children(element);
    // The values are positional: title, text, synopsis, notes, comments. The writer uses another
    // order, so a change to the struct's fields has to be carried over here by hand.
    return PLMSearchIndexStrings {childText(children, QStringLiteral("Title")),
        childText(children, QStringLiteral("Text")), childText(children, QStringLiteral("Synopsis")),
        childText(children, QStringLiteral("Notes")), childText(children, QStringLiteral("Comments"))};
}

// Shows a modal alert when the file was there but could not be read. A missing file and a root of
// another name give nothing silently. A caller that must not stop for an alert can use
// readSearchIndexesAtPath and handle the error itself.
std::optional<PLMSearchIndexStringsTable> PLMXMLGenerator::searchIndexesAtPath(const QString& path) const
{
    std::optional<platform::Error> unreadable;
    std::optional<PLMSearchIndexStringsTable> strings = readSearchIndexesAtPath(path, &unreadable);
    if (unreadable)
        showUnreadableSearchIndexesAlert(*unreadable);
    return strings;
}

void PLMXMLGenerator::showUnreadableSearchIndexesAlert(const platform::Error& error)
{
    // The parser's words are the detail; the title says what happened.
    platform::Alert alert;
    alert.messageText = platform::localized("The search indexes could not be read.");
    QStringList detail;
    // Empty parts and repeats are dropped, so an error whose description and reason are the same
    // text shows it once.
    for (const QString& part :
        {error.localizedDescription(), error.localizedFailureReason(), error.localizedRecoverySuggestion()})
        if (!part.isEmpty() && !detail.contains(part))
            detail << part;
    detail << platform::localized("The project rebuilds them from its items.");
    alert.informativeText = detail.join(QStringLiteral("\n\n"));
    alert.runModal();
}

// There are three results: the table; nothing with unreadable set, for a file that could not be
// loaded or parsed; and nothing alone, for a path that is no file or a root of another name.
std::optional<PLMSearchIndexStringsTable> PLMXMLGenerator::readSearchIndexesAtPath(
    const QString& path, std::optional<platform::Error>* unreadable) const
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    platform::Error error;
    const std::optional<QByteArray> data = platform::readFileContents(path, &error);
    std::optional<PLMSearchIndexStringsTable> strings;
    if (data)
        strings = plmsearchindexfiles::readStrings(*data, &error);
    // An empty domain means that no step has set an error, which is how a root of another name is
    // told from damaged XML.
    if (!strings && !error.domain.isEmpty() && unreadable)
        *unreadable = error;
    return strings;
}
