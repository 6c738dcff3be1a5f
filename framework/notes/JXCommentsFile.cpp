/*
 * Turns the comments anchored in a text into a separate XML file, and that file back into comments
 * keyed by their ID. Saving goes from the anchors to a list, to one element per entry, to a single
 * write; loading goes the other way and ends by handing the map to the text. Text and file are
 * joined by the ID, so both sides have to agree on it. Having no comments gives a null root, which
 * on saving leads to removing the file. When loading finds damage, the old file is copied or moved
 * aside before anything else is written to its path.
 */
#include "JXCommentedTextAdditions.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/text/JXXMLFiles.h"
#include "platform/foundation/FileReading.h"

#include <QFile>
#include <QFileInfo>

using platform::AttributedString;
using platform::Range;
using platform::XMLElement;
using platform::XMLNode;

namespace commentsfile {

const QString CommentsElement = QStringLiteral("Comments");
const QString CommentElement = QStringLiteral("Comment");
const QString IDAttribute = QStringLiteral("ID");
const QString AuthorAttribute = QStringLiteral("Author");
const QString FootnoteAttribute = QStringLiteral("Footnote");
const QString NumberAttribute = QStringLiteral("Number");
const QString CollapsedAttribute = QStringLiteral("Collapsed");
const QString ColorAttribute = QStringLiteral("Color");

void addAttribute(XMLElement& element, const QString& name, const QString& value)
{
    element.addAttribute(XMLNode::attribute(name, value));
}

XMLElement commentElement(const JXComment& comment)
{
    // The text as the only child (one CDATA section), then the attributes in their order.
    XMLElement element = JXXMLElementFromAttributedString(comment.text(), CommentElement);
    addAttribute(element, IDAttribute, comment.uniqueID());
    // Emptiness is tested on the filtered name, so an author that validXMLString reduces to
    // nothing gets no attribute. The attributes below are likewise written just when they say
    // something: a flag when true, a number when above 0, a colour when valid.
    const QString author = JXStringUtilities::validXMLString(comment.author());
    if (!author.isEmpty())
        addAttribute(element, AuthorAttribute, author);
    if (comment.isFootnote())
        addAttribute(element, FootnoteAttribute, JXXMLStringValueFromBool(true));
    if (comment.footnoteNumber() > 0)
        addAttribute(element, NumberAttribute, JXXMLStringValueFromInteger(comment.footnoteNumber()));
    if (comment.isCollapsed())
        addAttribute(element, CollapsedAttribute, JXXMLStringValueFromBool(true));
    if (comment.color().isValid())
        addAttribute(element, ColorAttribute, JXXMLStringValueFromColor(comment.color()));
    return element;
}

// A null element stands for "no comments", and it is tested with isNull() before a file is
// written. The references are dereferenced unchecked, so the container must not hold null ones.
template <typename Comments> XMLElement commentsElement(const Comments& comments)
{
    if (comments.isEmpty())
        return XMLElement();
    XMLElement root = XMLElement::create(CommentsElement);
    for (const JXCommentRef& comment : comments)
        root.addChild(commentElement(*comment));
    return root;
}

// Every occurrence of the old ID that directly follows "plumcmt://" (both compared ignoring case) becomes
// the new ID.
void replaceCommentLinkIDs(QString& text, const QString& oldID, const QString& newID)
{
    const qsizetype prefixLength = JXCommentLinkPrefix.size();
    // Each search resumes behind the ID just handled, so a new ID is not searched itself, even if
    // it contains the old one. With a prefix of 10 characters, an ID found at 25 counts as linked
    // when characters 15 to 24 equal the prefix; one found at 4 has no room for it and stays.
    for (qsizetype found = text.indexOf(oldID, 0, Qt::CaseInsensitive); found >= 0;
         found = text.indexOf(oldID, found, Qt::CaseInsensitive)) {
        const bool linked = found >= prefixLength
            && QStringView(text)
                    .mid(found - prefixLength, prefixLength)
                    .compare(JXCommentLinkPrefix, Qt::CaseInsensitive)
                == 0;
        if (linked) {
            text.replace(found, oldID.size(), newID);
            found += newID.size();
        } else {
            found += oldID.size();
        }
    }
}

} // namespace commentsfile

namespace JXAttributedStringCommentedTextAdditions {

XMLElement commentsXMLRepresentation(const AttributedString& text)
{
    // Comments come in text order, once for each stretch the enumeration reports. Values that hold
    // no JXComment are passed over, which keeps null references out of the list.
    QList<JXCommentRef> comments;
    text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range, bool&) {
            if (JXCommentRef comment = platform::identityObject<JXComment>(value))
                comments.append(std::move(comment));
        });
    return JXTextStorageCommentedTextStorageAdditions::commentsXMLRepresentationForComments(comments);
}

bool writeCommentsToURL(const AttributedString& text, const QString& path, platform::Error* error)
{
    const XMLElement root = commentsXMLRepresentation(text);
    // With no comments left, success means that the path holds nothing: either there was no file
    // or it could be removed. A file left behind would still list comments that the text no longer
    // has, so a failed removal is an error.
    if (root.isNull()) {
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        platform::setError(error,
            platform::Error(platform::CocoaErrorDomain, platform::FileWriteUnknownError,
                {{platform::FilePathErrorKey, path},
                    {platform::LocalizedFailureReasonErrorKey,
                        QStringLiteral("The comments file could not be removed.")}}));
        return false;
    }
    return JXXMLFiles::writeAtomically(path, JXXMLFiles::documentData(root), error);
}

} // namespace JXAttributedStringCommentedTextAdditions

