// Copy, paste and drops in the notes: the program's formatted text (without linked comments, inline notes
// and preserved formatting, which notes do not take), binder items as document links, image items, and
// files only when they are images.

#include "app/ports/PLMWindowPort.h"
#include "app/textview/PLMNotesTextView.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/textview/PLMTextView.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmnotestextviewpasteboard {

// Handed out by reference to one function-local static, so the getter, the setter, the write and
// the formatted-text read share a single value across the process. It starts as character
// granularity, under which a read adds no smart spacing.
platform::SelectionGranularity& lastWriteGranularity()
{
    static platform::SelectionGranularity granularity = platform::SelectionGranularity::Character;
    return granularity;
}

// Data that does not parse, or that holds something other than a list, gives an empty list, which
// the item read takes as a refusal.
QStringList uuidsOf(const QMimeData& data)
{
    const std::optional<QVariant> list = platform::readPropertyList(data.data(PLMPasteboardTypeBinderUUID));
    return list && list->typeId() == QMetaType::QVariantList ? list->toStringList() : QStringList();
}

// Notes take no linked comments, inline annotations or footnotes, and no preserved formatting.
void removeNoteMarks(MutableAttributedString& text)
{
    // The anchors are gathered first and changed afterwards, since removing the attribute inside
    // the enumeration would alter the runs being walked.
    QList<Range> anchors;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                anchors.append(run);
        });
    // The link and tooltip on an anchor go with its comment, but just there: with a comment on 5
    // to 9 and a web link on 20 to 30, the web link stays.
    for (const Range& anchor : anchors) {
        text.removeAttribute(JXCommentAttributeName, anchor);
        text.removeAttribute(platform::LinkAttributeName, anchor);
        text.removeAttribute(platform::ToolTipAttributeName, anchor);
    }
    const Range whole(0, text.length());
    text.removeAttribute(JXAnnotationAttributeName, whole);
    text.removeAttribute(JXFootnoteAttributeName, whole);
    text.removeAttribute(JXPreserveFormattingAttributeName, whole);
}

} // namespace plmnotestextviewpasteboard

namespace plmnpb = plmnotestextviewpasteboard;

platform::SelectionGranularity PLMNotesTextView::lastWriteGranularity()
{
    return plmnpb::lastWriteGranularity();
}

void PLMNotesTextView::setLastWriteGranularity(platform::SelectionGranularity granularity)
{
    plmnpb::lastWriteGranularity() = granularity;
}

bool PLMNotesTextView::optionKeyHeld() const
{
    return platform::Application::currentModifierFlags() & platform::ModifierFlag::Option;
}

// --- Types

QStringList PLMNotesTextView::readablePasteboardTypes() const
{
    QStringList types = ZRTTextView::baseReadablePasteboardTypes();
    if (!isRichText())
        return types;
    types << JXPasteboardTypeFormattedText;
    // Item UUIDs are looked up through the binder's project, so without a binder the type is not
    // offered, and dragEnterEvent does not accept it early either.
    if (m_binderController)
        types << PLMPasteboardTypeBinderUUID;
    types << PLMPasteboardTypeBinderImage;
    return types;
}

QStringList PLMNotesTextView::acceptableDragTypes() const
{
    return readablePasteboardTypes();
}

QStringList PLMNotesTextView::writablePasteboardTypes() const
{
    if (!isRichText())
        return {ZRTPasteboardTypeString};
    return {ZRTPasteboardTypeRTF, ZRTPasteboardTypeString, JXPasteboardTypeFormattedText};
}

