// Copy, paste and drops of rich text in the writing views: the program's formatted text between its own
// views, RTF and plain text with the linked notes inline for other programs, comment cards dropped on the
// text, and files only when all of them are images.

#include "app/textview/ZRTTextView.h"

#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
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

namespace zrttextviewpasteboard {

// The base view's choice: the richest type it reads, else the first offered type that is allowed.
QString basePreferredType(const QStringList& offered, const std::optional<QStringList>& allowed)
{
    // The fallback loop below is reached when no base type is both offered and allowed. It is how
    // a comment card gets chosen, since that type is not in the base list. Without an allowed list
    // the loop picks nothing and the result is empty.
    if (QString richest = ZRTTextView::richestBasePasteboardType(offered, allowed); !richest.isEmpty())
        return richest;
    for (const QString& type : offered) {
        if (allowed && allowed->contains(type))
            return type;
    }
    return QString();
}

// Whether one run of the attribute covers the whole text.
bool isOneRunOf(const AttributedString& text, const QString& attribute)
{
    // Empty text has no character at index 0 to ask for an attribute, so it is answered before the
    // lookup.
    if (text.isEmpty())
        return false;
    Range longest;
    // The lookup reports the longest run with the same value around index 0, limited to the text.
    // In a text of 12 characters, a note on the first 11 gives a run of 11, so the answer is
    // false.
    const QVariant value = text.attribute(attribute, 0, &longest, Range(0, text.length()));
    return value.isValid() && longest == Range(0, text.length());
}

// Plain text for other programs: no attachment characters, line separators as line feeds.
QString plainStringForPasteboard(QString text)
{
    // Attachments stand in the string as a placeholder character that means nothing in plain text.
    // Paragraph separators are left as they are; the line separator is the one that is replaced.
    text.remove(platform::AttachmentCharacter);
    text.replace(QChar(QChar::LineSeparator), u'\n');
    return text;
}

// Linked comments and footnotes as inline notes, and those as text in the marker style (unless the whole copy
// is one inline note, which goes as its text).
MutableAttributedString textWithNotesInline(const AttributedString& copy, const QString& marker, quint64 markerStyle)
{
    // The work takes two steps: linked comments and footnotes first become inline attributes, then
    // those attributes become text. The one-run check has to stand between them, because after the
    // second step the note could no longer be told from the text around it.
    MutableAttributedString inlined = JXAttributedStringPlumener::
        attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(copy, 1, marker);
    if (isOneRunOf(inlined, JXAnnotationAttributeName) || isOneRunOf(inlined, JXFootnoteAttributeName))
        return inlined;
    return JXAttributedStringAdditions::
        attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_footnoteMarkerStyle(
            inlined, true, true, false, markerStyle);
}

// Gives the current undo step its menu name. Nothing is set while an undo is running, as the text
// changes then come from the undo itself, and a view without undo is left alone.
void nameUndoAction(platform::TextView& view, const QString& name)
{
    platform::UndoManager* undo = view.undoManager();
    if (view.allowsUndo() && undo && !undo->isUndoing())
        undo->setActionName(name);
}

// A comment's anchor is made of three attributes that go on and come off together. One left behind
// would leave a link or tooltip on text that has no comment any more.
void removeCommentAttributes(platform::TextStorage& storage, Range range)
{
    storage.removeAttribute(JXCommentAttributeName, range);
    storage.removeAttribute(platform::LinkAttributeName, range);
    storage.removeAttribute(platform::ToolTipAttributeName, range);
}

// The counterpart of removeCommentAttributes(). The link and tooltip are taken from the comment at
// this moment, so its unique ID must be set before the call.
void addCommentAttributes(platform::TextStorage& storage, const JXCommentRef& comment, Range range)
{
    storage.addAttribute(JXCommentAttributeName, platform::identityValue(comment), range);
    storage.addAttribute(platform::LinkAttributeName, comment->linkURL(), range);
    storage.addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), range);
}

