#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileEngineHooks.h"
#include "app/compile/PLMCompileFormatLocations.h"
#include "app/compile/PLMCompileImageAndIncludeTags.h"
#include "app/compile/PLMCompileOutsideFiles.h"
#include "app/compile/PLMCompileStyles.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "platform/foundation/StringSearch.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextTab.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXComment;
class JXFDXConverter;
class JXPageLayoutView;
class JXStylesManager;
class JXTextStorage;
class PLMCompileDraftProject;
class PLMProjectPort;
class PLMBinderTree;
class PLMCollection;
namespace platform {
class PrintInfo;
}

// The texts of the strings table "CompileFormats" that built-in formats are translated with.
struct PLMCompileFormatsStrings {
    // The program runs in its development language: nothing is translated.
    bool usesDevelopmentLanguage = true;
    // The translation of a whole English text; nothing when the table has none.
    std::function<std::optional<QString>(const QString&)> translation;
};

// The compile engine. Its class operations need no project: the option sets of the built-in Default format,
// of a new format and of an empty one (the base every read format file is completed from), the blank and
// default section layouts and the default project compile options. Every call builds new values, with the
// localised texts and the editor font of that moment. An engine object answers for one project (through its
// services, which stand for no project by default) and keeps the per-format settings of the project's
// template once read.
class PLM_EXPORT PLMCompileDraftHelper {
public:
    // An engine without a project.
    PLMCompileDraftHelper();
    explicit PLMCompileDraftHelper(std::shared_ptr<const PLMCompileDraftProject> services);
    // The engine of a project document: it keeps the document without owning it (the document outlives it)
    // and looks for "pdflatex" and "pandoc" on the search path.
    PLMCompileDraftHelper(PLMProjectPort& document, std::shared_ptr<const PLMCompileDraftProject> services);
    ~PLMCompileDraftHelper();
    PLMCompileDraftHelper(const PLMCompileDraftHelper&) = delete;
    PLMCompileDraftHelper& operator=(const PLMCompileDraftHelper&) = delete;

    const PLMCompileDraftProject& services() const { return *m_services; }
    // The same services, for a separate engine of the same project (previews that must not disturb this one).
    std::shared_ptr<const PLMCompileDraftProject> sharedServices() const { return m_services; }

    // The options of the built-in Default format (identifier "DEFAULT") or, with the flag, of a newly made
    // format (the same but for its section layouts).
    static QVariantMap defaultCompileFormatOptionsForNewFormat(bool newFormat);
    static QVariantMap defaultCompileFormatOptions() { return defaultCompileFormatOptionsForNewFormat(false); }
    static QVariantMap compileOptionsForNewFormat() { return defaultCompileFormatOptionsForNewFormat(true); }
    // The default options without identifier and with empty name, lists and most texts: what a format file
    // leaves unset reads as these values.
    static QVariantMap emptyCompileFormatOptions();
    // The format list's entry of the built-in Default format (location 0).
    static QVariantMap defaultFormatInfoForList();
    // Gives the format and settings files below the engine its values (PLMCompileEnginePort); done once as the
    // engine's code loads.
    static void installEngineValues();
    // The MultiMarkdown metadata row that stands for the project's own metadata.
    static QVariantMap mmdProjectMetaDataPlaceholder();

    // A section layout with every option at its starting value, without name or identifier.
    static QVariantMap blankSectionLayout();
    // The eight layouts of the Default format or, with the flag, of a newly made format.
    static QVariantList defaultSectionLayoutsForNewFormat(bool newFormat);

    // The editor font: that of the editor's default text attributes (the preference PLMEditorTextAttributes),
    // else the user font at its standard size.
    static QFont editorFont();

