// Reads XML as a stream with libxml2's push parser: the data is fed in pieces and the events of each piece
// are queued, so no tree is built and the memory held stays that of one piece's events.

#include "platform/foundation/xml/XMLStreamReader.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/foundation/xml/XMLMarkupScan.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr qsizetype pieceSize = 64 * 1024;

template <typename Text> bool isXMLWhitespace(Text text)
{
    for (const auto c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

// Names point into the reader's table of names, which holds each for as long as the reader lives: an event
// counts no reference to its name.
struct QueuedAttribute {
    const QString* name;
    QString value;
    QString uri; // null when the attribute has no namespace
};

// A piece of a text event as read: plain text, a CDATA section, a comment or a processing instruction. Kept
// only for texts that hold more than plain text, so that a read element can be given back as it was.
struct TextSegment {
    XMLNodeKind kind = XMLNodeKind::Text;
    bool cdata = false;
    QString target; // of a processing instruction
    QString value;
};

// What few events have: held apart, so that the events of a plain file stay small.
struct QueuedEventDetails {
    QString uri; // the element's namespace URI; null without one
    QList<std::pair<QString, QString>> namespaces; // declared on the element: prefix ("" default), URI
    std::vector<TextSegment> segments; // empty for plain text
};

struct QueuedEvent {
    XMLStreamReader::Event event = XMLStreamReader::Event::EndDocument;
    const QString* name = nullptr; // an element's qualified name
    QString text; // the text with its CDATA sections (comments left out)
    QList<QueuedAttribute> attributes;
    std::unique_ptr<QueuedEventDetails> details; // null when it would hold nothing

    QueuedEventDetails& detailsToFill()
    {
        if (!details)
            details = std::make_unique<QueuedEventDetails>();
        return *details;
    }
    QString uri() const { return details ? details->uri : QString(); }
    bool isPlainText() const { return !details || details->segments.empty(); }
};

// The events of the piece being read, taken from the front. A plain vector emptied once all are taken: a
// piece queues thousands of events, and a deque would allocate a block for every few of them. The event
// taken stays in place until the next piece is queued, which is only once it is done with.
class EventQueue {
public:
    bool empty() const { return m_front == m_events.size(); }
    // The event added last, to be filled in place.
    QueuedEvent& emplace_back(XMLStreamReader::Event kind)
    {
        if (empty() && m_front > 0) {
            m_events.clear();
            m_front = 0;
        }
        QueuedEvent& event = m_events.emplace_back();
        event.event = kind;
        return event;
    }
    QueuedEvent& takeFront() { return m_events[m_front++]; }

private:
    std::vector<QueuedEvent> m_events;
    size_t m_front = 0;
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
        sax.cdataBlock = cdataBlock;
        sax.comment = comment;
        sax.processingInstruction = processingInstruction;
        sax.reference = reference;
        sax.entityDecl = entityDeclaration;
    }

    static Private* of(void* context)
    {
        return static_cast<Private*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
        int namespaceCount, const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes)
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
        QueuedEvent& event = self->queue.emplace_back(Event::StartElement);
        event.name = &self->qualifiedName(localName, prefix);
        self->openNames.push_back(event.name);
        if (uri)
            event.detailsToFill().uri = self->interned(uri);
        for (int i = 0; i < namespaceCount; ++i) {
            const xmlChar* declaredPrefix = namespaces[2 * i];
            const xmlChar* declaredURI = namespaces[2 * i + 1];
            event.detailsToFill().namespaces.append(
                {declaredPrefix ? self->interned(declaredPrefix) : QStringLiteral(""),
                    declaredURI ? self->interned(declaredURI) : QStringLiteral("")});
        }
        event.attributes.reserve(attributeCount);
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar* const* attribute = attributes + 5 * i;
            const char* valueBegin = reinterpret_cast<const char*>(attribute[3]);
            const char* valueEnd = reinterpret_cast<const char*>(attribute[4]);
            QString value = QString::fromUtf8(valueBegin, valueEnd - valueBegin);
            // Without entity substitution libxml2 hands over an ampersand of the value (from "&amp;" or
            // "&#38;") as "&#38;"; any other reference has stopped the read, so each such run is one ampersand.
            if (std::memchr(valueBegin, '&', size_t(valueEnd - valueBegin)))
                value.replace(QLatin1String("&#38;"), QLatin1String("&"));
            if (value.isNull())
                value = QStringLiteral("");
            event.attributes.append({&self->qualifiedName(attribute[0], attribute[1]), std::move(value),
                attribute[2] ? self->interned(attribute[2]) : QString()});
        }
    }

    static void endElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar*)
    {
        Private* self = of(context);
        self->flushText();
        --self->queuedDepth;
        // libxml2 ends the element it has open, by the name its start tag gave.
        const QString* name;
        if (self->openNames.empty()) {
            name = &self->qualifiedName(localName, prefix);
        } else {
            name = self->openNames.back();
            self->openNames.pop_back();
        }
        self->queue.emplace_back(Event::EndElement).name = name;
    }

    static void characters(void* context, const xmlChar* text, int length)
    {
        of(context)->text.append(reinterpret_cast<const char*>(text), size_t(length));
    }

    static void cdataBlock(void* context, const xmlChar* text, int length)
    {
        Private* self = of(context);
        self->closePlainRun();
        const QString content = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
        // Sections that follow each other directly are one text, as a "]]>" split over two is written.
        if (!self->segments.empty() && self->segments.back().cdata)
            self->segments.back().value += content;
        else
            self->segments.push_back({XMLNodeKind::Text, true, {}, content});
    }

    static void comment(void* context, const xmlChar* text)
    {
        Private* self = of(context);
        if (self->context->inSubset)
            return; // comments inside the DTD are not content
        self->closePlainRun();
        self->segments.push_back(
            {XMLNodeKind::Comment, false, {}, QString::fromUtf8(reinterpret_cast<const char*>(text))});
    }

    static void processingInstruction(void* context, const xmlChar* target, const xmlChar* data)
    {
        Private* self = of(context);
        if (self->context->inSubset)
            return;
        self->closePlainRun();
        self->segments.push_back(
            {XMLNodeKind::ProcessingInstruction, false, QString::fromUtf8(reinterpret_cast<const char*>(target)),
                QString::fromUtf8(reinterpret_cast<const char*>(data))});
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

    const QString& interned(const xmlChar* text) { return qualifiedName(text, nullptr); }

    const QString& qualifiedName(const xmlChar* localName, const xmlChar* prefix)
    {
        // Names repeat: libxml2 keeps each in its dictionary at one address. The names of the last elements
        // read are found by that address alone, before the table is asked.
        RecentName& recent = recentNames[(quintptr(localName) >> 3) % recentNames.size()];
        if (recent.localName == localName && recent.prefix == prefix && recent.name)
            return *recent.name;
        const auto key = std::make_pair(localName, prefix);
        auto it = names.find(key);
        if (it == names.end()) {
            QString name = QString::fromUtf8(reinterpret_cast<const char*>(localName));
            if (prefix)
                name = QString::fromUtf8(reinterpret_cast<const char*>(prefix)) + QLatin1Char(':') + name;
            it = names.insert(key, &nameStorage.emplace_back(std::move(name)));
        }
        recent = {localName, prefix, *it};
        return **it;
    }

    // The text read so far. The indentation between elements repeats all through a pretty-printed file: each
    // run of it is made once, kept by its length (the indentation of one depth is the same run all through a
    // file); a line break and spaces or tabs, most runs, is told without comparing what was kept.
    QString plainText()
    {
        static constexpr char spaces[] = "                                                                ";
        static constexpr char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
                                       "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        static_assert(sizeof(tabs) == sizeof(spaces) && sizeof(spaces) >= std::tuple_size_v<decltype(indentations)>);
        if (const size_t length = text.size(); length > 0 && length < indentations.size() && text[0] == '\n') {
            const bool bySpaces = length == 1 || text[1] == ' ';
            if (std::memcmp(text.data() + 1, bySpaces ? spaces : tabs, length - 1) == 0) {
                QString& run = (bySpaces ? indentations : tabIndentations)[length];
                if (run.isNull())
                    run = QString::fromLatin1(text.data(), qsizetype(length));
                return run;
            }
        }
        const QByteArrayView bytes(text.data(), qsizetype(text.size()));
        if (text.size() >= whitespaceRuns.size() || !isXMLWhitespace(bytes))
            return QString::fromUtf8(bytes);
        WhitespaceRun& run = whitespaceRuns[text.size()];
        if (run.bytes != bytes) {
            run.bytes = bytes.toByteArray();
            run.text = QString::fromLatin1(bytes);
        }
        return run.text;
    }

    // The plain text read so far becomes a segment of its own (a CDATA section, comment or processing
    // instruction follows it).
    void closePlainRun()
    {
        if (text.empty())
            return;
        segments.push_back({XMLNodeKind::Text, false, {}, QString::fromUtf8(text.data(), qsizetype(text.size()))});
        text.clear();
    }

    void flushText()
    {
        if (segments.empty()) {
            if (text.empty())
                return;
            queue.emplace_back(Event::Text).text = plainText();
            text.clear();
            return;
        }
        closePlainRun();
        QString joined;
        for (const TextSegment& segment : segments) {
            if (segment.kind == XMLNodeKind::Text)
                joined += segment.value;
        }
        QueuedEvent& event = queue.emplace_back(Event::Text);
        event.text = std::move(joined);
        event.detailsToFill().segments = std::exchange(segments, {});
    }

    // The next queued event as read, texts of only comments and processing instructions included.
    std::optional<Event> nextRaw()
    {
        if (queue.empty())
            feed();
        if (queue.empty())
            return std::nullopt;
        current = &queue.takeFront();
        if (current->event == Event::StartElement)
            ++depth;
        else if (current->event == Event::EndElement)
            --depth;
        return current->event;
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
    std::vector<const QString*> openNames; // their names
    int depth = 0; // elements open where the reader is
    std::string text; // plain text read since the last event, as UTF-8
    std::vector<TextSegment> segments; // of the text being read, when it holds more than plain text
    EventQueue queue;
    QueuedEvent noEvent; // before the first event
    QueuedEvent* current = &noEvent;
    QHash<std::pair<const xmlChar*, const xmlChar*>, const QString*> names;
    std::deque<QString> nameStorage; // stays in place as it grows
    struct RecentName {
        const xmlChar* localName = nullptr;
        const xmlChar* prefix = nullptr;
        const QString* name = nullptr;
    };
    std::array<RecentName, 64> recentNames;
    struct WhitespaceRun {
        QByteArray bytes;
        QString text;
    };
    std::array<WhitespaceRun, 65> whitespaceRuns;
    std::array<QString, 65> indentations; // a line break and spaces, by length
    std::array<QString, 65> tabIndentations; // a line break and tabs, by length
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
    while (true) {
        const std::optional<Event> event = d->nextRaw();
        if (!event)
            return d->failed ? Event::Failed : Event::EndDocument;
        // Comments and processing instructions are not content.
        if (*event != Event::Text || !d->current->text.isEmpty())
            return *event;
    }
}

const QString& XMLStreamReader::name() const
{
    static const QString none;
    return d->current->name ? *d->current->name : none;
}

std::optional<QString> XMLStreamReader::attribute(const QString& name) const
{
    for (const QueuedAttribute& attribute : d->current->attributes) {
        if (*attribute.name == name)
            return attribute.value;
    }
    return std::nullopt;
}

QString XMLStreamReader::text() const
{
    return d->current->event == Event::Text ? d->current->text : QString();
}

int XMLStreamReader::depth() const
{
    return d->depth;
}

std::optional<QString> XMLStreamReader::readElementText()
{
    std::optional<QString> text = readElementStringValue();
    if (text && isXMLWhitespace(*text))
        return QStringLiteral("");
    return text;
}

std::optional<QString> XMLStreamReader::readElementStringValue()
{
    const int level = d->depth;
    QString text = QStringLiteral("");
    int pieces = 0;
    while (true) {
        switch (next()) {
        case Event::Text:
            // Most elements hold one text: it is taken as it is, not copied.
            if (pieces++ == 0)
                text = std::move(d->current->text);
            else
                text += d->current->text;
            break;
        case Event::EndElement:
            if (d->depth < level)
                return text;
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

namespace {

XMLElement elementOf(const QueuedEvent& start)
{
    const QString uri = start.uri();
    XMLElement element = uri.isNull() ? XMLElement::create(*start.name) : XMLElement::createWithURI(*start.name, uri);
    if (start.details) {
        for (const auto& [prefix, declaredURI] : start.details->namespaces)
            element.addNamespace(XMLNode::namespaceNode(prefix, declaredURI));
    }
    for (const QueuedAttribute& attribute : start.attributes)
        element.addAttribute(attribute.uri.isNull()
                ? XMLNode::attribute(*attribute.name, attribute.value)
                : XMLNode::attribute(*attribute.name, attribute.uri, attribute.value));
    return element;
}

} // namespace

XMLElement XMLStreamReader::startTagElement() const
{
    return d->current->event == Event::StartElement ? elementOf(*d->current) : XMLElement();
}

XMLElement XMLStreamReader::readElement(WhitespaceHandling whitespace)
{
    if (d->current->event != Event::StartElement)
        return {};
    const int level = d->depth;
    // Most elements read this way are a few levels deep: the stacks stay off the heap.
    QVarLengthArray<XMLElement, 8> open {elementOf(*d->current)};
    // Whitespace runs of the element being read, added only once it proves to hold more than elements and
    // whitespace (when they are dropped at all).
    const bool dropsLayout = whitespace == WhitespaceHandling::DropBetweenElements;
    QVarLengthArray<QList<std::pair<qsizetype, QString>>, 8> heldWhitespace(1);
    QVarLengthArray<bool, 8> mixed(1, false);
    const auto flushHeld = [&]() {
        auto& held = heldWhitespace.last();
        for (auto it = held.crbegin(); it != held.crend(); ++it)
            open.last().insertChild(XMLNode::text(it->second), it->first);
        held.clear();
    };
    while (true) {
        const std::optional<Event> event = d->nextRaw();
        if (!event)
            return {};
        switch (*event) {
        case Event::StartElement: {
            XMLElement child = elementOf(*d->current);
            open.last().addChild(child);
            open.append(child);
            if (dropsLayout) {
                heldWhitespace.append(QList<std::pair<qsizetype, QString>>());
                mixed.append(false);
            }
            break;
        }
        case Event::EndElement: {
            // A leaf keeps its whitespace text: it is the element's value.
            if (dropsLayout && (mixed.last() || open.last().childCount() == 0))
                flushHeld();
            if (d->depth < level)
                return open.first();
            open.removeLast();
            if (dropsLayout) {
                heldWhitespace.removeLast();
                mixed.removeLast();
            }
            break;
        }
        case Event::Text: {
            const bool plain = d->current->isPlainText();
            if (dropsLayout && !mixed.last()) {
                // Comments and processing instructions are no text: only text that is not whitespace makes
                // the content mixed.
                const bool content = plain
                    ? !isXMLWhitespace(QStringView(d->current->text))
                    : std::any_of(d->current->details->segments.cbegin(), d->current->details->segments.cend(),
                        [](const TextSegment& segment) {
                            return segment.kind == XMLNodeKind::Text
                                && (segment.cdata || !isXMLWhitespace(QStringView(segment.value)));
                        });
                if (content) {
                    mixed.last() = true;
                    flushHeld();
                }
            }
            const bool holdsWhitespace = dropsLayout && !mixed.last();
            if (plain) {
                if (holdsWhitespace)
                    heldWhitespace.last().append({open.last().childCount(), d->current->text});
                else
                    open.last().addChild(XMLNode::text(d->current->text));
                break;
            }
            for (const TextSegment& segment : d->current->details->segments) {
                switch (segment.kind) {
                case XMLNodeKind::Comment:
                    open.last().addChild(XMLNode::comment(segment.value));
                    break;
                case XMLNodeKind::ProcessingInstruction:
                    open.last().addChild(XMLNode::processingInstruction(segment.target, segment.value));
                    break;
                default:
                    if (holdsWhitespace && !segment.cdata)
                        heldWhitespace.last().append({open.last().childCount(), segment.value});
                    else
                        open.last().addChild(XMLNode::text(
                            segment.value, segment.cdata ? XMLNodeOptions(XMLNodeOption::IsCDATA) : XMLNodeOptions()));
                    break;
                }
            }
            break;
        }
        case Event::EndDocument:
        case Event::Failed:
            return {};
        }
    }
}

Error XMLStreamReader::error() const
{
    return d->failure;
}

} // namespace platform