// Pasted comments are new notes of this text: each anchor gets a copy with a new unique ID.
void giveCommentsNewIdentifiers(MutableAttributedString& text)
{
    // The anchors are collected first and changed afterwards, so that the text's attributes do not
    // change while they are being enumerated. A comment that stands on two separate runs gets two
    // copies, one for each run.
    QList<std::pair<Range, JXCommentRef>> anchors;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (const JXCommentRef comment = platform::identityObject<JXComment>(value))
                anchors.append({run, comment});
        });
    for (const auto& [range, comment] : anchors) {
        const JXCommentRef copy = comment->copy();
        text.addAttribute(JXCommentAttributeName, platform::identityValue(copy), range);
        text.addAttribute(platform::LinkAttributeName, copy->linkURL(), range);
        text.addAttribute(platform::ToolTipAttributeName, copy->tooltipString(), range);
    }
}

} // namespace zrttextviewpasteboard

namespace zrtpb = zrttextviewpasteboard;

// No list at all allows every type, whereas an empty list allows none.
bool ZRTTextView::pasteboardTypeIsAllowed(const std::optional<QStringList>& allowed, const QString& type)
{
    return !allowed || allowed->contains(type);
}

// Text and RTF each go by two type names, a current and an older one. Comparisons should go
// through this helper and the next, so that data offered under the older name is handled in the
// same way.
bool ZRTTextView::isStringPasteboardType(const QString& type)
{
    return type == ZRTPasteboardTypeString || type == ZRTPasteboardTypeOlderString;
}

bool ZRTTextView::isRTFPasteboardType(const QString& type)
{
    return type == ZRTPasteboardTypeRTF || type == ZRTPasteboardTypeOlderRTF;
}

// The order of the base list decides, not the order in which the source offers its types. Data
// that offers plain text first and RTF second is still read as RTF.
QString ZRTTextView::richestBasePasteboardType(const QStringList& offered, const std::optional<QStringList>& allowed)
{
    for (const QString& type : ZRTTextView::baseReadablePasteboardTypes()) {
        if (offered.contains(type) && pasteboardTypeIsAllowed(allowed, type))
            return type;
    }
    return QString();
}

// Decides how data with URLs is read. In rich text one local file that is no readable image
// refuses the whole set: a picture with a text file gives no reading, while a picture with a web
// link gives FileURL. Plain text skips the image check, and URLs without any local file are read
// as URL.
std::optional<platform::PasteboardType> ZRTTextView::fileURLPasteboardReading(const QMimeData& data, bool richText)
{
    const QList<QUrl> urls = data.urls();
    const bool hasFiles = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (richText && hasFiles) {
        for (const QUrl& url : urls) {
            // The format is empty for a file that is missing or cannot be read as well as for one
            // that is no image, so those refuse the set too.
            if (url.isLocalFile() && QImageReader::imageFormat(url.toLocalFile()).isEmpty())
                return std::nullopt;
        }
    }
    return hasFiles ? platform::PasteboardType::FileURL : platform::PasteboardType::URL;
}

// The program's own two types are added for rich text alone. This list also serves as the allowed
// list when readSelectionFromPasteboard() picks a type.
QStringList ZRTTextView::readablePasteboardTypes() const
{
    QStringList types = ZRTTextView::baseReadablePasteboardTypes();
    if (isRichText())
        types << JXPasteboardTypeFormattedText << JXPasteboardTypeComment;
    return types;
}

QStringList ZRTTextView::writablePasteboardTypes() const
{
    // No program here reads RTFD from a clipboard: pictures travel inside the RTF.
    if (!isRichText())
        return {ZRTPasteboardTypeString};
    return {ZRTPasteboardTypeRTF, ZRTPasteboardTypeString, JXPasteboardTypeFormattedText};
}

QStringList ZRTTextView::acceptableDragTypes() const
{
    return readablePasteboardTypes();
}

