// Inserting embedded and linked images, no-break spaces, word joiners and underlined lines; speaking from
// the insertion point; and what the view does itself with a click: a linked image whose file is gone, and
// the remove button of an empty title in a joined text.

#include "JXBaseTextView.h"

#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXGeneralTextViewSupport.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/SpeechSynthesizer.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPointer>

using JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace jxbasetextviewinsertions {

constexpr char16_t InsertedNoBreakSpace = 0x00A0;
constexpr char16_t InsertedWordJoiner = 0x2060;

// The extensions of the image files the application reads.
QStringList readableImageFileTypes()
{
    // Asked from Qt at run time, so the list depends on the image format plugins that are
    // installed.
    QStringList types;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        types.append(QString::fromLatin1(format).toLower());
    return types;
}

// The attributes an inserted character takes: those of the first replaced character, or the typing
// attributes at an insertion point, never an attachment of theirs.
Attributes attributesForInsertionOver(const JXBaseTextView& view, Range range)
{
    const platform::TextStorage* storage = view.textStorage();
    // Must be read before the replacement, while the first replaced character is still in the
    // storage. A range starting at the end of the text falls back to the typing attributes.
    Attributes attributes = range.length > 0 && storage && range.location < storage->length()
        ? storage->attributesAtIndex(range.location)
        : view.typingAttributes();
    // An inherited attachment would make the inserted character stand for the old image as well.
    attributes.remove(platform::AttachmentAttributeName);
    return attributes;
}

// Replaces the range for a user text change by the attachment character; false when refused.
bool insertAttachmentOverRange(JXBaseTextView& view, const AttributedString& attachment, Range range)
{
    platform::TextStorage* storage = view.textStorage();
    // Leaves didChangeText and the undo name to the caller, which must supply both after a true
    // result.
    if (!storage || !view.shouldChangeTextInRange(range, attachment.string()))
        return false;
    Attributes attributes = attributesForInsertionOver(view, range);
    // The attachment goes on top of the surrounding attributes, so the image character keeps the
    // font and paragraph style of its place.
    attributes.insert(platform::AttachmentAttributeName, attachment.attribute(platform::AttachmentAttributeName, 0));
    storage->replaceCharacters(range, AttributedString(attachment.string(), attributes));
    view.setSelectedRange(Range(range.location + attachment.length(), 0));
    return true;
}

// Runs the open panel for an image file as a sheet of the view's window and hands the chosen file on.
void chooseImageFile(
    JXBaseTextView& view, const QString& title, std::function<void(JXBaseTextView&, const QUrl&)> chosen)
{
    // The panel is shared with its own callback, which keeps it alive after this function returns
    // while the sheet is still open.
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->title = platform::localized(title);
    panel->allowedFileTypes = readableImageFileTypes();
    // The view may be destroyed while the sheet is open; the guarded pointer then becomes null and
    // the choice is dropped.
    QPointer<JXBaseTextView> guarded(&view);
    panel->beginSheetModalForWindow(view.window(), [panel, guarded, chosen](qint64 response) {
        if (response == platform::ModalResponseOK && guarded && !panel->URL().isEmpty())
            chosen(*guarded, panel->URL());
    });
}

} // namespace jxbasetextviewinsertions

using namespace jxbasetextviewinsertions;

// --- Images

void JXBaseTextView::insertImageFromFile()
{
    // Refused before the panel opens, since plain text cannot hold an attachment and the user
    // would choose a file for nothing.
    if (!isRichText()) {
        platform::beep();
        return;
    }
    chooseImageFile(*this, QStringLiteral("Insert Image"), [](JXBaseTextView& view, const QUrl& url) {
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            platform::beep();
            return;
        }
        // The image data itself goes into the text, together with the bare file name, so the text
        // does not depend on the file afterwards.
        const AttributedString attachment = JXAttributedStringAttachmentsMac::attributedStringWithImageData_filename(
            file.readAll(), QFileInfo(file.fileName()).fileName());
        // Asked after the panel has closed, so the image goes to the selection as it is then. With
        // several ranges, the first one is used.
        const QList<Range> ranges = view.rangesForUserTextChange();
        if (ranges.isEmpty() || !insertAttachmentOverRange(view, attachment, ranges.first()))
            return;
        view.didChangeText();
        nameUndoAction(view, "Insert Image");
    });
}

void JXBaseTextView::insertLinkedImageToFile()
{
    if (!isRichText()) {
        platform::beep();
        return;
    }
    chooseImageFile(*this, QStringLiteral("Insert Linked Image"), [](JXBaseTextView& view, const QUrl& url) {
        const QList<Range> ranges = view.rangesForUserTextChange();
        // An empty preferred name makes the link take the file's own name.
        if (!ranges.isEmpty())
            view.insertSymbolicImageWithDestinationURL_range_preferredFilename(url, ranges.first(), QString());
    });
}

