/*
 * Prints what an editor shows, by a route chosen from the kind of content. printCurrentDocument()
 * reads the page layout attributes once and hands them to the route that needs them; it gathers
 * the content from the source, prepares a view and a print info, and runs a print operation on
 * them. The project's print info supplies the paper, the page layout file the margins and the
 * options. With a saving path set, withDisposition() turns the job into a saved file. The outline
 * and the index cards are first composed as attributed text from binder items.
 */
#include "PLMDocumentPrinter.h"

#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentPrintingSource.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/document/PLMPrintingViews.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectFoldersPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/corkboard/JXIndexCardPrintingView.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;

namespace plmdocumentprinter {

// Goes from run to run instead of character by character: each lookup also reports the range over
// which its answer holds. An empty text gives false.
bool containsAttribute(const AttributedString& text, const QString& name)
{
    qsizetype index = 0;
    while (index < text.length()) {
        platform::Range range;
        if (text.attribute(name, index, &range).isValid())
            return true;
        // Always moves on by at least one character, so an empty range cannot keep the loop in
        // place.
        index = std::max(range.location + range.length, index + 1);
    }
    return false;
}

// The most used font of a text (by characters); the user's font when it has none.
QFont mostUsedFont(const AttributedString& text)
{
    // Keyed by the font's description, so separate runs in the same font add up in one entry.
    QHash<QString, std::pair<qsizetype, QFont>> uses;
    qsizetype index = 0;
    while (index < text.length()) {
        platform::Range range;
        const QVariant value = text.attribute(platform::FontAttributeName, index, &range);
        // Counts from the current place to the end of the run, and at least 1 so that the walk
        // goes on. At index 10, a run from 10 to 15 adds 5 and the next lookup is at 15.
        const qsizetype length = std::max<qsizetype>(1, range.location + range.length - index);
        if (value.canConvert<QFont>()) {
            const QFont font = value.value<QFont>();
            auto& entry = uses[font.toString()];
            entry.first += length;
            entry.second = font;
        }
        index += length;
    }
    std::pair<qsizetype, QFont> best {0, QFont()};
    // Only a larger count replaces the best one so far, and the hash has no fixed order, so
    // between equally used fonts the choice is open.
    for (const auto& entry : std::as_const(uses)) {
        if (entry.first > best.first)
            best = entry;
    }
    // A count of 0 means that no run carried a font, as with an empty text; the application's
    // default font at 12 points then stands in.
    if (best.first > 0)
        return best.second;
    QFont font = QFont();
    font.setPointSizeF(12);
    return font;
}

QString formattedCount(quint64 count)
{
    // "#,###;0;-#,###": grouped, the locale's separator.
    return QLocale().toString(qulonglong(count));
}

// First line and wrapped lines get the same indent, so a long synopsis stays in a block under its
// title.
Attributes attributesWithFont_indent(const QFont& font, double indent)
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(indent);
    style.setHeadIndent(indent);
    return Attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

} // namespace plmdocumentprinter

PLMDocumentPrinter::PLMDocumentPrinter(PLMProjectPort& document)
    : m_document(document)
{
}

// No copy is kept in this class, so methods that need several options fetch the map once and read
// from that.
QVariantMap PLMDocumentPrinter::pageLayoutAttributes() const
{
    return PLMPageLayoutSettings::pageLayoutAttributesAtPath(
        QDir(PLMProjectFoldersPort::of(m_document).settingsFolderPath()).filePath(QStringLiteral("pagesetup.plist")));
}

// The shared print info serves projects that have stored none of their own.
platform::PrintInfo PLMDocumentPrinter::projectPrintInfo() const
{
    return PLMProjectModelsPort::of(m_document)
        .projectContents()
        .printInfo.value_or(platform::PrintInfo::sharedPrintInfo());
}