// Goes from the project's own types to the general ones, and the first match wins. For a text item
// without Option both sides of the comparison are false, hence equal, and the UUID type is taken.
// For an image item without Option it is true against false, so the tests go on to formatted text,
// if offered, and then to the picture.
QString PLMNotesTextView::preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
    const QStringList& offered, const std::optional<QStringList>& allowed) const
{
    if (!isRichText())
        return ZRTTextView::richestBasePasteboardType(offered, allowed);
    const bool option = optionKeyHeld();
    if (offered.contains(PLMPasteboardTypeBinderUUID)) {
        // An image item inserts its picture, with Option a link; any other item a link, with Option its text.
        if (offered.contains(PLMPasteboardTypeBinderImage) == option)
            return PLMPasteboardTypeBinderUUID;
    }
    if (offered.contains(JXPasteboardTypeFormattedText)
        && ZRTTextView::pasteboardTypeIsAllowed(allowed, JXPasteboardTypeFormattedText))
        return JXPasteboardTypeFormattedText;
    if (offered.contains(PLMPasteboardTypeBinderImage))
        return PLMPasteboardTypeBinderImage;
    const QString base = ZRTTextView::richestBasePasteboardType(offered, allowed);
    // A bare string ranks below a link: a text item dragged with Option that offers neither
    // formatted text nor a richer base type still comes in as a link.
    if (ZRTTextView::isStringPasteboardType(base) && offered.contains(PLMPasteboardTypeBinderUUID)
        && ZRTTextView::pasteboardTypeIsAllowed(allowed, PLMPasteboardTypeBinderUUID))
        return PLMPasteboardTypeBinderUUID;
    return base;
}

// --- Reading

bool PLMNotesTextView::readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly)
{
    if (!isRichText() || plainTextOnly)
        return JXNotesTextView::readSelectionFromPasteboard(data, plainTextOnly);
    // The view's own readable types serve as the restriction; an empty answer means that nothing
    // on offer suits the notes, and the read fails without touching the text.
    const QString type = preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
        ZRTTextView::pasteboardTypesOfData(data), readablePasteboardTypes());
    return !type.isEmpty() && readSelectionFromPasteboard_type(data, type);
}

bool PLMNotesTextView::readSelectionFromPasteboard_type(const QMimeData& data, const QString& type)
{
    using platform::PasteboardType;
    // The flag counts for one read: it is copied and cleared before any branch can return, so a
    // later paste does not inherit the state of a drop.
    const bool external = m_dragExternal;
    m_dragExternal = false;
    if (type == ZRTPasteboardTypeFileURL) {
        // Only pictures can be dropped into notes.
        const std::optional<PasteboardType> reading = ZRTTextView::fileURLPasteboardReading(data, isRichText());
        return reading && JXNotesTextView::readSelectionFromPasteboard(data, *reading);
    }
    if (ZRTTextView::isStringPasteboardType(type))
        return data.hasText() && JXNotesTextView::readSelectionFromPasteboard(data, PasteboardType::String);
    if (type == ZRTPasteboardTypeImage)
        return JXNotesTextView::readSelectionFromPasteboard(data, PasteboardType::Image);
    if (ZRTTextView::isRTFPasteboardType(type))
        return JXNotesTextView::readSelectionFromPasteboard(data, PasteboardType::RichText);
    // The base types above also work in a plain-text view; the project's types below bring links,
    // pictures or attributes and need rich text.
    if (!isRichText())
        return false;
    if (type == PLMPasteboardTypeBinderUUID) {
        // Tested before the ordinary item read, because that read looks the UUIDs up in this
        // project, where an item of another project is not expected to be found.
        if (external && PLMTextView::shouldFallBackOnExternalLinkDragFromPasteboard_mainDocument(data, mainDocument()))
            return PLMTextView::fallBackOnExternalLinkDragFromPasteboard_textView(data, *this);
        return readBinderUUIDPasteboardTypeSelectionFromPasteboard_type(data, type);
    }
    if (type == PLMPasteboardTypeBinderImage)
        return PLMTextView::readBinderImageFromPasteboard_textView(
            data, *this, mainDocument(), currentBinderDocument());
    if (type == JXPasteboardTypeFormattedText)
        return readFormattedTextFromPasteboard(data);
    return false;
}

