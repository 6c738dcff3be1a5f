// Older links files: projects of older formats kept the positions of document links and the linked comments
// of each item's texts outside the RTF, first as a property list and later as XML ("Links"). The updater of
// older projects moves them into the texts; the element still turns up in older snapshot indexes.
#include "PLMXMLGenerator.h"

#include "app/projectfiles/PLMUIStatesXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/notes/JXComment.h"
#include "platform/foundation/NonKeyedArchive.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLElement.h"
#include "platform/text/AttributeNames.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace plmlegacylinks {

using platform::Range;
using platform::XMLElement;

void addAttribute(XMLElement& element, const QString& name, const QString& value)
{
    element.addAttribute(platform::XMLNode::attribute(name, value));
}

// The identifier after the prefix of a link attribute's value; nothing for any other value. A string keeps
// it as written. A URL (as links come back from RTF) has lower-cased its host and read an all-digit host, an
// older integer identifier, as an IPv4 address ("plumlnk://12" became "plumlnk://0.0.0.12"): that is undone.
std::optional<QString> identifierAfterPrefix(const QVariant& value, const QString& prefix)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.startsWith(prefix) ? std::optional<QString>(text.mid(prefix.size())) : std::nullopt;
    }
    // A link that is already a record (a map) ends here with nothing, so converting a text a
    // second time leaves its links alone.
    if (value.typeId() != QMetaType::QUrl)
        return std::nullopt;
    const QString text = value.toUrl().toString();
    // The URL has lower-cased its scheme, so the prefix is compared without regard to case here,
    // while a string above must match it exactly.
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString identifier = text.mid(prefix.size());
    static const QRegularExpression address(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    if (const QRegularExpressionMatch match = address.match(identifier); match.hasMatch()) {
        quint64 number = 0;
        for (int part = 1; part <= 4; ++part)
            number = number * 256 + match.captured(part).toULongLong();
        return QString::number(number);
    }
    return identifier;
}

// True for a range that is not empty and lies wholly inside a text of this length. The length is
// compared with what is left after the location, not added to it, so a huge value from a file
// cannot overflow: with length 10 and location 8, a range of 2 fits and one of 3 does not. The
// "not found" range of length 0 that the element readers start from fails the first test.
bool fitsText(Range range, qsizetype length)
{
    return range.length > 0 && range.location >= 0 && range.location <= length
        && range.length <= length - range.location;
}

// "{location, length}", the other platform's range text; nothing when it does not read.
std::optional<Range> rangeFromPlatformText(const QString& text)
{
    QString inner = text.trimmed();
    if (!inner.startsWith(u'{') || !inner.endsWith(u'}'))
        return std::nullopt;
    // "{12, 5}" gives the parts "12" and " 5" and so location 12, length 5. "{}" gives a single
    // empty part and is refused, as is the empty text of a missing entry, which has no braces.
    const QStringList parts = inner.mid(1, inner.size() - 2).split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool locationOK = false;
    bool lengthOK = false;
    const qint64 location = parts[0].trimmed().toLongLong(&locationOK);
    const qint64 length = parts[1].trimmed().toLongLong(&lengthOK);
    // A length of zero passes here; the callers drop such ranges themselves.
    if (!locationOK || !lengthOK || location < 0 || length < 0)
        return std::nullopt;
    return Range(location, length);
}

// Gives an element even for a null text or one without links, so the caller tells an empty list by
// its child count and not by a null test.
XMLElement linksListElement(
    const QString& name, const platform::AttributedString* text, const PLMXMLGenerator& generator)
{
    XMLElement element = XMLElement::create(name);
    if (!text)
        return element;
    text->enumerateAttribute(
        platform::LinkAttributeName, Range(0, text->length()), {}, [&](const QVariant& value, Range range, bool&) {
            // Link values that are not records, such as web addresses or links still in URL form,
            // come back as null elements and are left out.
            if (const XMLElement link = generator.XMLElementForPlumenerLink_range(value, range); !link.isNull())
                element.addChild(link);
        });
    return element;
}

} // namespace plmlegacylinks

using platform::Range;
using platform::XMLElement;