// Paper and orientation stay those of the project's print info, while the four margins are
// overwritten from the page layout.
platform::PrintInfo PLMDocumentPrinter::printInfoModifiedForPrinting() const
{
    platform::PrintInfo info = projectPrintInfo();
    const QVariantMap attributes = pageLayoutAttributes();
    info.setTopMargin(PLMPageLayoutSettings::marginInPoints(attributes, PLMPageLayoutTopMarginKey));
    info.setBottomMargin(PLMPageLayoutSettings::marginInPoints(attributes, PLMPageLayoutBottomMarginKey));
    info.setLeftMargin(PLMPageLayoutSettings::marginInPoints(attributes, PLMPageLayoutLeftMarginKey));
    info.setRightMargin(PLMPageLayoutSettings::marginInPoints(attributes, PLMPageLayoutRightMarginKey));
    // A scale stored with the print settings is dropped: pages come out at full size.
    info.setScalingFactor(1);
    return info;
}

QFont PLMDocumentPrinter::outlinerPrintingFont() const
{
    return PLMPageLayoutSettings::outlineFont(pageLayoutAttributes());
}

// Works on its own copy. With an empty saving path the info comes back unchanged; otherwise the
// job is saved to that path.
platform::PrintInfo PLMDocumentPrinter::withDisposition(platform::PrintInfo info) const
{
    if (!m_savingPath.isEmpty()) {
        info.setJobDisposition(platform::PrintSaveJob);
        info.setJobSavingPath(m_savingPath);
    }
    return info;
}

// --- The printed outline --------------------------------------------------------------------------------------