// The text is fully prepared before shouldChangeTextInRange is asked, so the string approved there
// is the one that goes in. Data that does not decode, a view without storage or no range open to
// change ends the read with the text untouched.
bool PLMNotesTextView::readFormattedTextFromPasteboard(const QMimeData& data)
{
    std::optional<MutableAttributedString> text
        = JXFormattedTextPasteboard::attributedStringWithData(data.data(JXPasteboardTypeFormattedText));
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (!text || !storage || ranges.isEmpty())
        return false;
    const Range range = ranges.first();
    // Text copied as whole words may need spacing to its neighbours, which the smart insert
    // answers as strings to put before and after it.
    if (plmnpb::lastWriteGranularity() == platform::SelectionGranularity::Word) {
        QString before;
        QString after;
        smartInsertForString_replacingRange(text->string(), range, &before, &after);
        // The added strings take the attributes of the pasted character next to them; an empty
        // text has none, so the typing attributes serve. If before is one space and the text is
        // "cat", the result is " cat", 4 characters long.
        const platform::Attributes edge = text->length() > 0 ? text->attributesAtIndex(0) : typingAttributes();
        if (!before.isEmpty())
            text->insert(AttributedString(before, edge), 0);
        if (!after.isEmpty())
            text->append(
                AttributedString(after, text->length() > 0 ? text->attributesAtIndex(text->length() - 1) : edge));
    }
    // Runs after the smart strings went in, because they copied the attributes of the edge
    // characters and may have brought a comment or footnote mark along.
    plmnpb::removeNoteMarks(*text);
    if (JXStylesManager* styles = stylesManager())
        styles->processStylesInTextForPaste_ignoredAttributeNames(*text, {});
    // The recorded granularity serves one read; later reads add no smart strings until it is set
    // again.
    plmnpb::lastWriteGranularity() = platform::SelectionGranularity::Character;
    if (!shouldChangeTextInRange(range, text->string()))
        return false;
    storage->replaceCharacters(range, *text);
    // The length counts the smart strings too: 4 characters put in at 10 leave the caret at 14.
    setSelectedRange(Range(range.location + text->length(), 0));
    didChangeText();
    // Comes after the refusals above, so a drag whose text did not go in keeps its source text.
    deletePastedTextFromDragSourceIfPossibleForType_pasteboard(JXPasteboardTypeFormattedText, data);
    return true;
}

bool PLMNotesTextView::readBinderUUIDPasteboardTypeSelectionFromPasteboard_type(
    const QMimeData& data, const QString& type)
{
    PLMProjectPort* document = mainDocument();
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (type != PLMPasteboardTypeBinderUUID || !document || !storage || ranges.isEmpty())
        return false;
    const QStringList uuids = plmnpb::uuidsOf(data);
    // A single unknown item is refused at once. In a longer list unknown ones are skipped further
    // down, so three UUIDs with one unknown still give two links.
    if (uuids.isEmpty()
        || (uuids.size() == 1 && !PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuids.first())))
        return false;
    const Range range = ranges.first();

    // One item dropped onto the selection links it (notes add no back-link bookmark for it).
    const std::optional<QList<Range>> saved = preDropSelectedRanges();
    // Needs the selection from before the drop, as range is the place where the item landed. With
    // 10 to 20 selected, a drop at 15 links those ten characters, while a drop at 30 inserts the
    // item's title there.
    if (m_readingDragPasteboard && uuids.size() == 1 && saved && !saved->isEmpty() && saved->first().length > 0
        && PLMTextView::rangeLiesInsideOneOf(range, *saved)) {
        // No replacement string is passed, because the characters stay and just their attributes
        // change.
        if (!shouldChangeTextInRanges(*saved, std::nullopt))
            return false;
        const QString link = JXURLAdditions::plumenerLinkURLFromUniqueID(uuids.first());
        storage->beginEditing();
        for (const Range& selected : *saved) {
            storage->addAttribute(platform::LinkAttributeName, link, selected);
            storage->addAttribute(platform::ToolTipAttributeName, QString(), selected);
        }
        storage->endEditing();
        didChangeText();
        return true;
    }

    // The titles take the look of the character at the insertion point. At the end of the text
    // there is none: with length 20 and location 20, index 20 would be out of range, so the typing
    // attributes are used.
    const platform::Attributes attributes
        = range.location < storage->length() ? storage->attributesAtIndex(range.location) : typingAttributes();
    MutableAttributedString list;
    QList<std::shared_ptr<PLMBinderDocument>> linked;
    for (const QString& uuid : uuids) {
        const std::shared_ptr<PLMBinderDocument> item
            = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(uuid);
        if (!item)
            continue;
        platform::Attributes linkAttributes = attributes;
        linkAttributes.insert(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid));
        linkAttributes.insert(platform::ToolTipAttributeName, QString());
        // Asks for the links made so far and not for the loop's position, so a skipped UUID leaves
        // no blank line, even at the start of the list. The break takes the attributes of the
        // title before it.
        if (!linked.isEmpty())
            list.append(AttributedString(QStringLiteral("\n"), list.attributesAtIndex(list.length() - 1)));
        list.append(AttributedString(item->displayTitleForMainDocument(document), linkAttributes));
        linked.append(item);
    }
    if (list.isEmpty() || !shouldChangeTextInRange(range, list.string()))
        return false;
    storage->replaceCharacters(range, list);
    setSelectedRange(Range(range.location + list.length(), 0));
    didChangeText();
    // The bookmarks follow the finished edit. Without a window they are left out and the read
    // still succeeds, as the links are already in the text.
    if (PLMWindowPort* window = PLMWindowPort::of(PLMProjectMainWindowPort::of(document)->mainWindowController())) {
        const std::shared_ptr<PLMBinderDocument> current = currentBinderDocument();
        for (const std::shared_ptr<PLMBinderDocument>& item : linked)
            window->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(item, current);
    }
    return true;
}

