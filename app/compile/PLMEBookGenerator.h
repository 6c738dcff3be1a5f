#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileEngineHooks.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAlignment.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
struct Error;
}
class PLMCompileDraftHelper;
class PLMProjectPort;
class PLMBinderTree;
class PLMEBookFileStartTitles;
struct PLMScriptSettings;

// The one object through which the program makes e-books: its fields carry the state of one run (the type,
// the compiled text, the compile engine and the content writers' working collections). A run sets type,
// text and engine and ends with cleanUp; the engine, the type and the two ePub 3 flags stay set after it.
// E-book types: 0 ePub 3, 1 ePub 2, 2 Kindle KF8, 3 legacy Kindle.
class PLM_EXPORT PLMEBookGenerator {
public:
    enum Type : quint64 { EPub3 = 0, EPub2 = 1, KindleKF8 = 2, KindleLegacy = 3 };
    static bool isHTML5Type(quint64 type) { return type == EPub3 || type == KindleKF8; }
    static bool isKindleType(quint64 type) { return type == KindleKF8 || type == KindleLegacy; }

    // Created on first use, kept for the life of the application.
    static PLMEBookGenerator& sharedInstance();
    PLMEBookGenerator() = default;

    // Drops the text and the working collections.
    void cleanUp();

    // The run's work folder: "EBOOK_TEMP-<process>-<random>" in the temporary folder, else in the program's
    // Application Support folder; empty when neither can be made. What killed runs left there goes first.
    static QString createWorkFolder();
    // A run's work folder is removed on a pool thread once the run is over, so the book is ready without
    // waiting for the disk; this waits until every folder handed over so far is gone.
    static void removeWorkFolderLater(const QString& path);
    static void waitForWorkFolderRemovals();
    // The content folder of a book folder: the book folder itself for Kindle types, else its "OPS" folder,
    // created when missing; nothing (and the error) when it cannot be made.
    std::optional<QString> mainContentPathCreatingIfNecessaryForPath_error(
        const QString& bookFolder, QString* errorDescription = nullptr, QString* recoverySuggestion = nullptr) const;

    qint64 ncxPlayOrder = 0;
    qint64 eBookFootnoteNumber = 0;
    qint64 eBookFootnoteID = 0;
    bool centerToCInCSS = false;

    bool optimizeEpub3ForKindleConversion() const { return m_optimizeEpub3ForKindleConversion; }
    void setOptimizeEpub3ForKindleConversion(bool on) { m_optimizeEpub3ForKindleConversion = on; }
    bool omitEpub3Landmarks() const { return m_omitEpub3Landmarks; }
    void setOmitEpub3Landmarks(bool on) { m_omitEpub3Landmarks = on; }
    // Not owned: the engine of the project being compiled.
    PLMCompileDraftHelper* compileDraftHelper() const { return m_compileDraftHelper; }
    void setCompileDraftHelper(PLMCompileDraftHelper* helper) { m_compileDraftHelper = helper; }
    quint64 eBookType() const { return m_eBookType; }
    void setEBookType(quint64 type) { m_eBookType = type; }
    const std::optional<platform::AttributedString>& textContent() const { return m_textContent; }
    void setTextContent(const std::optional<platform::AttributedString>& text) { m_textContent = text; }
    const QVariantList& usedImageData() const { return m_usedImageData; }
    void setUsedImageData(const QVariantList& data) { m_usedImageData = data; }
    const QStringList& usedImagePaths() const { return m_usedImagePaths; }
    void setUsedImagePaths(const QStringList& paths) { m_usedImagePaths = paths; }
    const QVariantMap& cssNamesForStyles() const { return m_cssNamesForStyles; }
    void setCssNamesForStyles(const QVariantMap& names) { m_cssNamesForStyles = names; }
    const QStringList& usedStyleIDs() const { return m_usedStyleIDs; }
    void setUsedStyleIDs(const QStringList& ids) { m_usedStyleIDs = ids; }
    const QVariantMap& directFormattingStylesInfo() const { return m_directFormattingStylesInfo; }
    void setDirectFormattingStylesInfo(const QVariantMap& info) { m_directFormattingStylesInfo = info; }
    PLMProjectPort* mainDocument() const;
    PLMBinderTree* binderController() const;

