/*
 * Walks the index XML once, event by event, and builds a root element plus a separate list of
 * binder items. Sections directly under the root are read whole and attached in file order, while
 * the first binder is attached with its start tag only and its children become documents one at a
 * time. The two counts gathered on the way let containsValidBinder() answer later without a tree
 * of the items. Any failure discards what was built so far and returns nothing.
 */
#include "PLMProjectIndexStreamReading.h"

#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLNode.h"
#include "platform/foundation/xml/XMLStreamReader.h"

#include <QDebug>
#include <QString>

namespace {

using Event = platform::XMLStreamReader::Event;

const QString PlumenerProject = QStringLiteral("PlumenerProject");
const QString Binder = QStringLiteral("Binder");
const QString Type = QStringLiteral("Type");
const QString NewProject = QStringLiteral("NewProject");

} // namespace

bool PLMStreamedProjectIndex::containsValidBinder() const
{
    // Without a binder, the root's attribute decides. A binder that is present but empty has an
    // empty list here, so it goes on to the counts and answers false whatever the attribute says.
    if (!binderItems)
        return JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(root, NewProject));
    // Exactly three, so a binder of five children with two roots among them fails, and so does one
    // with four roots.
    return binderChildCount > 0 && rootItemCount == 3;
}

namespace PLMProjectIndexStreamReading {

std::optional<PLMStreamedProjectIndex> readProjectIndex(const QByteArray& data, platform::Error* error)
{
    platform::XMLStreamReader xml(data);
    const auto failed = [&]() -> std::optional<PLMStreamedProjectIndex> {
        platform::setError(error, xml.error());
        return std::nullopt;
    };
    if (xml.next() != Event::StartElement)
        return failed();
    PLMStreamedProjectIndex index;
    index.root = xml.startTagElement();
    if (index.root.isNull())
        return failed();
    if (index.root.name() != PlumenerProject) {
        // Not an index: the caller's own read names the wrong root.
        platform::setError(error, platform::Error());
        return std::nullopt;
    }
    try {
        while (true) {
            const Event event = xml.next();
            // Depth 0 after an end tag means the root itself has closed.
            if (event == Event::EndElement && xml.depth() == 0)
                break;
            if (event == Event::Text) {
                index.root.addChild(platform::XMLNode::text(xml.text()));
                continue;
            }
            // The end of the data or a reader error before the root closes lands here, which also
            // keeps the loop from running on.
            if (event != Event::StartElement)
                return failed();
            // A second binder is kept as an ordinary section, items included, and leaves the
            // counts alone.
            if (xml.name() != Binder || index.binderItems) {
                const platform::XMLElement section = xml.readElement();
                if (section.isNull())
                    return failed();
                index.root.addChild(section);
                continue;
            }
            const platform::XMLElement binder = xml.startTagElement();
            if (binder.isNull())
                return failed();
            index.root.addChild(binder);
            PLMBinderDocumentList items;
            while (true) {
                const Event inner = xml.next();
                if (inner == Event::EndElement && xml.depth() == 1)
                    break;
                if (inner == Event::Text)
                    continue;
                if (inner != Event::StartElement)
                    return failed();
                // Counted before the item is read, while the reader still stands on its start tag
                // and the type attribute can be asked for.
                ++index.binderChildCount;
                if (PLMBinderDocumentXML::isUnmoveableRootFolderTypeName(xml.attribute(Type).value_or(QString())))
                    ++index.rootItemCount;
                PLMBinderDocumentPointer item = PLMBinderDocumentXML::initWithXMLStream(xml, error);
                if (!item)
                    return std::nullopt;
                items.append(std::move(item));
            }
            // Set only once the end tag is reached.
            index.binderItems = std::move(items);
        }
        // Nothing but comments and processing instructions may follow the root.
        if (xml.next() != Event::EndDocument)
            return failed();
    } catch (const platform::Exception& exception) {
        qWarning().noquote() << "*** A binder item of the index could not be read as it streamed by:"
                             << exception.name();
        platform::setError(error, platform::Error());
        return std::nullopt;
    }
    return index;
}

} // namespace PLMProjectIndexStreamReading