std::optional<AttributedString> PLMDocumentPrinter::outlinePrintingText(const PLMDocumentPrintingSource& source)
{
    using namespace plmdocumentprinter;
    const PLMBinderDocumentList shown = source.binderDocuments();
    if (shown.isEmpty())
        return std::nullopt;
    // Mode 1 takes the shown items, each followed by its descendants; mode 2 takes them as a flat
    // list; any other mode takes the descendants of the first shown item without that item itself.
    const unsigned mode = source.outlinerMode();
    PLMBinderDocumentList walked;
    if (mode == 1) {
        for (const PLMBinderDocumentPointer& item : shown) {
            walked.append(item);
            walked.append(item->binderDescendants());
        }
    } else if (mode == 2) {
        walked = shown;
    } else {
        walked = shown.first()->binderDescendants();
    }

    const QVariantMap attributes = pageLayoutAttributes();
    // A missing key gives an invalid variant, which reads as false, so an option never stored is
    // off.
    auto option = [&attributes](const QString& key) { return attributes.value(key).toBool(); };
    const bool titles = option(PLMPageLayoutOutlinePrintTitlesKey);
    const bool synopses = option(PLMPageLayoutOutlinePrintSynopsesKey);
    const bool labelAndStatus = option(PLMPageLayoutOutlinePrintLabelAndStatusKey);
    const bool keywords = option(PLMPageLayoutOutlinePrintKeywordsKey);
    const bool customMetaData = option(PLMPageLayoutOutlinePrintCustomMetaDataKey);
    const bool wordCounts = option(PLMPageLayoutOutlinePrintWordCountKey);
    const bool characterCounts = option(PLMPageLayoutOutlinePrintCharacterCountKey);
    const bool targets = option(PLMPageLayoutOutlinePrintTargetsKey);
    const bool numbered = option(PLMPageLayoutOutlinePrefixTitlesWithNumberKey);
    // A flat list of items from anywhere in the binder has no common level to indent from, so mode
    // 2 never indents.
    const bool indents = option(PLMPageLayoutOutlineIndentLevelsKey) && mode != 2;
    const bool counts = wordCounts || characterCounts;
    // True when an item can have more than its title. It then decides on blank lines between
    // items.
    const bool details = synopses || labelAndStatus || keywords || customMetaData || counts;

    const QFont outlineFont = PLMPageLayoutSettings::outlineFont(attributes);
    QFont titleFont = outlineFont;
    // Titles stand out only when such text goes with them: a 12 point outline font gives bold
    // titles of 14. Keywords or custom metadata alone do not cause it.
    if (synopses || labelAndStatus || counts) {
        titleFont.setBold(true);
        titleFont.setPointSizeF(outlineFont.pointSizeF() + 2);
    }
    QFont labelFont = outlineFont;
    labelFont.setItalic(true);

    PLMBinderTree* binder = PLMProjectBinderPort::of(m_document).binderController();
    auto levelOf = [binder](const PLMBinderDocumentPointer& item) {
        // Without a binder every level is 0, which the arithmetic below turns into no indent at
        // all.
        return binder ? double(binder->levelOfBinderDocument(item)) : 0.0;
    };
    // One deeper than the first shown item, since in the default mode the walk begins with its
    // children. For a container at level 1 the base is 2: children get 0, grandchildren 14 points.
    double levelBase = levelOf(shown.first()) + 1;

    MutableAttributedString outline;
    double previousIndent = 0;
    qint64 number = 0;
    for (const PLMBinderDocumentPointer& item : std::as_const(walked)) {
        // Counted before anything is left out, so an item that prints nothing still uses up its
        // number.
        ++number;
        // In mode 1 every shown item starts at the margin again, whatever its depth in the binder,
        // and its descendants step in from there.
        if (mode == 1 && shown.contains(item))
            levelBase = levelOf(item);
        // Items above the base level would come out negative and are held at 0. Each level below
        // it adds 14 points.
        const double indent = indents ? std::max(0.0, levelOf(item) - levelBase) * 14 : 0;
        const Attributes titleAttributes = attributesWithFont_indent(titleFont, indent);
        const Attributes labelAttributes = attributesWithFont_indent(labelFont, indent);
        const Attributes bodyAttributes = attributesWithFont_indent(outlineFont, indent);
        // Coming back to a shallower level adds one more line break to the two that separate
        // detailed items, which sets the finished branch apart.
        if (number > 1 && indent < previousIndent && details && outline.length() > 0)
            outline.append(AttributedString(QStringLiteral("\n"), bodyAttributes));
        previousIndent = indent;

        MutableAttributedString itemText;
        // An empty title is passed over only when no label, keywords, custom metadata or counts
        // are asked for. With any of those the item keeps a heading for them to belong to.
        if (titles && (!item->title().isEmpty() || labelAndStatus || keywords || customMetaData || counts)) {
            QString title = item->displayTitleForMainDocument(&m_document);
            if (numbered)
                title = QString::number(number) + QStringLiteral(". ") + title;
            itemText.append(AttributedString(title, titleAttributes));
        }
        // A negative tag means no label. With a title the name follows it, as in Opening (Scene);
        // without one it stands alone in its brackets.
        if (labelAndStatus && item->label() >= 0) {
            const QString name
                = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelNameForTag(item->label());
            itemText.append(AttributedString(
                (titles ? QStringLiteral(" (") : QStringLiteral("(")) + name + QStringLiteral(")"), labelAttributes));
            const QColor color
                = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelColorForBinderDocument(*item);
            if (color.isValid()) {
                // At this point the text holds just the title and the label name, so the colour
                // covers exactly those. Lines added later stay plain.
                const platform::Range whole(0, itemText.length());
                itemText.addAttribute(platform::BackgroundColorAttributeName, color, whole);
                itemText.addAttribute(
                    platform::ForegroundColorAttributeName, JXColorAdditions::contrastingLabelColor(color), whole);
            }
        }
        // Drops empty lines and puts a break only between lines, so an item without a title does
        // not begin with an empty one. The lambda refers to this item's text and is made anew for
        // each.
        auto appendLine = [&itemText, &bodyAttributes](const AttributedString& line) {
            if (line.isEmpty())
                return;
            if (itemText.length() > 0)
                itemText.append(AttributedString(QStringLiteral("\n"), bodyAttributes));
            itemText.append(line);
        };
        if (keywords) {
            appendLine(item->attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
                PLMBinderMetadataPort::of(m_document).keywordLookup(), QStringLiteral(", "), bodyAttributes, true));
        }
        if (synopses)
            appendLine(AttributedString(
                PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item), bodyAttributes));
        if (customMetaData) {
            appendLine(item->attributedCustomMetaDataStringForMainDocument_joinedByString_attributes(
                PLMBinderMetadataPort::of(m_document), QStringLiteral("\n"), bodyAttributes));
        }
        // Status and counts share one bracketed line. With everything on it may read (Draft;
        // Words: 1,200/2,000, Chars: 6,500).
        if (labelAndStatus || counts) {
            QString countsText;
            if (wordCounts) {
                countsText = platform::localized("Words: ")
                    + formattedCount(PLMItemTextQueriesPort::of(m_document).wordCountForBinderDocument(item));
                // A target is shown beside the count it is measured in: type 0 goes with words,
                // type 1 with characters. A target of 0 means none and adds nothing.
                if (targets && item->targetCountType() == 0 && item->targetCount() != 0)
                    countsText += QStringLiteral("/") + formattedCount(item->targetCount());
            }
            if (characterCounts) {
                if (!countsText.isEmpty())
                    countsText += QStringLiteral(", ");
                countsText += platform::localized("Chars: ")
                    + formattedCount(PLMItemTextQueriesPort::of(m_document).characterCountForBinderDocument(item));
                if (targets && item->targetCountType() == 1 && item->targetCount() != 0)
                    countsText += QStringLiteral("/") + formattedCount(item->targetCount());
            }
            QString statusText;
            if (labelAndStatus && item->status() >= 0) {
                statusText = PLMProjectMetadataModelsPort::of(m_document)
                                 .labelAndStatusModel()
                                 .statusNameForTag(item->status());
                // The semicolon belongs between the two parts, so it is added only when counts
                // follow.
                if (!countsText.isEmpty())
                    statusText += QStringLiteral("; ");
            }
            const QString both = statusText + countsText;
            if (!both.isEmpty())
                appendLine(AttributedString(QStringLiteral("(") + both + QStringLiteral(")"), labelAttributes));
        }
        // Skipped before any separator is added, so an item with nothing to print leaves no empty
        // paragraph of its own.
        if (itemText.length() == 0)
            continue;
        // Separators go in front of an item, never after it, so the first gets none. With details
        // a blank line parts the items; plain titles stand on consecutive lines.
        if (outline.length() > 0)
            outline.append(AttributedString(details ? QStringLiteral("\n\n") : QStringLiteral("\n"), bodyAttributes));
        outline.append(itemText);
    }

    // Trimmed of white space and line breaks at both ends.
    const QString& string = outline.string();
    // The end never passes the start: a text of nothing but white space leaves an empty range, and
    // printOutline() takes the empty result as nothing to print.
    qsizetype start = 0;
    while (start < string.size() && string.at(start).isSpace())
        ++start;
    qsizetype end = string.size();
    while (end > start && string.at(end - 1).isSpace())
        --end;
    return outline.attributedSubstring(platform::Range(start, end - start));
}