    // The project compile options of a new project titled so (an empty title gives empty titles): every
    // content, option and metadata key at its new-project value, the authors from the user's details.
    static QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle);
    // The defaults titled with the project package's name without its extension.
    QVariantMap defaultProjectCompileOptions() const;
    // The defaults with empty titles, names, authors and metadata rows: what a settings file leaves unset.
    QVariantMap emptyProjectCompileOptions() const;

    // The keys of a format's options whose texts built-in formats translate (39, in a fixed order).
    static const QStringList& localizableCompileKeys();
    // Translates the visible texts of a built-in format's options in place; the program ships English only,
    // so this returns at once.
    static void localizeCompileOptions(QVariantMap& options);
    static void localizeCompileOptions_strings(QVariantMap& options, const PLMCompileFormatsStrings& strings);

    // The project's settings for a format it has none for yet: those of the program's template the project
    // was made from, for a built-in format (the template is read once), else the blank record.
    QVariantMap defaultSettingsForFormatWithIdentifier(const QString& identifier);
    // The cached record for the identifier, else a new blank one (no font override, the user font's name, an
    // empty layout map), cached under it.
    QVariantMap blankProjectSettingsForFormatWithIdentifier(const QString& identifier);
    bool didCacheProjectTemplateSettings() const { return m_didCacheProjectTemplateSettings; }

    // --- The engine of a compile -----------------------------------------------------------------------------

    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    PLMBinderTree* binderController() const;

    // Reads the formats (unforced), then the project's compile settings file, and takes its options, format
    // settings and the format used last for the selected file type ("DEFAULT" when none). The file type
    // itself stays.
    void loadLastUsedSettings();
    // Releases the compile styles state after a compile.
    void cleanUp();

    // The passes that later parts of the pipeline fill in; each is identity until set.
    PLMCompileEngineHooks& hooks() { return m_hooks; }
    const PLMCompileEngineHooks& hooks() const { return m_hooks; }

    const QVariantMap& projectCompileOptions() const { return m_projectCompileOptions; }
    void setProjectCompileOptions(const QVariantMap& options) { m_projectCompileOptions = options; }
    const QVariantMap& formatCompileOptions() const { return m_formatCompileOptions; }
    // Also rebuilds the section layouts by identifier (a later layout with the same identifier wins).
    void setFormatCompileOptions(const QVariantMap& options);
    quint64 compileFileType() const { return m_compileFileType; }
    void setCompileFileType(quint64 type) { m_compileFileType = type; }
    const QVariantMap& formatSettings() const { return m_formatSettings; }
    // Also rebuilds each format's section type to section layout map.
    void setFormatSettings(const QVariantMap& settings);
    const QHash<QString, QVariantMap>& sectionLayoutOptionsForLayoutIdentMap() const
    {
        return m_sectionLayoutOptionsForLayoutIdentMap;
    }
    const QHash<QString, QHash<QString, QString>>& sectionLayoutForSectionTypeMap() const
    {
        return m_sectionLayoutForSectionTypeMap;
    }
    QString currentFormatIdentifier() const;

    bool supportsMultiMarkdownPDFExport() const { return m_supportsMultiMarkdownPDFExport; }
    bool supportsPandocExport() const { return m_supportsPandocExport; }
    bool asposeConvertersAreAvailable() const { return m_asposeConvertersAreAvailable; }
    void setAsposeConvertersAreAvailable(bool available) { m_asposeConvertersAreAvailable = available; }
    bool isCompileForStatisticsOnly() const { return m_compileForStatisticsOnly; }

    // Counts of the last compile (the count pass sets them).
    quint64 compiledWordCount = 0;
    quint64 compiledCharacterCount = 0;
    quint64 compiledCharacterCountExcludingSpaces = 0;
    quint64 compiledParagraphCount = 0;
    quint64 compiledSentenceCount = 0;
    // State that numbering and print output keep per compile.
    QVariantMap documentHierarchicalNumberingInfo;
    QVariantMap previousHierarchicalNumberingInfo;
    quint64 previousHierarchicalNumberType = 0;
    QVariantMap multiMarkdownToRichTextConversionTable;

    // --- File types ------------------------------------------------------------------------------------------

    // The 22 types compile formats may support: 0 to 11, 13, 30 to 35, 50 to 52.
    static QList<quint64> allFileTypes();
    static bool isStandardPrintOrPDFFormat_formatCompileOptions(quint64 type, const QVariantMap& options = {});
    static bool isWordOrOpenOfficeFormat(quint64 type);
    bool compileFileTypeSupportsFullRTFOptions_formatCompileOptions(
        quint64 type, const QVariantMap& options = {}) const;
    bool currentFormatUsesRTFBase() const;
    bool compileFileTypeUsesAsposeConverters_formatCompileOptions(quint64 type, const QVariantMap& options = {}) const;
    bool isAdvancedCustomDocxFormat(quint64 type) const;
    static bool isMultiMarkdownFormat(quint64 type) { return type >= PLMCompileOutputType::MultiMarkdown; }
    static bool isPlainTextFormat(quint64 type);
    static bool isEBookFormat(quint64 type);
    static bool isHTML5EBookFormat(quint64 type)
    {
        return type == PLMCompileOutputType::EPub3 || type == PLMCompileOutputType::KindleKF8;
    }
    static bool useSectionBreaksForPageBreaksForCompileFileType(quint64 type);
    static qint64 commentConversionTypeForCompileFileType_formatCompileOptions(
        quint64 type, const QVariantMap& options);
    bool supportsEndnotesGroupedByChapterForFileType_formatCompileOptions(
        quint64 type, const QVariantMap& options) const;
    bool supportsEndnotesGroupedByChapter() const;

    // --- Items to compile ------------------------------------------------------------------------------------

    // The group the identifier info names (stored as the cached group); the draft folder, with updated info
    // {"isCollection": NO}, when it names nothing compilable.
    PLMBinderDocumentPointer compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
        const QVariantMap& info, bool* isCollection = nullptr, QVariantMap* updatedInfo = nullptr);
    PLMBinderDocumentPointer currentCompileGroup();
    void clearCachedCompileGroup() { m_cachedCompileGroup.reset(); }
    const PLMBinderDocumentPointer& cachedCompileGroup() const { return m_cachedCompileGroup; }
    bool isCompilingCollection() const;
    PLMBinderDocumentList compilableBinderDocumentsInCompileGroup(const PLMBinderDocumentPointer& group);
    PLMBinderDocumentList binderDocumentsToCompile();
    PLMBinderDocumentList
    binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        const PLMBinderDocumentPointer& root, qint64 inclusion, quint64 type, const QString& formatIdentifier,
        const QVariantMap& projectOptions, const QVariantMap& formatSettings);
    void
    insertFrontAndBackMatterIntoArray_parentGroup_isCompilingSelection_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
        PLMBinderDocumentList& items, const PLMBinderDocumentPointer& group, bool isCompilingSelection,
        qint64 inclusion, quint64 type, const QString& formatIdentifier, const QVariantMap& projectOptions,
        const QVariantMap& formatSettings);
    PLMBinderDocumentPointer
    frontMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(quint64 type,
        const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions);
    PLMBinderDocumentPointer
    backMatterBinderDocumentForCompileFileType_formatIdentifier_formatSettings_projectCompileOptions(quint64 type,
        const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions);
    PLMBinderDocumentPointer frontMatterBinderDocumentForFinalCompile();
    PLMBinderDocumentPointer backMatterBinderDocumentForFinalCompile();
    PLMBinderDocumentList allFrontMatterBinderDocuments();
    PLMBinderDocumentList allBackMatterBinderDocuments();
    static bool addFrontMatterforCompileFileType_formatIdentifier_formatSettings(
        quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings);
    static bool addBackMatterforCompileFileType_formatIdentifier_formatSettings(
        quint64 type, const QString& formatIdentifier, const QVariantMap& formatSettings);
    bool
    binderDocumentIsPartOfFrontMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
        const PLMBinderDocumentPointer& item, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions, qint64* levelOffset);
    bool
    binderDocumentIsPartOfBackMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
        const PLMBinderDocumentPointer& item, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions, qint64* levelOffset);
    bool binderDocumentIsPartOfFrontMatter(const PLMBinderDocumentPointer& item);
    bool binderDocumentIsPartOfBackMatter(const PLMBinderDocumentPointer& item);
    // The title a front or back matter sub-folder must have to be chosen for the compile group; empty when
    // none applies.
    QString frontOrBackmatterSubfolderSearchNameForProjectOptions(const QVariantMap& projectOptions);
    PLMBinderDocumentPointer frontOrBackMatterFolderByCompileGroupForBinderDocument_projectCompileOptions(
        const PLMBinderDocumentPointer& item, const QVariantMap& projectOptions);
    // The list the compile loop processes: lengthened at the front to the start of the draft when a part of
    // it is compiled, so that numbering counts as in a compile of the whole draft.
    struct CompileListEnds {
        bool adjustedForAutonumbering = false;
        PLMBinderDocumentPointer firstToInclude;
        PLMBinderDocumentPointer firstInEntireCompileGroup;
        PLMBinderDocumentPointer lastToInclude;
        PLMBinderDocumentPointer lastInEntireCompileGroup;
        PLMBinderDocumentPointer previous;
    };
    PLMBinderDocumentList binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(
        const PLMBinderDocumentList& items, CompileListEnds* ends = nullptr);
    qsizetype numberOfBinderDocumentsToProcessForCompile();
    void updateDocumentLinkMapForHTMLFormatsWithBinderDocuments(const PLMBinderDocumentList& items);
    const QHash<QString, qint64>& documentLinkIDMap() const { return m_documentLinkIDMap; }

    // The selected items of the project window (the current-selection group and filter).
    PLMBinderDocumentList currentSelection() const;

    // --- Levels and section layouts --------------------------------------------------------------------------

    std::optional<QVariantMap> sectionLayoutOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool shouldCompileBinderDocumentAsIs(const PLMBinderDocumentPointer& item) const;
    qint64 compileLevelForBinderDocument(const PLMBinderDocumentPointer& item);
    static qint64 compileLevelForBinderDocumentInCurrentSelection_relativeToGroupBinderDoc(
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& group);
    QString pagePaddingForBinderDocument(const PLMBinderDocumentPointer& item) const;
    bool binderDocumentContainsMMDMetaDataSettings(const PLMBinderDocumentPointer& item);
    std::optional<QString> overrideFontFamilyName() const;
    // The item's title names a MultiMarkdown metadata document ("Metadata", "Meta-Data", "Meta Data").
    static bool titleOfBinderDocumentMatchesMultiMarkdownMetaData(const PLMBinderDocumentPointer& item);
    static PLMBinderDocumentPointer ancestorForBinderDocument_atLevel_topGroup(
        const PLMBinderDocumentPointer& item, qint64 level, const PLMBinderDocumentPointer& topGroup);

    // --- Hierarchical numbers ------------------------------------------------------------------------------

    // Replaces the hierarchical number tags of the item's text with its number among the compiled items
    // below the top group; carries the numbers on to the next item.
    void updateHierarchicalNumbersForBinderDocument_inText_topGroup(const PLMBinderDocumentPointer& item,
        platform::MutableAttributedString& text, const PLMBinderDocumentPointer& topGroup);
    // Removes every "<$rst_hn>" in range; numbering starts again when one was there. change gets minus the
    // number of characters removed.
    void checkForHierarchicalNumberingRestartInText_range_changeInLength(
        platform::MutableAttributedString& text, platform::Range range, qsizetype* change);
    // I, A, 1, a, i, 1, a, i ... by level index.
    static QString alphanumericOutlineStringForNumber_levelIndex(qint64 number, qint64 levelIndex);
    static void fixUpHierarchicalNumberingInListMarkersForText_forHierarchicalTag_andNumberString_numberRange(
        platform::MutableAttributedString& text, const QString& tag, const QString& numberString,
        platform::Range range);
    // The group hierarchical numbers count from: the compile group, else the draft folder.
    PLMBinderDocumentPointer hierarchicalNumberingTopGroup();

    // Tables and lists become plain paragraphs (RTF output that strips tables).
    static void stripTablesFromText(platform::MutableAttributedString& text);

    // --- Text options, metadata block, e-book base formatting -------------------------------------------------

    // Italics to underline (or back), plain dashes, ellipses and quotes, and plain-text spacing when allowed, as
    // the format asks.
    platform::AttributedString attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
        const platform::AttributedString& text, bool canConvertPlainTextSpacing) const;
    static platform::AttributedString
    attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
        const platform::AttributedString& text, quint64 type, const QVariantMap& format);
    // The smart quotes of the user's language (or the four given: opening and closing double, opening and
    // closing single) made straight; anything but four quotes leaves the text as it is.
    static platform::AttributedString attributedStringByStraighteningSmartQuotesFromAttributedString(
        const platform::AttributedString& text);
    static platform::AttributedString attributedStringByStraighteningSmartQuotes_fromAttributedString(
        const QStringList& quotes, const platform::AttributedString& text);
    // Linked images embedded; an item's content file is named after the item.
    void convertSymbolicLinkImagesInText_allowVectorImages(
        platform::MutableAttributedString& text, bool allowVectorImages);
    // Created, modified, status and label lines, keywords and custom metadata when the item has any, then an
    // empty line; every line starts with a tab in the MultiMarkdown form.
    platform::AttributedString attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
        const PLMBinderDocumentPointer& item, const platform::Attributes& attributes, bool multiMarkdown) const;
    bool shouldGenerateBaseFormattingFromTextForBinderDocuments(const PLMBinderDocumentList& items) const;
    // {font, paragraph style}: the most used of the texts the items compile, the font upright and regular.
    QVariantMap baseEbookAttributesForDefaultFormatBinderDocuments(const PLMBinderDocumentList& items);
    void generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(const PLMBinderDocumentList& items);

    // --- Linked titles -----------------------------------------------------------------------------------------

    // The title a link to an item shows: prefix (with the format's separator in place of its line break or
    // last punctuation when asked), title and suffix (between the format's markers), spaces collapsed;
    // "Untitled document" when all three are empty.
    QString linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
        const QString& title, const QString& prefix, const QString& suffix, const QString& originalTitle) const;
    // Item UUID to its linkable title where that differs from the item's display title (first section wins).
    QHash<QString, QString> updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
        const platform::AttributedString& text, bool includePrefixesAndSuffixes);
    // Item links showing their item's display title show its linkable title instead; links to items that no
    // longer exist go.
    platform::AttributedString attributedStringByUpdatingLinkedTitlesFromAttributedString(
        const platform::AttributedString& text);
    // The title of the first item section in the range (an image's file name for a title that is only an
    // image); nothing without a section.
    std::optional<QString> updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
        const platform::AttributedString& text, platform::Range range, QString* rawTitle,
        PLMBinderDocumentPointer* item);
    // Each stretch up to a page break is named after its first section, for endnotes grouped by chapter.
    void addEndnoteGroupingSectionTitleAttributesToText(platform::MutableAttributedString& text);

    // --- Counters --------------------------------------------------------------------------------------------

    // Numbers every counter tag across the text (sub-numbers, the plain kinds n r R l L w t W, their streams
    // and references), numbers and words in the placeholder locale, then removes the restart tags left.
    void autoNumberText(platform::MutableAttributedString& text) const;
    platform::AttributedString autoNumberedAttributedStringFromAttributedString(
        const platform::AttributedString& text) const;
    // Every "<$hn>" that carries a link becomes the linked item's hierarchical number ("??" when it has none);
    // then the numbers of the compile are released.
    void updateLinkedHierarchicalNumberingInText(platform::MutableAttributedString& text);

    // --- Separators ------------------------------------------------------------------------------------------

    QString separatorStringForType_customString(quint64 type, const QString& customString) const;
    QVariantMap sectionSeparatorOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const;
    struct SeparatorChoice {
        QString text;
        QVariantMap usedOptions;
        quint64 type = 0;
        bool center = false;
    };
    SeparatorChoice separatorStringForBinderDocument_previousSeparatorOptions(
        const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& previousOptions);
    QString separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
        const QString& separator, quint64 type, const PLMBinderDocumentPointer& item, bool* center);
    static void cleanSeparatorRange_ofText_center_centeringRespectsIndents(
        platform::Range range, platform::MutableAttributedString& text, bool center, bool respectIndents);
    static void cleanSeparatorRange_ofText(platform::Range range, platform::MutableAttributedString& text)
    {
        cleanSeparatorRange_ofText_center_centeringRespectsIndents(range, text, false, false);
    }
    static void fixPageBreaksFormattingInText(platform::MutableAttributedString& text);
    static void applyFont_toSeparatorRange_ofText(
        const QFont& font, platform::Range range, platform::MutableAttributedString& text);
    static void removeAttribute_fromWhitespaceAroundRange_ofText(
        const QString& name, platform::Range range, platform::MutableAttributedString& text);
    static bool canOverrideSeparatorFontForFileType(quint64 type);
    static bool containsCustomSeparatorsInFormatCompileOptions(const QVariantMap& options);
    static bool containsSmallCapsSettingsInFormatCompileOptions(const QVariantMap& options);
    static std::optional<QString> cssNameForSectionLayout(const QVariantMap& layout);
    static std::optional<QVariantList> pagePaddingCSSInfoForCompileOptions(const QVariantMap& options);
    QString pagePaddingHTMLForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void insertSeparator_intoBlankLinesOfText_skipParagraphStyles(
        const QString& separator, platform::MutableAttributedString& text, bool skipStyledLines) const;
    platform::AttributedString attributedStringByInsertingSeparator_intoBlankLinesOfText_skipParagraphStyles(
        const QString& separator, const platform::AttributedString& text, bool skipStyledLines) const;

    // --- Compiled text of one item ---------------------------------------------------------------------------

    // The indent of an item's text by its compile level when the format indents per outline level (not in
    // HTML5 e-books); the section prefix and suffix texts take it as an absolute indent.
    double outlineIndentForBinderDocument(const PLMBinderDocumentPointer& item);
    struct ItemTextResult {
        bool isFootnotesDocument = false;
        bool includesText = false;
        qsizetype mainTextStartLocation = -1; // -1: nowhere
        qint64 numberOfWordsToUppercase = 0;
    };
    // "CompiledBinderDocuments" (the items the compile holds, by identity: every deferred suffix looks its
    // group's descendants up in them) and "SuffixInfo" (item UUID to the text waiting to follow that item).
    struct SectionSuffixInfo {
        QSet<const PLMBinderDocument*> compiledBinderDocuments;
        QHash<QString, platform::AttributedString> suffixInfo;
    };
    platform::AttributedString
    attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
        const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
        bool forceAsIs, bool isReplacingIncludeTag, ItemTextResult* result, bool excludeFromStatistics = false);
    platform::AttributedString attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
        const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
        ItemTextResult* result)
    {
        return attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
            item, bookmarkTags, suffixInfo, false, false, result);
    }

    // --- Title line, section prefix and suffix ----------------------------------------------------------------

    // The title line of an item as its section layout gives it (prefix, title and suffix in their own formats
    // and marks, MultiMarkdown heading markers or a run-in head), with its line end. textLength is the length
    // of the item text the line is appended to; for a run-in head the head's range in that text is set.
    platform::AttributedString attributedTitleLineForRequest_textLength_runInHeadRange(
        const PLMCompileTitleLineRequest& request, qsizetype textLength, std::optional<platform::Range>* runInHead);
    // Gives a run-in head the paragraph formatting of the piece that follows it; false (nothing done) when the
    // range is empty, the piece is empty or the range reaches past the text.
    static bool fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(
        platform::Range headRange, platform::MutableAttributedString& text, const platform::AttributedString& piece);
    // "#" repeated as the layout's number of hashes says (nothing for 0 or less).
    static QString fixedNumberMultiMarkdownLevelMarkersForSectionLayout(const QVariantMap& layout);
    // One "#" per outline level of the item ("#" for every item of a collection other than the selection).
    QString levelBasedMultiMarkdownLevelMarkersForBinderDocument(const PLMBinderDocumentPointer& item);
    // Appends a section suffix to an item's text; a suffix starting with a line end gives the line end the
    // formatting of the text before it.
    static void appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(
        const platform::AttributedString& suffix, platform::MutableAttributedString& text, bool xmlFriendly);
    // The last of the parent's text-based descendants the compile holds; the parent itself when none is.
    static PLMBinderDocumentPointer lastCompiledBinderDocumentForParent_compiledBinderDocuments(
        const PLMBinderDocumentPointer& parent, const QSet<const PLMBinderDocument*>& compiled);

    // --- Compile styles ---------------------------------------------------------------------------------------

    // The compile styles state (PLMCompileStyles), released after a compile.
    PLMCompileStyles& compileStyles() { return m_compileStyles; }
    const PLMCompileStyles& compileStyles() const { return m_compileStyles; }
    JXStylesManager& stylesManager() { return m_compileStyles.stylesManager(); }
    void prepareStylesForCompile() { prepareStylesForCompileForPreviewOnly(false); }
    void prepareStylesForCompileForPreviewOnly(bool previewOnly)
    {
        m_compileStyles.prepareStylesForCompileForPreviewOnly(previewOnly);
    }
    void cleanUpStylesVariables() { m_compileStyles.cleanUpStylesVariables(); }
    void swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(platform::MutableAttributedString& text) const
    {
        m_compileStyles.swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(text);
    }
    platform::MutableAttributedString
    attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
        const platform::AttributedString& text, bool overrides, const QString& bodyParagraphStyleID,
        const QString& bodyCharacterStyleID)
    {
        return m_compileStyles
            .attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                text, overrides, bodyParagraphStyleID, bodyCharacterStyleID);
    }
    std::optional<QVariantList> rtfStylesForCompiledText(const platform::AttributedString& text)
    {
        return m_compileStyles.rtfStylesForCompiledText(text);
    }
    static bool fileFormatSupportsStyleNameOverrides(quint64 type)
    {
        return PLMCompileStyles::fileFormatSupportsStyleNameOverrides(type);
    }
    double rightIndentMatchingLeftMarginForAttributes(const platform::Attributes& attributes) const
    {
        return m_compileStyles.rightIndentMatchingLeftMarginForAttributes(attributes);
    }
    const QHash<QString, QString>& compileToProjectStylesIDMap() const
    {
        return m_compileStyles.compileToProjectStylesIDMap();
    }
    const QStringList& overriddenProjectStylesIDs() const { return m_compileStyles.overriddenProjectStylesIDs(); }
    const std::optional<QStringList>& rawMarkupStyleIDs() const { return m_compileStyles.rawMarkupStyleIDs(); }

    // --- Style options ----------------------------------------------------------------------------------------

    // Deletion, prefixes and suffixes, raw markup and plain-text italics of the compile styles.
    void handleStylesOptionsForText(platform::MutableAttributedString& text);
    void assignRawMarkupToStylesInTextIfNecessary(platform::MutableAttributedString& text) const;
    bool prefixAndSuffixMarkersAreHTML(const QStringList& markers) const;
    static void cleanStylePrefixOrSuffixRange_inText(platform::Range range, platform::MutableAttributedString& text);
    // Wraps italic runs in the plain-text italics markers; answers the number of characters inserted.
    qsizetype encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
        platform::MutableAttributedString& text, platform::Range range, bool restrictToParagraphs);
    // The first-line indent options of the compile styles over the whole compiled text.
    void applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(platform::MutableAttributedString& text) const;

    // --- Bookmarks --------------------------------------------------------------------------------------------

    // Item UUID to a bookmark name unique in the compile ("-1", "-2" ... added to repeated names), in the
    // order of the items.
    QHash<QString, QString> bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items) const;
    // The stretch of one item's compiled text that its bookmark covers: the title, else the first word
    // outside notes (a placeholder around it whole), else up to ten characters of the first text outside
    // notes; location -1 when there is none or the title or first text lies in a table or list.
    static platform::Range rangeForBookmarkLinkForText(const platform::AttributedString& text);
    // Item links to items with a bookmark become "bkmklink://" links to it; other item links go.
    static void convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(
        platform::MutableAttributedString& text, const QHash<QString, QString>& bookmarkTags);
    // Every unescaped "<$p>" that one link covers becomes "?"; for RTF-based output, when the link is to a
    // compiled item with a bookmark, the "?" carries the page-reference field to that bookmark. Escaped tags
    // lose their backslash.
    platform::AttributedString
    attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
        const platform::AttributedString& text, quint64 type, const PLMBinderDocumentList& items,
        const QHash<QString, QString>& bookmarkTags) const;

    // --- Main compile loop -----------------------------------------------------------------------------------

    platform::MutableAttributedString compiledAttributedString();
    platform::MutableAttributedString compiledAttributedStringFromBinderDocuments(const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledAttributedStringWithImagesToExport(QVariantList* images);
    platform::MutableAttributedString compiledAttributedStringForStatisticsFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledAttributedStringForStatisticsFromBinderDocuments_includeFootnotes(
        const PLMBinderDocumentList& items, bool includeFootnotes);
    platform::MutableAttributedString
    compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
        const PLMBinderDocumentList& items, bool statisticsOnly, bool includeFootnotes, QVariantList* images);

    // --- Formats in their three locations --------------------------------------------------------------------

    // The formats of the built-in, shared and project folders (PLMCompileFormatLocations).
    PLMCompileFormatLocations& formatLocations() { return m_formatLocations; }
    const PLMCompileFormatLocations& formatLocations() const { return m_formatLocations; }
    static QString applicationSupportCompileFormatsFolder(bool create)
    {
        return PLMCompileFormatLocations::applicationSupportCompileFormatsFolder(create);
    }
    QString projectCompileFormatsFolder(bool create) const
    {
        return m_formatLocations.projectCompileFormatsFolder(create);
    }
    QString projectCompileOptionsPath() const { return m_formatLocations.projectCompileOptionsPath(); }
    static QString projectCompileOptionsPathForProjectAtPath(const QString& projectPath)
    {
        return PLMCompileFormatLocations::projectCompileOptionsPathForProjectAtPath(projectPath);
    }
    void readAllCompileFormatsFromDisk(bool force) { m_formatLocations.readAllCompileFormatsFromDisk(force); }
    bool hasExistingCompileFormatWithIdentifier(const QString& identifier) const
    {
        return m_formatLocations.hasExistingCompileFormatWithIdentifier(identifier);
    }
    QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const
    {
        return m_formatLocations.compileFormatOptionsForIdentifier(identifier);
    }
    static bool compileFormatOptions_supportCompileFileType(const QVariantMap& options, quint64 type)
    {
        return PLMCompileFormatLocations::compileFormatOptions_supportCompileFileType(options, type);
    }
    qint64 locationForFormatWithIdentifier(const QString& identifier) const
    {
        return m_formatLocations.locationForFormatWithIdentifier(identifier);
    }
    void fixAllDuplicateIDs() { m_formatLocations.fixAllDuplicateIDs(); }
    const QVariantList& appBundleCompileFormats() const { return m_formatLocations.appBundleCompileFormats(); }
    const QVariantList& appSupportCompileFormats() const { return m_formatLocations.appSupportCompileFormats(); }
    const QVariantList& projectBundleCompileFormats() const { return m_formatLocations.projectBundleCompileFormats(); }
    const QVariantList& errorDuplicateIDFormats() const { return m_formatLocations.errorDuplicateIDFormats(); }

    // --- Page settings ---------------------------------------------------------------------------------------

    static platform::PrintInfo savedPrintInfoForCompileFormatOptions_mainDocument(
        const QVariantMap& options, const PLMProjectPort* document);
    static platform::PrintInfo printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
        const QVariantMap& options, const PLMProjectPort* document, bool addTrim);
    platform::PrintInfo printInfoModifiedForPrinting() const;
    // Paper size (points) under "PaperSize" (a QSizeF) and the four margins in points under "LeftMargin",
    // "RightMargin", "TopMargin" and "BottomMargin".
    static QVariantMap pageSettingsInPointsForFormatCompileOptions_mainDocument(
        const QVariantMap& options, const PLMProjectPort* document);
    QVariantMap pageSettingsInPoints() const;
    static void getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        double* header, double* footer, const QVariantMap& options, quint64 type);
    static bool fileFormatSupportsPageSettings(quint64 type);
    bool currentFileFormatSupportsPageSettings() const { return fileFormatSupportsPageSettings(m_compileFileType); }

    // --- Placeholders --------------------------------------------------------------------------------------

    // Where placeholder values come from besides the project: the locale of dates and numbers (the user's by
    // default), the zone of dates (the system's when invalid) and the moment taken as now (the clock when
    // invalid).
    struct PlaceholderEnvironment {
        QLocale locale;
        QTimeZone timeZone;
        QDateTime now;
    };
    const PlaceholderEnvironment& placeholderEnvironment() const { return m_placeholderEnvironment; }
    void setPlaceholderEnvironment(const PlaceholderEnvironment& environment)
    {
        m_placeholderEnvironment = environment;
    }

    // The engine pass over a plain string or attributed text: replacement lists, dates and times, old
    // section-title tags, the item count, names and titles, then image tags when asked.
    void replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        QString& text, bool updateImageVariables, bool removeInvalidImageVariables, bool removeEscapes);
    void replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        platform::MutableAttributedString& text, bool updateImageVariables, bool removeInvalidImageVariables,
        bool removeEscapes);
    void replaceVariablesInMutableTextOrString_removeEscapes(QString& text, bool removeEscapes);
    void replaceVariablesInMutableTextOrString_removeEscapes(
        platform::MutableAttributedString& text, bool removeEscapes);
    QString stringByReplacingVariablesInString(const QString& string);
    QString stringByReplacingVariablesInString_binderDocument_updateImageVariables(
        const QString& string, const PLMBinderDocumentPointer& item, bool updateImageVariables);
    platform::MutableAttributedString attributedStringWithVariablesReplacedFromAttributedString(
        const platform::AttributedString& text);
    // Every "<$" tagName ":" format ">" (the colon may be missing) becomes the date in that pattern.
    void replaceFormattedDateTag_inText_withDate(const QString& tagName, QString& text, const QDateTime& date) const;
    void replaceFormattedDateTag_inText_withDate(
        const QString& tagName, platform::MutableAttributedString& text, const QDateTime& date) const;
    // The clean-ups of the finished compiled text.
    void removeEscapesFromVariablesInMainText(platform::MutableAttributedString& text) const;
    static void removeUnusedVariablesFromText_forCompileFileType(platform::MutableAttributedString& text, quint64 type);

    // The project's title, abbreviated title and author for metadata and placeholders (empty at worst).
    QString metaDataProjectTitle() const;
    QString metaDataAbbreviatedProjectTitle() const;
    QString metaDataAuthorName() const;
    // A count as the compile writes numbers into text: thousands grouped in the placeholder locale.
    QString formattedCount(qint64 count) const;

    // --- Replacement lists -----------------------------------------------------------------------------------

    // The wildcard ("$@") form of an entry, within range; false when the entry is not a wildcard entry and
    // must be applied as plain text.
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(QString& text,
        const QString& variable, const QString& replacement, platform::StringCompareOptions options,
        platform::Range range, platform::Range* changedRange = nullptr);
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
        platform::MutableAttributedString& text, const QString& variable, const QString& replacement,
        platform::StringCompareOptions options, platform::Range range, platform::Range* changedRange = nullptr);

    // --- Binder-item placeholders ----------------------------------------------------------------------------

    void replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
        platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item, bool updateImageVariables);
    void replaceBinderDocumentVariablesInText_forBinderDocument(
        platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item)
    {
        replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(text, item, true);
    }
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item);
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
        const platform::AttributedString& text, bool updateImageVariables);
    // The item whose values a tag at range gives: the item a link over the whole tag names, else the default.
    PLMBinderDocumentPointer linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(platform::Range range,
        const platform::AttributedString& text, const PLMBinderDocumentPointer& defaultItem, bool* removeLink) const;

    // --- Counts ----------------------------------------------------------------------------------------------

    void updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
        const platform::AttributedString& text, bool checkExclusions);
    void updateCompiledWordAndCharacterCountsWithText(const platform::AttributedString& text)
    {
        updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(text, false);
    }
    // The same for a piece made from an item's text storage: where the counted characters are the storage's
    // own, the storage's kept word count is taken instead of counting the words again.
    void updateCompiledWordAndCharacterCountsWithText_sourceStorage(
        const platform::AttributedString& text, const JXTextStorage* source);
    bool shouldIncludeBinderDocumentInStatistics(const PLMBinderDocumentPointer& item);
    // Counts the whole text first when the format counts all text; then fills the count placeholders.
    platform::MutableAttributedString attributedStringWithWordAndCharacterCountsFromAttributedString(
        const platform::AttributedString& text);
    platform::MutableAttributedString attributedStringWithWordCount_characterCount_fromAttributedString(
        quint64 words, quint64 characters, const platform::AttributedString& text) const;
    QString stringWithExistingCompileWordAndCharacterCountsFromString(const QString& string) const;
    // A count rounded to the unit; exactly half a unit and more rounds up to one unit.
    static quint64 roundedCount_toUnit(quint64 count, quint64 unit);

    // --- Image and include tags ------------------------------------------------------------------------------
    // (PLMCompileImageAndIncludeTags; the files outside the package they name: PLMCompileOutsideFiles)

    static void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        QString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes)
    {
        PLMCompileImageAndIncludeTags::
            updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
                text, document, removeInvalidTags, removeEscapes);
    }
    static void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        platform::MutableAttributedString& text, const PLMProjectPort* document, bool removeInvalidTags,
        bool removeEscapes, const std::function<bool(const QString& path)>& mayUseFile = {},
        const std::function<void(const QString& name, qsizetype index)>& unreadable = {})
    {
        PLMCompileImageAndIncludeTags::
            updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
                text, document, removeInvalidTags, removeEscapes, mayUseFile, unreadable);
    }
    void updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
        QString& text, bool removeInvalidTags, bool removeEscapes)
    {
        updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
            text, m_mainDocument, removeInvalidTags, removeEscapes);
    }
    void updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
        platform::MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes);
    void updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(platform::MutableAttributedString& text,
        const PLMBinderDocumentPointer& item, platform::Range range, bool forceAsIs);
    PLMBinderDocumentList binderDocumentsTaggedForInclusionInText(const platform::AttributedString& text) const
    {
        return PLMCompileImageAndIncludeTags::binderDocumentsTaggedForInclusionInText(text, m_mainDocument);
    }
    static platform::AttributedString includedText_modifiedForInclusionInText_tagRange(
        const platform::AttributedString& included, const platform::AttributedString& host, platform::Range tagRange)
    {
        return PLMCompileImageAndIncludeTags::includedText_modifiedForInclusionInText_tagRange(
            included, host, tagRange);
    }
    // The files outside the project's package that this compile's texts name, and what it left out.
    PLMCompileOutsideFiles& outsideFiles() { return m_outsideFiles; }
    const PLMCompileOutsideFiles& outsideFiles() const { return m_outsideFiles; }
    // The item a cover choice names: "FrontMatter" for the front matter's first image, else an item's UUID.
    PLMBinderDocumentPointer coverBinderDocumentForChoice(const QString& choice);

    // --- Headers and footers ---------------------------------------------------------------------------------

    // The header or footer line of each page kind: its parts joined, placed by tab stops, its markup turned
    // into formatting; empty when the format gives no part.
    platform::AttributedString attributedHeaderString();
    platform::AttributedString attributedFooterString();
    platform::AttributedString attributedFirstPageHeaderString();
    platform::AttributedString attributedFirstPageFooterString();
    platform::AttributedString attributedAlternateHeaderString();
    platform::AttributedString attributedAlternateFooterString();
    platform::AttributedString attributedNewPagesHeaderString();
    platform::AttributedString attributedNewPagesFooterString();
    platform::AttributedString attributedBackMatterHeaderString();
    platform::AttributedString attributedBackMatterFooterString();
    // The format's header or footer font, else the user font; in the override family when the format has one.
    QFont headerFont() const;
    QFont footerFont() const;
    // The width between the page margins (the height between them for vertical print headers).
    double headerFooterTextAreaWidth() const;
    QList<platform::TextTab> tabStopsWithPageRightTab() const;
    QList<platform::TextTab> tabStopsWithPageCenterTab() const;
    QList<platform::TextTab> tabStopsWithPageCenterAndPageRightTabs() const;
    // The parts joined by tabs with placeholders and counts filled in; alignment and tab stops (none when no
    // tab is used) are set unless all parts are empty. The extra RTF tab keeps a left and centre pair on three
    // columns.
    QString headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(const QString& left,
        const QString& center, const QString& right, bool addExtraRTFTab, platform::TextAlignment* alignment,
        std::optional<QList<platform::TextTab>>* tabStops);
    platform::AttributedString attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        const QString& left, const QString& center, const QString& right, const QFont& font);
    // "_" underlines, "**" bolds (or unbolds bold text) and "*" italicises up to the next marker of its kind
    // or the end; a text inside "{{" and "}}" is taken literally.
    static platform::AttributedString attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
        const platform::AttributedString& text);
    QString headerFooterStringByReplacingTagsFromString(const QString& string);
    // One part as the compile sheet previews it on the given page ("<$pagecount>" shows 100).
    platform::AttributedString attributedHeaderComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);
    platform::AttributedString attributedFooterComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);

    // --- Writer attributes ------------------------------------------------------------------------------------

    // The document attributes the writer of the type takes; nothing for print, PDF, plain text, FCF and the
    // MultiMarkdown and Pandoc types.
    std::optional<QVariantMap> documentAttributesForCompileFileType_text(
        quint64 type, const platform::AttributedString& text);
    void addDocxSettingsToDocumentAttributes_text(QVariantMap& attributes, const platform::AttributedString& text);
    // The options of the extended RTF writer for the type.
    QVariantMap RTFAttributesForCompileFileType_text(quint64 type, const platform::AttributedString& text);
    // The page from which the user learns how to set up the outside converters.
    static QString convertersPageURL();

    // --- Combined HTML file -----------------------------------------------------------------------------------

    // Writes the compiled text as one HTML file at path (a folder holding it and its "Images" when the text
    // has images), with linked comments and footnotes collected at their markers or at the end, internal
    // links as anchors, page breaks as rules and raw markup as it is. What stood at path stays until the new
    // file or folder is complete. The text is not changed.
    bool writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
        const platform::AttributedString& text, const QString& path);
    // The finishing pass over the writer's HTML: raw markup back (each marker of the table), anchor and rule
    // markers to elements, and, unless underlineLinks, link underlining switched off in the style element.
    static QString finishedCombinedHTML(const QString& html, const QHash<QString, QString>& rawMarkup,
        const QVariantMap& documentAttributes, bool underlineLinks);
    // The style element of the HTML ("<style " to "</style>", letter case ignored) and, in innerRange, its
    // content; {not found, 0} for both when there is none.
    static platform::Range styleRangeForHTMLString_innerRange(const QString& html, platform::Range* innerRange);
    // "css/" and the name of the style sheet in the base folder's "css" folder holding exactly css, written
    // there as a new "stylesheet.css" variant when none does; nothing when it cannot be written.
    static std::optional<QString> stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
        const QString& css, const QString& basePath);

    // --- DOCX preparation -------------------------------------------------------------------------------------

    // Copies styles, notes, comments, bookmarks, page references and section information to the attributes the
    // DOCX writer reads, choosing footnote or endnote for each inline note.
    void prepareTextForDocxExport(platform::MutableAttributedString& text) const;

    // --- Plain-text links, images and XML -----------------------------------------------------------------------

    void encloseLinksWithPlainTextPrefixesAndSuffixesForText(platform::MutableAttributedString& text) const;
    // Image records: {"OriginalContent": the file data, "ExportFileName": a plain file name unique in the
    // compile}; nothing unless the format gives a replacement text.
    void replaceImagesWithPlainTextForText_images(
        platform::MutableAttributedString& text, std::optional<QVariantList>* images) const;
    void makeTextPlainTextXMLFriendly(platform::MutableAttributedString& text) const;
    // Writes the pictures into the folder (made when missing, replaced with recreate); false only when the
    // folder cannot be made. Names never leave the folder.
    static bool exportImages_toPath_recreate_imageFiles(
        const QVariantList& images, const QString& folder, bool recreate, QStringList* writtenFiles);

    // --- Footnotes for printing and inspector numbers -----------------------------------------------------------

    // Linked footnotes of the text get copies whose texts ride at the end of the text through the whole-text
    // passes; answers footnote ID to copy.
    QHash<QString, std::shared_ptr<JXComment>> prepareFootnotesForPrintingByTemporarilyInsertingAtEndOfText(
        platform::MutableAttributedString& text);
    void updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap(
        platform::MutableAttributedString& text, const QHash<QString, std::shared_ptr<JXComment>>& map);
    void convertFootnotesFontIfNecessaryForPrintingFromText(platform::MutableAttributedString& text) const;
    // Print and PDF: footnotes kept as footnotes become page footnotes (numbered markers carrying their
    // texts), the others endnotes where the format places them; annotations become text.
    void convertNotesForPrintingInText(platform::MutableAttributedString& text) const;
    // The notes of an item's main text as the output takes them: tagged footnotes resolved, annotations removed
    // or made footnotes, linked footnotes and comments made inline (linked footnotes stay linked in print).
    void prepareNotesOfMainTextForOutput(platform::MutableAttributedString& text) const;
    static bool mainTextCarriesNotes(const platform::AttributedString& text);
    // The numbers the compile gave the notes, stored in the project's linked footnotes and comments for the
    // inspector.
    void updateFootnoteAndCommentNumberingForBinderDocumentsWithCompiledText(const PLMBinderDocumentList& included);

    // --- MultiMarkdown and Pandoc output -----------------------------------------------------------------------
    // (app/compileformats/PLMCompileDraftHelperMultiMarkdown*.cpp)

    // The Pandoc syntax rule: Pandoc types always, the MultiMarkdown type with the format's Pandoc option.
    static bool isPandocFormat_formatCompileOptions(quint64 type, const QVariantMap& formatOptions);
    static bool mmdFormatSupportsHTMLStyledAnnotations(quint64 type)
    {
        return type == PLMCompileOutputType::MultiMarkdown || type == PLMCompileOutputType::MultiMarkdownHTML
            || type == PLMCompileOutputType::PandocEPub;
    }
    // The compiled text as MultiMarkdown with the images to write beside it (the engine's own compile of the
    // current group, or the compiled text given).
    QString multiMarkdownStringFromCompiledAttributedStringByParsingFootnotesAnnotationsAndImages(QVariantList* images);
    QString multiMarkdownStringFromCompiledText_images(
        const platform::AttributedString& compiled, QVariantList* images);
    // The whole output text: the metadata block (the Pandoc title block for Pandoc ePub) before the converted text.
    QString multiMarkdownDocumentStringFromCompiledText_images(
        const platform::AttributedString& compiled, QVariantList* images);
    // A single document's export: MultiMarkdown output, no Pandoc syntax, "----" page breaks, markers "\\[" and "\\]".
    static QString
    multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
        const platform::AttributedString& text, PLMProjectPort* document, bool removeFootnotes,
        bool removeCommentsAndAnnotations, QVariantList* images);
    struct MultiMarkdownConversion {
        quint64 fileType = 30;
        bool isPandoc = false;
        QString pageBreakSeparator = QStringLiteral("\n\n----\n\n");
        bool removeFootnotes = false;
        bool removeCommentsAndAnnotations = false;
        bool annotationsToHTML = false;
        QString annotationOpeningMarker;
        QString annotationClosingMarker;
        std::optional<QString> commentFormatString;
    };
    // The conversion itself; the text handed in is not changed. Images are looked at only when asked for.
    static QString _multiMarkdownStringFromAttributedString(const platform::AttributedString& text,
        PLMProjectPort* document, const MultiMarkdownConversion& conversion, QVariantList* images);
    static void replaceLinkedCommentsWithFormatString_inText(
        const QString& format, platform::MutableAttributedString& text);
    static QString mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
        QVariantMap& info, const QString& imageName, const QString& sizeString, bool forceUnique);
    static qsizetype addAnnotationTagsToMultiMarkdownText_range_color_isComment(
        platform::MutableAttributedString& text, platform::Range range, const QColor& color, bool isComment);

    // Rich text to MultiMarkdown syntax before the conversion, as the project's options ask.
    void convertRichTextToMultiMarkdownIfNecessaryInText(platform::MutableAttributedString& text);
    void convertPlumenerLinksToInternalMMDLinksInText(platform::MutableAttributedString& text);
    // Marks what the author wrote as markup (preserved formatting when the project treats it so) as raw markup.
    void applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(platform::MutableAttributedString& text);
    // (PLMCompileDraftHelperMultiMarkdownStyles.cpp) The format's block quote, code block, caption and code
    // span styles become MultiMarkdown block and span marks, for MultiMarkdown output and HTML5 e-books. A
    // caption counts only beside an image or table paragraph.
    void replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(platform::MutableAttributedString& text);
    static bool hasImageOrTableAboveParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);
    static bool hasImageOrTableBelowParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);
    // (PLMCompileDraftHelperScriptwritingStyles.cpp) RTF-based output with the format's option: the project's
    // script elements become paragraph styles of the paragraphs in them.
    void applyScriptwritingStylesIfNecessaryToText(platform::MutableAttributedString& text);
    // The element styles for the elements (paragraph style units as the script settings give them) put on the
    // paragraphs in an element and before the styles manager's styles; false when no paragraph is in one.
    bool applyScriptElementStyles_units_toText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);
    // (PLMCompileDraftHelperScriptPrefixes.cpp) Each paragraph of an element with a compile prefix starts with
    // it (print-only prefixes for print and PDF only), in the attributes of the text after it.
    void insertScriptwritingPrintPrefixesIfNecessaryInText(platform::MutableAttributedString& text);
    void insertScriptwritingPrefixesForElements_units_inText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);
    // Script paragraphs (paragraph styles of the project's elements) marked, on a copy, losing the section
    // layout's override paragraph style; HTML5 e-books without script formatting keep the text as it is.
    platform::AttributedString
    attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
        const platform::AttributedString& text, const platform::Attributes& overrideAttributes);
    static platform::AttributedString attributedStringByMarkingScriptParagraphsForElements_inText_overrideAttributes(
        const QList<QVariantMap>& elements, const platform::AttributedString& text,
        const platform::Attributes& overrideAttributes);
    // Print and PDF with the format's option: preserve-formatting blocks become dual dialogue blocks.
    bool shouldConvertPreserveFormattingToDualDialogue() const;
    void preparePreserveFormattingForDualDialogueIfNecessaryForText(platform::MutableAttributedString& text);
    // (PLMCompileDraftHelperScriptNumbering.cpp) Paragraphs of elements with a numbering type get one number
    // per run of equal paragraph style: at the left (1), at the right margin (2) or both (3).
    void insertScriptwritingParagraphNumberingInText(platform::MutableAttributedString& text);
    void insertScriptwritingParagraphNumberingForElements_units_inText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);
    // (PLMCompileDraftHelperScriptDualDialogue.cpp) Dual dialogue blocks become two-column tables, one speaker
    // a cell; a block with one speaker stays as it is.
    void splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(
        platform::MutableAttributedString& text);
    void splitDualDialogueBlocksForElements_inText(
        const QList<QVariantMap>& elements, platform::MutableAttributedString& text);
    std::optional<platform::AttributedString> tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
        const platform::AttributedString& block, double leftIndent, const QList<QVariantMap>& elements) const;
    QList<platform::MutableAttributedString> textBlocksForPFColumnsFromAttributedString(
        const platform::AttributedString& block, const QList<QVariantMap>& elements) const;
    static double smallestScriptIndentInAttributedString(
        const platform::AttributedString& text, const QList<QVariantMap>& elements);
    static void adjustMarginsForPFColumnBlockText(platform::MutableAttributedString& speaker);
    // The name of the element that starts a speaker (the format's, else "Character").
    QString screenplayCharacterElementName() const;
    // (PLMCompileScreenplayPageBreaks.cpp) Printed screenplays: "(MORE)" at the foot of a page where a speech
    // runs on, the cue repeated with the CONT'D text atop the next, cues kept with their dialogue.
    void insertMoresAndContdsIfNecessaryForScriptElementsInPrintView(JXPageLayoutView& view);

    // --- Screenplay texts and writer settings ---------------------------------------------------------------
    // (PLMCompileDraftHelperScreenplayTexts.cpp) The script texts the FDX, FCF and Fountain writers take: the
    // items' main texts joined (FCF by single line breaks, the others by their separators), placeholders,
    // numbers and counts filled in; FDX carries each item's title and synopsis as scene properties over its
    // first scene heading (a synopsis of an empty item on a scene of its own), Fountain as scene properties
    // over the item's text; the FDX title page item is left out.
    platform::MutableAttributedString compiledFDXAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFCFAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFountainAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    // The first non-empty paragraph in the scene heading's style, its line end included; else the contents of
    // the first paragraph; not found for an empty text.
    platform::Range rangeOfFirstSceneHeadingParagraphInText(const platform::AttributedString& text) const;
    // The whole MultiMarkdown or Pandoc source: the metadata block (Pandoc's for the Pandoc e-book, 52) and
    // the converted compiled draft, with the images to write beside it.
    QString compiledMultiMarkdownStringForCompileFileType_imagesToExport(quint64 type, QVariantList* images);
    // (PLMCompileDraftHelperScreenplayWriterSettings.cpp) The first item of the whole draft when the compile
    // starts with it and the project makes the first page a title page (any first item when the group is
    // treated as the whole draft); and its text, notes stripped and placeholders filled in.
    PLMBinderDocumentPointer FDXTitlePageBinderDocument();
    std::optional<platform::AttributedString> titlePageFDXAttributedString();
    // "Header", "Footer" (in the text's most used font), "ShowsHeaderOnFirstPage", "ShowsFooterOnFirstPage",
    // "StartingPageNumber".
    QVariantMap FDXHeaderFooterAttributesForCompiledText(const platform::AttributedString& text);
    // The font of the family and rounded size that covers most characters; none without fonts.
    static std::optional<QFont> dominantFontOfText(const platform::AttributedString& text);
    // Colours, page size in inches (portrait US Letter without a paper size), top, bottom, header and footer
    // margins in points, sentence breaking and smart quotes.
    QVariantMap FDXPageLayoutAttributes() const;
    double FDXLeftMarginInInches() const;
    double FDXRightMarginInInches() const;
    void setUpFDXNumberingOptions(JXFDXConverter& converter) const;
    static void setUpFDXNumberingOptionsForElements_converter(
        const QList<QVariantMap>& elements, JXFDXConverter& converter);
    // The user's revision colours when the format includes them.
    std::optional<QList<QColor>> FDXRevisionColors() const;
    // The project's title-page fields with placeholders filled in; fields without key or value are dropped.
    QVariantList fountainTitlePageMetaData();

    // The metadata block.
    QVariantList allMultimarkdownMetaData();
    QVariantList allMultimarkdownMetaDataWithProjectMetaDataRange(platform::Range* projectRange);
    QString multiMarkdownMetaDataString();
    platform::MutableAttributedString multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(int* count);
    static QColor mmdCompileFormatMetaDataPreviewColor();
    static QColor mmdProjectMetaDataPreviewColor();
    static QColor mmdDocumentMetaDataPreviewColor();
    QString pandocMetaDataString();
    static QString mmdExportLanguageString();
    bool shouldGenerateLaTeXBoilerplates() const;
    static std::optional<QString> latexHeaderFilenameForDocumentClass(qint64 documentClass);
    static std::optional<QString> latexBeginDocumentFilenameForDocumentClass(qint64 documentClass);
    static std::optional<QString> latexFooterFilenameForDocumentClass(qint64 documentClass);
    static QSet<QString> latexTexFilesIncludedAsInputInFile(const QString& path);
    static QSet<QString> latexTexFilesIncludedAsInputInTexString_texFolder(const QString& tex, const QString& folder);
    static QSet<QString> latexInputTextFilesFromFiles(const QStringList& paths);

