// Copying selected items to the clipboard: as items with their titles (and the rich text of index cards or
// outliner rows, or an image item's picture), as link lists, as an outside link to one item, and as the
// joined text of the selected texts.

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/io/RtfWriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

using platform::Range;

namespace plmwindowcopying {

// Builds QMimeData objects from the selected items and hands them to the clipboard through
// putOnClipboard. The plain copy command asks the focus for a style, and
// mimeDataForCopiedDocuments_style then fills in identifiers, titles and, for cards and outliner
// rows, rich text. Link lists and the outside link assemble their own data. The joined text is put
// together first and then written by a temporary text view. Commands for items and links beep when
// there is nothing to copy, while the joined text leaves the clipboard untouched without a beep.
const QString MergedDocumentSeparatorBreaks = QStringLiteral("PLMMergedDocumentSeparatorBreaks");
const QString MergedDocumentCustomSeparator = QStringLiteral("PLMMergedDocumentCustomSeparator");

QVariantList uuidsOf(const PLMBinderDocumentList& items)
{
    QVariantList uuids;
    for (const PLMBinderDocumentPointer& item : items)
        uuids.append(item->uniqueID());
    return uuids;
}

// TIFF in LZW compression, as other programs expect a copied picture.
QByteArray lzwTIFFData(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    // For Qt's TIFF writer 1 selects LZW and 0 no compression, so this is a choice of method and
    // not a quality level.
    writer.setCompression(1);
    // A failed write, for instance when Qt's TIFF plugin is absent, gives an empty array, which
    // the caller takes as no picture to add.
    return writer.write(image) ? bytes : QByteArray();
}

void putOnClipboard(std::unique_ptr<QMimeData> data)
{
    // setMimeData takes ownership, hence the release. Without a clipboard nothing is released and
    // the unique_ptr deletes the data.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(data.release());
}

} // namespace plmwindowcopying

// The focused view decides, not the items. An outliner counts only while it shows synopses with
// its titles; otherwise it copies like any other list, with titles alone and no rich text.
PLMMainWindowController::ItemCopyStyle PLMMainWindowController::copyStyleOfFirstResponder() const
{
    const QWidget* focus = firstResponder();
    if (isGroupViewOf(currentEditor(), focus, true))
        return ItemCopyStyle::IndexCards;
    if (isGroupViewOf(currentEditor(), focus, false) && currentEditor()->outlinerShowsSynopsesWithTitles())
        return ItemCopyStyle::OutlinerRows;
    return ItemCopyStyle::TitlesOnly;
}

void PLMMainWindowController::copy()
{
    copyDocuments(currentSelection());
}

void PLMMainWindowController::copyDocuments(const PLMBinderDocumentList& items)
{
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    plmwindowcopying::putOnClipboard(mimeDataForCopiedDocuments_style(items, copyStyleOfFirstResponder()));
}

std::unique_ptr<QMimeData> PLMMainWindowController::mimeDataForCopiedDocuments_style(
    const PLMBinderDocumentList& items, ItemCopyStyle style) const
{
    using namespace plmwindowcopying;
    // Without a project the result is an empty object and not null, so callers need no null test.
    auto data = std::make_unique<QMimeData>();
    PLMProjectPort* document = mainDocument();
    if (!document)
        return data;
    // The identifiers keep the order of the items, the same order as the titles below, and are
    // written for each style.
    data->setData(PLMPasteboardTypeBinderUUID, platform::writeBinaryPropertyList(uuidsOf(items)));

    // A picture is added only when exactly one image item is copied. If its file can't be read or
    // encoded, the copy still goes ahead with the identifier and the title.
    if (items.size() == 1 && items.first()->type() == PLMBinderDocument::ImageType) {
        QImageReader reader(PLMItemFilesPort::of(document)->filePathForBinderDocument(items.first()));
        // Applies the orientation stored in the file, which would otherwise be lost when the
        // pixels are written again as TIFF.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull()) {
            if (const QByteArray tiff = lzwTIFFData(image); !tiff.isEmpty())
                data->setData(PLMPasteboardTypeTIFF, tiff);
        }
    }

    // Holds one title for each item at the same index; the rich text below relies on that when it
    // reads titles.at(i).
    QStringList titles;
    for (const PLMBinderDocumentPointer& item : items)
        titles.append(item->displayTitleForMainDocument(document));
    QString plain = titles.join(u'\n');

    if (style != ItemCopyStyle::TitlesOnly) {
        const bool cards = style == ItemCopyStyle::IndexCards;
        platform::Attributes titleAttributes;
        titleAttributes.insert(platform::FontAttributeName,
            cards ? PLMPreferencesPanelController::defaultIndexCardsTitleFont()
                  : PLMPreferencesPanelController::defaultOutlinerTitleFont());
        titleAttributes.insert(platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single);
        platform::Attributes synopsisAttributes;
        if (cards)
            synopsisAttributes = PLMPreferencesPanelController::defaultSynopsisAttributes();
        else
            synopsisAttributes.insert(
                platform::FontAttributeName, PLMPreferencesPanelController::defaultOutlinerSynopsisFont());
        // Item A with the synopsis "s" followed by item B without one gives "A", a line break,
        // "s", a blank line and "B". Titles are underlined; the breaks and synopses carry the
        // synopsis attributes.
        platform::MutableAttributedString rich;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                rich.append(platform::AttributedString(QStringLiteral("\n\n"), synopsisAttributes));
            rich.append(platform::AttributedString(titles.at(i), titleAttributes));
            const QString synopsis = PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(items.at(i));
            if (!synopsis.isEmpty())
                rich.append(platform::AttributedString(QStringLiteral("\n") + synopsis, synopsisAttributes));
        }
        if (!rich.isEmpty()) {
            data->setData(PLMPasteboardTypeRTF, platform::RtfWriter::write(rich));
            // The plain text is taken from the rich text, so that both formats hold the synopses
            // too and agree character for character.
            plain = rich.string();
        }
    }
    data->setText(plain);
    return data;
}