// --- Printed index cards --------------------------------------------------------------------------------------

AttributedString PLMDocumentPrinter::indexCardPrintingTextForBinderDocument_cardNumber(
    const PLMBinderDocumentPointer& item, qint64 number)
{
    // A null item gives an empty text, not an error.
    if (!item)
        return {};
    // A picture card tries the custom index card picture first, then the item's own file if it is
    // an image. When neither can be read, the code falls through to the written card below.
    if (item->showsSynopsisImage()) {
        QString path;
        if (PLMItemFilesPort::of(m_document).binderDocumentHasCustomIndexCardPicture(item))
            path = PLMItemFilesPort::of(m_document).pathOfIndexCardPictureForBinderDocument(item);
        // Also reached when a custom picture is recorded but its file is gone.
        if ((path.isEmpty() || !QFileInfo::exists(path)) && item->type() == PLMBinderDocument::ImageType)
            path = PLMItemFilesPort::of(m_document).filePathForBinderDocument(item);
        QImageReader reader(path);
        // Turns the picture the way its metadata says, so the size taken from it below already
        // fits the upright image.
        reader.setAutoTransform(true);
        const QImage image = path.isEmpty() ? QImage() : reader.read();
        if (!image.isNull()) {
            QSizeF size = image.size().toSizeF();
            // Limits the height to 180 and keeps the proportions: 800 by 600 becomes 240 by 180.
            // Lower pictures keep their size.
            if (size.height() > 180)
                size = QSizeF(size.width() * 180 / size.height(), 180);
            auto attachment = platform::TextAttachment::make();
            attachment->setImage(image);
            // Only the drawn size shrinks; the attachment keeps the image with all its pixels.
            attachment->setBounds(QRectF(QPointF(0, 0), size));
            platform::ParagraphStyle centred;
            centred.setAlignment(platform::TextAlignment::Center);
            // The whole card is a single attachment character that carries the picture, centred by
            // its paragraph style.
            return AttributedString(QString(platform::AttachmentCharacter),
                Attributes {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)},
                    {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}});
        }
    }

    const QVariantMap attributes = pageLayoutAttributes();
    auto option = [&attributes](const QString& key) { return attributes.value(key).toBool(); };
    QFont titleFont = PLMPreferences::defaultIndexCardsTitleFont();
    Attributes bodyAttributes = PLMPreferences::defaultSynopsisAttributes();
    const std::optional<QFont> stored
        = PLMPageLayoutSettings::fontFromAttributeValue(attributes.value(PLMPageLayoutIndexCardsFontKey));
    // The override needs both the option and a stored font that could be read; otherwise the
    // preference fonts stay.
    if (option(PLMPageLayoutIndexCardsOverrideFontKey) && stored) {
        bodyAttributes.insert(platform::FontAttributeName, QVariant::fromValue(*stored));
        titleFont = *stored;
        const double titleSize = PLMPreferences::defaultIndexCardsTitleFont().pointSizeF();
        const double textSize = PLMPreferences::defaultIndexCardsTextFont().pointSizeF();
        // Keeps titles larger than the text in the proportion the preferences have. With defaults
        // of 14 and 12 and a stored size of 10, 11.67 rounds to 12. Equal or smaller title sizes
        // take the stored size as it is.
        if (titleSize > textSize && textSize > 0)
            titleFont.setPointSizeF(std::round(titleSize / textSize * stored->pointSizeF()));
    }
    // Comes after the override, so the bold applies to whichever font was chosen.
    if (option(PLMPageLayoutIndexCardsEmboldenTitlesKey))
        titleFont.setBold(true);
    const bool titles = option(PLMPageLayoutIndexCardsPrintTitlesKey);
    const bool numbers = option(PLMPageLayoutIndexCardsPrintCardNumbersKey);
    const QString numberPrefix = QString::number(number) + QStringLiteral(". ");

    MutableAttributedString card;
    if (titles && !item->title().isEmpty()) {
        MutableAttributedString title(numbers ? numberPrefix + item->title() : item->title(),
            Attributes {{platform::FontAttributeName, QVariant::fromValue(titleFont)}});
        // The colour is laid on the title with its number. The line break is appended afterwards
        // in the body attributes and stays uncoloured.
        if (option(PLMPageLayoutIndexCardsPrintLabelKey)) {
            const QColor color
                = PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelColorForBinderDocument(*item);
            if (color.isValid()) {
                const platform::Range whole(0, title.length());
                title.addAttribute(platform::BackgroundColorAttributeName, color, whole);
                title.addAttribute(
                    platform::ForegroundColorAttributeName, JXColorAdditions::contrastingLabelColor(color), whole);
            }
        }
        card.append(title);
        card.append(AttributedString(QStringLiteral("\n"), bodyAttributes));
    }
    if (option(PLMPageLayoutIndexCardsPrintKeywordsKey)) {
        const AttributedString keywords
            = item->attributedKeywordStringFromProjectKeywords_joinedByString_attributes_underlineByColor(
                PLMBinderMetadataPort::of(m_document).keywordLookup(), QStringLiteral(", "), bodyAttributes, false);
        // No keywords, no line break: otherwise the synopsis would start after an empty line.
        if (!keywords.isEmpty()) {
            card.append(keywords);
            card.append(AttributedString(QStringLiteral("\n"), bodyAttributes));
        }
    }
    QString synopsis = PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item);
    // The number goes before the synopsis only when titles are off, so a card never carries it
    // twice.
    if (!titles && numbers)
        synopsis = numberPrefix + synopsis;
    card.append(AttributedString(synopsis, bodyAttributes));
    return card;
}

