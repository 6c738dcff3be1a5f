/*
 * Splits the compiled text at its page breaks and makes one HTML file from each part that isn't
 * blank, along with the cover, notes and contents pages of the book. Each part gets a title record
 * and a file name, has its links and notes rewritten, and is queued as a page. Notes pile up in
 * one text during that loop, and the contents list needs the finished manifest, so those two pages
 * are built after it. The queued pages are then written in one call, which leaves its outcome in
 * the page records. Note numbers and IDs are members of the generator, so the parts have to be
 * handled in reading order.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMEBookFileStartTitles.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXCSSJoiner.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXDictionaryTextAttributes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace plmebookgeneratorhtml4content {

// Uses the class name as translation context, so texts from this free function are looked up with
// those of the generator.
QString trH4(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Both keys are read back by name later: a record without "FullTitle" is left off the generated
// contents page, and "Filename" is how the cover and notes files are recognised. No "BinderUUID"
// is set, which marks the record as having no binder document.
QVariantMap recordH4(const QString& title, const QString& fileName)
{
    return QVariantMap {{QStringLiteral("FullTitle"), title}, {QStringLiteral("Filename"), fileName}};
}

// Empty text counts as blank too, because all_of holds for no characters. A part holding just an
// image is not blank, since the attachment character is not a space.
bool isBlankH4(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// A key that is present but holds empty text also gives the fallback, so a cleared title field
// behaves like one never set.
QString optionStringH4(const QVariantMap& options, const QString& key, const QString& fallback)
{
    const QString value = options.value(key).toString();
    return value.isEmpty() ? fallback : value;
}

// An index past the end, a missing attribute or a value of another type gives the user font, so
// callers need not check the text's length first.
QFont fontAtH4(const platform::AttributedString& text, qsizetype index)
{
    const QVariant value = text.length() > index ? text.attribute(platform::FontAttributeName, index) : QVariant();
    return value.metaType() == QMetaType::fromType<QFont>() ? value.value<QFont>() : platform::FontManager::userFont();
}

// Entries keep the order in which they were first met, so an image used on two pages is listed
// once, at its first place.
void addAvoidingDuplicatesH4(QStringList& list, const QStringList& added)
{
    for (const QString& entry : added)
        if (!list.contains(entry))
            list.append(entry);
}

} // namespace plmebookgeneratorhtml4content

using namespace plmebookgeneratorhtml4content;

// The title is inserted even when it is empty, and without a draft helper it is the empty string.
// kindleHTMLAttributes relies on that when it tests for an empty title.
QVariantMap PLMEBookGenerator::ePubHTMLAttributes() const
{
    QVariantMap attributes {{platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType},
        {platform::CharacterEncodingDocumentAttribute, 4}, {platform::PrefixSpacesDocumentAttribute, 2},
        {platform::ExcludedElementsDocumentAttribute,
            QStringList {QStringLiteral("APPLET"), QStringLiteral("BASEFONT"), QStringLiteral("CENTER"),
                QStringLiteral("DIR"), QStringLiteral("FONT"), QStringLiteral("ISINDEX"), QStringLiteral("MENU"),
                QStringLiteral("S"), QStringLiteral("STRIKE"), QStringLiteral("U")}},
        {platform::InlineHeadingStylesDocumentAttribute, true}};
    attributes.insert(platform::TitleDocumentAttribute,
        m_compileDraftHelper ? m_compileDraftHelper->metaDataProjectTitle() : QString());
    return attributes;
}

// Differs from the ePub options in one case: an empty title is replaced by the project's file name
// without its last extension, so "Novel.v2.ext" would give "Novel.v2".
QVariantMap PLMEBookGenerator::kindleHTMLAttributes() const
{
    QVariantMap attributes = ePubHTMLAttributes();
    if (attributes.value(platform::TitleDocumentAttribute).toString().isEmpty() && mainDocument())
        attributes.insert(platform::TitleDocumentAttribute,
            QFileInfo(PLMProjectPathPort::of(mainDocument())->projectPath()).completeBaseName());
    return attributes;
}

// Walks the paragraph style runs from the start and stops at the first with a header level above
// 0. The range covers that style run, and the attributes are those of its first character, so a
// font change later in the heading has no influence.
std::optional<platform::Attributes> PLMEBookGenerator::firstHeaderAttributesWithEffectiveRange(
    platform::Range* range) const
{
    // Set before any return, so a caller never reads an old range when there is no heading.
    if (range)
        *range = platform::Range::notFound();
    if (!m_textContent || m_textContent->isEmpty())
        return std::nullopt;
    const platform::AttributedString& text = *m_textContent;
    qsizetype index = 0;
    while (index < text.length()) {
        platform::Range run;
        const QVariant value = text.attribute(
            platform::ParagraphStyleAttributeName, index, &run, platform::Range(index, text.length() - index));
        if (value.metaType() == QMetaType::fromType<platform::ParagraphStyle>()
            && value.value<platform::ParagraphStyle>().headerLevel() > 0) {
            if (range)
                *range = run;
            return JXDictionaryTextAttributes::dictionaryByRemovingNonStandardTextAttributes(
                text.attributesAtIndex(run.location));
        }
        // The step is at least one character, so the loop ends even if a run comes back empty.
        index = std::max(run.max(), index + 1);
    }
    return std::nullopt;
}

// Builds the text of the contents page: a title that imitates the book's first heading, then one
// linked line for each usable manifest record. It works from the flat manifest, so entries are not
// nested. Links to binder documents still have to be turned into file links, which the caller does
// with its link info.
platform::AttributedString PLMEBookGenerator::html4eBookTableOfContentsForManifestInfo_mostCommonTextFont(
    const QVariantList& manifestInfo, const std::optional<QFont>& baseFont) const
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    // Bold and italic are taken off, so a book set mainly in an italic font still gets upright
    // entries.
    const QFont entryFont = platform::FontManager::convertFontToNotHaveTrait(
        baseFont.value_or(platform::FontManager::userFont()), platform::BoldFontMask | platform::ItalicFontMask);

    // The contents title follows the letter case of the first heading, so the page looks like the
    // chapters around it.
    enum class Case { Unchanged, Upper, Lower, SmallCaps } letterCase = Case::Unchanged;
    platform::Range headingRange;
    std::optional<platform::Attributes> heading = firstHeaderAttributesWithEffectiveRange(&headingRange);
    // A heading is found only in text that exists and isn't empty, so m_textContent can be
    // dereferenced here without another check.
    if (heading && headingRange.length > 0) {
        const platform::AttributedString headingText = m_textContent->attributedSubstring(headingRange);
        const QString plain = stringWithoutAnchorPrefix(headingText.string()).trimmed();
        // The small caps test comes first, so a heading that passes it is not judged by its
        // letters alone. The other two tests compare both ways: "CHAPTER 1" equals its upper form
        // and not its lower one, so it counts as upper case, while a bare "1" equals both and
        // leaves the title unchanged.
        if (JXAttributedStringUtilities::isFakedSmallCapsWithLowercaseScale(headingText, 0.6))
            letterCase = Case::SmallCaps;
        else if (plain == plain.toUpper() && plain != plain.toLower())
            letterCase = Case::Upper;
        else if (plain == plain.toLower() && plain != plain.toUpper())
            letterCase = Case::Lower;
    } else {
        // Without a heading to copy, the title gets a look of its own: an entry font of 12 points
        // gives a bold, centred title of 18 points at header level 1.
        QFont bold = platform::FontManager::convertFontToHaveTrait(entryFont, platform::BoldFontMask);
        bold.setPointSizeF(entryFont.pointSizeF() * 1.5);
        platform::ParagraphStyle style;
        style.setLineHeightMultiple(1.5);
        style.setAlignment(platform::TextAlignment::Center);
        style.setHeaderLevel(1);
        heading = platform::Attributes {
            {platform::FontAttributeName, bold}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    }
    platform::ParagraphStyle entryStyle;
    entryStyle.setLineHeightMultiple(1.5);
    if (project.value(PLMCompileProjectEBookCenterHTMLToC).toBool())
        entryStyle.setAlignment(platform::TextAlignment::Center);
    const platform::Attributes entry {{platform::FontAttributeName, entryFont},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(entryStyle)}};

    QString title = optionStringH4(project, PLMCompileProjectEBookHTMLToCTitle, trH4("Contents"));
    platform::MutableAttributedString contents;
    // The scale of 0.6 is the one used for recognising small caps above; the two have to stay
    // equal for the title to match the heading.
    if (letterCase == Case::SmallCaps)
        contents.append(
            JXAttributedStringUtilities::smallCapsAttributedStringWithLowercaseScale_allowsTypographicalSmallCaps(
                platform::AttributedString(title, *heading), 0.6, false));
    else
        contents.append(platform::AttributedString(letterCase == Case::Upper ? title.toUpper()
                : letterCase == Case::Lower                                  ? title.toLower()
                                                                             : title,
            *heading));
    // The break after the title carries the entry's attributes, not the heading's.
    contents.append(platform::AttributedString(QStringLiteral("\n"), entry));
    bool first = true;
    for (const QVariant& item : manifestInfo) {
        const QVariantMap info = item.toMap();
        const QString fullTitle = info.value(QStringLiteral("FullTitle")).toString();
        const QString uuid = info.value(QStringLiteral("BinderUUID")).toString();
        const bool notes = info.value(QStringLiteral("Filename")).toString() == QLatin1String("footnotes.xhtml");
        // Skips records that have no title or no binder document to link to. The cover record
        // falls out here for lack of a UUID; the notes page has none either and is let through by
        // its file name.
        if (!info.contains(QStringLiteral("FullTitle")) || (uuid.isEmpty() && !notes))
            continue;
        // The break goes before each entry but the first, so the page does not end in an empty
        // line. It repeats the attributes of the last character written.
        if (!first)
            contents.append(
                platform::AttributedString(QStringLiteral("\n"), contents.attributesAtIndex(contents.length() - 1)));
        first = false;
        platform::Attributes linked = entry;
        // The notes page belongs to no binder document, so its entry points straight at the file.
        linked.insert(platform::LinkAttributeName,
            notes ? QStringLiteral("footnotes.xhtml") : JXURLAdditions::plumenerLinkURLFromUniqueID(uuid));
        contents.append(platform::AttributedString(fullTitle, linked));
    }
    return contents;
}

// Any of the output pointers may be null. With no text or no draft helper it returns false and
// leaves the error as it was; later failures fill the error, and the lists gathered so far are
// still handed out.
bool PLMEBookGenerator::
    writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
        const QString& contentFolder, const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfoOut,
        QVariantList* tocInfoOut, QStringList* cssFilesOut, QStringList* imageFilesOut, QString* startHTMLFilenameOut,
        platform::Error* error)
{
    // The outputs are emptied before the first return, so a failed call does not leave results of
    // an earlier one in them.
    for (QVariantList* list : {manifestInfoOut, tocInfoOut})
        if (list)
            list->clear();
    for (QStringList* list : {cssFilesOut, imageFilesOut})
        if (list)
            list->clear();
    if (startHTMLFilenameOut)
        startHTMLFilenameOut->clear();
    if (!m_textContent || !m_compileDraftHelper)
        return false;
    const platform::AttributedString& whole = *m_textContent;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();

    //  The run's working state.
    QVariantMap htmlAttributes = m_eBookType == KindleLegacy ? kindleHTMLAttributes() : ePubHTMLAttributes();
    // Font, size and alignment are measured over the whole book and not per file, so a chapter in
    // unusual formatting is compared with the same base as the rest.
    const double baseFontSize = JXAttributedStringAttributeUtilities::mostCommonFontSize(whole);
    const std::optional<QFont> baseFont = JXAttributedStringDiffExtensions::mostUsedFont(whole);
    const int baseAlignment = JXAttributedStringAttributeUtilities::mostCommonTextAlignment(whole);
    const bool hasImages = JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(
        whole, platform::Range(0, whole.length()), nullptr, nullptr)
                               .has_value();
    if (hasImages) {
        // The folder's name is translated, so it differs with the language. The same string goes
        // into the options as the subpath, which keeps folder and links in step.
        const QString images = trH4("images");
        const QString folder = QDir(contentFolder).filePath(images);
        // A folder left from before is used again. If it can neither be found nor made, the image
        // options stay unset and the run goes on.
        if (QFileInfo(folder).isDir() || QDir(contentFolder).mkdir(images)) {
            htmlAttributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImagesFolderDocumentAttribute, folder);
            htmlAttributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImagesFolderSubpathDocumentAttribute, images);
            htmlAttributes.insert(
                JXAttributedStringHTMLAdditions::JXHTMLStripWhitespaceFromImageFilenamesAttribute, true);
            // A width of zero, or a value that isn't a number, sets no full-page width.
            if (const qint64 width = format.value(PLMCompileFormatHTMLFullPageImageWidth).toLongLong(); width > 0)
                htmlAttributes.insert(JXAttributedStringHTMLAdditions::JXHTMLImageFullPageWidth, width);
        }
    }
    const QList<platform::AttributedString> components = textComponentsSplitAtPageBreaks(whole);
    // Untitled chapters still name the files they start, in the contents and as link targets.
    const PLMEBookFileStartTitles fileStarts = fileStartTitlesOf(whole);
    // Built from all parts before the first is handled, so a link in chapter 1 can already point
    // into chapter 9.
    QVariantMap linkInfo = linkInfoForTextComponents(components);
    fileStarts.addAncestorLinks(linkInfo);
    bool textHasNotes = false;
    // One valid note is enough to know, so the search stops there. Without any, notesText stays
    // unset and the note step below gets a null pointer.
    whole.enumerateAttribute(JXFootnoteAttributeName, platform::Range(0, whole.length()), {},
        [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid() && !value.isNull())
                textHasNotes = stop = true;
        });
    std::optional<platform::MutableAttributedString> notesText;
    if (textHasNotes)
        notesText.emplace();
    QVariantList manifest, contents;
    QStringList cssFiles, imageFiles;
    qint64 fileNumber = 0;
    // An index of -1 means the page has not been met.
    qsizetype contentsPageIndex = -1, notesContentsIndex = -1, notesManifestIndex = -1;
    bool contentsSeen = false, customContentsPlaceholder = false, notesSeen = false, startChosen = false;
    std::optional<platform::AttributedString> notesPlacement;
    QString startFile;
    // These counters are members, so without the reset a second run on the same generator would go
    // on from the numbers of the first.
    eBookFootnoteNumber = 1;
    eBookFootnoteID = 1;

    const bool generateContents = project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    const bool startAfterFrontMatter = project.value(PLMCompileProjectEBookStartsAfterFrontMatter).toBool();
    const bool flat = project.value(PLMCompileProjectEBookUseFlatTOC).toBool();
    const bool convertLinks = project.value(PLMCompileProjectHTMLConvertPlumenerLinks).toBool();

    //  The cover page.
    if (m_eBookType == EPub2 && shouldGenerateHTMLCoverPage()
        && writeHTMLCoverToFile_imageSubpath(
            QDir(contentFolder).filePath(QStringLiteral("cover.xhtml")), coverImageSubpath)) {
        // Tests whether the key exists, not whether it has text, so a cover title deliberately set
        // to nothing stays empty here, unlike the titles that go through optionStringH4.
        const QVariantMap cover = recordH4(project.contains(PLMCompileProjectEBookCoverTitle)
                ? project.value(PLMCompileProjectEBookCoverTitle).toString()
                : trH4("Cover"),
            QStringLiteral("cover.xhtml"));
        contents.append(cover);
        manifest.append(cover);
    }

    //  The content files, made in order and written together after the notes and contents pages.
    QString failureDescription, failureSuggestion;
    QList<HTML4ContentFile> pages;
    for (const platform::AttributedString& original : std::as_const(components)) {
        // A blank part is skipped before it can take a number, so two page breaks in a row leave
        // no gap in the file names.
        if (isBlankH4(original.string()))
            continue;
        // The first file has no number: three chapters become body.xhtml, body1.xhtml and
        // body2.xhtml. The number rises only in the last branch below, so the contents and notes
        // parts don't use one up.
        const QString defaultName
            = QStringLiteral("body%1.xhtml").arg(fileNumber >= 1 ? QString::number(fileNumber) : QString());
        bool isContents = false, isFrontMatter = false, isNotes = false;
        // A null pointer switches a test off. Contents and notes parts are thus looked for until
        // the first of each is found, and front matter until a start file is chosen.
        std::optional<QVariantMap> titleInfo
            = eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(original,
                defaultName, generateContents && !contentsSeen ? &isContents : nullptr,
                startAfterFrontMatter && !startChosen ? &isFrontMatter : nullptr, !notesSeen ? &isNotes : nullptr);
        if (titleInfo && !isContents)
            fileStarts.creditFileStart(*titleInfo);
        platform::MutableAttributedString component(original);
        // The tag is matched in any letter case and deleted even when the start is chosen by front
        // matter, so that it doesn't show up in the book. One tag per part is removed.
        const platform::Range startTag = StringEscapeParsing::rangeOfUnescapedString_options(
            component.string(), QStringLiteral("<$ebook_start>"), platform::CaseInsensitiveSearch);
        const bool hadStartTag = !startTag.isNotFound() && startTag.length > 0;
        if (hadStartTag)
            component.deleteCharacters(startTag);

        QString fileName = defaultName;
        bool isCustomPlaceholder = false;
        bool isNotesComponent = false;
        bool isContentsComponent = false;
        if (generateContents && isContents && !contentsSeen) {
            if (titleInfo)
                fileName = titleInfo->value(QStringLiteral("Filename")).toString();
            contentsPageIndex = contents.size();
            // A part holding nothing but the placeholder only marks the position, and the
            // generated page takes its place. Any other contents part is the user's own and is
            // written like a chapter.
            isCustomPlaceholder
                = stringWithoutAnchorPrefix(component.string()).trimmed().toLower() == QLatin1String("<$toc>");
            customContentsPlaceholder = isCustomPlaceholder;
            contentsSeen = isContentsComponent = true;
        } else if (isNotes && !notesSeen) {
            // The two positions are kept apart because the lists can differ in length: a nested
            // entry goes below its parent in the contents but is a row of its own in the manifest.
            notesContentsIndex = contents.size();
            notesManifestIndex = manifest.size();
            notesPlacement = component;
            notesSeen = isNotesComponent = true;
        } else {
            ++fileNumber;
        }
        // Either the first part that isn't front matter or the first with the start tag wins,
        // depending on the project setting. Nothing is chosen if the caller did not ask for a
        // start file.
        if (startHTMLFilenameOut && !startChosen
            && ((startAfterFrontMatter && !isFrontMatter) || (!startAfterFrontMatter && hadStartTag))) {
            startFile = fileName;
            startChosen = true;
        }
        // Both are made after the loop: the contents page needs the full manifest and the notes
        // page needs the notes of all parts.
        if (isCustomPlaceholder || isNotesComponent)
            continue;
        // Ends the loop, but the pages queued so far are still written; the description set here
        // is what later makes the run fail.
        if (!titleInfo) {
            failureDescription = trH4("Could not create title information for all files.");
            failureSuggestion = trH4("Not all files successfully created title information so not all files were "
                                     "written to disk.");
            break;
        }
        // An entry goes to the top level if the contents are to be flat, if it has no binder
        // document, or if the tree finds no place for it. The manifest takes it in reading order
        // in each case.
        if (flat || titleInfo->value(QStringLiteral("BinderUUID")).toString().isEmpty()
            || !addEBookTitleInfo_toTOCTreeWithRoot(*titleInfo, &contents))
            contents.append(*titleInfo);
        manifest.append(*titleInfo);
        // The contents page gets its links converted even when the project has link conversion
        // switched off, since it would be useless without them.
        platform::AttributedString prepared = convertLinks || fileName == QLatin1String("contents.xhtml")
            ? attributedStringWithLinksFromAttributedString_linkInfo(component, linkInfo)
            : attributedStringByRemovingPlumenerLinksFromAttributedString(component);
        // This step adds the part's notes to notesText, which is why the notes page is not built
        // before the loop has ended.
        prepared
            = attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText_mostCommonTextFont_baseAlignment(
                prepared, *titleInfo, notesText ? &*notesText : nullptr, baseFont,
                static_cast<platform::TextAlignment>(baseAlignment));
        // A contents page written by the user cannot list the notes file, which is made later, so
        // a link to it is appended.
        if (isContentsComponent && textHasNotes)
            prepared = attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(prepared);
        pages.append({QDir(contentFolder).filePath(fileName), prepared});
    }
    // Pages below this index are content files; notes and contents pages come after them. The loop
    // over the results uses this to pick its message.
    const qsizetype contentPages = pages.size();

    //  The notes page.
    qsizetype notesPage = -1;
    if (notesText && notesText->length() > 0) {
        const QString title = optionStringH4(format, PLMCompileFormatEBookEndnotesTitle, trH4("Notes"));
        platform::MutableAttributedString page;
        const QString marker = JXEndnotesPlacementMarker;
        // With a marker in the user's notes part, the notes replace its first occurrence and the
        // text around it stays. No title is added in that case.
        if (notesPlacement && notesPlacement->string().contains(marker)) {
            page = *notesPlacement;
            const qsizetype at = page.string().indexOf(marker);
            page.replaceCharacters(platform::Range(at, marker.length()), *notesText);
        } else {
            page = *notesText;
            if (!title.isEmpty()) {
                // The title starts out with the attributes of the first note character, and the
                // lines below then override those that don't suit a title.
                page.insert(platform::AttributedString(title + u'\n', page.attributesAtIndex(0)), 0);
                QFont font = platform::FontManager::convertFontToNotHaveTrait(
                    platform::FontManager::convertFontToHaveTrait(fontAtH4(page, 0), platform::BoldFontMask),
                    platform::ItalicFontMask);
                // Rounded to whole points: 12 becomes 18, and 11 gives 16.5, which becomes 17.
                font.setPointSizeF(double(std::llround(font.pointSizeF() * 1.5)));
                const platform::Range titleRange(0, title.length() + 1);
                page.addAttribute(platform::FontAttributeName, font, titleRange);
                // Any link or colour came from the first note; left in place, the whole title
                // would act as that note's link.
                page.removeAttribute(platform::ForegroundColorAttributeName, titleRange);
                page.removeAttribute(platform::LinkAttributeName, titleRange);
                platform::ParagraphStyle style;
                // Notes grouped by chapter get a wider gap below the title: at 18 points that is
                // 45 points instead of 18.
                style.setParagraphSpacing(
                    font.pointSizeF() * (format.value(PLMCompileFormatGroupEndnotesByChapter).toBool() ? 2.5 : 1));
                page.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), titleRange);
            }
        }
        const QVariantMap notesRecord = recordH4(title, QStringLiteral("footnotes.xhtml"));
        // Without a notes part in the text the page goes last. Otherwise it is inserted at the
        // remembered places, held to the end of each list.
        if (!notesSeen) {
            contents.append(notesRecord);
            manifest.append(notesRecord);
        } else {
            contents.insert(std::min(notesContentsIndex, contents.size()), notesRecord);
            manifest.insert(std::min(notesManifestIndex, manifest.size()), notesRecord);
        }
        notesPage = pages.size();
        pages.append({QDir(contentFolder).filePath(QStringLiteral("footnotes.xhtml")), page});
    }

    //  The generated contents page.
    qsizetype contentsPage = -1;
    // A contents page is generated if the text has none or has just the placeholder; one written
    // by the user is left alone.
    if (generateContents && (!contentsSeen || customContentsPlaceholder)) {
        // The manifest already holds the notes record here but not yet the contents record, so the
        // page lists the notes and does not list itself.
        const platform::AttributedString page = attributedStringWithLinksFromAttributedString_linkInfo(
            html4eBookTableOfContentsForManifestInfo_mostCommonTextFont(manifest, baseFont), linkInfo);
        contentsPage = pages.size();
        pages.append({QDir(contentFolder).filePath(QStringLiteral("contents.xhtml")), page});
        // With no position given by the text, the page goes first, or second when the manifest
        // begins with the cover.
        if (!contentsSeen)
            contentsPageIndex = m_eBookType == EPub2 && !manifest.isEmpty()
                    && manifest.first().toMap().value(QStringLiteral("Filename")) == QLatin1String("cover.xhtml")
                ? 1
                : 0;
        const QVariantMap contentsRecord
            = recordH4(optionStringH4(project, PLMCompileProjectEBookHTMLToCTitle, trH4("Contents")),
                QStringLiteral("contents.xhtml"));
        contents.insert(std::clamp<qsizetype>(contentsPageIndex, 0, contents.size()), contentsRecord);
        manifest.insert(std::clamp<qsizetype>(contentsPageIndex, 0, manifest.size()), contentsRecord);
    }

    //  All files written; a stopped loop fails the run, but the notes and contents pages are still made.
    writeCompliantHTML4Files_HTMLAttributes_baseFontSize_baseAlignment(
        pages, htmlAttributes, baseFontSize, baseAlignment);
    // A missing title record has already set the description, so the run counts as failed even if
    // each queued page gets written.
    bool result = failureDescription.isEmpty();
    bool contentFailed = false;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const HTML4ContentFile& page = pages.at(index);
        // Several pages may name the same stylesheet, which is listed once.
        if (page.written) {
            if (!page.cssSubPath.isEmpty() && !cssFiles.contains(page.cssSubPath))
                cssFiles.append(page.cssSubPath);
            if (hasImages && index != contentsPage)
                addAvoidingDuplicatesH4(imageFiles, page.imageSubPaths);
            continue;
        }
        result = false;
        // The first failed content file sets the message and further ones keep it. A notes or
        // contents page that fails as well comes later in the list and replaces it.
        if (index < contentPages && !contentFailed) {
            contentFailed = true;
            failureDescription = trH4("Could not create all content files.");
            failureSuggestion = trH4("There was a problem creating one or more of the content files.");
        } else if (index == notesPage) {
            failureDescription = trH4("Could not create footnotes file.");
            failureSuggestion = trH4("There was a problem creating the footnotes.xhtml file.");
        } else if (index == contentsPage) {
            failureDescription = trH4("Could not create HTML table of contents.");
            failureSuggestion = trH4("There was a problem creating the HTML table of contents file.");
        }
    }

    //  One stylesheet for all files where the rules allow.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString mergeKey = QStringLiteral("PLMEbookExportMergesCSSFiles");
    // Merging is on unless the user default exists and is false.
    if (!defaults.hasKey(mergeKey) || defaults.boolForKey(mergeKey)) {
        JXCSSJoiner::mergeCSSFilesAtPath(contentFolder);
        // The names collected from the pages may no longer match after merging, so the list is
        // read anew from the css folder, sorted by name.
        cssFiles.clear();
        const QDir cssFolder(QDir(contentFolder).filePath(QStringLiteral("css")));
        for (const QString& name : cssFolder.entryList(QDir::Files, QDir::Name))
            if (QFileInfo(name).suffix().toLower() == QLatin1String("css"))
                cssFiles.append(QStringLiteral("css/") + name);
    }

    if (manifestInfoOut)
        *manifestInfoOut = manifest;
    if (tocInfoOut)
        *tocInfoOut = contents;
    if (cssFilesOut)
        *cssFilesOut = cssFiles;
    if (imageFilesOut)
        *imageFilesOut = imageFiles;
    // Stays empty if no part qualified, which tells the caller that no start file was chosen.
    if (startHTMLFilenameOut && startChosen)
        *startHTMLFilenameOut = startFile;
    if (!result && error)
        *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            failureDescription, failureSuggestion);
    return result;
}