void PLMNotesTextView::deletePastedTextFromDragSourceIfPossibleForType_pasteboard(const QString& type, const QMimeData&)
{
    // These conditions decide whether a drag is a move: formatted text, read during a drop,
    // without Option (which keeps it a copy), and with the preference on. The drag source is known
    // just while performDragOperation runs, so this must be called within it.
    if (type != JXPasteboardTypeFormattedText || !m_readingDragPasteboard || optionKeyHeld()
        || !platform::UserDefaults::standard().boolForKey(PLMDeleteDraggedText))
        return;
    PLMTextView::deleteDraggedTextFromSourceView(m_dragSource.data(), *this, mainDocument());
}

// --- Writing

void PLMNotesTextView::writeSelectionToPasteboard(QMimeData& data)
{
    JXNotesTextView::writeSelectionToPasteboard(data);
    if (!isRichText())
        return;
    // Recorded with the write, so that a later formatted-text read in any notes view can tell
    // whether whole words were copied.
    plmnpb::lastWriteGranularity() = selectionGranularity();
    writeSelectionToPasteboard_type(data, JXPasteboardTypeFormattedText);
}

bool PLMNotesTextView::writeSelectionToPasteboard_type(QMimeData& data, const QString& type)
{
    const platform::TextStorage* storage = textStorage();
    if (!isRichText() || type != JXPasteboardTypeFormattedText || !storage)
        return false;
    // The styles are prepared on a copy, since that step may change the text while the storage
    // must stay as it is.
    MutableAttributedString copy = selectedRangesJoinedByLineBreaks();
    if (const JXStylesManager* styles = stylesManager())
        styles->prepareStylesInTextForCopy(copy);
    data.setData(type, JXFormattedTextPasteboard::dataWithAttributedString(copy));
    return true;
}

// --- Drops

bool PLMNotesTextView::performDragOperation(QDropEvent* event, QObject* source)
{
    // The drag state is set before the base class handles the drop, because the reads that the
    // drop leads to ask for it: whether the item is from outside, and which view to delete moved
    // text from.
    m_dragExternal = PLMTextView::dropComesFromOutsideProject(*event, source, mainDocument());
    m_dragSource = source;
    const bool wasReading = m_readingDragPasteboard;
    m_readingDragPasteboard = true;
    JXNotesTextView::dropEvent(event);
    // Puts back the earlier value instead of false, so a drop performed within another leaves the
    // outer one still reading.
    m_readingDragPasteboard = wasReading;
    m_dragExternal = false;
    m_dragSource = nullptr;
    return event->isAccepted();
}

void PLMNotesTextView::dropEvent(QDropEvent* event)
{
    // Qt gives a null source for a drag that began in another program.
    performDragOperation(event, event->source());
}

void PLMNotesTextView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && isEditable() && isRichText()) {
        for (const QString& type :
            {JXPasteboardTypeFormattedText, PLMPasteboardTypeBinderUUID, PLMPasteboardTypeBinderImage}) {
            // The format being present is not enough: item UUIDs are left to the base class when
            // the view has no binder to look them up in.
            if (data->hasFormat(type) && readablePasteboardTypes().contains(type)) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    JXNotesTextView::dragEnterEvent(event);
}