XMLElement PLMXMLGenerator::XMLElementForPlumenerLink_range(const QVariant& link, Range range) const
{
    if (link.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant identifier = link.toMap().value(PLMPlumenerLinkKey);
    QString text;
    // Both kinds of identifier become the element's text: the integer 12 is written as "12", a
    // string as it is. A map without the key yields an invalid variant, which falls to the default
    // and gives no element.
    switch (identifier.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        text = QString::number(identifier.toLongLong());
        break;
    case QMetaType::QString:
        text = identifier.toString();
        break;
    default:
        return {};
    }
    XMLElement element = XMLElement::create(QStringLiteral("LinkID"), text);
    plmlegacylinks::addAttribute(element, QStringLiteral("Range"), JXXMLStringValueFromRange(range));
    return element;
}

std::optional<QVariantMap> PLMXMLGenerator::plumenerLinkForXMLElement_effectiveRange(
    const XMLElement& element, Range* range) const
{
    // Set before the first test, so each early return leaves the caller with "not found" and not
    // with an old range.
    if (range)
        *range = Range(Range::NotFound, 0);
    if (element.isNull() || element.name() != QLatin1String("LinkID"))
        return std::nullopt;
    const std::optional<QString> rangeText = PLMXMLElementReading::attribute(element, QStringLiteral("Range"));
    if (!rangeText)
        return std::nullopt;
    const Range linkRange = JXRangeFromXMLStringValue(*rangeText);
    if (linkRange.length == 0)
        return std::nullopt;
    if (range)
        *range = linkRange;
    // The identifier is returned as an integer, whereas
    // convertPlumenerLinkURLsToDictionariesForText stores it as a string under the same key. Code
    // that reads link records has to accept both types.
    return QVariantMap {{PLMPlumenerLinkKey, JXIntegerFromXMLStringValue(PLMXMLElementReading::text(element))}};
}

XMLElement PLMXMLGenerator::XMLElementForComment_text_range(const JXComment& comment, Range range) const
{
    XMLElement element = XMLElement::create(QStringLiteral("Comment"));
    plmlegacylinks::addAttribute(element, QStringLiteral("IsFootnote"), JXXMLStringValueFromBool(comment.isFootnote()));
    // Written only for a positive number; the reader takes a missing attribute as -1, so a comment
    // numbered 0 also comes back as -1.
    if (comment.footnoteNumber() > 0)
        plmlegacylinks::addAttribute(
            element, QStringLiteral("FootnoteNumber"), JXXMLStringValueFromInteger(comment.footnoteNumber()));
    plmlegacylinks::addAttribute(element, QStringLiteral("Collapsed"), JXXMLStringValueFromBool(comment.isCollapsed()));
    plmlegacylinks::addAttribute(element, QStringLiteral("ID"), comment.uniqueID());
    // A comment keeps its range in a child element, while a link keeps it in an attribute; the two
    // readers look in different places accordingly.
    element.addChild(XMLElement::create(QStringLiteral("Range"), JXXMLStringValueFromRange(range)));
    if (comment.color().isValid())
        element.addChild(XMLElement::create(QStringLiteral("Color"), JXXMLStringValueFromColor(comment.color())));
    element.addChild(JXXMLElementFromAttributedString(comment.text(), QStringLiteral("RTF")));
    return element;
}

std::shared_ptr<JXComment> PLMXMLGenerator::commentForXMLElement_effectiveRange_mainText_didSaveUniqueID(
    const XMLElement& element, Range* range, bool* didSaveUniqueID) const
{
    // Both outputs get their values before anything can fail, so they are defined even when null
    // is returned.
    if (range)
        *range = Range(Range::NotFound, 0);
    if (didSaveUniqueID)
        *didSaveUniqueID = false;
    if (element.isNull() || element.name() != QLatin1String("Comment"))
        return nullptr;
    const PLMXMLElementReading::FirstChildElements children(element);
    const XMLElement rtf = children[QStringLiteral("RTF")];
    // A missing RTF child gives a comment with empty text, not a failure; null is returned only
    // for an element that is not a Comment.
    auto comment
        = JXComment::create(rtf.isNull() ? platform::AttributedString() : JXAttributedStringFromXMLElement(rtf),
            JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("IsFootnote"))));
    const std::optional<QString> number = PLMXMLElementReading::attribute(element, QStringLiteral("FootnoteNumber"));
    comment->setFootnoteNumber(number ? JXIntegerFromXMLStringValue(*number) : -1);
    comment->setCollapsed(
        JXBoolFromXMLStringValue(PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("Collapsed"))));
    // Without an ID in the element the comment keeps the one it was created with. The flag tells
    // the caller which case it was, because only an ID from the file can be matched with an anchor
    // in the text.
    if (const QString id = PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("ID")); !id.isEmpty()) {
        comment->setUniqueID(id);
        if (didSaveUniqueID)
            *didSaveUniqueID = true;
    }
    if (const XMLElement color = children[QStringLiteral("Color")]; !color.isNull())
        comment->setColor(JXColorFromXMLStringValue(PLMXMLElementReading::text(color)));
    // The range is passed on as read. It may lie outside the text, so the caller has to test it
    // against the text's length; without a Range child it stays "not found".
    if (const XMLElement rangeElement = children[QStringLiteral("Range")]; !rangeElement.isNull() && range)
        *range = JXRangeFromXMLStringValue(PLMXMLElementReading::text(rangeElement));
    return comment;
}