    // --- Screenplay stylesheet ---------------------------------------------------------------------------------

    // The built-in screenplay CSS: one rule line per standard element (scene heading, action, character,
    // parenthetical, dialogue, transition, shot); nothing when it cannot be read.
    static std::optional<QString> defaultScriptCSSString();
    // One record ("title", "attributes") per element of the project's script format that has both.
    QVariantList scriptNamesAndAttributes() const;
    static QVariantList scriptNamesAndAttributesForScriptSettings(const PLMScriptSettings& settings);
    // The screenplay CSS of the project's elements: the built-in line of each standard element (by title, in
    // any case), a left-aligned monospace rule for any other. Keeps the engine as this generator's.
    QString defaultScriptCSSStringForProjectWithCompileHelper(PLMCompileDraftHelper* helper);
    static QString scriptCSSStringForElementTitles(const QStringList& titles, const std::optional<QString>& builtInCSS);

    // --- Cover, links and contents titles ------------------------------------------------------------------

    // Gives the Pandoc ePub its cover picture and OPF metadata through this generator.
    static void installPandocCoverWriter();
    static PLMBinderDocumentPointer coverBinderDocumentForCompileDraftHelper(PLMCompileDraftHelper& helper);
    // Writes the cover item's picture into the folder as "cover.jpg" (a JPEG file stays JPEG) or
    // "cover.png" (made unique); its file name, or nothing.
    static std::optional<QString> writeCoverImageToImagesFolder_compileDraftHelper(
        const QString& folder, PLMCompileDraftHelper& helper);
    // The same picture in the content folder's "images" folder: its subpath ("images/cover.png"), or nothing.
    std::optional<QString> writeCoverImageToFolderIfNecessary_iTunesArtworkPath(
        const QString& contentFolder, QString* iTunesArtworkPath = nullptr) const;
    bool shouldGenerateHTMLCoverPage() const;
    bool writeHTMLCoverToFile_imageSubpath(const QString& path, const std::optional<QString>& imageSubpath) const;
    // The compiled text cut at its page breaks ("\n\f"), one component per content file.
    static QList<platform::AttributedString> textComponentsSplitAtPageBreaks(const platform::AttributedString& text);
    // The e-book target of each linked item in the content files: "contents.xhtml", "footnotes.xhtml" or
    // "bodyN.xhtml" (with "#docN" for later sections of a file).
    QVariantMap linkInfoForTextComponents(const QList<platform::AttributedString>& components) const;
    // The titles that untitled chapters give the files they start (the contents and link targets name them).
    PLMEBookFileStartTitles fileStartTitlesOf(const platform::AttributedString& book) const;
    static platform::AttributedString attributedStringWithLinksFromAttributedString_linkInfo(
        const platform::AttributedString& text, const QVariantMap& linkInfo);
    static platform::AttributedString attributedStringByRemovingPlumenerLinksFromAttributedString(
        const platform::AttributedString& text);
    // The contents page with a line linking to the notes page ("footnotes.xhtml") after it, unless it links
    // there already or an ePub 3 with pop-up notes has no notes page.
    platform::AttributedString attributedStringByAppendingFootnotesLinkToCustomTableOfContentsText(
        const platform::AttributedString& text) const;
    // The title record of one content file ("FullTitle", "TitleOnly", "Filename", "BinderUUID", "Linear"): the
    // file name proposed, or "contents.xhtml" for the contents page; nothing without a section title.
    std::optional<QVariantMap> eBookTitleInfoForComponentText_defaultHTMLFilename_isTOC_isFrontMatter_isFootnotesFile(
        const platform::AttributedString& text, const QString& defaultHTMLFilename, bool* isTOC = nullptr,
        bool* isFrontMatter = nullptr, bool* isFootnotesFile = nullptr) const;
    // Files a title record under the record of its nearest ancestor in the tree; false when no record of the
    // array is an ancestor (the caller then appends it at the top).
    bool addEBookTitleInfo_toTOCTreeWithRoot(const QVariantMap& titleInfo, QVariantList* root) const;

