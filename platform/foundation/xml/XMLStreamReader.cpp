// Reads XML as a stream with libxml2's push parser: the data is fed in pieces and the events of each piece
// are queued, so no tree is built and the memory held stays that of one piece's events.

#include "platform/foundation/xml/XMLStreamReader.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLMarkupScan.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <QHash>
#include <climits>
#include <deque>
#include <mutex>

namespace platform {

namespace {

constexpr qsizetype pieceSize = 256 * 1024;

bool isXMLWhitespace(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

struct QueuedEvent {
    XMLStreamReader::Event event;
    QString nameOrText;
    QList<std::pair<QString, QString>> attributes;
};

} // namespace

struct XMLStreamReader::Private {
    explicit Private(const QByteArray& bytes)
        : data(bytes)
    {
    }

    ~Private()
    {
        if (context) {
            if (context->myDoc)
                xmlFreeDoc(context->myDoc);
            xmlFreeParserCtxt(context);
        }
    }

    void start()
    {
        static std::once_flag once;
        std::call_once(once, [] { xmlInitParser(); });
        if (data.size() > INT_MAX) {
            fail(QStringLiteral("The XML data is too large."), XML_ERR_INTERNAL_ERROR, 0);
            return;
        }
        // The parsers check each attribute against all earlier ones of its tag: quadratic time for a tag with
        // very many, so those are refused before anything is read.
        if (xmldetail::largestAttributeCount(data, XMLDocument::MaximumAttributesPerElement)
            > XMLDocument::MaximumAttributesPerElement) {
            fail(QStringLiteral("An element holds more than %1 attributes.")
                     .arg(XMLDocument::MaximumAttributesPerElement),
                XML_ERR_USER_STOP, 0);
            return;
        }
        // The first bytes tell the encoding.
        const int head = int(std::min<qsizetype>(4, data.size()));
        context = xmlCreatePushParserCtxt(nullptr, nullptr, data.constData(), head, nullptr);
        if (!context) {
            fail(QStringLiteral("The XML data could not be parsed."), XML_ERR_INTERNAL_ERROR, 0);
            return;
        }
        fed = head;
        xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        context->_private = this;
        xmlSAXHandler& sax = *context->sax;
        sax.startElementNs = startElement;
        sax.endElementNs = endElement;
        sax.startElement = nullptr;
        sax.endElement = nullptr;
        sax.characters = characters;
        sax.ignorableWhitespace = characters;
        sax.cdataBlock = characters;
        sax.comment = nullptr;
        sax.processingInstruction = nullptr;
        sax.reference = reference;
        sax.entityDecl = entityDeclaration;
    }

    static Private* of(void* context)
    {
        return static_cast<Private*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
        const xmlChar**, int attributeCount, int, const xmlChar** attributes)
    {
        Private* self = of(context);
        if (self->queuedDepth >= XMLDocument::MaximumNestingDepth) {
            self->stop(
                QStringLiteral("Elements are nested more than %1 levels deep.").arg(XMLDocument::MaximumNestingDepth));
            return;
        }
        // Entity declarations stop the read before the root, so the size limits meant to hold back entity
        // expansion can go: the writer makes texts and files larger than they allow.
        if (self->queuedDepth == 0) {
            self->context->options |= XML_PARSE_HUGE;
            if (self->context->dict)
                xmlDictSetLimit(self->context->dict, 0);
        }
        self->flushText();
        self->sawRoot = true;
        ++self->queuedDepth;
        QueuedEvent event {Event::StartElement, self->qualifiedName(localName, prefix), {}};
        event.attributes.reserve(attributeCount);
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* attribute = attributes + 5 * i;
            const char* valueBegin = reinterpret_cast<const char*>(attribute[3]);
            const char* valueEnd = reinterpret_cast<const char*>(attribute[4]);
            QString value = QString::fromUtf8(valueBegin, valueEnd - valueBegin);
            if (value.isNull())
                value = QStringLiteral("");
            event.attributes.append({self->qualifiedName(attribute[0], attribute[1]), std::move(value)});
        }
        self->queue.push_back(std::move(event));
    }

    static void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*)
    {
        Private* self = of(context);
        self->flushText();
        --self->queuedDepth;
        self->queue.push_back({Event::EndElement, self->qualifiedName(localName, prefix), {}});
    }

    static void characters(void* context, const xmlChar* text, int length)
    {
        of(context)->text.append(reinterpret_cast<const char*>(text), length);
    }

    static void reference(void* context, const xmlChar*)
    {
        of(context)->stop(localized("The document refers to an entity."));
    }

    static void entityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
    {
        // Nothing a streamed file needs, so there is nothing to expand and nothing to fetch.
        of(context)->stop(localized("The document declares entities."));
    }

    const QString& qualifiedName(const xmlChar* localName, const xmlChar* prefix)
    {
        // Names repeat: libxml2 keeps each in its dictionary at one address.
        const auto key = std::make_pair(localName, prefix);
        auto it = names.find(key);
        if (it == names.end()) {
            QString name = QString::fromUtf8(reinterpret_cast<const char*>(localName));
            if (prefix)
                name = QString::fromUtf8(reinterpret_cast<const char*>(prefix)) + QLatin1Char(':') + name;
            it = names.insert(key, name);
        }
        return *it;
    }