XMLElement PLMXMLGenerator::legacyXMLElementForPlumenerLinksAndCommentsInMainText_notesText(
    const platform::AttributedString* mainText, const platform::AttributedString* notesText) const
{
    // The three lists are built first and the enclosing elements only once one of them has a
    // child, so a text without links or comments gives null and not an empty shell.
    const XMLElement textLinks = plmlegacylinks::linksListElement(QStringLiteral("TextLinks"), mainText, *this);
    const XMLElement notesLinks = plmlegacylinks::linksListElement(QStringLiteral("NotesLinks"), notesText, *this);
    XMLElement comments = XMLElement::create(QStringLiteral("CommentsAndFootnotes"));
    if (mainText) {
        mainText->enumerateAttribute(
            JXCommentAttributeName, Range(0, mainText->length()), {}, [&](const QVariant& value, Range range, bool&) {
                if (const auto comment = value.value<std::shared_ptr<JXComment>>())
                    comments.addChild(XMLElementForComment_text_range(*comment, range));
            });
    }
    if (textLinks.childCount() == 0 && notesLinks.childCount() == 0 && comments.childCount() == 0)
        return {};
    XMLElement links = XMLElement::create(QStringLiteral("Links"));
    plmlegacylinks::addAttribute(links, QStringLiteral("Version"), QStringLiteral("1.0"));
    // This mark tells restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText to
    // pass over the link positions written below and to use the links found in the text itself.
    // The comments are read with or without it.
    plmlegacylinks::addAttribute(links, QStringLiteral("Anchor"), QStringLiteral("RTF"));
    if (textLinks.childCount() > 0 || notesLinks.childCount() > 0) {
        XMLElement plumenerLinks = XMLElement::create(QStringLiteral("PlumenerLinks"));
        if (textLinks.childCount() > 0)
            plumenerLinks.addChild(textLinks);
        if (notesLinks.childCount() > 0)
            plumenerLinks.addChild(notesLinks);
        links.addChild(plumenerLinks);
    }
    if (comments.childCount() > 0)
        links.addChild(comments);
    return links;
}