QString ZRTTextView::preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
    const QStringList& offeredTypes, const std::optional<QStringList>& allowedTypes) const
{
    // The program's own format wins over every other type, including RTF offered beside it, when
    // the view is rich and the type is allowed.
    if (isRichText() && offeredTypes.contains(JXPasteboardTypeFormattedText)
        && ZRTTextView::pasteboardTypeIsAllowed(allowedTypes, JXPasteboardTypeFormattedText))
        return JXPasteboardTypeFormattedText;
    return zrtpb::basePreferredType(offeredTypes, allowedTypes);
}

bool ZRTTextView::optionKeyHeld() const
{
    return platform::Application::currentModifierFlags() & platform::ModifierFlag::Option;
}

// Rich pastes are routed by type name here; plain text views and plain text pastes are left to the
// base view. False means that nothing offered could be used.
bool ZRTTextView::readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly)
{
    if (!isRichText() || plainTextOnly)
        return JXBaseTextView::readSelectionFromPasteboard(data, plainTextOnly);
    const QString type = preferredPasteboardTypeFromArray_restrictedToTypesFromArray(
        ZRTTextView::pasteboardTypesOfData(data), readablePasteboardTypes());
    if (type.isEmpty())
        return false;
    return readSelectionFromPasteboard_type(data, type);
}

// Reads one given type. Files, plain text and images go to the base view under its own type;
// comment cards and formatted text are handled here and need a rich view.
bool ZRTTextView::readSelectionFromPasteboard_type(const QMimeData& data, const QString& type)
{
    using platform::PasteboardType;
    if (type == ZRTPasteboardTypeFileURL) {
        // Web links arrive under this type as well, because pasteboardTypesOfData() adds it for
        // any URL. The actual reading is therefore decided from the URLs themselves.
        const std::optional<PasteboardType> reading = ZRTTextView::fileURLPasteboardReading(data, isRichText());
        return reading && JXBaseTextView::readSelectionFromPasteboard(data, *reading);
    }
    if (ZRTTextView::isStringPasteboardType(type))
        return data.hasText() && JXBaseTextView::readSelectionFromPasteboard(data, PasteboardType::String);
    if (type == ZRTPasteboardTypeImage)
        return JXBaseTextView::readSelectionFromPasteboard(data, PasteboardType::Image);
    if (!isRichText())
        return false;
    if (type == JXPasteboardTypeComment)
        return readCommentFromPasteboard(data);
    if (type == JXPasteboardTypeFormattedText || ZRTTextView::isRTFPasteboardType(type)) {
        std::optional<MutableAttributedString> text;
        if (type == JXPasteboardTypeFormattedText) {
            text = JXFormattedTextPasteboard::attributedStringWithData(data.data(type));
        } else {
            // The marker is passed to the RTF reader only when the view has one; otherwise the
            // reader runs without that option.
            QVariantMap options;
            if (!footnoteMarker().isEmpty())
                options.insert(JXRTFFootnoteMarker, footnoteMarker());
            text = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                data.data(type), nullptr, options);
        }
        // Data that cannot be decoded still goes through the paste routine, as empty text, and the
        // caller gets that routine's answer.
        if (!text)
            return jxPasteAttributedStringAtSelection(AttributedString());
        // This applies to text copied from this same view too. readCommentFromPasteboard() finds
        // an old anchor by unique ID and stops at the first match, so two notes sharing one ID
        // could be mistaken for each other there.
        zrtpb::giveCommentsNewIdentifiers(*text);
        return jxPasteAttributedStringAtSelection(*text);
    }
    return false;
}

MutableAttributedString ZRTTextView::attributedStringForPasteboardCopy() const
{
    MutableAttributedString copy = selectedRangesJoinedByLineBreaks();
    // The breaks put between several selected ranges carry this attribute. It is taken off here so
    // that none of the formats written from the copy contains it.
    copy.removeAttribute(JXAggregatedSeparatorAttributeName, Range(0, copy.length()));
    return copy;
}