    void flushText()
    {
        if (text.isEmpty())
            return;
        queue.push_back({Event::Text, QString::fromUtf8(text), {}});
        text.truncate(0);
    }

    void stop(const QString& reason)
    {
        if (stopReason.isEmpty())
            stopReason = reason;
        xmlStopParser(context);
    }

    Event fail(const QString& reason, int code, int line)
    {
        failure = Error(XMLParserErrorDomain, code,
            {{LocalizedDescriptionKey, QStringLiteral("Line %1: %2").arg(line).arg(reason)}});
        failed = true;
        return Event::Failed;
    }

    // Feeds pieces until an event is queued, the data ends or the read fails (the events read before the
    // failure stay queued).
    void feed()
    {
        while (queue.empty() && !finished && !failed) {
            const qsizetype length = std::min(pieceSize, data.size() - fed);
            finished = fed + length >= data.size();
            const int status = xmlParseChunk(context, data.constData() + fed, int(length), finished ? 1 : 0);
            fed += length;
            if (!stopReason.isEmpty()) {
                fail(stopReason, XML_ERR_USER_STOP, xmlSAX2GetLineNumber(context));
                return;
            }
            if (status != 0 || !context->wellFormed) {
                const xmlError* last = xmlCtxtGetLastError(context);
                const QString message = last && last->message ? QString::fromUtf8(last->message).trimmed()
                                                              : QStringLiteral("The XML data could not be parsed.");
                fail(message, last && last->code ? last->code : XML_ERR_INTERNAL_ERROR, last ? last->line : 0);
                return;
            }
            if (finished && !sawRoot && queue.empty()) {
                fail(QStringLiteral("The document has no root element."), XML_ERR_DOCUMENT_EMPTY,
                    xmlSAX2GetLineNumber(context));
                return;
            }
        }
    }

    QByteArray data;
    xmlParserCtxtPtr context = nullptr;
    qsizetype fed = 0;
    bool finished = false;
    bool failed = false;
    bool sawRoot = false;
    int queuedDepth = 0; // elements open where the parser is
    int depth = 0; // elements open where the reader is
    QByteArray text;
    std::deque<QueuedEvent> queue;
    QueuedEvent current;
    QHash<std::pair<const xmlChar*, const xmlChar*>, QString> names;
    QString stopReason;
    Error failure;
};

XMLStreamReader::XMLStreamReader(const QByteArray& data)
    : d(std::make_unique<Private>(data))
{
    d->start();
}

XMLStreamReader::~XMLStreamReader() = default;

XMLStreamReader::Event XMLStreamReader::next()
{
    if (d->queue.empty())
        d->feed();
    if (d->queue.empty())
        return d->failed ? Event::Failed : Event::EndDocument;
    d->current = std::move(d->queue.front());
    d->queue.pop_front();
    switch (d->current.event) {
    case Event::StartElement:
        ++d->depth;
        break;
    case Event::EndElement:
        --d->depth;
        break;
    default:
        break;
    }
    return d->current.event;
}

QString XMLStreamReader::name() const
{
    return d->current.event == Event::Text ? QString() : d->current.nameOrText;
}

std::optional<QString> XMLStreamReader::attribute(const QString& name) const
{
    for (const auto& [attributeName, value] : d->current.attributes) {
        if (attributeName == name)
            return value;
    }
    return std::nullopt;
}

QString XMLStreamReader::text() const
{
    return d->current.event == Event::Text ? d->current.nameOrText : QString();
}

int XMLStreamReader::depth() const
{
    return d->depth;
}

std::optional<QString> XMLStreamReader::readElementText()
{
    const int level = d->depth;
    QString text;
    int pieces = 0;
    bool onlyWhitespace = true;
    while (true) {
        switch (next()) {
        case Event::Text:
            if (onlyWhitespace && !isXMLWhitespace(d->current.nameOrText))
                onlyWhitespace = false;
            // Most elements hold one text: it is taken as it is, not copied.
            if (pieces++ == 0)
                text = std::move(d->current.nameOrText);
            else
                text += d->current.nameOrText;
            break;
        case Event::EndElement:
            if (d->depth < level)
                return onlyWhitespace ? QStringLiteral("") : text;
            break;
        case Event::StartElement:
            break;
        case Event::EndDocument:
        case Event::Failed:
            return std::nullopt;
        }
    }
}

bool XMLStreamReader::skipElement()
{
    const int level = d->depth;
    while (true) {
        switch (next()) {
        case Event::EndElement:
            if (d->depth < level)
                return true;
            break;
        case Event::StartElement:
        case Event::Text:
            break;
        case Event::EndDocument:
        case Event::Failed:
            return false;
        }
    }
}

Error XMLStreamReader::error() const
{
    return d->failure;
}

} // namespace platform
