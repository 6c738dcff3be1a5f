// Copy, paste and drops of the base text view: image files only unless other files are allowed, file links
// titled by the file name, plain text that does not take an outside link over it, smart spaces only after
// a word copy, pasted text kept in its table cell, and styles reconciled with the project's.

#include "JXBaseTextView.h"

#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

using platform::AttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace jxbasetextviewpasteboard {

// One value for the whole process, so a word copied in one view is still known as a word when
// pasted in another. It starts at 0, and jxPasteAttributedStringAtSelection sets it back to 0.
qint64& copyGranularityValue()
{
    static qint64 granularity = 0;
    return granularity;
}

// Whether the file is one the platform's images read, by its content type.
bool isImageFile(const QString& path)
{
    const QFileInfo info(path);
    // Folders and missing paths stop here and count as no image.
    if (!info.isFile())
        return false;
    static const QList<QByteArray> imageTypes = QImageReader::supportedMimeTypes();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (imageTypes.contains(type.name().toUtf8()))
        return true;
    // A type whose direct parent is a readable image type passes as well, even when it is not
    // listed itself.
    for (const QString& parent : type.parentMimeTypes()) {
        if (imageTypes.contains(parent.toUtf8()))
            return true;
    }
    return false;
}

// A file's link title: its name without the last extension, else its name, else the whole path.
QString titleForFileURL(const QUrl& url)
{
    const QString path = url.toLocalFile();
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        // A folder URL ends with a slash.
        QString trimmed = path;
        // For "/a/b/" the first file name is empty; without the slash it is "b". The size check
        // keeps a bare "/" whole.
        while (trimmed.endsWith(u'/') && trimmed.size() > 1)
            trimmed.chop(1);
        name = QFileInfo(trimmed).fileName();
    }
    // Only a dot after the first character starts an extension: "notes.tar.gz" becomes
    // "notes.tar", while ".profile" keeps its full name.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString withoutExtension = dot > 0 ? name.left(dot) : name;
    if (!withoutExtension.isEmpty())
        return withoutExtension;
    return name.isEmpty() ? path : name;
}

// Gives nothing when the attributes hold no paragraph style, so the caller can tell that from a
// style without text blocks.
std::optional<ParagraphStyle> pastedParagraphStyleIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

} // namespace jxbasetextviewpasteboard

using namespace jxbasetextviewpasteboard;

qint64 JXBaseTextView::copyGranularity()
{
    return copyGranularityValue();
}

void JXBaseTextView::setCopyGranularity(qint64 granularity)
{
    copyGranularityValue() = granularity;
}

platform::MutableAttributedString JXBaseTextView::selectedRangesJoinedByLineBreaks() const
{
    platform::MutableAttributedString joined;
    const platform::TextStorage* storage = textStorage();
    if (!storage)
        return joined;
    bool first = true;
    for (const Range& selected : selectedRanges()) {
        // Ranges are cut to the text, and those left empty are skipped, so they add no line break.
        const Range range = platform::intersectionRange(selected, Range(0, storage->length()));
        if (range.length == 0)
            continue;
        // The break goes in front of each range after the first and takes the attributes of the
        // text that follows it: "ab" and "cd" give "ab\ncd", with no break at either end.
        if (!first)
            joined.append(AttributedString(QStringLiteral("\n"), storage->attributesAtIndex(range.location)));
        joined.append(storage->attributedSubstring(range));
        first = false;
    }
    return joined;
}

void JXBaseTextView::writeSelectionToPasteboard(QMimeData& data)
{
    // Remembers whether the selection was made by character, word or paragraph; the paste reads it
    // later to decide on smart spaces.
    setCopyGranularity(qint64(selectionGranularity()));
    platform::TextView::writeSelectionToPasteboard(data);
}

bool JXBaseTextView::linkDropModifiersAreHeld() const
{
    const quint64 flags = platform::Application::currentModifierFlags();
    return (flags & platform::ModifierFlag::Command) && (flags & platform::ModifierFlag::Shift);
}