void ZRTTextView::writeSelectionToPasteboard(QMimeData& data)
{
    if (!isRichText()) {
        JXBaseTextView::writeSelectionToPasteboard(data);
        return;
    }
    setCopyGranularity(qint64(selectionGranularity()));
    // The result for each type is ignored, so a failed RTF conversion still leaves the plain text
    // and the program's own format on the clipboard.
    for (const QString& type : writablePasteboardTypes())
        writeSelectionToPasteboard_type(data, type);
}

bool ZRTTextView::writeSelectionToPasteboard_type(QMimeData& data, const QString& type)
{
    if (!isRichText()) {
        if (!ZRTTextView::isStringPasteboardType(type))
            return false;
        data.setText(zrtpb::plainStringForPasteboard(attributedStringForPasteboardCopy().string()));
        return true;
    }
    // Each type starts from a fresh copy of the selection. The changes made for one format, such
    // as prepared styles or a removed note mark, therefore cannot reach another.
    MutableAttributedString copy = attributedStringForPasteboardCopy();
    if (type == JXPasteboardTypeFormattedText) {
        if (const JXStylesManager* manager = stylesManager())
            manager->prepareStylesInTextForCopy(copy);
        data.setData(type, JXFormattedTextPasteboard::dataWithAttributedString(copy));
        return true;
    }
    if (ZRTTextView::isRTFPasteboardType(type)) {
        // A copy of exactly one inline note is its text, without the note's mark.
        if (zrtpb::isOneRunOf(copy, JXAnnotationAttributeName))
            copy.removeAttribute(JXAnnotationAttributeName, Range(0, copy.length()));
        else if (zrtpb::isOneRunOf(copy, JXFootnoteAttributeName))
            copy.removeAttribute(JXFootnoteAttributeName, Range(0, copy.length()));
        // Other programs read notes as text: the RTF stands in for RTFD, which no program here takes from a
        // clipboard, so the notes go inline as they would there (and pictures inside the RTF).
        const MutableAttributedString inlined = zrtpb::textWithNotesInline(copy, footnoteMarker(), 6);
        const std::optional<QByteArray> rtf = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
            inlined, Range(0, inlined.length()), {});
        if (!rtf)
            return false;
        // The data goes out under the current RTF name even when it was asked for under the older
        // one.
        data.setData(ZRTPasteboardTypeRTF, *rtf);
        return true;
    }
    if (ZRTTextView::isStringPasteboardType(type)) {
        // A copy that is one whole inline note needs no special case here, since taking the string
        // drops its attributes anyway.
        data.setText(zrtpb::plainStringForPasteboard(zrtpb::textWithNotesInline(copy, footnoteMarker(), 0).string()));
        return true;
    }
    return false;
}

// --- Comment cards