// The name's extension follows the linked file, whatever the preferred name says. For a file
// photo.png, "Cover" becomes "Cover.png", "Cover.PNG" stays as it is because case is ignored, and
// "Cover.jpg" becomes "Cover.png".
QString JXBaseTextView::linkedImageFilenameForURL_preferredFilename(
    const QUrl& fileURL, const QString& preferredFilename)
{
    const QString fileName = QFileInfo(fileURL.isLocalFile() ? fileURL.toLocalFile() : fileURL.path()).fileName();
    if (preferredFilename.isEmpty())
        return fileName;
    const QString extension = QFileInfo(fileName).suffix();
    const QString preferredExtension = QFileInfo(preferredFilename).suffix();
    if (preferredExtension.isEmpty())
        return extension.isEmpty() ? preferredFilename : preferredFilename + u'.' + extension;
    if (preferredExtension.compare(extension, Qt::CaseInsensitive) == 0)
        return preferredFilename;
    // Cuts the extension and its dot: "Cover.jpg" has 9 characters, and 9 - 3 - 1 leaves the 5 of
    // "Cover". If the file has no extension, the bare base is the name.
    const QString base = preferredFilename.left(preferredFilename.size() - preferredExtension.size() - 1);
    return extension.isEmpty() ? base : base + u'.' + extension;
}

// Inserts a link to the file instead of its data, so the image depends on the file staying where
// it is; mouseDown reports a missing one. Returns false, with no notice to the delegate, when the
// view refuses the change.
bool JXBaseTextView::insertSymbolicImageWithDestinationURL_range_preferredFilename(
    const QUrl& fileURL, Range range, const QString& preferredFilename)
{
    auto wrapper = platform::FileWrapper::symbolicLink(
        fileURL, linkedImageFilenameForURL_preferredFilename(fileURL, preferredFilename));
    const AttributedString attachment(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName, platform::identityValue(platform::TextAttachment::make(wrapper))}});
    if (!insertAttachmentOverRange(*this, attachment, range))
        return false;
    didChangeText();
    nameUndoAction(*this, "Insert Linked Image");
    // The delegate hears of the image last, when the text already contains it and the change has
    // been completed.
    if (JXBaseTextViewDelegate* jxDelegate = baseDelegate())
        jxDelegate->textView_didInsertLinkedImageFromFileURL(*this, fileURL.toString());
    return true;
}

// --- Special characters and lines

namespace jxbasetextviewinsertions {

// Inserts a short string as if the user had typed it: permission first, then the replacement, the
// insertion point behind the new text, and the change notice and undo name at the end.
void insertCharacterString(JXBaseTextView& view, const QString& string, const char* actionName)
{
    platform::TextStorage* storage = view.textStorage();
    const QList<Range> ranges = view.rangesForUserTextChange();
    if (!storage || ranges.isEmpty() || !view.shouldChangeTextInRange(ranges.first(), string))
        return;
    const Range range = ranges.first();
    storage->replaceCharacters(range, AttributedString(string, attributesForInsertionOver(view, range)));
    // QString counts UTF-16 units, the same units as the string put into the storage, so its size
    // gives the position right after the insertion.
    view.setSelectedRange(Range(range.location + string.size(), 0));
    view.didChangeText();
    nameUndoAction(view, actionName);
}

} // namespace jxbasetextviewinsertions

void JXBaseTextView::insertNoBreakSpace()
{
    insertCharacterString(*this, QString(QChar(InsertedNoBreakSpace)), "Insert Non-Breaking Space");
}

void JXBaseTextView::insertWordJoinerCharacter()
{
    insertCharacterString(*this, QString(QChar(InsertedWordJoiner)), "Insert Word Joiner");
}

// Draws a line by underlining blank characters. Tag 0 gives a centred line of 100 no-break spaces,
// tag 1 one that spans the text width by means of a tab, and other tags one of 40 spaces with the
// paragraph style left alone.
void JXBaseTextView::insertHorizontalLine(qint64 tag)
{
    // No-break spaces keep the run together, where ordinary ones would offer places to wrap. This
    // first one is part of the count: 1 + 99 = 100 and 1 + 39 = 40.
    QString line(1, QChar(InsertedNoBreakSpace));
    if (tag == 1)
        line += u'\t';
    else
        line += QString(tag == 0 ? 99 : 39, QChar(InsertedNoBreakSpace));
    line += u'\n';
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (!storage || ranges.isEmpty() || !shouldChangeTextInRange(ranges.first(), line))
        return;
    const Range range = ranges.first();
    // Read before the replacement below removes the character they come from.
    Attributes attributes = attributesForInsertionOver(*this, range);
    storage->beginEditing();
    storage->replaceCharacters(range, AttributedString(line, attributes));
    // Leaves out the line feed at the end, so the underline stops with the blanks: for tag 0, 100
    // of the 101 characters.
    const Range underlined(range.location, line.size() - 1);
    storage->addAttribute(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single, underlined);
    if (tag == 0 || tag == 1) {
        const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
        // Starts from the paragraph style already in place, so that its other settings, such as
        // line spacing, carry over to the line.
        platform::ParagraphStyle style = value.canConvert<platform::ParagraphStyle>()
            ? value.value<platform::ParagraphStyle>()
            : platform::ParagraphStyle();
        // For tag 1 the single left tab stop sits at the full text width, so the underlined tab
        // stretches from the left up to the right margin.
        if (tag == 0)
            style.setAlignment(platform::TextAlignment::Center);
        else
            style.setTabStops({platform::TextTab(platform::TextTab::Type::Left, textWidthForTailIndents())});
        storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), underlined);
    }
    storage->endEditing();
    // The insertion point goes behind the line feed, to the start of the paragraph after the line.
    setSelectedRange(Range(range.location + line.size(), 0));
    didChangeText();
    nameUndoAction(*this, "Insert Line");
}