bool JXBaseTextView::readSelectionFromPasteboard(const QMimeData& data, platform::PasteboardType type)
{
    using platform::PasteboardType;
    // Plain text views leave every pasteboard type to the platform; the rules below are for rich
    // text.
    if (!isRichText())
        return platform::TextView::readSelectionFromPasteboard(data, type);
    switch (type) {
    case PasteboardType::FileURL: {
        const QList<QUrl> urls = data.urls();
        if (!allowsNonImageAttachments()) {
            // A single local file that is no image refuses the whole list, so nothing is pasted in
            // part. URLs that are not local files are not tested.
            for (const QUrl& url : urls) {
                if (url.isLocalFile() && !isImageFile(url.toLocalFile()))
                    return false;
            }
        }
        // With Command and Shift held the file is not taken in as an attachment; the URL case
        // below is the one that makes a link of a local file.
        if (linkDropModifiersAreHeld())
            return false;
        return platform::TextView::readSelectionFromPasteboard(data, type);
    }
    case PasteboardType::URL: {
        const QList<QUrl> urls = data.urls();
        if (urls.isEmpty() || !urls.first().isLocalFile())
            return platform::TextView::readSelectionFromPasteboard(data, type);
        // Rebuilding the URL from the local path leaves just the path in the link, without a query
        // or fragment. Only the first URL is used.
        const QUrl fileURL = QUrl::fromLocalFile(urls.first().toLocalFile());
        const QString title = titleForFileURL(fileURL);
        if (title.isEmpty())
            return false;
        // The title takes the typing attributes, so the link looks like the text around it.
        platform::Attributes attributes = typingAttributes();
        attributes.insert(platform::LinkAttributeName, fileURL);
        return jxPasteAttributedStringAtSelection(AttributedString(title, attributes));
    }
    case PasteboardType::RichText: {
        const std::optional<AttributedString> text = richTextFromPasteboard(data);
        if (!text)
            return false;
        return jxPasteAttributedStringAtSelection(*text);
    }
    case PasteboardType::String: {
        platform::TextStorage* storage = textStorage();
        const Range selection = selectedRange();
        // The link is read before the paste, since the paste replaces the text that carries it.
        // Only the first selected character decides.
        if (storage && selection.length > 0 && selection.location < storage->length()) {
            const QVariant link = storage->attribute(platform::LinkAttributeName, selection.location);
            // Custom text links are left alone, so plain text pasted over one goes the ordinary
            // way.
            if (link.isValid() && !JXURLAdditions::isCustomTextLink(link)) {
                const QString pasted = data.text();
                if (!pasted.isEmpty()) {
                    const bool read = platform::TextView::readSelectionFromPasteboard(data, type);
                    if (read) {
                        // Covers as many characters as the pasted string has, from the old
                        // selection's start, and is cut to the text in case the inserted text came
                        // out shorter.
                        const Range inserted = platform::intersectionRange(
                            Range(selection.location, pasted.size()), Range(0, storage->length()));
                        storage->removeAttribute(platform::LinkAttributeName, inserted);
                    }
                    return read;
                }
            }
        }
        return platform::TextView::readSelectionFromPasteboard(data, type);
    }
    case PasteboardType::Image:
        break;
    }
    return platform::TextView::readSelectionFromPasteboard(data, type);
}