QList<AttributedString> PLMDocumentPrinter::indexCardPrintingTexts(const PLMBinderDocumentList& cards)
{
    // Read once for the whole set; the other card options are fetched again for each card.
    const bool ignoreTitlesOnly = pageLayoutAttributes().value(PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey).toBool();
    QList<AttributedString> texts;
    qint64 number = 0;
    for (const PLMBinderDocumentPointer& item : cards) {
        // Counts the left out cards too, so numbers match places in the set: with the second of
        // three skipped, the cards are numbered 1 and 3.
        ++number;
        if (ignoreTitlesOnly && PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item).isEmpty())
            continue;
        texts.append(indexCardPrintingTextForBinderDocument_cardNumber(item, number));
    }
    return texts;
}

platform::PrintInfo PLMDocumentPrinter::indexCardPrintInfo() const
{
    const platform::PrintInfo base = printInfoModifiedForPrinting();
    // Starts from new settings and takes over only paper size, paper name and orientation. The
    // project's margins do not reach the cards; all four are set to 0 and the page is centred.
    platform::PrintInfo info;
    QSizeF paper = base.paperSize();
    platform::PaperOrientation orientation = base.orientation();
    if (pageLayoutAttributes().value(PLMPageLayoutIndexCardsForceLandscapeKey).toBool()) {
        orientation = platform::PaperOrientation::Landscape;
        // Swaps the sides only of upright paper: 595 by 842 becomes 842 by 595, while paper that
        // is already wide stays as it is.
        if (paper.width() < paper.height())
            paper.transpose();
    }
    info.setPaperSize(paper);
    info.setPaperName(base.paperName());
    info.setOrientation(orientation);
    info.setHorizontallyCentered(true);
    info.setVerticallyCentered(true);
    info.setLeftMargin(0);
    info.setRightMargin(0);
    info.setTopMargin(0);
    info.setBottomMargin(0);
    return info;
}