bool ZRTTextView::readCommentFromPasteboard(const QMimeData& data)
{
    // Drops a comment card on the text, as a move when its anchor is found in this text and as an
    // addition otherwise. Each check that fails before the edits returns false with the text
    // unchanged.
    platform::TextStorage* storage = textStorage();
    if (!storage || !isEditable())
        return false;
    const std::optional<JXTextCommentsView::DraggedComment> dragged
        = JXTextCommentsView::draggedCommentFromPasteboardData(data.data(JXPasteboardTypeComment));
    if (!dragged || !dragged->comment)
        return false;
    const JXCommentRef comment = dragged->comment;

    // The comment's anchor in this text, when it was dragged from here: the same kind and text, and the same
    // unique ID or the same range.
    Range oldAnchor = Range::notFound();
    // Kind and text must agree before ID or range is looked at. If the note's text was changed
    // after the drag data was written, no anchor matches and the card is added as a new comment.
    // The search ends at the first match.
    storage->enumerateAttribute(
        JXCommentAttributeName, Range(0, storage->length()), {}, [&](const QVariant& value, Range run, bool& stop) {
            const JXCommentRef existing = platform::identityObject<JXComment>(value);
            if (!existing || existing->isFootnote() != comment->isFootnote() || existing->string() != comment->string())
                return;
            if (existing->uniqueID() == dragged->uniqueID || run == dragged->range) {
                oldAnchor = run;
                stop = true;
            }
        });
    const bool moves = !oldAnchor.isNotFound();
    // The new ID is set after the search, which compares with the ID carried in the drag data, and
    // before the anchor attributes are written, which ask the comment for its link.
    comment->setUniqueID(JXComment::uniqueIDString());

    const QList<Range> userRanges = rangesForUserTextChange();
    if (userRanges.isEmpty())
        return false;
    const Range userRange = userRanges.first();
    const QString marker = footnoteMarker();
    // A footnote may be anchored to its marker or to ordinary words. The marker text itself moves
    // only if the anchor's characters are exactly the view's marker; otherwise just the attributes
    // move.
    const bool movesMarker = moves && comment->isFootnote() && !marker.isEmpty()
        && storage->string().mid(oldAnchor.location, oldAnchor.length) == marker;
    const QString actionName = comment->isFootnote() ? (moves ? ZRTMoveFootnoteActionName : ZRTAddFootnoteActionName)
                                                     : (moves ? ZRTMoveCommentActionName : ZRTAddCommentActionName);

    // The drop point is the end of the range to be changed. A point at either edge of the old
    // marker or inside it counts as dropped on the marker, so that no text moves.
    const qsizetype target = userRange.max();
    if (movesMarker && (target < oldAnchor.location || target > oldAnchor.max())) {
        // The marker itself moves to the drop point, in one change that is asked for whole.
        const bool oldBefore = oldAnchor.location < target;
        // The ranges are listed in text order and the strings run parallel to them: an empty
        // string deletes the old marker, the marker string inserts the new one. Both ranges use
        // positions from before the change.
        const QList<Range> ranges
            = oldBefore ? QList<Range> {oldAnchor, Range(target, 0)} : QList<Range> {Range(target, 0), oldAnchor};
        const QStringList strings = oldBefore ? QStringList {QString(), marker} : QStringList {marker, QString()};
        if (!shouldChangeTextInRanges(ranges, strings))
            return false;
        // The attributes must be read before the old marker is deleted. They keep its look at the
        // new place, without the three attributes of the old anchor.
        platform::Attributes markerAttributes = storage->attributesAtIndex(oldAnchor.location);
        markerAttributes.remove(JXCommentAttributeName);
        markerAttributes.remove(platform::LinkAttributeName);
        markerAttributes.remove(platform::ToolTipAttributeName);
        // Deleting the old marker shifts the text behind it. With a marker of length 1 at 10 and a
        // drop at 20, the insertion goes to 19; with a drop at 4 it stays at 4, because the
        // deletion lies behind it.
        const qsizetype at = oldBefore ? target - oldAnchor.length : target;
        storage->beginEditing();
        storage->replaceCharacters(oldAnchor, QString());
        storage->replaceCharacters(Range(at, 0), AttributedString(marker, markerAttributes));
        zrtpb::addCommentAttributes(*storage, comment, Range(at, marker.size()));
        storage->endEditing();
        zrtpb::nameUndoAction(*this, platform::localized(actionName));
        didChangeText();
        return true;
    }

    Range newAnchor;
    if (movesMarker) {
        // Dropped on the marker itself: it stays where it is.
        newAnchor = oldAnchor;
    } else {
        // The union equals the saved selection exactly when the drop lies within it. With 5 to 15
        // selected before the drag and a drop at 8, the whole selection becomes the anchor. A drop
        // outside it, or a read that is not a drag, gets the view's usual range for a new note.
        const std::optional<QList<Range>> saved = preDropSelectedRanges();
        if (isReadingDragPasteboard() && saved && !saved->isEmpty() && saved->first().length > 0
            && platform::unionRange(saved->first(), userRange) == saved->first())
            newAnchor = saved->first();
        else
            newAnchor = comment->isFootnote() ? rangeForNewFootnote() : rangeForNewComment();
        if (newAnchor.isNotFound() || newAnchor.length == 0)
            return false;
    }
    // Both anchors' changes are asked for at once: a refusal leaves the comment where it was.
    QList<Range> ranges {newAnchor};
    // Overlapping or touching anchors are merged into one range, and separate ones are listed in
    // text order. An old anchor from 10 to 15 and a new one from 15 to 19 are asked for as 10 to
    // 19.
    if (moves && oldAnchor != newAnchor) {
        if (platform::intersectionRange(oldAnchor, newAnchor).length > 0 || oldAnchor.max() == newAnchor.location
            || newAnchor.max() == oldAnchor.location)
            ranges = {platform::unionRange(oldAnchor, newAnchor)};
        else
            ranges = oldAnchor.location < newAnchor.location ? QList<Range> {oldAnchor, newAnchor}
                                                             : QList<Range> {newAnchor, oldAnchor};
    }
    // No replacement strings are given, because only attributes change on this path.
    if (!shouldChangeTextInRanges(ranges, std::nullopt))
        return false;
    storage->beginEditing();
    // The old attributes come off first. In the other order, a new anchor that overlaps the old
    // one would lose its attributes again in the shared part.
    if (moves)
        zrtpb::removeCommentAttributes(*storage, oldAnchor);
    zrtpb::addCommentAttributes(*storage, comment, newAnchor);
    storage->endEditing();
    zrtpb::nameUndoAction(*this, platform::localized(actionName));
    didChangeText();
    return true;
}