// --- Speech

void JXBaseTextView::startSpeaking()
{
    // From the insertion point to the end, the insertion point left where it is.
    JXTextViewAdditions::speakFromInsertionPoint(*this, [this] { platform::TextView::startSpeaking(); });
}

// The shared synthesizer is asked, not this view, so speech under way there makes the command a
// stop.
void JXBaseTextView::toggleSpeaking()
{
    if (platform::SpeechSynthesizer::shared().isSpeaking())
        stopSpeaking();
    else
        startSpeaking();
}

// --- Clicks

bool JXBaseTextView::mouseDown(QPointF point, bool doubleClick)
{
    // A double click on a linked image is handled here only when its file is missing. If the file
    // exists, the click goes on to the title check below and from there, as a rule, to the
    // platform's own handling.
    if (doubleClick && isEditable() && isRichText()) {
        Range imageRange;
        const auto attachment = JXTextViewAdditions::attachmentAtPoint_imageRange(*this, point, &imageRange);
        const auto wrapper = attachment ? attachment->fileWrapper() : nullptr;
        if (wrapper && wrapper->isSymbolicLink()) {
            const QUrl target = wrapper->symbolicLinkDestinationURL();
            const QString path = target.isLocalFile() ? target.toLocalFile() : target.toString();
            if (!QFileInfo::exists(path)) {
                JXRunAlertPanel(platform::localized("The linked image could not be found."),
                    platform::localized("No image file could be located at \"%1\".").arg(path), QString(), QString(),
                    QString(), QString());
                return true;
            }
        }
    }
    // The rest concerns joined texts alone; with another kind of storage or layout manager the
    // click is left to the platform.
    auto* aggregate = dynamic_cast<JXAggregateTextStorage*>(textStorage());
    auto* layout = dynamic_cast<JXLayoutManager*>(layoutManager());
    if (!aggregate || !layout || !textContainer())
        return false;
    // The layout manager works in container coordinates, and the button's rectangle is compared in
    // them too.
    const QPointF containerPoint = containerPointFromViewPoint(point);
    const qsizetype character = layout->characterIndexForPoint(containerPoint, *textContainer());
    // A click outside the characters yields no valid index, and reading an attribute there would
    // be out of range.
    if (character < 0 || character >= aggregate->length())
        return false;
    Range titleRun;
    const QVariant title = aggregate->attribute(JXAggregatedTitleAttributeName, character, &titleRun);
    // An empty title takes up a single character, so a longer run is a title with text and has no
    // remove button. The click must also lie inside the button's rectangle, not just on the
    // character.
    if (!title.isValid() || titleRun.length != 1
        || !layout->rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(character).contains(
            containerPoint))
        return false;
    const qsizetype component = aggregate->indexOfComponentContainingRange_effectiveElement(Range(character, 0));
    if (component == Range::NotFound)
        return false;
    // Noted before the removal, which takes the title's character out and may shift the selection.
    const bool selectionStartedAtTitle = selectedRange().location == character;
    aggregate->removeEmptyTitleForComponentAtIndex(component);
    if (selectionStartedAtTitle) {
        if (JXBaseTextViewDelegate* jxDelegate = baseDelegate()) {
            // The typing attributes may still be those of the removed title, so the delegate's
            // defaults replace them; without a delegate, or without defaults from it, they stay.
            if (const auto attributes = jxDelegate->defaultTypingAttributesForTextView(*this))
                setTypingAttributes(*attributes);
        }
    }
    return true;
}

void JXBaseTextView::mousePressEvent(QMouseEvent* event)
{
    // A click that mouseDown has dealt with must not reach the platform view, which would also
    // move the insertion point or start a selection.
    if (event->button() == Qt::LeftButton && mouseDown(event->position(), false))
        return;
    platform::TextView::mousePressEvent(event);
}

void JXBaseTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so the remove button has to be tested here
    // too, or the second of two quick clicks on such buttons would be lost.
    if (event->button() == Qt::LeftButton && mouseDown(event->position(), true))
        return;
    platform::TextView::mouseDoubleClickEvent(event);
}