void PLMXMLGenerator::restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(
    const XMLElement& element, platform::MutableAttributedString& text, bool isNotesText) const
{
    using plmlegacylinks::fitsText;
    if (element.isNull() || element.name() != QLatin1String("Links"))
        return;
    text.beginEditing();
    const PLMXMLElementReading::FirstChildElements children(element);
    // With anchors in the RTF the links are already in the text as URLs.
    if (PLMXMLElementReading::attributeOrEmpty(element, QStringLiteral("Anchor")).toLower() != QLatin1String("rtf")) {
        const XMLElement list = PLMXMLElementReading::FirstChildElements(children[QStringLiteral(
            "PlumenerLinks")])[isNotesText ? QStringLiteral("NotesLinks") : QStringLiteral("TextLinks")];
        if (!list.isNull()) {
            for (const XMLElement& child : list.childElements()) {
                Range range;
                const std::optional<QVariantMap> link = plumenerLinkForXMLElement_effectiveRange(child, &range);
                // Positions come from a file apart from the text and may no longer match it. A
                // link that does not fit is skipped by itself and the others are still placed.
                if (!link || !fitsText(range, text.length()))
                    continue;
                text.addAttribute(platform::LinkAttributeName, *link, range);
                text.addAttribute(platform::ToolTipAttributeName, QString(), range);
            }
        }
    }

    const XMLElement commentsElement = children[QStringLiteral("CommentsAndFootnotes")];
    // Comments belong to the main text only. They are placed in two ways: first by anchors, which
    // are links in the text that name a comment's ID, then by the saved range for comments that no
    // anchor claimed.
    if (!isNotesText && !commentsElement.isNull()) {
        // A comment read from the element and how far it has got: carriedID says that its ID came
        // from the file, placed that an anchor has claimed it, so that it is not placed again by
        // its range.
        struct Kept {
            std::shared_ptr<JXComment> comment;
            Range range;
            bool carriedID = false;
            bool placed = false;
        };
        QList<Kept> kept;
        for (const XMLElement& child : commentsElement.childElements()) {
            Kept entry;
            entry.comment
                = commentForXMLElement_effectiveRange_mainText_didSaveUniqueID(child, &entry.range, &entry.carriedID);
            if (entry.comment)
                kept.append(entry);
        }
        // Anchors in the text name their comments; an anchor whose comment is unknown loses its link.
        QList<std::pair<Range, std::shared_ptr<JXComment>>> anchors;
        QList<Range> orphans;
        // This pass only collects. The attributes are changed after it, so the runs being
        // enumerated do not change under the enumeration. The changes touch attributes and no
        // characters, so the collected ranges stay valid throughout.
        text.enumerateAttribute(
            platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
                const std::optional<QString> id = plmlegacylinks::identifierAfterPrefix(value, JXCommentLinkPrefix);
                if (!id)
                    return;
                // Comment IDs are UUIDs, which compare without regard to case (a URL lower-cases them).
                for (Kept& entry : kept) {
                    // Each comment is claimed once. If two separate anchors carry the same ID, the
                    // first gets the comment and the second goes to the orphans and loses its
                    // link. A comment whose ID was not read from the file is left out of the
                    // match.
                    if (!entry.placed && entry.carriedID
                        && entry.comment->uniqueID().compare(*id, Qt::CaseInsensitive) == 0) {
                        entry.placed = true;
                        anchors.append({range, entry.comment});
                        return;
                    }
                }
                orphans.append(range);
            });
        for (const auto& [range, comment] : anchors) {
            // The comment attribute takes the place of the link, so the anchor no longer acts as a
            // link and the conversion at the end does not meet it.
            text.removeAttribute(platform::LinkAttributeName, range);
            text.addAttribute(JXCommentAttributeName, QVariant::fromValue(comment), range);
        }
        for (const Range& range : orphans)
            text.removeAttribute(platform::LinkAttributeName, range);
        // The comments left over go to their saved ranges, whatever the Anchor attribute says. One
        // with neither an anchor nor a range that fits the text is not put into it.
        for (const Kept& entry : kept) {
            if (!entry.placed && fitsText(entry.range, text.length()))
                text.addAttribute(JXCommentAttributeName, QVariant::fromValue(entry.comment), entry.range);
        }
    }
    text.endEditing();
    // Turns the links that came with the RTF as URLs into records, for main and notes texts alike.
    // With the Anchor mark set, this is the only step here that makes link records.
    convertPlumenerLinkURLsToDictionariesForText(text);
}

void PLMXMLGenerator::convertPlumenerLinkURLsToDictionariesForText(platform::MutableAttributedString& text) const
{
    // Gathered first and written afterwards, so the link attribute is not changed while it is
    // being enumerated.
    QList<std::pair<Range, QString>> links;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (const std::optional<QString> identifier
                = plmlegacylinks::identifierAfterPrefix(value, PLMPlumenerLinkURLPrefix))
                links.append({range, *identifier});
        });
    // Leaves before editing begins, so a text without such links goes through no edit at all.
    if (links.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [range, identifier] : links)
        text.addAttribute(platform::LinkAttributeName, QVariantMap {{PLMPlumenerLinkKey, identifier}}, range);
    text.endEditing();
}

