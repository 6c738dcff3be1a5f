/*
 * Rewrites a book's attributed text into markup for the converter in two separate passes, one for
 * images and one for footnotes. The image pass writes picture files to a folder, or embeds
 * equations as MathML, then swaps each handled picture for an image tag whose reference is
 * appended to the end of the text. The footnote pass moves note bodies into a shared notes text
 * and leaves numbered links behind. Lists of written images and two footnote counters outlive a
 * call, so chapters influence those processed after them and have to be passed in reading order
 * for the numbers to follow it.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/conversion/JXStringFootnoteNumbers.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXMathTypeHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
// The math helper keeps a guarded pointer to the text view it edits in, which needs the class whole.
#include "platform/text/TextView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace plmebookgeneratorimagesandnotes {

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

bool writeImageFileImg(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFile(path, data);
}

// Finds the paragraph holding an index, leaving out its closing newline. In "ab\ncd", index 3
// gives location 3 and length 2, while index 2, the newline itself, gives the paragraph it ends:
// location 0, length 2. An index equal to the string's size is accepted, and a blank line yields
// length 0.
Range paragraphRangeImg(const QString& string, qsizetype index)
{
    qsizetype start = index;
    while (start > 0 && string.at(start - 1) != u'\n')
        --start;
    qsizetype end = index;
    while (end < string.size() && string.at(end) != u'\n')
        ++end;
    return Range(start, end - start);
}

// Cuts out everything from the first opening math tag to the last closing one, so text around the
// equation is dropped. Returns an empty string when no complete pair is found, which the caller
// takes to mean an ordinary image.
QString mathMLFromText(const QString& text)
{
    qsizetype open = text.indexOf(QStringLiteral("<math"));
    qsizetype close = text.lastIndexOf(QStringLiteral("</math>"));
    // The 7 added to the position is the length of the closing tag, so the tag itself is kept; the
    // prefixed form below needs 11.
    if (open >= 0 && close > open)
        return text.mid(open, close + 7 - open);
    open = text.indexOf(QStringLiteral("<mml:math"));
    close = text.lastIndexOf(QStringLiteral("</mml:math>"));
    if (open >= 0 && close > open) {
        QString math = text.mid(open, close + 11 - open);
        // Two removals turn prefixed MathML into the plain form. The first strips the prefix from
        // element names; the second shortens the namespace declaration from xmlns:mml to xmlns, so
        // the now unprefixed elements still belong to the MathML namespace.
        math.remove(QStringLiteral("mml:"));
        math.remove(QStringLiteral(":mml"));
        return math;
    }
    return {};
}

// Attributes for inserted markup: the raw markup flag, the user font and the paragraph style of
// the text around it. Carrying the style over keeps the markup in line with its paragraph; the
// default style steps in when there is none, as with an empty note body.
Attributes markupAttributesImg(const Attributes& paragraph)
{
    return {{platform::FontAttributeName, platform::FontManager::userFont()},
        {platform::ParagraphStyleAttributeName,
            paragraph.contains(platform::ParagraphStyleAttributeName)
                ? paragraph.value(platform::ParagraphStyleAttributeName)
                : QVariant::fromValue(ParagraphStyle::defaultParagraphStyle())},
        {PLMCompileRawMarkupStyleAttributeName, true}};
}

} // namespace plmebookgeneratorimagesandnotes

using namespace plmebookgeneratorimagesandnotes;

// Works in two phases: the enumeration writes files and collects replacements without touching the
// text, then the edits are made together. Both output pointers may be null.
void PLMEBookGenerator::insertMMDImageTagsIntoText_imagesFolder_imageSubpaths_containsMathML(
    MutableAttributedString& text, const QString& imagesFolder, QStringList* imageSubpaths, bool* containsMathML)
{
    if (imageSubpaths)
        imageSubpaths->clear();
    if (containsMathML)
        *containsMathML = false;
    const QVariantMap format = m_compileDraftHelper ? m_compileDraftHelper->formatCompileOptions() : QVariantMap();
    const bool embedMathML = m_eBookType == EPub3 && format.value(PLMCompileFormatEBookEmbedEquationsAsMathML).toBool();
    // A missing setting converts to 0, which turns the full width rule further down off.
    const qint64 fullWidth = format.value(PLMCompileFormatHTMLFullPageImageWidth).toLongLong();
    struct Replacement {
        Range range;
        QString markup;
        bool isMathML = false;
    };
    QList<Replacement> replacements;
    QStringList references;
    // Shared by all images of one call, so the helper can see the identifiers already handed out
    // when it is asked for a unique one.
    QVariantMap identifiers;
    const QString imagesName = imagesFolderName();
    JXAttributedStringAttachmentsMac::enumerateImagesInRange_includingSymbolicLinks_usingBlock(text,
        Range(0, text.length()), true,
        [&](const platform::Image& image, const QByteArray& data, const QString& filename, Range range, Range&, bool&) {
            QString name = filename.isEmpty() ? QStringLiteral("image") : filename;
            QString extension = QFileInfo(name).suffix().toLower();
            QString mathML;
            // PDF pictures with one of these name prefixes have their MathML read from the PDF
            // data; the others rely on the MathML attribute at the image's position.
            if (extension == QLatin1String("pdf")
                && (name.startsWith(JXMathTypeImageNamePrefix) || name.startsWith(QStringLiteral("Pasted"))))
                mathML = JXMathTypeHelper::mathMLStringForPDFData(data);
            else
                mathML = mathMLFromText(text.attribute(JXImageMathMLAttributeName, range.location).toString());
            if (!mathML.isEmpty() && embedMathML) {
                const Range paragraph = paragraphRangeImg(text.string(), range.location);
                const Range trimmed
                    = JXMutableAttributedStringMultiMarkdown::mmdRangeTrimmedForRawMarkupAttributes_fromRange(
                        text, {PLMCompileRawMarkupStyleAttributeName}, paragraph);
                // Anything beyond the single attachment character means the equation shares its
                // paragraph with text, so a block equation has to become inline. The 15 below is
                // the length of the matched display attribute.
                if (trimmed.length > 1
                    || text.string().mid(paragraph.location, paragraph.length).trimmed().size() > 1) {
                    const qsizetype block = mathML.indexOf(QStringLiteral("display=\"block\""), 0, Qt::CaseInsensitive);
                    if (block >= 0)
                        mathML.replace(block, 15, QStringLiteral("display=\"inline\""));
                }
                replacements.append({range, mathML, true});
                if (containsMathML)
                    *containsMathML = true;
                // An embedded equation needs no picture file, reference or caption, so the rest of
                // the block is skipped.
                return;
            }
            // Equations that stay pictures get one common base name, so the second one in a folder
            // meets an existing path and is told apart by the checks on existing files below.
            if (!mathML.isEmpty())
                name = QStringLiteral("%1%2.%3").arg(QStringLiteral("MathTypeEquation"), QString(), extension);
            // The name is made fit for MultiMarkdown, then loses at most one underscore at each
            // end. If nothing is left, "image" stands in, so the path has a base name.
            QString base = JXStringAdditions::validMultiMarkdownImageFilename(QFileInfo(name).completeBaseName());
            if (base.startsWith(u'_'))
                base.remove(0, 1);
            if (base.endsWith(u'_'))
                base.chop(1);
            if (base.isEmpty())
                base = QStringLiteral("image");
            QByteArray bytes = data;
            const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
            // Only JPEG keeps its format. Everything else, including a picture without an
            // extension, ends up as PNG; data that already starts with the PNG signature is kept
            // as it is, and the extension is changed to match.
            if (!jpeg) {
                extension = QStringLiteral("png");
                if (!bytes.startsWith("\x89PNG"))
                    bytes = JXImageAdditions::representationUsingType_PDFResolution_useJPEGCompression_info(
                        image, platform::BitmapImageFileType::PNG, 300, false);
            }
            QString path = QDir(imagesFolder).filePath(base + u'.' + extension);
            bool write = true;
            // A taken path has three outcomes. A picture marked as repeating reuses the file; one
            // whose bytes were written before reuses that earlier file if extension and base name
            // fit; otherwise a new unique path is made, so a different picture of the same name
            // does not overwrite the first.
            if (QFileInfo::exists(path)) {
                if (text.attribute(JXRepeatingImageAttributeName, range.location).isValid()) {
                    write = false;
                } else {
                    const qsizetype known = m_usedImageData.indexOf(QVariant(bytes));
                    const QString knownPath = known >= 0 ? m_usedImagePaths.value(known) : QString();
                    if (!knownPath.isEmpty() && QFileInfo(knownPath).suffix().toLower() == extension
                        && QFileInfo(knownPath).completeBaseName().startsWith(base)) {
                        path = knownPath;
                        write = false;
                    } else {
                        path = JXFileManagerAdditions::uniquePathForPath_numberSeparator(path, QString());
                    }
                }
            }
            if (write) {
                // With no data or a failed write the picture stays in the text untouched, and no
                // reference to a nonexistent file is added.
                if (bytes.isEmpty() || !writeImageFileImg(path, bytes))
                    return;
                // These two lists run in parallel: the lookup above uses an index found in one to
                // read the other, so they must be appended to together.
                m_usedImageData.append(QVariant(bytes));
                m_usedImagePaths.append(path);
                if (imageSubpaths)
                    imageSubpaths->append(imagesName + u'/' + QFileInfo(path).fileName());
            }
            const QString subpath = imagesName + u'/' + QFileInfo(path).fileName();
            QString size;
            const QVariant percent = text.attribute(PLMCompileImageWidthPercentAttributeName, range.location);
            // The size is chosen in order: an explicit percentage first, then full width for
            // pictures at least as wide as the setting, then a size in pixels. That last one is
            // left out when the best representation has exactly as many pixels as the image's
            // size. A 600 by 400 image backed by 1200 by 800 pixels gets 600px and 400px; backed
            // by 600 by 400 pixels it gets no size.
            if (!percent.toString().isEmpty()) {
                size = QStringLiteral(" width=\"%1\"").arg(percent.toString());
            } else {
                const qint64 width = std::llround(image.size().width());
                const qint64 height = std::llround(image.size().height());
                const std::optional<platform::ImageRep> best
                    = image.bestRepresentationForRect(QRectF(QPointF(), image.size()));
                if (fullWidth > 0 && width >= fullWidth)
                    size = QStringLiteral(" width=\"100%\"");
                else if (!(best && best->pixelsWide() == width && best->pixelsHigh() == height))
                    size = QStringLiteral(" width=%1px height=%2px").arg(width).arg(height);
            }
            // A caption is the paragraph next to an image alone in its paragraph: "[text]" in caption style.
            Range replaced = range;
            QString caption;
            const Range paragraph = paragraphRangeImg(text.string(), range.location);
            if (paragraph.length == 1) {
                // Tests the paragraph at an index and, on a match, stores the caption without its
                // brackets. At least two characters must stand between them, since a length of 3
                // or less is refused.
                const auto captionAt = [&](qsizetype index) -> bool {
                    if (index < 0 || index >= text.length())
                        return false;
                    const Range candidate = paragraphRangeImg(text.string(), index);
                    const QString words = text.string().mid(candidate.location, candidate.length);
                    if (words.size() <= 3 || !words.startsWith(u'[') || !words.endsWith(u']')
                        || text.attribute(JXMultiMarkdownBlockStyleAttributeName, candidate.location).toLongLong()
                            != JXMultiMarkdownCaption)
                        return false;
                    caption = words.mid(1, words.size() - 2);
                    // Widens the replaced range to span image and caption together with any blank
                    // line between them, so the caption does not also remain as body text.
                    const qsizetype from = std::min(candidate.location, replaced.location);
                    const qsizetype to
                        = std::max(candidate.location + candidate.length, replaced.location + replaced.length);
                    replaced = Range(from, to - from);
                    return true;
                };
                // The converter's blank line may stand between image and caption.
                if (!captionAt(paragraph.location + paragraph.length + 1)
                    && !captionAt(paragraph.location + paragraph.length + 2) && !captionAt(paragraph.location - 2))
                    captionAt(paragraph.location - 3);
            }
            // Each tag adds its own reference line, even when two pictures share a file, so the
            // identifiers must differ; otherwise the second picture could pick up the first one's
            // size.
            const QString identifier
                = PLMCompileDraftHelper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
                    identifiers, QFileInfo(path).fileName(), size, true);
            replacements.append({replaced, QStringLiteral("![%1][%2]").arg(caption, identifier)});
            references.append(QStringLiteral("[%1]: %2%3").arg(identifier, subpath, size));
        });
    // The ranges describe the text as it was enumerated, so the replacements are made in one go
    // from the end, where a change of length cannot shift those still to come.
    PLMCompileTextEdits::replacePicturesWithMarkupFromEnd(text, replacements);
    // The references come last, each after a blank line so that it forms a paragraph of its own.
    for (const QString& reference : std::as_const(references))
        text.append(AttributedString(QStringLiteral("\n\n") + reference));
}

// Note bodies are appended to footnotesText in reading order, while the returned copy has its
// notes replaced by links from the end backwards. Without a notes text, a helper or any notes, the
// source comes back unchanged and the counters do not move.
AttributedString PLMEBookGenerator::attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText(
    const AttributedString& source, const QVariantMap& titleInfo, MutableAttributedString* footnotesText)
{
    if (!footnotesText || !m_compileDraftHelper)
        return source;
    QList<Range> notes;
    source.enumerateAttribute(
        JXFootnoteAttributeName, Range(0, source.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.isValid() && !value.isNull() && value.toBool())
                notes.append(range);
        });
    if (notes.isEmpty())
        return source;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();
    const bool popUp = m_eBookType == EPub3 && project.value(PLMCompileProjectEBookUsePopUpFootnotes).toBool();
    // Pop-up notes rule out grouping, so they get no chapter headings and their numbering runs on
    // through the book.
    const bool grouped = !popUp && format.value(PLMCompileFormatGroupEndnotesByChapter).toBool();
    const quint64 numberStyle = format.value(PLMCompileFormatEndnotesStyle).toULongLong();
    const QString fileName = titleInfo.value(QStringLiteral("Filename")).toString();
    // Looks up the project style assigned to a compile format key and returns its attributes
    // together with its ID. Returns nothing when no style is assigned or the project has none with
    // that ID, leaving the fallback to the caller.
    const auto styleAttributes = [&](const QString& key) -> std::optional<Attributes> {
        const QString id = projectStyleIDForCompileStyleID(format.value(key).toString());
        if (id.isEmpty())
            return std::nullopt;
        for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles())
            if (style && style->uuid() == id) {
                Attributes attributes = style->attributes();
                attributes.insert(JXParagraphStyleIDAttributeName, id);
                return attributes;
            }
        return std::nullopt;
    };
    if (grouped) {
        if (footnotesText->length() > 0) {
            const qsizetype end = footnotesText->length();
            footnotesText->append(AttributedString(QStringLiteral("\n\n"), footnotesText->attributesAtIndex(end - 1)));
            // The first of the two newlines ends the previous note, so it keeps that note's
            // paragraph style ID. The second is a blank paragraph and must not carry it. The
            // character style ID is taken off both.
            footnotesText->removeAttribute(JXParagraphStyleIDAttributeName, Range(footnotesText->length() - 1, 1));
            footnotesText->removeAttribute(JXCharacterStyleIDAttributeName, Range(footnotesText->length() - 2, 2));
        }
        const Attributes heading
            = styleAttributes(PLMCompileFormatEndnotesSectionSubheadingsStyleIdentifier)
                  .value_or(Attributes {{platform::FontAttributeName, platform::FontManager::userFont()},
                      {platform::ParagraphStyleAttributeName,
                          QVariant::fromValue(ParagraphStyle::defaultParagraphStyle())}});
        // Reached only when the chapter has notes, so a chapter without any leaves no lone
        // heading.
        footnotesText->append(AttributedString(titleInfo.value(QStringLiteral("FullTitle")).toString(), heading));
    }
    const std::optional<Attributes> noteStyle = styleAttributes(PLMCompileFormatFootnotesStyleIdentifier);
    MutableAttributedString text(source);
    // From the end, so earlier ranges stay where they are; numbers follow the text's order.
    qint64 number = eBookFootnoteNumber;
    qint64 identifier = eBookFootnoteID;
    QList<std::pair<qint64, qint64>> numbers;
    // Numbers are fixed up front because the two loops below run in opposite directions and must
    // agree. With the counters at 1 and 4, two notes get the pairs 1, 4 and 2, 5: the first value
    // is shown to the reader, the second names the anchor.
    for (qsizetype index = 0; index < notes.size(); ++index)
        numbers.append({number++, identifier++});
    for (qsizetype index = 0; index < notes.size(); ++index) {
        const Range note = notes.at(index);
        const auto [marker, id] = numbers.at(index);
        MutableAttributedString body(source.attributedSubstring(note));
        // The note's text trimmed, without blocks or alignment. Its first paragraph follows the note's label, so
        // it is no list item; lists after it stay lists (as plain paragraphs their items would be wrapped in a
        // paragraph element that the list conversion then breaks open).
        qsizetype from = 0, to = body.length();
        while (from < to && body.string().at(from).isSpace())
            ++from;
        while (to > from && body.string().at(to - 1).isSpace())
            --to;
        // Trimming comes before the paragraph and run positions are worked out, since those refer
        // to the trimmed body. A note of nothing but spaces becomes empty, and the steps below
        // allow for that.
        body.setAttributedString(body.attributedSubstring(Range(from, to - from)));
        body.removeAttribute(JXFootnoteAttributeName, Range(0, body.length()));
        const qsizetype firstParagraphEnd = [&] {
            const qsizetype newline = body.string().indexOf(u'\n');
            return newline < 0 ? body.length() : newline + 1;
        }();
        for (qsizetype at = 0; at < body.length();) {
            Range run;
            // The search is limited to the end of the first paragraph while inside it, so a style
            // run covering several paragraphs is split there. For "ab\ncd" with one style
            // throughout, the runs are 0 to 3 and 3 to 5, and only the first loses its lists.
            const QVariant value = body.attribute(platform::ParagraphStyleAttributeName, at, &run,
                Range(at, (at < firstParagraphEnd ? firstParagraphEnd : body.length()) - at));
            if (value.canConvert<ParagraphStyle>()) {
                ParagraphStyle style = value.value<ParagraphStyle>();
                if (run.location < firstParagraphEnd)
                    style.setTextLists({});
                style.setTextBlocks({});
                style.setAlignment(platform::TextAlignment::Natural);
                body.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
            }
            at = run.location + run.length;
        }
        // The assigned footnote style is laid over the whole body. Without one, only the paragraph
        // style ID is dropped, and the formatting the note already had remains.
        if (noteStyle) {
            body.addAttributes(*noteStyle, Range(0, body.length()));
        } else {
            body.removeAttribute(JXParagraphStyleIDAttributeName, Range(0, body.length()));
        }
        const Attributes first = body.length() > 0 ? body.attributesAtIndex(0) : Attributes();
        // Separates a note from whatever precedes it, be it a heading or another note; the very
        // first text gets no leading newline.
        if (footnotesText->length() > 0)
            footnotesText->append(AttributedString(QStringLiteral("\n"), markupAttributesImg(first)));
        const QString label = JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(marker, numberStyle);
        // A pop-up note is wrapped in an aside element carrying the anchor and shows no number of
        // its own. Other notes begin with a label that links back to the chapter file. The label
        // and the marker in the chapter use the same anchor name in different files, so each can
        // point to the other.
        if (popUp) {
            footnotesText->append(AttributedString(
                QStringLiteral("<aside id=\"fn%1\" epub:type=\"footnote\">\n").arg(id), markupAttributesImg(first)));
        } else {
            const QString back = QStringLiteral("<a href=\"%1#fn%2\" class=\"fn-label\" id=\"fn%2\">%3%4</a> ")
                                     .arg(fileName.toHtmlEscaped())
                                     .arg(id)
                                     .arg(label, numberStyle == 5 ? QString() : QStringLiteral("."));
            footnotesText->append(AttributedString(back, markupAttributesImg(first)));
        }
        footnotesText->append(body);
        if (popUp)
            footnotesText->append(AttributedString(QStringLiteral("\n</aside>"), markupAttributesImg(first)));
    }
    for (qsizetype index = notes.size() - 1; index >= 0; --index) {
        Range note = notes.at(index);
        const auto [marker, id] = numbers.at(index);
        // The replaced range ends before the newline of the paragraph the note starts in, so the
        // link does not join that paragraph to the next one.
        const Range paragraph = paragraphRangeImg(source.string(), note.location);
        if (note.location + note.length > paragraph.location + paragraph.length)
            note.length = paragraph.location + paragraph.length - note.location;
        const QString reference = popUp
            ? QStringLiteral("<a href=\"footnotes.xhtml#fn%1\" class=\"fn-marker\" id=\"fn%1\" epub:type=\"noteref\">")
                  .arg(id)
            : QStringLiteral("<a href=\"footnotes.xhtml#fn%1\" class=\"fn-marker\" id=\"fn%1\">").arg(id);
        // Read from the source, whose positions still match the note ranges, so the link takes on
        // the paragraph style of the place it stands in.
        Attributes attributes = markupAttributesImg(source.attributesAtIndex(note.location));
        text.replaceCharacters(note,
            AttributedString(reference
                    + JXStringAttributedStringAdditions::stringFromInteger_footnoteStyle(marker, numberStyle)
                    + QStringLiteral("</a>"),
                attributes));
    }
    // Grouped notes start again at 1 in the next chapter, while the anchor number keeps rising.
    // All chapters share one notes document, so restarting the anchors too would give two notes
    // the same one.
    eBookFootnoteNumber = grouped ? 1 : number;
    eBookFootnoteID = identifier;
    return text;
}