void PLMMainWindowController::copyAsPlumenerLinksListIncludingUntitledDocuments_pasteboardType(
    bool includeUntitled, const QString& type)
{
    const PLMBinderDocumentList selection = currentSelection();
    QVariantList uuids;
    QString text;
    for (qsizetype i = 0; i < selection.size(); ++i) {
        const PLMBinderDocumentPointer& item = selection.at(i);
        // A skipped item adds neither an identifier nor a line. Titles "A", "" and "B" with
        // untitled items left out give two identifiers and the text "A", line break, "B".
        if (!includeUntitled && item->title().isEmpty())
            continue;
        uuids.append(item->uniqueID());
        text += item->title();
        if (i + 1 < selection.size())
            text += u'\n';
    }
    // The identifiers are tested and not the text: a single untitled item that is to be included
    // has an identifier but leaves the text empty.
    if (uuids.isEmpty()) {
        platform::beep();
        return;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(type, platform::writeBinaryPropertyList(uuids));
    data->setText(text);
    plmwindowcopying::putOnClipboard(std::move(data));
}

// The path keeps its slashes, so "/Books/A, B" becomes "/Books/A%2C%20B". Both values must go in
// through one arg call, which fills the markers in a single pass; with two chained calls the "%2"
// of an escaped comma would be taken for the second marker. A null item or a missing project gives
// an empty string.
QString PLMMainWindowController::externalLinkForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMProjectPort* document = mainDocument();
    if (!item || !document)
        return {};
    // Every character of the path that a URL may not hold is escaped, "%" too, so the path reads back as it
    // was whatever it holds.
    return QStringLiteral("x-plumener-item://%1?id=%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(PLMProjectPathPort::of(document)->projectPath(), "/")),
            QString::fromLatin1(QUrl::toPercentEncoding(item->uniqueID())));
}

void PLMMainWindowController::copyDocumentLinkForSelection(const PLMBinderDocumentList& selection)
{
    // A link names one item, so an empty or multiple selection is refused with a beep.
    if (selection.size() != 1 || !mainDocument()) {
        platform::beep();
        return;
    }
    const QString link = externalLinkForBinderDocument(selection.first());
    auto data = std::make_unique<QMimeData>();
    // The link is offered as a URL and as text, so it can be pasted both where links are accepted
    // and where only characters are.
    data->setUrls({QUrl(link)});
    data->setText(link);
    plmwindowcopying::putOnClipboard(std::move(data));
}

platform::AttributedString PLMMainWindowController::joinedTextOfBinderDocuments(const PLMBinderDocumentList& items)
{
    using namespace plmwindowcopying;
    PLMProjectPort* document = mainDocument();
    platform::MutableAttributedString joined;
    if (!document)
        return joined;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // A stored 1 gives one line break, and 0 puts the custom separator on a line of its own, so
    // "#" becomes break, "#", break. Other values keep this blank line.
    QString separator = QStringLiteral("\n\n");
    if (const qint64 breaks = defaults.integerForKey(MergedDocumentSeparatorBreaks); breaks == 1)
        separator = QStringLiteral("\n");
    else if (breaks == 0)
        separator = QStringLiteral("\n%1\n").arg(defaults.stringForKey(MergedDocumentCustomSeparator));
    const platform::Attributes defaultAttributes
        = PLMItemTextQueriesPort::of(document)->typingAttributesForBinderDocument(nullptr);
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item->isTextType())
            continue;
        const std::shared_ptr<JXTextStorage> text
            = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item);
        // Empty texts are dropped before a separator is added, so "a", an empty text and "b" are
        // joined with one separator and not two.
        if (!text || text->length() == 0)
            continue;
        if (!joined.isEmpty()) {
            const qsizetype at = joined.length();
            // The separator first takes the attributes of the last joined character; that index
            // exists because joined is not empty here. The next call then works on the separator's
            // own range alone: with 5 characters joined and a separator of 2, Range(5, 2).
            joined.append(platform::AttributedString(separator, joined.attributesAtIndex(at - 1)));
            JXMutableAttributedStringUtilities::removeNonSeparatorAttributesFromRange_defaultAttributes(
                joined, Range(at, separator.size()), &defaultAttributes);
        }
        joined.append(*text);
    }
    return joined;
}

void PLMMainWindowController::copyTextOfSelectedDocuments()
{
    const platform::AttributedString joined = joinedTextOfBinderDocuments(currentSelection());
    if (joined.isEmpty())
        return;
    // The text view's own copy: the formatted text for this process, RTF and the plain characters.
    platform::TextView copier;
    copier.setRichText(true);
    copier.setAttributedString(joined);
    // The view writes its selection to the pasteboard, so the text must be in place and wholly
    // selected before the write.
    copier.setSelectedRange(Range(0, joined.length()));
    auto data = std::make_unique<QMimeData>();
    copier.writeSelectionToPasteboard(*data);
    plmwindowcopying::putOnClipboard(std::move(data));
}