// --- Drops

void ZRTTextView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The program's own two types are accepted here for an editable rich view; everything else is
    // left to the base view's decision.
    if (isEditable() && isRichText() && data
        && (data->hasFormat(JXPasteboardTypeFormattedText) || data->hasFormat(JXPasteboardTypeComment))) {
        event->acceptProposedAction();
        return;
    }
    JXBaseTextView::dragEnterEvent(event);
}

void ZRTTextView::dropEvent(QDropEvent* event)
{
    // The flag tells readCommentFromPasteboard() that its data comes from a drop, which makes the
    // selection from before the drag count. The earlier value is put back rather than false, so a
    // nested call does not end the outer one's state.
    const bool wasReading = m_readingDragPasteboard;
    m_readingDragPasteboard = true;
    JXBaseTextView::dropEvent(event);
    m_readingDragPasteboard = wasReading;
}

const QStringList& ZRTTextView::baseReadablePasteboardTypes()
{
    // The order is a ranking from richest to plainest, and richestBasePasteboardType() takes the
    // first match. Moving an entry changes what is pasted when a source offers several types.
    static const QStringList types {ZRTPasteboardTypeRTF, ZRTPasteboardTypeOlderRTF, ZRTPasteboardTypeFileURL,
        ZRTPasteboardTypeImage, ZRTPasteboardTypeString, ZRTPasteboardTypeOlderString};
    return types;
}

QStringList ZRTTextView::pasteboardTypesOfData(const QMimeData& data)
{
    // Qt may offer text, URLs or images under format names other than the ones used here. The
    // missing names are appended behind the source's own formats, without duplicates, so the order
    // of the offer is kept.
    QStringList types = data.formats();
    if (data.hasText() && !types.contains(ZRTPasteboardTypeString))
        types.append(ZRTPasteboardTypeString);
    if (data.hasUrls() && !types.contains(ZRTPasteboardTypeFileURL))
        types.append(ZRTPasteboardTypeFileURL);
    if (data.hasImage() && !types.contains(ZRTPasteboardTypeImage))
        types.append(ZRTPasteboardTypeImage);
    return types;
}