// Shared by file links and rich text. The whole insertion is prepared first, and the text view is
// asked for permission with the final string, so a refusal leaves the text unchanged.
bool JXBaseTextView::jxPasteAttributedStringAtSelection(const AttributedString& text)
{
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserTextChange();
    if (text.isEmpty() || !storage || ranges.isEmpty()) {
        // The copy granularity is cleared on this exit too, so an old word copy does not add
        // spaces to a later paste.
        setCopyGranularity(0);
        return false;
    }
    const Range range = ranges.first();
    QString before;
    QString after;
    smartInsertForString_replacingRange(text.string(), range, &before, &after);
    // The spaces are worked out in any case but added only after a word copy.
    const bool wordCopy = copyGranularity() == qint64(platform::SelectionGranularity::Word);
    platform::MutableAttributedString pasted;
    if (wordCopy && !before.isEmpty())
        pasted.append(AttributedString(before, typingAttributes()));
    pasted.append(text);
    // The trailing space takes the attributes of the last pasted character; the text was checked
    // not to be empty, so that index exists.
    if (wordCopy && !after.isEmpty())
        pasted.append(AttributedString(after, pasted.attributesAtIndex(pasted.length() - 1)));

    // In a table cell every pasted paragraph joins that cell.
    const std::optional<ParagraphStyle> typingStyle = pastedParagraphStyleIn(typingAttributes());
    if (typingStyle && !typingStyle->textBlocks().isEmpty()) {
        const auto blocks = typingStyle->textBlocks();
        for (qsizetype index = 0; index < pasted.length();) {
            Range run;
            const QVariant value = pasted.attribute(platform::ParagraphStyleAttributeName, index, &run);
            // Only the text blocks are exchanged; alignment, lists and the rest of each paragraph
            // style stay as pasted. A run without a style starts from the default one.
            ParagraphStyle style = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>()
                                                                      : ParagraphStyle::defaultParagraphStyle();
            style.setTextBlocks(blocks);
            const Range limited = platform::intersectionRange(run, Range(index, pasted.length() - index));
            pasted.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), limited);
            // Goes on behind the run just changed, and by at least one character, so the loop
            // ends.
            index = std::max(index + 1, limited.max());
        }
    }
    // Style processing can alter the pasted text, so it runs before the string is handed to
    // shouldChangeTextInRange.
    if (JXStylesManager* manager = stylesManager())
        manager->processStylesInTextForPaste_ignoredAttributeNames(pasted, {});
    setCopyGranularity(0);
    if (!shouldChangeTextInRange(range, pasted.string()))
        return false;
    storage->replaceCharacters(range, pasted);
    if (allowsUndo() && !undoManager()->isUndoing())
        undoManager()->setActionName(platform::localized("Paste"));
    // The caret goes behind everything inserted, smart spaces included: five characters pasted
    // over (10,3) put it at 15.
    setSelectedRange(Range(range.location + pasted.length(), 0));
    didChangeText();
    scrollRangeToVisible(selectedRange());
    return true;
}

// --- Drops

namespace jxbasetextviewpasteboard {

// The view that keeps the value for all pages of one text: the layout manager's first view.
JXBaseTextView* preDropOwner(const JXBaseTextView& view)
{
    platform::LayoutManager* manager = view.layoutManager();
    if (!manager)
        return nullptr;
    // The cast gives null when the first view is of another class; the callers then use the view's
    // own value.
    return dynamic_cast<JXBaseTextView*>(manager->firstTextView());
}

} // namespace jxbasetextviewpasteboard

std::optional<QList<Range>> JXBaseTextView::preDropSelectedRanges() const
{
    const JXBaseTextView* owner = preDropOwner(*this);
    // Reading and writing pick the owner in the same way, so a value set through one page is found
    // from another page of the same text.
    return owner && owner != this ? owner->m_preDropSelectedRanges : m_preDropSelectedRanges;
}

void JXBaseTextView::setPreDropSelectedRanges(const std::optional<QList<Range>>& ranges)
{
    JXBaseTextView* owner = preDropOwner(*this);
    (owner && owner != this ? owner : this)->m_preDropSelectedRanges = ranges;
}

void JXBaseTextView::dropEvent(QDropEvent* event)
{
    // Taken before the platform handles the drop, because the drop can change the selection. A
    // bare caret is not recorded.
    const QList<Range> ranges = rangesForUserTextChange();
    if (!ranges.isEmpty() && ranges.first().length > 0)
        setPreDropSelectedRanges(ranges);
    platform::TextView::dropEvent(event);
    // Cleared whether or not the drop was accepted, so the ranges are there only while the drop is
    // being handled.
    setPreDropSelectedRanges(std::nullopt);
}
