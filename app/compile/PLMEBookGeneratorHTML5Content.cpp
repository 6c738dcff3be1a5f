/*
 * Turns the compiled book text into the HTML5 files of an e-book. The text is split at page
 * breaks, and the non-blank components pass one by one through title lookup, link and footnote
 * handling and the converter, while a manifest list and a contents list grow beside them. The
 * notes page, the contents document and the stylesheet follow, because they depend on what the
 * components yielded. Converter runs are queued as one batch, so their success is known only after
 * the batch is finished. Landmarks are a separate later step that edits the contents.xhtml already
 * on disk. An installed writer can take over either step.
 */
#include "PLMEBookGenerator.h"

#include "app/compile/PLMEBookFileStartTitles.h"
#include "app/compile/PLMEBookWorkFiles.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace plmebookgeneratorhtml5content {

QString trH5(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Also true for an empty string, since all_of over nothing holds, so an empty component counts as
// blank.
bool isBlankH5(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// The fallback applies only when the key is absent. A stored empty string comes back empty, which
// is how a notes title can be switched off.
QString optionStringH5(const QVariantMap& options, const QString& key, const QString& fallback)
{
    return options.contains(key) ? options.value(key).toString() : fallback;
}

// One writer for the whole process, created on first use and shared by all generators. It is
// returned by reference so that the setter can replace it in place.
PLMEBookGenerator::HTML5ContentWriter& installedHTML5ContentWriter()
{
    static PLMEBookGenerator::HTML5ContentWriter writer;
    return writer;
}

// Files of the book folder, which a failed run throws away.
bool writeAtomicallyH5(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFile(path, data);
}

// "<$toc>" alone, or inside the div a section layout puts around it.
bool isContentsPlaceholderH5(const QString& text)
{
    // Lower-casing makes the match ignore case. The caller passes trimmed text, so exactly two
    // line breaks mean that only the tag stands between the div lines; a further line of text
    // makes the page custom contents instead.
    const QString lower = text.toLower();
    if (lower == QLatin1String("<$toc>"))
        return true;
    return lower.startsWith(QStringLiteral("<div class=\"")) && lower.endsWith(QStringLiteral("\">\n<$toc>\n</div>"))
        && lower.count(u'\n') == 2;
}

} // namespace plmebookgeneratorhtml5content

using namespace plmebookgeneratorhtml5content;

// Replaces both hooks together. A hook that tests false leaves the built-in code in charge of that
// step.
void PLMEBookGenerator::setHTML5ContentWriter(HTML5ContentWriter writer)
{
    installedHTML5ContentWriter() = std::move(writer);
}

QString PLMEBookGenerator::imagesFolderName()
{
    // The name is translated and so can differ between languages; code that needs the folder has
    // to ask here instead of spelling the name out.
    return trH5("images");
}

bool PLMEBookGenerator::
    writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
        const QString& contentFolder, const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfoOut,
        QVariantList* tocInfoOut, QStringList* imageFilesOut, QString* startHTMLFilenameOut, platform::Error* error)
{
    // The hook takes over before the outputs are cleared, so clearing and filling them is then its
    // own job.
    if (const auto& writer = installedHTML5ContentWriter().writeContent)
        return writer(*this, contentFolder, coverImageSubpath, manifestInfoOut, tocInfoOut, imageFilesOut,
            startHTMLFilenameOut, error);
    // Cleared before the first early return, so that a caller never reads results of an earlier
    // run after a failure. Each output pointer may be null.
    for (QVariantList* list : {manifestInfoOut, tocInfoOut})
        if (list)
            list->clear();
    if (imageFilesOut)
        imageFilesOut->clear();
    if (startHTMLFilenameOut)
        startHTMLFilenameOut->clear();
    // Both are dereferenced below. This return leaves the error untouched, so a caller can get
    // false without a description.
    if (!m_textContent || !m_compileDraftHelper)
        return false;
    const platform::AttributedString whole = *m_textContent;
    const QVariantMap format = m_compileDraftHelper->formatCompileOptions();
    const QVariantMap project = m_compileDraftHelper->projectCompileOptions();

    const HTML5ConverterScope converter;
    prepareCSSInfoFromText();
    m_directFormattingStylesInfo.clear();
    const QDir content(contentFolder);
    // The folder is made only when the text holds at least one image. mkdir creates a single
    // level, so the content folder itself must exist already.
    if (JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(
            whole, platform::Range(0, whole.length()), nullptr, nullptr)
            .has_value()
        && !QFileInfo(content.filePath(imagesFolderName())).isDir())
        content.mkdir(imagesFolderName());

    const QList<platform::AttributedString> components = textComponentsSplitAtPageBreaks(whole);
    // Untitled chapters still name the files they start, in the contents and as link targets.
    const PLMEBookFileStartTitles fileStarts = fileStartTitlesOf(whole);
    // Built from all components before the first file is written, so that a link in an early
    // chapter can be resolved to a later one.
    QVariantMap linkInfo = linkInfoForTextComponents(components);
    fileStarts.addAncestorLinks(linkInfo);
    // The search stops at the first note. Without notes, notesText stays unset and the footnote
    // step below is handed a null pointer.
    bool textHasNotes = false;
    whole.enumerateAttribute(JXFootnoteAttributeName, platform::Range(0, whole.length()), {},
        [&](const QVariant& value, platform::Range, bool& stop) {
            if (value.isValid() && !value.isNull() && value.toBool())
                textHasNotes = stop = true;
        });
    std::optional<platform::MutableAttributedString> notesText;
    if (textHasNotes)
        notesText.emplace();
    // Restarted for each book, so a second run on the same generator numbers its notes from 1
    // again.
    eBookFootnoteNumber = 1;
    eBookFootnoteID = 1;
    QVariantList manifest, contents;
    QStringList imageFiles;
    const auto addImages = [&](const QStringList& added) {
        // Keeps the order of first use and drops repeats: an image shown in two chapters is listed
        // once.
        for (const QString& each : added)
            if (!imageFiles.contains(each))
                imageFiles.append(each);
    };

    const bool generateContents = project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    const bool startAfterFrontMatter = project.value(PLMCompileProjectEBookStartsAfterFrontMatter).toBool();
    const bool flat = project.value(PLMCompileProjectEBookUseFlatTOC).toBool();
    const bool convertLinks = project.value(PLMCompileProjectHTMLConvertPlumenerLinks).toBool();
    const bool removedLinks = project.value(PLMCompileProjectRemoveAllHyperlinks).toBool();
    // Pop-up notes exist only for EPub3; for other types the setting is ignored and the notes
    // become an ordinary page.
    const bool popUp = m_eBookType == EPub3 && project.value(PLMCompileProjectEBookUsePopUpFootnotes).toBool();

    bool coverWritten = false;
    // The cover has to be added before any component: the default place of the contents entry
    // further down counts on it being at index 0. If it could not be written, the book simply goes
    // on without an entry for it.
    if (m_eBookType == EPub3 && shouldGenerateHTMLCoverPage()
        && writeHTMLCoverToFile_imageSubpath(content.filePath(QStringLiteral("cover.xhtml")), coverImageSubpath)) {
        const QVariantMap cover {
            {QStringLiteral("FullTitle"), optionStringH5(project, PLMCompileProjectEBookCoverTitle, trH5("Cover"))},
            {QStringLiteral("Filename"), QStringLiteral("cover.xhtml")}};
        manifest.append(cover);
        contents.append(cover);
        coverWritten = true;
    }

    QString failureDescription, failureSuggestion;
    // The converter runs of all files go side by side once every file was handed over (below); which run
    // belongs to which failure is kept so that the error is the one a run of one file after another would give.
    beginHTML5ConverterBatch();
    QList<qsizetype> componentRuns;
    // Here -1 means that nothing was handed over, which the check after the batch treats as
    // success.
    qsizetype notesRun = -1, contentsRun = -1;
    qint64 fileNumber = 0;
    bool contentsSeen = false, customContentsWritten = false, notesSeen = false, startChosen = false;
    qsizetype contentsPosition = -1, notesContentsIndex = -1, notesManifestIndex = -1;
    std::optional<platform::AttributedString> notesComponent;
    QString startFile;
    for (const platform::AttributedString& original : std::as_const(components)) {
        // Skipped before a name is given out, so two page breaks in a row leave no gap in the file
        // numbers.
        if (isBlankH5(original.string()))
            continue;
        // The first file has no number: counter values 0, 1 and 2 give body.xhtml, body1.xhtml and
        // body2.xhtml.
        const QString defaultName
            = QStringLiteral("body%1.xhtml").arg(fileNumber >= 1 ? QString::number(fileNumber) : QString());
        bool isContents = false, isFrontMatter = false, isNotes = false;
        // A null pointer switches off the detection it stands for. Contents and notes are
        // therefore looked for only until the first match, and front matter only until the start
        // file is chosen; the flags stay false afterwards.
        std::optional<QVariantMap> titleInfo
            = eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(original,
                defaultName, generateContents && !contentsSeen ? &isContents : nullptr,
                startAfterFrontMatter && !startChosen ? &isFrontMatter : nullptr,
                !popUp && !notesSeen ? &isNotes : nullptr);
        if (titleInfo && !isContents)
            fileStarts.creditFileStart(*titleInfo);
        platform::MutableAttributedString component(original);
        // The tag is cut from the working copy, or it would show up in the book. This comes before
        // the placeholder test, which needs the text without it, while the title lookup above
        // still saw the original.
        const platform::Range startTag = StringEscapeParsing::rangeOfUnescapedString_options(
            component.string(), QStringLiteral("<$ebook_start>"), platform::CaseInsensitiveSearch);
        const bool hadStartTag = !startTag.isNotFound() && startTag.length > 0;
        if (hadStartTag)
            component.deleteCharacters(startTag);

        QString fileName = defaultName;
        bool placeholder = false, isCustomContents = false, isNotesComponent = false;
        if (isContents) {
            contentsSeen = true;
            // Remembers how many top-level contents entries came before, so that a generated
            // contents entry can take this place later.
            contentsPosition = contents.size();
            if (titleInfo)
                fileName = titleInfo->value(QStringLiteral("Filename")).toString();
            // A placeholder writes nothing in this loop and leaves customContentsWritten false,
            // which makes the generated page take its place. Anything else is a contents page of
            // the user's own and is written like a chapter.
            placeholder = isContentsPlaceholderH5(component.string().trimmed());
            if (!placeholder) {
                isCustomContents = true;
                if (removedLinks) {
                    // Links removed from the book are put back on a custom contents page, which
                    // would be useless without them. The loop runs over a copy because it changes
                    // the component as it goes.
                    const platform::AttributedString copy(component);
                    copy.enumerateAttribute(PLMDeletedLinkAttribute, platform::Range(0, copy.length()), {},
                        [&](const QVariant& value, platform::Range range, bool&) {
                            if (value.isValid() && !value.isNull())
                                component.addAttribute(platform::LinkAttributeName, value, range);
                        });
                }
            }
        } else if (isNotes) {
            // Held back until after the loop, since the notes text is still being gathered from
            // the other components. The two indexes are kept apart because a nested file takes a
            // place in the manifest but none at the top level of the contents.
            notesSeen = isNotesComponent = true;
            notesComponent = platform::AttributedString(component);
            notesContentsIndex = contents.size();
            notesManifestIndex = manifest.size();
        } else {
            // Contents and notes do not use up a number. For a chapter, a contents page and a
            // second chapter, the chapters become body.xhtml and body1.xhtml.
            ++fileNumber;
        }
        // Chosen before the skip below, so that a placeholder contents page can be the start too.
        // With the front matter setting on, the first component not flagged as front matter wins
        // and the start tag has no say; otherwise the first component with the tag does.
        if (!startChosen && ((startAfterFrontMatter && !isFrontMatter) || (!startAfterFrontMatter && hadStartTag))) {
            startFile = fileName;
            startChosen = true;
        }
        if (placeholder || isNotesComponent)
            continue;
        if (!titleInfo) {
            // Leaves the loop, not the method: the batch still has to be finished, and the
            // remaining files are written before the failure is reported at the end.
            failureDescription = trH5("Could not create title information for all files.");
            failureSuggestion
                = trH5("Not all files successfully created title information so not all files were written to disk.");
            break;
        }
        // The last condition does the work as well as testing it: it tries to nest the entry in
        // the tree and, if that fails, the entry goes to the top level. Every file gets a contents
        // entry this way, while the manifest stays a flat list in file order.
        if (flat || titleInfo->value(QStringLiteral("BinderUUID")).toString().isEmpty()
            || !addEBookTitleInfo_toTOCTreeWithRoot(*titleInfo, &contents))
            contents.append(*titleInfo);
        manifest.append(*titleInfo);
        // The contents page keeps its links even when link conversion is off; other pages then
        // have them stripped.
        platform::AttributedString prepared = convertLinks || fileName == QLatin1String("contents.xhtml")
            ? attributedStringWithLinksFromAttributedString_linkInfo(component, linkInfo)
            : attributedStringByRemovingPlumenerLinksFromAttributedString(component);
        // Besides linking the notes, this fills notesText, so the components must pass through
        // here in book order for the numbering to run on.
        prepared = attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText(
            prepared, *titleInfo, notesText ? &*notesText : nullptr);
        if (isCustomContents && textHasNotes)
            prepared = attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(prepared);
        QStringList written;
        bool mathML = false;
        // The queue length before the call is the index of the run about to be added: with two
        // runs waiting, this component's result is found at index 2.
        componentRuns.append(queuedHTML5ConverterRuns());
        // The type argument tells the page kinds apart: 0 for text, 1 for generated contents, 2
        // for custom contents and 3 for notes.
        if (!writeHTML5ComponentToFile_fromAttributedString_title_HTMLType_imageSubpaths_containsMathML(
                content.filePath(fileName), prepared, titleInfo->value(QStringLiteral("TitleOnly")).toString(),
                isCustomContents ? 2 : 0, &written, &mathML)) {
            failureDescription = trH5("Could not create all content files.");
            failureSuggestion = trH5("There was a problem creating one or more of the content files.");
            break;
        }
        if (isCustomContents)
            customContentsWritten = true;
        addImages(written);
        if (mathML) {
            const auto mark = [&](QVariantList& list) {
                for (QVariant& entry : list) {
                    // The manifest entry was stored before the conversion could tell whether there
                    // is MathML. toMap gives a copy, so the changed record has to be written back
                    // into the list.
                    QVariantMap record = entry.toMap();
                    if (record.value(QStringLiteral("Filename")) == fileName) {
                        record.insert(QStringLiteral("ContainsMathML"), true);
                        entry = record;
                    }
                }
            };
            mark(manifest);
        }
    }

    // The notes file.
    if (notesText && notesText->length() > 0) {
        const QString title = optionStringH5(format, PLMCompileFormatEBookEndnotesTitle, trH5("Notes"));
        platform::MutableAttributedString page;
        // With a marker, the component keeps its own heading and surrounding text and the notes
        // replace only the marker. Without one, the page is the notes alone under a generated
        // heading, though it still takes the component's place in the lists.
        if (!popUp && notesComponent && notesComponent->string().contains(JXEndnotesPlacementMarker)) {
            page = *notesComponent;
            const qsizetype at = page.string().indexOf(JXEndnotesPlacementMarker);
            page.replaceCharacters(platform::Range(at, JXEndnotesPlacementMarker.size()), *notesText);
        } else {
            page = *notesText;
            if (!title.isEmpty()) {
                // The heading starts from the look of the first note character, which exists
                // because the notes text is not empty here. The raw markup and style identifiers
                // are taken out so that the heading does not count as part of the notes' own
                // styles.
                platform::Attributes titleAttributes = page.attributesAtIndex(0);
                titleAttributes.remove(PLMCompileRawMarkupStyleAttributeName);
                titleAttributes.remove(JXCharacterStyleIDAttributeName);
                titleAttributes.remove(JXParagraphStyleIDAttributeName);
                const QString styleID
                    = projectStyleIDForCompileStyleID(format.value(PLMCompileFormatPageTitleStyleID).toString());
                bool styled = false;
                if (!styleID.isEmpty())
                    for (const JXStyleRef& style : m_compileDraftHelper->stylesManager().styles())
                        if (style && style->uuid() == styleID) {
                            const platform::Attributes attributes = style->attributes();
                            // Values of the chosen style overwrite those inherited from the notes.
                            for (const auto& [key, value] : attributes)
                                titleAttributes.insert(key, value);
                            titleAttributes.insert(JXParagraphStyleIDAttributeName, styleID);
                            styled = true;
                        }
                // When no style is set or the project lacks it, the default paragraph style keeps
                // the heading from inheriting the paragraph layout of the notes.
                if (!styled)
                    titleAttributes.insert(platform::ParagraphStyleAttributeName,
                        QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()));
                page.insert(platform::AttributedString(title + u'\n', titleAttributes), 0);
            }
        }
        // Pop-up notes are marked as not linear and are left out of the contents below, but they
        // stay in the manifest because the file is still part of the book.
        QVariantMap record {{QStringLiteral("FullTitle"), title},
            {QStringLiteral("Filename"), QStringLiteral("footnotes.xhtml")}, {QStringLiteral("Linear"), !popUp}};
        QStringList written;
        bool mathML = false;
        notesRun = queuedHTML5ConverterRuns();
        if (!writeHTML5ComponentToFile_fromAttributedString_title_HTMLType_imageSubpaths_containsMathML(
                content.filePath(QStringLiteral("footnotes.xhtml")), page, title, 3, &written, &mathML)) {
            failureDescription = trH5("Could not create footnotes file.");
            failureSuggestion = trH5("There was a problem creating the footnotes.xhtml file.");
        }
        addImages(written);
        if (mathML)
            record.insert(QStringLiteral("ContainsMathML"), true);
        if (notesManifestIndex >= 0) {
            // With a cover and two chapters ahead of the notes component the index is 3, so the
            // notes land between the second chapter and whatever follows it.
            manifest.insert(std::min(notesManifestIndex, manifest.size()), record);
            if (!popUp)
                contents.insert(std::min(notesContentsIndex, contents.size()), record);
        } else {
            manifest.append(record);
            if (!popUp)
                contents.append(record);
        }
    }

    // The contents document, which is also the book's navigation document.
    if (!customContentsWritten) {
        const QString title = optionStringH5(project, PLMCompileProjectEBookHTMLToCTitle, trH5("Contents"));
        // Built after the notes entry was added, so the notes are listed, and before the page's
        // own entry is added, so it does not list itself.
        const platform::AttributedString navigation = html5eBookTableOfContentsTextForInfo_linkInfo(contents, linkInfo);
        contentsRun = queuedHTML5ConverterRuns();
        if (!writeHTML5ComponentToFile_fromAttributedString_title_HTMLType_imageSubpaths_containsMathML(
                content.filePath(QStringLiteral("contents.xhtml")), navigation,
                title.isEmpty() ? trH5("Contents") : title, 1, nullptr, nullptr)) {
            failureDescription = trH5("Could not create HTML table of contents.");
            failureSuggestion = trH5("There was a problem creating the HTML table of contents file.");
        }
        // The file is written even when this setting is off, since the book needs it for
        // navigation; the setting only decides whether it is listed as a page.
        if (generateContents) {
            const QVariantMap record {
                {QStringLiteral("FullTitle"), title}, {QStringLiteral("Filename"), QStringLiteral("contents.xhtml")}};
            // Without a contents component the entry goes first, or second behind a cover: a cover
            // and two chapters become cover, contents, chapter, chapter.
            const qsizetype at = contentsPosition >= 0 ? contentsPosition : (coverWritten ? 1 : 0);
            contents.insert(std::clamp<qsizetype>(at, 0, contents.size()), record);
            manifest.insert(std::clamp<qsizetype>(at, 0, manifest.size()), record);
        }
    }

    // Only now are the results of the queued runs known, in the order in which the runs were
    // handed over.
    const QList<bool> converted = finishHTML5ConverterBatch();
    const auto convertedRun = [&](qsizetype run) { return run < 0 || run >= converted.size() || converted.at(run); };
    // Each check overwrites the message of the one before, so the latest failing stage is
    // reported: if a chapter and the contents both fail, the error names the contents.
    if (!std::all_of(componentRuns.cbegin(), componentRuns.cend(), convertedRun)) {
        failureDescription = trH5("Could not create all content files.");
        failureSuggestion = trH5("There was a problem creating one or more of the content files.");
    }
    if (!convertedRun(notesRun)) {
        failureDescription = trH5("Could not create footnotes file.");
        failureSuggestion = trH5("There was a problem creating the footnotes.xhtml file.");
    }
    if (!convertedRun(contentsRun)) {
        failureDescription = trH5("Could not create HTML table of contents.");
        failureSuggestion = trH5("There was a problem creating the HTML table of contents file.");
    }

    // Filled on failure too, so the return value and not the lists tells whether the book is
    // complete. The start name stays empty when no component qualified.
    if (manifestInfoOut)
        *manifestInfoOut = manifest;
    if (tocInfoOut)
        *tocInfoOut = contents;
    if (imageFilesOut)
        *imageFilesOut = imageFiles;
    if (startHTMLFilenameOut && startChosen)
        *startHTMLFilenameOut = startFile;

    content.mkdir(QStringLiteral("css"));
    // The mkdir result is not needed, as a missing folder shows up here as a failed write. Unlike
    // the checks above, this one does not replace an earlier failure.
    if (!writeAtomicallyH5(content.filePath(QStringLiteral("css/stylesheet.css")), cssString().toUtf8())
        && failureDescription.isEmpty()) {
        failureDescription = trH5("Could not create all content files.");
        failureSuggestion = trH5("There was a problem creating the stylesheet of the e-book.");
    }
    // Cleared only after cssString() has built the stylesheet, and on failure as well, so the next
    // run does not inherit the styles of this book.
    m_usedStyleIDs.clear();
    m_cssNamesForStyles.clear();
    m_directFormattingStylesInfo.clear();
    // The description doubles as the failure flag, so each failing step must set a non-empty one.
    if (!failureDescription.isEmpty()) {
        if (error)
            *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
                failureDescription, failureSuggestion);
        return false;
    }
    return true;
}