private:
    platform::AttributedString headerOrFooterComponentPreview(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment, const QFont& font);
    // The project's replacement list, then the format's, over the text; answers the regular expressions
    // that matched (attributed text only).
    QStringList applyReplacementLists(QString& text);
    QStringList applyReplacementLists(platform::MutableAttributedString& text);
    // Whether the project or the format lists any replacement to make.
    bool hasReplacementLists() const;
    void replaceLevelTitleTags(platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item);
    void replaceCustomMetaDataTags(platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item);
    PLMBinderDocumentPointer matterBinderDocument(bool front, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions);
    bool binderDocumentIsPartOfMatter(bool front, const PLMBinderDocumentPointer& item, quint64 type,
        const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions,
        qint64* levelOffset);
    PLMBinderDocumentList allMatterBinderDocuments(bool front);
    PLMBinderDocumentPointer newCompileGroupItem(
        const QString& title, const QString& identifier, const PLMBinderDocumentList& children) const;

    // Prefix and suffix texts of a section layout, with their prefix placed after the title or not.
    // The section texts up to the item's placeholders: styles of both texts, deferral of the suffix, the
    // prefix at the start and the item's own suffix at the end when nothing waits for the item. Answers the
    // item's own suffix as it still counts (empty once deferred).
    platform::AttributedString insertSectionPrefixAndSuffixTexts(platform::MutableAttributedString& text,
        const PLMBinderDocumentPointer& item, const platform::AttributedString& prefix,
        const platform::AttributedString& suffix, bool prefixAfterTitle, bool deferSuffix,
        SectionSuffixInfo& suffixInfo, bool xmlFriendly, bool* ownSuffixAppended);
    // The suffixes that earlier items deferred to this item, after the item's own suffix when it waited.
    void appendDeferredSectionSuffixes(platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item,
        const platform::AttributedString& ownSuffix, SectionSuffixInfo& suffixInfo, bool xmlFriendly);
    // A section text copy with its compile style IDs swapped and its raw markup marked when it has styles.
    platform::AttributedString sectionTextWithStylesPrepared(const platform::AttributedString& sectionText) const;
    platform::AttributedString sectionTextOfLayout(const QVariantMap& layout, const QString& key, double outlineIndent);

    std::shared_ptr<const PLMCompileDraftProject> m_services;
    PLMProjectPort* m_mainDocument = nullptr;
    PLMCompileEngineHooks m_hooks;
    PLMBinderDocumentPointer m_cachedCompileGroup;
    bool m_supportsMultiMarkdownPDFExport = false;
    bool m_supportsPandocExport = false;
    bool m_asposeConvertersAreAvailable = false;
    bool m_compileForStatisticsOnly = false;
    // Word counts of the pieces counted in this compile and in the one before, by the counted characters'
    // length and two hashes: a piece whose text did not change since is not counted again.
    struct PieceCountKey {
        qsizetype length = 0;
        size_t hash = 0;
        size_t otherHash = 0;
        bool operator==(const PieceCountKey&) const = default;
        friend size_t qHash(const PieceCountKey& key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.length, key.hash, key.otherHash);
        }
    };
    QHash<PieceCountKey, quint64> m_pieceWordCounts;
    QHash<PieceCountKey, quint64> m_previousPieceWordCounts;
    quint64 wordCountOfCountedCharacters(const QString& counted, const JXTextStorage* source);
    void countCompiledPiece(const platform::AttributedString& text, bool checkExclusions, const JXTextStorage* source);
    QVariantMap m_projectCompileOptions;
    QVariantMap m_formatCompileOptions;
    quint64 m_compileFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    QVariantMap m_formatSettings;
    QHash<QString, QVariantMap> m_sectionLayoutOptionsForLayoutIdentMap;
    QHash<QString, QHash<QString, QString>> m_sectionLayoutForSectionTypeMap;
    QHash<QString, qint64> m_documentLinkIDMap;
    std::optional<QMap<QString, QVariantMap>> m_projectTemplateSettings;
    bool m_didCacheProjectTemplateSettings = false;
    PlaceholderEnvironment m_placeholderEnvironment;
    // The compile styles: their own styles manager, ID map and option lists.
    PLMCompileStyles::Hooks compileStylesHooks();
    PLMCompileStyles m_compileStyles {compileStylesHooks()};
    // The formats of the three folders: their lists, identifier maps and last folder listings.
    PLMCompileFormatLocations::Hooks formatLocationsHooks();
    PLMCompileFormatLocations m_formatLocations {formatLocationsHooks()};
    // The files outside the package: the compile's question about them, its answers and what was left out.
    PLMCompileOutsideFiles::Hooks outsideFilesHooks();
    PLMCompileOutsideFiles m_outsideFiles {outsideFilesHooks()};
};