// --- The Print command ----------------------------------------------------------------------------------------

bool PLMDocumentPrinter::printCurrentDocument(PLMDocumentPrintingSource* source, QWidget* parent)
{
    // The null test comes first, so canPrint() is never asked of a missing source.
    if (!source || !source->canPrint()) {
        platform::beep();
        return false;
    }
    const QVariantMap attributes = pageLayoutAttributes();
    // The PDF route gets no page layout attributes, since it follows the document's own page size.
    // Types without a route end in the beep.
    switch (source->documentPrintingType()) {
    case PLMDocumentPrintingSource::TextPrinting:
        return printText(*source, attributes, parent);
    case PLMDocumentPrintingSource::PDFPrinting:
        return printPDF(*source, parent);
    case PLMDocumentPrintingSource::ImagePrinting:
        return printImage(*source, attributes, parent);
    case PLMDocumentPrintingSource::WebArchivePrinting:
        return printWebArchive(*source, attributes, parent);
    case PLMDocumentPrintingSource::IndexCardsPrinting:
        return printIndexCards(*source, attributes, parent);
    case PLMDocumentPrintingSource::OutlinePrinting:
        return printOutline(*source, attributes, parent);
    default:
        platform::beep();
        return false;
    }
}

bool PLMDocumentPrinter::printText(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent)
{
    using namespace plmdocumentprinter;
    const platform::PrintInfo info = withDisposition(printInfoModifiedForPrinting());
    // The source gets the same print info as the view below, so text prepared for the page width
    // fits the page it is laid out on.
    const AttributedString text = source.textToPrintWithPageLayoutAttributes_printInfo(attributes, info);
    JXPageLayoutView view;
    view.setLayoutOrientation(
        PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesVerticalTextLayout() ? 1 : 0);
    view.setPrintInfo(info);
    view.setPrintingSupportsFootnotes(true);
    // Decides who controls widows and orphans: the typesetter for text without footnotes, the view
    // itself for text with them. The two are never switched on together.
    const bool hasFootnotes = containsAttribute(text, JXPageViewFootnoteAttributeName);
    const bool avoidsWidows = platform::UserDefaults::standard().boolForKey(PLMAvoidWidowsAndOrphansInPageView);
    auto typesetter = std::make_unique<JXKWNTypesetter>();
    // Looked up beforehand, so the typesetter does this work only for text that uses the
    // attribute.
    typesetter->setAllowsKeepWithNext(containsAttribute(text, JXKeepWithNextAttributeName));
    typesetter->setAvoidsWidowsAndOrphans(avoidsWidows && !hasFootnotes);
    // Ownership passes to the layout manager here, so the typesetter must be fully set up before
    // this line.
    view.layoutManager()->setTypesetter(std::move(typesetter));
    // Pictures wider than the page shrink, keeping their proportions; none grows.
    view.layoutManager()->setDefaultAttachmentScaling(platform::LayoutManager::ImageScaling::ProportionallyDown);
    // The factor is 0.9 with the preference on; 0 switches hyphenation off.
    platform::LayoutHyphenation::setFactor(*view.layoutManager(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMUseHyphenation")) ? 0.9f : 0.0f);
    if (hasFootnotes && avoidsWidows) {
        view.setProcessWidowAndOrphanControlWithFootnotes(true);
        view.setAvoidWidowsAndOrphansInFootnotes(true);
    }
    JXPageLayoutView::PrintingOptions options;
    // A header from the source wins. The plain page number is used only when there is none and the
    // option asks for it; without either the pages have no header from here.
    if (const std::optional<AttributedString> header
        = source.headerTextForDocumentPrintingType_font_pageLayoutAttributes(
            PLMDocumentPrintingSource::TextPrinting, mostUsedFont(text), attributes)) {
        options.hasDifferentHeaderAndFooterForFirstPages = false;
        options.headerText = *header;
    } else if (attributes.value(PLMPageLayoutPrintPageNumbersKey).toBool()) {
        // The page number where the platform's own header would put it.
        platform::ParagraphStyle right;
        right.setAlignment(platform::TextAlignment::Right);
        QFont font = mostUsedFont(text);
        font.setPointSizeF(10);
        // The header text is a placeholder that becomes each page's number.
        options.headerText = AttributedString(QStringLiteral("<$p>"),
            Attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(right)}});
    }
    view.setPrintingOptions(options);
    // Follows the typesetter, the hyphenation and the options, because the text has to be laid out
    // under all of them.
    view.setUpForPrintingWithText_processFootnotes(text, hasFootnotes);
    platform::PrintInfo jobInfo = info;
    // Asks the view for its paper size after the set-up and not before, so a size changed there
    // reaches the job. If the view has no print info, the earlier one serves.
    jobInfo.setPaperSize(view.printInfo().value_or(info).paperSize());
    platform::PrintOperation operation(view, jobInfo);
    return operation.run(parent);
}