std::optional<QByteArray> PLMXMLGenerator::XMLLinksDataFromPlistLinkFileAtPath(const QString& path) const
{
    using plmlegacylinks::rangeFromPlatformText;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QVariant> plist = platform::readPropertyListFile(path, nullptr);
    if (!plist)
        return std::nullopt;
    QVariantList mainLinks;
    QVariantList notesLinks;
    QVariantList comments;
    // The newer form is a dictionary of three lists. A missing key or a value that is not a list
    // converts to an empty list and simply adds nothing.
    if (plist->typeId() == QMetaType::QVariantMap) {
        const QVariantMap dictionary = plist->toMap();
        mainLinks = dictionary.value(QStringLiteral("mainText")).toList();
        notesLinks = dictionary.value(QStringLiteral("notesText")).toList();
        comments = dictionary.value(QStringLiteral("mainTextComments")).toList();
    } else if (plist->typeId() == QMetaType::QVariantList) {
        // The oldest form: the main text's links only.
        mainLinks = plist->toList();
    } else {
        return std::nullopt;
    }
    if (mainLinks.isEmpty() && notesLinks.isEmpty() && comments.isEmpty())
        return std::nullopt;

    XMLElement links = XMLElement::create(QStringLiteral("Links"));
    // No Anchor attribute is set here, unlike in the element made from texts: these links exist
    // only as positions, and the restoring method places them by range just because the mark is
    // absent.
    plmlegacylinks::addAttribute(links, QStringLiteral("Version"), QStringLiteral("1.0"));
    const auto linksList = [this](const QString& name, const QVariantList& entries) {
        XMLElement list = XMLElement::create(name);
        for (const QVariant& value : entries) {
            const QVariantMap entry = value.toMap();
            const std::optional<Range> range
                = rangeFromPlatformText(entry.value(QStringLiteral("LinkRange")).toString());
            if (!range || range->length == 0)
                continue;
            // Going through text accepts an identifier stored as a number or as a string: both 12
            // and "12" end as the integer 12.
            const qint64 identifier = JXIntegerFromXMLStringValue(entry.value(QStringLiteral("LinkID")).toString());
            list.addChild(XMLElementForPlumenerLink_range(QVariantMap {{PLMPlumenerLinkKey, identifier}}, *range));
        }
        return list;
    };
    // The tests look at the entries of the property list, not at the elements made from them. If
    // each entry is skipped for its range, an empty list element is written, which reads back as
    // no links.
    if (!mainLinks.isEmpty() || !notesLinks.isEmpty()) {
        XMLElement plumenerLinks = XMLElement::create(QStringLiteral("PlumenerLinks"));
        if (!mainLinks.isEmpty())
            plumenerLinks.addChild(linksList(QStringLiteral("TextLinks"), mainLinks));
        if (!notesLinks.isEmpty())
            plumenerLinks.addChild(linksList(QStringLiteral("NotesLinks"), notesLinks));
        links.addChild(plumenerLinks);
    }
    if (!comments.isEmpty()) {
        XMLElement list = XMLElement::create(QStringLiteral("CommentsAndFootnotes"));
        for (const QVariant& value : comments) {
            const QVariantMap entry = value.toMap();
            const std::optional<Range> range
                = rangeFromPlatformText(entry.value(QStringLiteral("CommentRange")).toString());
            // A comment without a usable range is dropped, since these entries give no other hint
            // of its place in the text.
            if (!range || range->length == 0)
                continue;
            const QByteArray archivedText = entry.value(QStringLiteral("CommentText")).toByteArray();
            // Only the characters are taken from the archived text; its attributes are not carried
            // over to the comment.
            const std::optional<QString> string
                = platform::NonKeyedArchive::stringFromArchivedAttributedString(archivedText);
            // Data that is there but cannot be decoded is reported, while an entry without data
            // passes silently. Either way the comment goes on with empty text, so its place, kind
            // and colour are kept.
            if (!string && !archivedText.isEmpty())
                qWarning().noquote() << "Could not decode the text of an older comment in" << path
                                     << "- the comment is kept empty.";
            auto comment = JXComment::create(platform::AttributedString(string.value_or(QString())),
                entry.value(QStringLiteral("CommentIsFootnote")).toBool());
            comment->setCollapsed(entry.value(QStringLiteral("CommentIsCollapsed")).toBool());
            // Without a colour, or with one that cannot be decoded, the comment keeps the colour
            // it was created with.
            if (const QVariant archivedColor = entry.value(QStringLiteral("CommentColor")); archivedColor.isValid()) {
                if (const std::optional<QColor> color
                    = platform::NonKeyedArchive::colorFromArchivedColor(archivedColor.toByteArray()))
                    comment->setColor(*color);
            }
            // The ID written is the one the new comment object has, as none is read from the
            // entry. When the element is restored, a comment that no anchor names is placed by the
            // range given here.
            list.addChild(XMLElementForComment_text_range(*comment, *range));
        }
        links.addChild(list);
    }
    return PLMUIStatesXML::documentData(links);
}