namespace JXTextStorageCommentedTextStorageAdditions {

XMLElement commentsXMLRepresentationForComments(const QList<JXCommentRef>& comments)
{
    return commentsfile::commentsElement(comments);
}

XMLElement commentsXMLRepresentationFromCommentsInfo(const JXCommentsInfo& comments)
{
    return commentsfile::commentsElement(comments.values());
}

JXCommentsInfo commentsInfoFromXMLRepresentation(const XMLElement& element)
{
    using namespace commentsfile;
    JXCommentsInfo comments;
    // The child's element name is not compared; a child counts as a comment if it has an ID, since
    // nothing could refer to it without one. If two children share an ID, the later one takes the
    // earlier one's place in the map.
    for (const XMLElement& child : element.childElements()) {
        const XMLNode idAttribute = child.attributeForName(IDAttribute);
        if (idAttribute.isNull())
            continue;
        const QString uniqueID = idAttribute.stringValue();
        // Made with its text: a new comment's default text (the user's name and the date) would only be
        // replaced, and a comments file holds one for every note.
        const JXCommentRef comment = JXComment::create(JXAttributedStringFromXMLElement(child));
        comment->setUniqueID(uniqueID);
        if (const XMLNode author = child.attributeForName(AuthorAttribute); !author.isNull())
            comment->setAuthor(author.stringValue());
        if (const XMLNode footnote = child.attributeForName(FootnoteAttribute); !footnote.isNull())
            comment->setFootnote(JXBoolFromXMLStringValue(footnote.stringValue()));
        if (const XMLNode number = child.attributeForName(NumberAttribute); !number.isNull())
            comment->setFootnoteNumber(JXIntegerFromXMLStringValue(number.stringValue()));
        if (const XMLNode collapsed = child.attributeForName(CollapsedAttribute); !collapsed.isNull())
            comment->setCollapsed(JXBoolFromXMLStringValue(collapsed.stringValue()));
        if (const XMLNode color = child.attributeForName(ColorAttribute); !color.isNull())
            comment->setColor(JXColorFromXMLStringValue(color.stringValue()));
        comments.insert(uniqueID, comment);
    }
    return comments;
}

std::optional<JXCommentsInfo> commentsFromURL(const QString& path, platform::Error* error, bool* repaired)
{
    const XMLElement root = JXXMLFiles::readRootElement(path, commentsfile::CommentsElement, error, repaired);
    // No value means that the root could not be read; a readable root without comments gives an
    // empty map instead. loadCommentsFromURL relies on the difference, as it moves the file aside
    // in the first case only.
    if (root.isNull())
        return std::nullopt;
    return commentsInfoFromXMLRepresentation(root);
}

QString loadCommentsFromURL(platform::MutableAttributedString& text, const QString& path)
{
    // What is no file of its own (a link out of the package, a pipe, a device) is not read, and so not damaged
    // either: the next save replaces it.
    if (!platform::isReadableRegularFile(path))
        return QString();
    bool repaired = false;
    const std::optional<JXCommentsInfo> comments = commentsFromURL(path, nullptr, &repaired);
    if (!comments) // the links stay in the text, and the file out of the way of the next save
        return JXXMLFiles::moveDamagedFileAside(path);
    // If no copy could be made, the path is not rewritten, since the damaged file is then the only
    // record of what it held. The comments that were read go into the text in either case.
    const QString keptAside = repaired ? JXXMLFiles::copyDamagedFileAside(path) : QString();
    if (!keptAside.isEmpty()) {
        // The damaged file has its copy; what was read of it takes its place, so it is kept aside once.
        const XMLElement root = commentsXMLRepresentationFromCommentsInfo(*comments);
        if (root.isNull())
            QFile::remove(path);
        else
            JXXMLFiles::writeAtomically(path, JXXMLFiles::documentData(root), nullptr);
    }
    loadCommentsFromDictionary(text, *comments);
    return keptAside;
}

// Gives each comment in the comments file a new ID and changes the links in the text file to
// match. The checks and replacements happen in memory before the first write, so a false from any
// of them leaves both files as they were.
bool regenerateCommentIdentifiersForTextFile_commentsFile(const QString& textPath, const QString& commentsPath)
{
    if (!QFileInfo::exists(textPath) || !QFileInfo::exists(commentsPath))
        return false;
    const std::optional<JXCommentsInfo> comments = commentsFromURL(commentsPath);
    if (!comments || comments->isEmpty())
        return false;
    const std::optional<QByteArray> contents = platform::readFileContents(textPath);
    if (!contents)
        return false;
    const QByteArray& bytes = *contents;
    if (std::any_of(bytes.cbegin(), bytes.cend(), [](char byte) { return uchar(byte) >= 0x80; }))
        return false; // not ASCII text
    QString text = QString::fromLatin1(bytes);

    JXCommentsInfo renamed;
    for (auto entry = comments->cbegin(); entry != comments->cend(); ++entry) {
        const QString newID = JXStringUtilities::uniqueString();
        // entry.key() still holds the old ID after the shared comment has been renamed, so it can
        // be searched for below.
        entry.value()->setUniqueID(newID);
        renamed.insert(newID, entry.value());
        commentsfile::replaceCommentLinkIDs(text, entry.key(), newID);
    }
    const XMLElement root = commentsXMLRepresentationFromCommentsInfo(renamed);
    if (root.isNull())
        return false;
    // The comments file goes first; if that write fails, the text file still has its old IDs
    // because its own write is never reached.
    if (!JXXMLFiles::writeAtomically(commentsPath, JXXMLFiles::documentData(root), nullptr))
        return false;
    return JXXMLFiles::writeAtomically(textPath, text.toLatin1(), nullptr);
}

} // namespace JXTextStorageCommentedTextStorageAdditions