bool PLMDocumentPrinter::printOutline(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent)
{
    const std::optional<AttributedString> text = outlinePrintingText(source);
    // Covers both no shown items and an outline that was empty after trimming.
    if (!text || text->isEmpty()) {
        platform::beep();
        return false;
    }
    const platform::PrintInfo info = withDisposition(printInfoModifiedForPrinting());
    const QFont font = PLMPageLayoutSettings::outlineFont(attributes);
    JXPageLayoutView view;
    view.setLayoutOrientation(
        PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesVerticalTextLayout() ? 1 : 0);
    view.setPrintInfo(info);
    // Printed synopses are hyphenated as printed text is.
    platform::LayoutHyphenation::setFactor(*view.layoutManager(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMUseHyphenation")) ? 0.9f : 0.0f);
    JXPageLayoutView::PrintingOptions options;
    platform::ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    // Page 3 gets the footer - 3 -. Unlike the number on printed text, it does not depend on the
    // page number option.
    options.footerText = AttributedString(QStringLiteral("- <$p> -"),
        Attributes {{platform::FontAttributeName, QVariant::fromValue(font)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}});
    if (const std::optional<AttributedString> header
        = source.headerTextForDocumentPrintingType_font_pageLayoutAttributes(
            PLMDocumentPrintingSource::OutlinePrinting, font, attributes))
        options.headerText = *header;
    view.setPrintingOptions(options);
    // False: the composed outline is laid out without footnote handling.
    view.setUpForPrintingWithText_processFootnotes(*text, false);
    platform::PrintOperation operation(view, info);
    return operation.run(parent);
}

bool PLMDocumentPrinter::printImage(PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent)
{
    platform::PrintInfo info = withDisposition(printInfoModifiedForPrinting());
    info.setHorizontallyCentered(true);
    info.setVerticallyCentered(true);
    const QImage image = source.imageForPrinting();
    // The image is checked before a view is built, so a source without one never opens a print
    // job.
    if (image.isNull()) {
        platform::beep();
        return false;
    }
    // The margins are passed in the order of QMarginsF: left, top, right, bottom. Scaling to fit
    // is left to the view, as the option says.
    PLMImagePrintingView view(image, info.paperSize(),
        QMarginsF(info.leftMargin(), info.topMargin(), info.rightMargin(), info.bottomMargin()),
        attributes.value(PLMPageLayoutScaleImagesToFitKey).toBool());
    platform::PrintOperation operation(view, info);
    return operation.run(parent);
}

bool PLMDocumentPrinter::printPDF(PLMDocumentPrintingSource& source, QWidget* parent)
{
    // A null view means that the path gave no document to print. The view is owned here and, being
    // declared before the operation that refers to it, outlives it.
    std::unique_ptr<PLMPDFPrintingView> view = PLMPDFPrintingView::viewForPath(source.pdfPathForPrinting());
    if (!view) {
        platform::beep();
        return false;
    }
    // New settings: the PDF's own page size, whatever the project's page setup says, no header or footer.
    platform::PrintInfo info;
    info.setPaperSize(view->paperSize());
    // Derived from the page's shape; a square page counts as portrait.
    info.setOrientation(view->paperSize().width() > view->paperSize().height() ? platform::PaperOrientation::Landscape
                                                                               : platform::PaperOrientation::Portrait);
    platform::PrintOperation operation(*view, withDisposition(info));
    return operation.run(parent);
}

bool PLMDocumentPrinter::printIndexCards(
    PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent)
{
    const platform::PrintInfo info = withDisposition(indexCardPrintInfo());
    const QList<AttributedString> texts = indexCardPrintingTexts(source.indexCards());
    // Empty when the source has no cards, or when leaving out those with titles only removed them
    // all.
    if (texts.isEmpty()) {
        platform::beep();
        return false;
    }
    JXIndexCardPrintingView view(info);
    view.setDrawsCuttingGuides(attributes.value(PLMPageLayoutIndexCardsPrintCuttingGuideKey).toBool());
    view.setUpForPrintingWithIndexCardTexts(texts);
    // Uses the view's print info, not the one it was made from, so the job follows the settings
    // the view works with.
    platform::PrintOperation operation(view, view.printInfo());
    return operation.run(parent);
}

bool PLMDocumentPrinter::printWebArchive(
    PLMDocumentPrintingSource& source, const QVariantMap& attributes, QWidget* parent)
{
    // A borrowed pointer: it is not deleted here and has to stay valid until run() returns.
    platform::PrintableView* view
        = source.webDocumentViewForPrinting(attributes.value(PLMPageLayoutPrintWebBackgroundsKey).toBool());
    if (!view) {
        // No web view offers a printable form yet.
        platform::beep();
        return false;
    }
    platform::PrintInfo info = withDisposition(printInfoModifiedForPrinting());
    // Here the page numbers are left to the platform's own header and footer, whereas printText()
    // builds a header of its own.
    info.dictionary().insert(
        platform::PrintHeaderAndFooter, attributes.value(PLMPageLayoutPrintPageNumbersKey).toBool());
    platform::PrintOperation operation(*view, info);
    return operation.run(parent);
}