    // --- Text preparation ------------------------------------------------------------------------------------

    // Moves the notes of one content file into the book's notes text: each becomes a superscript label linked
    // to "footnotes.xhtml#fnN" behind an anchor, and in the notes text an anchor and a label linked back to
    // the file. Without a notes text the notes stay inline.
    platform::AttributedString
    attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText_mostCommonTextFont_baseAlignment(
        const platform::AttributedString& text, const QVariantMap& titleInfo,
        platform::MutableAttributedString* notesText, const std::optional<QFont>& baseFont,
        platform::TextAlignment baseAlignment);
    // Marker text that makes the base size the most common size of paragraphs with mixed sizes.
    static const QString& fontSizePaddingMarker();
    static void addFontSizePaddingToText_forParagraphsNotMatchingBaseFontSize(
        platform::MutableAttributedString& text, double baseFontSize);
    static void removeFontSizePaddingFromString(QString& html);
    static platform::AttributedString attributedStringWithFirstLineIndentsFixedForEBookHTML(
        const platform::AttributedString& text);
    static QStringList pClassNamesFromScriptCSSString(const QString& css);
    static platform::AttributedString
    attributedStringWithScriptFormattingPlaceholdersFromText_scriptNamesAndAttributes_maximumNumberOfPlaceholders(
        const platform::AttributedString& text, const QVariantList& scriptNamesAndAttributes, qsizetype maximum);
    static QString
    htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
        const QString& html, const QStringList& classNames, qsizetype* numberOfClassesCreated = nullptr);
    static QString cssStringByInsertingCustomScriptClassesString_scriptCSS_numberOfClassesToReplace(
        const QString& css, const QString& scriptCSS, qsizetype count);
    static QString stringWithoutAnchorPrefix(const QString& text);

    // --- XHTML content files of ePub 2 and legacy Kindle books -----------------------------------------------

    // One content file from its text: the HTML writer's XHTML rewritten as XHTML 1.1 with sizes relative to the
    // base font size, raw markup passed through, the style sheet moved into a shared file of "css" and real
    // anchors. False when the file could not be written.
    bool
    writeCompliantHTML4ToFile_fromAttributedString_HTMLAttributes_baseFontSize_baseAlignment_cssSubPath_imageSubPaths(
        const QString& path, const platform::AttributedString& text, const QVariantMap& htmlAttributes,
        double baseFontSize, int baseAlignment, QString* cssSubPath = nullptr, QStringList* imageSubPaths = nullptr);
    // One content file to write: where and its text; after writing, its style sheet and images and whether it
    // was written.
    struct HTML4ContentFile {
        QString path;
        platform::AttributedString text;
        QString cssSubPath;
        QStringList imageSubPaths;
        bool written = false;
    };
    // Writes the files as the one-file form does, side by side on a few threads. Images and shared style
    // sheets are named in the files' order, so the book is the same as when they are written one by one.
    void writeCompliantHTML4Files_HTMLAttributes_baseFontSize_baseAlignment(
        QList<HTML4ContentFile>& files, const QVariantMap& htmlAttributes, double baseFontSize, int baseAlignment);
    // The writer's style sheet for an e-book of the type: font sizes in percent (the percentage of each class
    // into classSizes), indents and margins in em, links not underlined unless asked, paragraph alignments.
    static QString rewrittenHTML4StyleSheet(const QString& css, double baseFontSize, int baseAlignment, quint64 type,
        bool underlineLinks, QHash<QString, qint64>* classSizes = nullptr);
    // Heading style attributes sized in percent of the base size; spans of known classes inside them
    // relative to the heading.
    static QString htmlWithHeadingSizesRewritten(
        const QString& html, double baseFontSize, const QHash<QString, qint64>& classSizes);
    QVariantMap ePubHTMLAttributes() const;
    QVariantMap kindleHTMLAttributes() const;
    // The attributes of the first heading paragraph of the text, without the framework's own.
    std::optional<platform::Attributes> firstHeaderAttributesWithEffectiveRange(platform::Range* range = nullptr) const;
    platform::AttributedString html4eBookTableOfContentsForManifestInfo_mostCommonTextFont(
        const QVariantList& manifestInfo, const std::optional<QFont>& baseFont) const;
    // Cuts the text into content files at page breaks and writes them, the notes page and the contents page
    // into the content folder; the records the package files are made from go to the out-arguments.
    bool writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
        const QString& contentFolder, const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfo,
        QVariantList* tocInfo, QStringList* cssFiles, QStringList* imageFiles, QString* startHTMLFilename,
        platform::Error* error);

    // --- HTML5 content of ePub 3 and KF8 books ---------------------------------------------------------------

    // Writes the content files, the notes file, "contents.xhtml" and "css/stylesheet.css" into the content
    // folder (every out value cleared first); the records the package files are made from go to the outs.
    bool writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
        const QString& contentFolder, const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfo,
        QVariantList* tocInfo, QStringList* imageFiles, QString* startHTMLFilename, platform::Error* error);
    void updateContentsHTMLWithLandmarksAtMainContentPath_startHTMLFilename(
        const QString& contentFolder, const QString& startHTMLFilename);
    // A content writer in place of the program's own (tests fail a run through it); an empty one restores it.
    struct HTML5ContentWriter {
        std::function<bool(PLMEBookGenerator& generator, const QString& contentFolder,
            const std::optional<QString>& coverImageSubpath, QVariantList* manifestInfo, QVariantList* tocInfo,
            QStringList* imageFiles, QString* startHTMLFilename, platform::Error* error)>
            writeContent;
        std::function<void(PLMEBookGenerator& generator, const QString& contentFolder, const QString& startFile)>
            updateLandmarks;
    };
    static void setHTML5ContentWriter(HTML5ContentWriter writer);
    static QString imagesFolderName();

    // One content file: tags inserted, converted to MultiMarkdown, images written, run through the converter
    // and given its XML declaration, language and Kindle fix-ups. HTML types: 0 content, 1 generated contents,
    // 2 custom table of contents, 3 notes file.
    bool writeHTML5ComponentToFile_fromAttributedString_title_HTMLType_imageSubpaths_containsMathML(const QString& path,
        const platform::AttributedString& text, const QString& title, int htmlType, QStringList* imageSubpaths,
        bool* containsMathML);
    // Runs "mmd-html5" on the MultiMarkdown text into the file. A non-zero or abnormal exit, text on its error
    // output or output that is no HTML document fails.
    bool exportMultiMarkdownHTMLToFile_fromString_error(
        const QString& path, const QString& string, platform::Error* error);
    // The converter program: the one set here, else "mmd-html5" of the program's "Ebook-HTML5" resources.
    static QString html5ConverterPath();
    static void setHTML5ConverterPath(const QString& path);
    // While one lives, the converter is written out into a folder of its own that goes with it, so that a
    // book's run leaves nothing behind in the temporary folder.
    struct HTML5ConverterScope {
        HTML5ConverterScope();
        ~HTML5ConverterScope();
        HTML5ConverterScope(const HTML5ConverterScope&) = delete;
        HTML5ConverterScope& operator=(const HTML5ConverterScope&) = delete;
        bool owner = false;
    };
    // Wall time spent waiting for the converter in this process, for the benchmarks.
    static qint64 html5ConverterNanoseconds();
    // From here until finishHTML5ConverterBatch, a component file written hands its converter run to the batch
    // and answers YES at once (its images are written already); the content step runs its files so.
    void beginHTML5ConverterBatch();
    // Runs the batch's conversions side by side, as many at a time as there are cores, then completes each
    // file as a component written alone would be, in the order they were handed over; answers whether each one
    // succeeded, in that order (empty without a batch).
    QList<bool> finishHTML5ConverterBatch();
    // The runs handed to the open batch so far (the index the next one gets).
    qsizetype queuedHTML5ConverterRuns() const;

    // Paragraph, heading and span tags with their classes and inline styles, as raw markup.
    void insertHTMLTagsIntoText_isCustomToC(platform::MutableAttributedString& text, bool isCustomToC);
    // The one font of the paragraph's text outside raw markup; nothing when sizes or pitch differ.
    static std::optional<QFont> paragraphFontForRange_inText(
        platform::Range range, const platform::AttributedString& text);
    bool
    shouldRemoveTextIndentForParagraphWithAttributes_inText_previousParagraphAttributes_previousParagraphWasBlank_range(
        const platform::Attributes& attributes, const platform::AttributedString& text,
        const std::optional<platform::Attributes>& previous, bool previousWasBlank, platform::Range range) const;

    // The class names of the styles, the styles used, and whether the contents are centred.
    void prepareCSSInfoFromText();
    static QString uniqueCSSClassNameForName_existingCSSNames_styleDefinedByCompile(
        const QString& name, const QStringList& existingNames, bool styleDefinedByCompile);
    // The book's stylesheet; made after every content file was tagged.
    QString cssString();
    std::optional<QStringList> compulsoryStyleIDs() const;
    std::optional<QStringList> stylesToIgnoreFlattenIndents() const;
    bool usesFirstLetterSpan() const;
    // A compile format's style ID as the project's.
    QString projectStyleIDForCompileStyleID(const QString& identifier) const;

    // The text of the generated contents document: the nav of the records, titles linked.
    platform::AttributedString html5eBookTableOfContentsTextForInfo_linkInfo(
        const QVariantList& tocInfo, const QVariantMap& linkInfo) const;
    void appendItems_toTableOfContentsText_linkInfo_isNested(const QVariantList& items,
        platform::MutableAttributedString& text, const QVariantMap& linkInfo, bool nested) const;
    // First-line indent levels of a custom table of contents as leading tabs (nested list levels).
    static void convertFirstLineHeadIndentsToStructuralListTabsInTableOfContentsText_range(
        platform::MutableAttributedString& text, platform::Range range);
    bool insertLandmarksIntoHTMLString_withStartHTMLFilename(QString& html, const QString& startHTMLFilename) const;

    // Images written into the images folder and replaced by MultiMarkdown references, equations by MathML
    // where the book allows it.
    void insertMMDImageTagsIntoText_imagesFolder_imageSubpaths_containsMathML(platform::MutableAttributedString& text,
        const QString& imagesFolder, QStringList* imageSubpaths, bool* containsMathML);
    // Inline notes as links into "footnotes.xhtml", their texts gathered into the notes text.
    platform::AttributedString attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText(
        const platform::AttributedString& text, const QVariantMap& titleInfo,
        platform::MutableAttributedString* footnotesText);

    // --- Package files ---------------------------------------------------------------------------------------

    // One element of the OPF metadata: name, attributes in order, text.
    struct OPFElement {
        QString name;
        QList<std::pair<QString, QString>> attributes;
        QString text;
        QString xmlString() const;
    };
    static QList<OPFElement> standardOPFMetaDataElementsForCompileDraftHelper_eBookType_identifier_omitPandocMetadata(
        PLMCompileDraftHelper& helper, quint64 type, const QString& identifier, bool omitPandocMetadata);
    // The metadata elements of Pandoc's ePub: those above without title, creators and modification date.
    static QStringList pandocOPFMetaDataElements(
        PLMCompileDraftHelper& engine, int ePubVersion, const QString& identifier);
    QByteArray OPFDataForManifest_uniqueIdentifier_coverSubPath_cssFiles_imageFiles_startHTMLFilename(
        const QVariantList& manifestInfo, const QString& identifier, const std::optional<QString>& coverSubPath,
        const QStringList& cssFiles, const QStringList& imageFiles, const QString& startHTMLFilename);
    QByteArray NCXDataForTOC_uniqueIdentifier(const QVariantList& tocInfo, const QString& identifier);
    static qint64 depthOfTOC(const QVariantList& tocInfo);
    // "urn:uuid:" before an identifier of the UUID form, else the identifier as it is.
    static QString identifierURN(const QString& identifier);
    bool createEPUBmimetypeFileInFolder_error(const QString& bookFolder, platform::Error* error) const;
    bool createEPUBMetaInfFolderAtPath_error(const QString& bookFolder, platform::Error* error,
        const QString& rootFile = QStringLiteral("OPS/content.opf")) const;
    // The book folder as an ePub at the output path (or, with the source-files option, a folder there holding
    // the sources and the book); what stood there is replaced only once the new book is complete.
    bool createEPUBFileAtPath_fromTemporaryFolder_error(
        const QString& outputPath, const QString& bookFolder, platform::Error* error) const;
    // The archive bytes of an ePub made of the folder: "mimetype" first and stored, the rest deflated.
    static std::optional<QByteArray> ePubArchiveDataFromFolder_error(const QString& bookFolder, platform::Error* error);

    // --- Kindle books ----------------------------------------------------------------------------------------

    // The converter that makes Kindle books: calibre's "ebook-convert" on the search path, else the program
    // the user chose (PLMEBookKindleGenPath); nothing (and the error) when neither is there.
    static std::optional<QString> kindleGenPathWithError(platform::Error* error = nullptr);
    bool checkKindlegenAccessWithError(platform::Error* error = nullptr) const;
    // Converts the book folder into the ".mobi" at the output path; the converter's output goes to log.
    bool createKindleFileAtPath_fromTemporaryFolder_log_error(
        const QString& outputPath, const QString& bookFolder, QString* log, platform::Error* error);

    // --- Generation ------------------------------------------------------------------------------------------

    bool createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(const QString& path,
        const platform::AttributedString& text, PLMCompileDraftHelper* helper, platform::Error* error);
    bool createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(const QString& path,
        const platform::AttributedString& text, PLMCompileDraftHelper* helper, platform::Error* error);
    bool createKindleLegacyFileAtPath_fromAttributedString_compileDraftHelper_log_error(const QString& path,
        const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log, platform::Error* error);
    bool createKindleFileAtPath_fromAttributedString_compileDraftHelper_log_error(const QString& path,
        const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log, platform::Error* error);
    // Any of the four above by its e-book type: the Kindle types check their converter first and give its log.
    bool createEBookAtPath_eBookType_fromAttributedString_compileDraftHelper_log_error(const QString& path, Type type,
        const platform::AttributedString& text, PLMCompileDraftHelper* helper, QString* log, platform::Error* error);
    bool generateEBookAtPath_log_error(const QString& outputPath, QString* log, platform::Error* error);
    static void createHTML5FilesForTestingFromAttributedString_path_compileDraftHelper_eBookType(
        const platform::AttributedString& text, const QString& path, PLMCompileDraftHelper* helper, quint64 type);

private:
    struct HTML5ConverterRun;
    // The XML declaration, the html start tag and the Kindle fix-ups of a file the converter wrote.
    void completeHTML5ComponentFile(const QString& path, int htmlType, bool centerToC) const;

    std::shared_ptr<QList<HTML5ConverterRun>> m_converterBatch;
    bool m_optimizeEpub3ForKindleConversion = false;
    bool m_omitEpub3Landmarks = false;
    PLMCompileDraftHelper* m_compileDraftHelper = nullptr;
    quint64 m_eBookType = EPub3;
    std::optional<platform::AttributedString> m_textContent;
    QVariantList m_usedImageData;
    QStringList m_usedImagePaths;
    QVariantMap m_cssNamesForStyles;
    QStringList m_usedStyleIDs;
    QVariantMap m_directFormattingStylesInfo;
};