void PLMEBookGenerator::updateContentsHTMLWithLandmarksAtMainContentPath_startHTMLFilename(
    const QString& contentFolder, const QString& startHTMLFilename)
{
    if (const auto& update = installedHTML5ContentWriter().updateLandmarks) {
        update(*this, contentFolder, startHTMLFilename);
        return;
    }
    if (m_omitEpub3Landmarks || !isHTML5Type(m_eBookType))
        return;
    // Has to run after the content was written, because it edits that file. If the file cannot be
    // opened, the method returns without reporting it.
    const QString path = QDir(contentFolder).filePath(QStringLiteral("contents.xhtml"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString html = QString::fromUtf8(file.readAll());
    file.close();
    // The helper changes the string in place and says whether it did; otherwise the file is left
    // as it is.
    if (insertLandmarksIntoHTMLString_withStartHTMLFilename(html, startHTMLFilename))
        writeAtomicallyH5(path, html.toUtf8());
}

// Deletes whatever is at the path before writing, so it must not point at anything worth keeping.
// No outputs are collected; the result is only what ends up on disk.
void PLMEBookGenerator::createHTML5FilesForTestingFromAttributedString_path_compileDraftHelper_eBookType(
    const platform::AttributedString& text, const QString& path, PLMCompileDraftHelper* helper, quint64 type)
{
    PLMEBookGenerator generator;
    generator.setEBookType(type);
    generator.setTextContent(text);
    generator.setCompileDraftHelper(helper);
    const QFileInfo info(path);
    // A link to a folder is removed as a link, leaving its target alone. The second test asks for
    // links separately because exists() is false for a link whose target is gone.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
    // mkdir also fails when the folder is still there, so an incomplete removal ends the run
    // instead of mixing old and new files.
    if (!QDir().mkdir(path))
        return;
    generator.writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
        path, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Needs the compile draft helper to be set, which the caller has checked. The binder may be null,
// in which case each lookup yields no document.
PLMEBookFileStartTitles PLMEBookGenerator::fileStartTitlesOf(const platform::AttributedString& book) const
{
    PLMBinderTree* binder = binderController();
    return PLMEBookFileStartTitles(
        book, [binder](const QString& uuid) { return binder ? binder->binderDocumentForUniqueID(uuid) : nullptr; },
        m_compileDraftHelper->documentLinkIDMap(), PLMBinderProjectPort::of(m_compileDraftHelper->mainDocument()));
}
