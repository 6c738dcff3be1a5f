#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileBookmarks.h"
#include "app/compile/PLMCompileCombinedHTML.h"
#include "app/compile/PLMCompileCounts.h"
#include "app/compile/PLMCompileDefaults.h"
#include "app/compile/PLMCompileDocxPreparation.h"
#include "app/compile/PLMCompileDraftProject.h"
#include "app/compile/PLMCompileEngineHooks.h"
#include "app/compile/PLMCompileFootnotes.h"
#include "app/compile/PLMCompileFormatLocations.h"
#include "app/compile/PLMCompileHeadersAndFooters.h"
#include "app/compile/PLMCompileImageAndIncludeTags.h"
#include "app/compile/PLMCompileMultiMarkdown.h"
#include "app/compile/PLMCompileNumbering.h"
#include "app/compile/PLMCompileOutsideFiles.h"
#include "app/compile/PLMCompilePageSettings.h"
#include "app/compile/PLMCompilePlaceholders.h"
#include "app/compile/PLMCompilePlainText.h"
#include "app/compile/PLMCompileReplacements.h"
#include "app/compile/PLMCompileScreenplayTexts.h"
#include "app/compile/PLMCompileScreenplayWriterSettings.h"
#include "app/compile/PLMCompileScriptFormatting.h"
#include "app/compile/PLMCompileSectionTexts.h"
#include "app/compile/PLMCompileSeparators.h"
#include "app/compile/PLMCompileStyleOptions.h"
#include "app/compile/PLMCompileStyles.h"
#include "app/compile/PLMCompileTemplateSettings.h"
#include "app/compile/PLMCompileTextOptions.h"
#include "app/compile/PLMCompileTitles.h"
#include "app/compile/PLMCompileWriterAttributes.h"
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

    // The default option sets (PLMCompileDefaults answers them).
    static QVariantMap defaultCompileFormatOptionsForNewFormat(bool newFormat);
    static QVariantMap defaultCompileFormatOptions() { return PLMCompileDefaults::defaultCompileFormatOptions(); }
    static QVariantMap compileOptionsForNewFormat() { return defaultCompileFormatOptionsForNewFormat(true); }
    static QVariantMap emptyCompileFormatOptions() { return PLMCompileDefaults::emptyCompileFormatOptions(); }
    static QVariantMap defaultFormatInfoForList() { return PLMCompileDefaults::defaultFormatInfoForList(); }
    // Gives the format and settings files below the engine its values (PLMCompileEnginePort, answered by
    // PLMCompileEngineAnswers); done once as the engine's code loads.
    static void installEngineValues();
    static QVariantMap mmdProjectMetaDataPlaceholder() { return PLMCompileDefaults::mmdProjectMetaDataPlaceholder(); }
    static QVariantMap blankSectionLayout() { return PLMCompileDefaults::blankSectionLayout(); }
    static QVariantList defaultSectionLayoutsForNewFormat(bool newFormat);
    static QFont editorFont() { return PLMCompileDefaults::editorFont(); }
    static QVariantMap defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle);
    // The defaults titled with the project package's name without its extension.
    QVariantMap defaultProjectCompileOptions() const;
    // The defaults with empty titles, names, authors and metadata rows: what a settings file leaves unset.
    QVariantMap emptyProjectCompileOptions() const;
    static const QStringList& localizableCompileKeys() { return PLMCompileDefaults::localizableCompileKeys(); }
    static void localizeCompileOptions(QVariantMap& options) { PLMCompileDefaults::localizeCompileOptions(options); }
    static void localizeCompileOptions_strings(QVariantMap& options, const PLMCompileFormatsStrings& strings);

    // The project's settings for a format it has none for yet (PLMCompileTemplateSettings answers them).
    QVariantMap defaultSettingsForFormatWithIdentifier(const QString& identifier);
    QVariantMap blankProjectSettingsForFormatWithIdentifier(const QString& identifier);
    bool didCacheProjectTemplateSettings() const { return m_templateSettings.didCacheProjectTemplateSettings(); }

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
    const QHash<QString, QVariantMap>& sectionLayoutOptionsForLayoutIdentMap() const;
    const QHash<QString, QHash<QString, QString>>& sectionLayoutForSectionTypeMap() const;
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
    // State that print output keeps per compile (numbering keeps its own: numbering()).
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
    static bool isMultiMarkdownFormat(quint64 type) { return isMultiMarkdownOutputType(type); }
    static bool isPlainTextFormat(quint64 type);
    static bool isEBookFormat(quint64 type) { return isEBookOutputType(type); }
    static bool isHTML5EBookFormat(quint64 type) { return isHTML5EBookOutputType(type); }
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

    // --- Hierarchical numbers (PLMCompileNumbering) -----------------------------------------------------

    PLMCompileNumbering& numbering() { return m_numbering; }
    const PLMCompileNumbering& numbering() const { return m_numbering; }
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
    PLMBinderDocumentPointer hierarchicalNumberingTopGroup() { return m_numbering.hierarchicalNumberingTopGroup(); }

    // Tables and lists become plain paragraphs (RTF output that strips tables).
    static void stripTablesFromText(platform::MutableAttributedString& text);

    // --- Text options, metadata block, e-book base formatting -------------------------------------------------

    // (PLMCompileTextOptions answers them.)
    platform::AttributedString attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
        const platform::AttributedString& text, bool canConvertPlainTextSpacing) const;
    static platform::AttributedString
    attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
        const platform::AttributedString& text, quint64 type, const QVariantMap& format);
    static platform::AttributedString attributedStringByStraighteningSmartQuotesFromAttributedString(
        const platform::AttributedString& text);
    static platform::AttributedString attributedStringByStraighteningSmartQuotes_fromAttributedString(
        const QStringList& quotes, const platform::AttributedString& text);
    void convertSymbolicLinkImagesInText_allowVectorImages(
        platform::MutableAttributedString& text, bool allowVectorImages);
    platform::AttributedString attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
        const PLMBinderDocumentPointer& item, const platform::Attributes& attributes, bool multiMarkdown) const;
    bool shouldGenerateBaseFormattingFromTextForBinderDocuments(const PLMBinderDocumentList& items) const;
    QVariantMap baseEbookAttributesForDefaultFormatBinderDocuments(const PLMBinderDocumentList& items);
    void generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(const PLMBinderDocumentList& items);

    // --- Linked titles (PLMCompileTitles) -------------------------------------------------------------------

    PLMCompileTitles& titles() { return m_titles; }
    QString linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
        const QString& title, const QString& prefix, const QString& suffix, const QString& originalTitle) const;
    platform::AttributedString attributedStringByUpdatingLinkedTitlesFromAttributedString(
        const platform::AttributedString& text);
    QHash<QString, QString> updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
        const platform::AttributedString& text, bool includePrefixesAndSuffixes);
    std::optional<QString> updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
        const platform::AttributedString& text, platform::Range range, QString* rawTitle,
        PLMBinderDocumentPointer* item);
    void addEndnoteGroupingSectionTitleAttributesToText(platform::MutableAttributedString& text);

    // --- Counters (PLMCompileNumbering) --------------------------------------------------------------------

    // Numbers every counter tag across the text (sub-numbers, the plain kinds n r R l L w t W, their streams
    // and references), numbers and words in the placeholder locale, then removes the restart tags left.
    void autoNumberText(platform::MutableAttributedString& text) const { m_numbering.autoNumberText(text); }
    platform::AttributedString autoNumberedAttributedStringFromAttributedString(
        const platform::AttributedString& text) const;
    // Every "<$hn>" that carries a link becomes the linked item's hierarchical number ("??" when it has none);
    // then the numbers of the compile are released.
    void updateLinkedHierarchicalNumberingInText(platform::MutableAttributedString& text);

    // --- Separators (PLMCompileSeparators) ---------------------------------------------------------------

    const PLMCompileSeparators& separators() const { return m_separators; }
    QString separatorStringForType_customString(quint64 type, const QString& customString) const;
    QVariantMap sectionSeparatorOptionsForBinderDocument(const PLMBinderDocumentPointer& item) const;
    using SeparatorChoice = PLMCompileSeparators::SeparatorChoice;
    SeparatorChoice separatorStringForBinderDocument_previousSeparatorOptions(
        const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& previousOptions);
    QString separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
        const QString& separator, quint64 type, const PLMBinderDocumentPointer& item, bool* center);
    static void cleanSeparatorRange_ofText_center_centeringRespectsIndents(
        platform::Range range, platform::MutableAttributedString& text, bool center, bool respectIndents);
    static void cleanSeparatorRange_ofText(platform::Range range, platform::MutableAttributedString& text);
    static void fixPageBreaksFormattingInText(platform::MutableAttributedString& text);
    static void applyFont_toSeparatorRange_ofText(
        const QFont& font, platform::Range range, platform::MutableAttributedString& text);
    static void removeAttribute_fromWhitespaceAroundRange_ofText(
        const QString& name, platform::Range range, platform::MutableAttributedString& text);
    // Whether the separator font may be overridden: not in plain text, e-books or FDX.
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
    // The items the compile holds and the section suffixes waiting to follow items (PLMCompileSectionTexts.h).
    using SectionSuffixInfo = PLMCompileSectionSuffixInfo;
    platform::AttributedString
    attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo_forceAsIs_isReplacingIncludeTag(
        const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
        bool forceAsIs, bool isReplacingIncludeTag, ItemTextResult* result, bool excludeFromStatistics = false);
    platform::AttributedString attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
        const PLMBinderDocumentPointer& item, QHash<QString, QString>* bookmarkTags, SectionSuffixInfo& suffixInfo,
        ItemTextResult* result);

    // --- Title line, section prefix and suffix ----------------------------------------------------------------

    // The title line of an item (PLMCompileTitles).
    platform::AttributedString attributedTitleLineForRequest_textLength_runInHeadRange(
        const PLMCompileTitleLineRequest& request, qsizetype textLength, std::optional<platform::Range>* runInHead);
    static bool fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(
        platform::Range headRange, platform::MutableAttributedString& text, const platform::AttributedString& piece);
    static QString fixedNumberMultiMarkdownLevelMarkersForSectionLayout(const QVariantMap& layout);
    QString levelBasedMultiMarkdownLevelMarkersForBinderDocument(const PLMBinderDocumentPointer& item);
    // Appends a section suffix to an item's text; a suffix starting with a line end gives the line end the
    // formatting of the text before it (PLMCompileSectionTexts).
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
    void prepareStylesForCompileForPreviewOnly(bool previewOnly);
    void cleanUpStylesVariables() { m_compileStyles.cleanUpStylesVariables(); }
    void swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(platform::MutableAttributedString& text) const;
    platform::MutableAttributedString
    attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
        const platform::AttributedString& text, bool overrides, const QString& bodyParagraphStyleID,
        const QString& bodyCharacterStyleID);
    std::optional<QVariantList> rtfStylesForCompiledText(const platform::AttributedString& text);
    static bool fileFormatSupportsStyleNameOverrides(quint64 type);
    double rightIndentMatchingLeftMarginForAttributes(const platform::Attributes& attributes) const;
    const QHash<QString, QString>& compileToProjectStylesIDMap() const;
    const QStringList& overriddenProjectStylesIDs() const { return m_compileStyles.overriddenProjectStylesIDs(); }
    // The style lists of the compile (PLMCompileStyleOptions holds them).
    const std::optional<QStringList>& deletionStyleIDs() const { return m_styleOptions.deletionStyleIDs(); }
    const std::optional<QStringList>& flattenNextIndentStyleIDs() const;
    const std::optional<QStringList>& flattenFirstIndentStyleIDs() const;
    const std::optional<QStringList>& flattenSingleParaOnlyIDs() const;
    const std::optional<QStringList>& rawMarkupStyleIDs() const { return m_styleOptions.rawMarkupStyleIDs(); }
    const std::optional<QHash<QString, QVariantMap>>& stylesPrefixSuffixInfo() const;

    // --- Style options ----------------------------------------------------------------------------------------

    // (PLMCompileStyleOptions answers them.)
    void handleStylesOptionsForText(platform::MutableAttributedString& text);
    void assignRawMarkupToStylesInTextIfNecessary(platform::MutableAttributedString& text) const;
    bool prefixAndSuffixMarkersAreHTML(const QStringList& markers) const;
    static void cleanStylePrefixOrSuffixRange_inText(platform::Range range, platform::MutableAttributedString& text);
    qsizetype encloseItalicsInPlainTextMarkupIfNecessaryForText_range_restrictToParagraphs(
        platform::MutableAttributedString& text, platform::Range range, bool restrictToParagraphs);
    void applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(platform::MutableAttributedString& text) const;

    // --- Bookmarks --------------------------------------------------------------------------------------------
    // (PLMCompileBookmarks)

    QHash<QString, QString> bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items) const;
    static platform::Range rangeForBookmarkLinkForText(const platform::AttributedString& text);
    static void convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(
        platform::MutableAttributedString& text, const QHash<QString, QString>& bookmarkTags);
    // The page references for the current format (RTF-based or not).
    platform::AttributedString
    attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
        const platform::AttributedString& text, quint64, const PLMBinderDocumentList& items,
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
    static QString applicationSupportCompileFormatsFolder(bool create);
    QString projectCompileFormatsFolder(bool create) const;
    QString projectCompileOptionsPath() const { return m_formatLocations.projectCompileOptionsPath(); }
    static QString projectCompileOptionsPathForProjectAtPath(const QString& projectPath);
    void readAllCompileFormatsFromDisk(bool force) { m_formatLocations.readAllCompileFormatsFromDisk(force); }
    bool hasExistingCompileFormatWithIdentifier(const QString& identifier) const;
    QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const;
    static bool compileFormatOptions_supportCompileFileType(const QVariantMap& options, quint64 type);
    qint64 locationForFormatWithIdentifier(const QString& identifier) const;
    void fixAllDuplicateIDs() { m_formatLocations.fixAllDuplicateIDs(); }
    const QVariantList& appBundleCompileFormats() const { return m_formatLocations.appBundleCompileFormats(); }
    const QVariantList& appSupportCompileFormats() const { return m_formatLocations.appSupportCompileFormats(); }
    const QVariantList& projectBundleCompileFormats() const { return m_formatLocations.projectBundleCompileFormats(); }
    const QVariantList& errorDuplicateIDFormats() const { return m_formatLocations.errorDuplicateIDFormats(); }

    // --- Page settings ---------------------------------------------------------------------------------------

    // (PLMCompilePageSettings answers them.)
    static platform::PrintInfo printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
        const QVariantMap& options, const PLMProjectPort* document, bool addTrim);
    platform::PrintInfo printInfoModifiedForPrinting() const;
    static QVariantMap pageSettingsInPointsForFormatCompileOptions_mainDocument(
        const QVariantMap& options, const PLMProjectPort* document);
    QVariantMap pageSettingsInPoints() const;
    static void getUnitsAdjustedHeaderMargin_footerMargin_formatCompileOptions_compileFileType(
        double* header, double* footer, const QVariantMap& options, quint64 type);
    static bool fileFormatSupportsPageSettings(quint64 type);
    bool currentFileFormatSupportsPageSettings() const { return fileFormatSupportsPageSettings(m_compileFileType); }

    // --- Placeholders (PLMCompilePlaceholders) ------------------------------------------------------------

    using PlaceholderEnvironment = PLMCompilePlaceholderEnvironment;
    const PlaceholderEnvironment& placeholderEnvironment() const { return m_placeholderEnvironment; }
    void setPlaceholderEnvironment(const PlaceholderEnvironment& environment);
    PLMCompilePlaceholders& placeholders() { return m_placeholders; }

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
    QString metaDataProjectTitle() const { return m_placeholders.metaDataProjectTitle(); }
    QString metaDataAbbreviatedProjectTitle() const { return m_placeholders.metaDataAbbreviatedProjectTitle(); }
    QString metaDataAuthorName() const { return m_placeholders.metaDataAuthorName(); }
    // A count as the compile writes numbers into text: thousands grouped in the placeholder locale.
    QString formattedCount(qint64 count) const { return m_placeholders.formattedCount(count); }

    // --- Replacement lists (PLMCompileReplacements) -------------------------------------------------------

    // The wildcard ("$@") form of an entry, within range; false when the entry is not a wildcard entry and
    // must be applied as plain text.
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(QString& text,
        const QString& variable, const QString& replacement, platform::StringCompareOptions options,
        platform::Range range, platform::Range* changedRange = nullptr);
    static bool handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
        platform::MutableAttributedString& text, const QString& variable, const QString& replacement,
        platform::StringCompareOptions options, platform::Range range, platform::Range* changedRange = nullptr);
    const PLMCompileReplacements& replacements() const { return m_replacements; }

    // --- Binder-item placeholders (PLMCompilePlaceholders) -------------------------------------------------

    void replaceBinderDocumentVariablesInText_forBinderDocument_updateImageVariables(
        platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item, bool updateImageVariables);
    void replaceBinderDocumentVariablesInText_forBinderDocument(
        platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item);
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item);
    platform::MutableAttributedString
    attributedStringByReplacingBinderDocumentVariablesWithPlaceholdersInAttributedString_updateImageVariables(
        const platform::AttributedString& text, bool updateImageVariables);
    // The item whose values a tag at range gives: the item a link over the whole tag names, else the default.
    PLMBinderDocumentPointer linkedBinderDocumentForRange_inText_defaultBinderDocument_removeLink(platform::Range range,
        const platform::AttributedString& text, const PLMBinderDocumentPointer& defaultItem, bool* removeLink) const;

    // --- Counts (PLMCompileCounts) --------------------------------------------------------------------------

    void updateCompiledWordAndCharacterCountsWithText_checkForFrontAndBackMatterExclusions(
        const platform::AttributedString& text, bool checkExclusions);
    void updateCompiledWordAndCharacterCountsWithText(const platform::AttributedString& text);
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

    // --- Image and include tags ------------------------------------------------------------------------------
    // (PLMCompileImageAndIncludeTags; the files outside the package they name: PLMCompileOutsideFiles)

    static void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        QString& text, const PLMProjectPort* document, bool removeInvalidTags, bool removeEscapes);
    static void updateImageVariablesInMutableTextOrString_mainDocument_removeInvalidTags_removeEscapes(
        platform::MutableAttributedString& text, const PLMProjectPort* document, bool removeInvalidTags,
        bool removeEscapes, const std::function<bool(const QString& path)>& mayUseFile = {},
        const std::function<void(const QString& name, qsizetype index)>& unreadable = {});
    void updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
        QString& text, bool removeInvalidTags, bool removeEscapes);
    void updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
        platform::MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes);
    void updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(platform::MutableAttributedString& text,
        const PLMBinderDocumentPointer& item, platform::Range range, bool forceAsIs);
    PLMBinderDocumentList binderDocumentsTaggedForInclusionInText(const platform::AttributedString& text) const;
    static platform::AttributedString includedText_modifiedForInclusionInText_tagRange(
        const platform::AttributedString& included, const platform::AttributedString& host, platform::Range tagRange);
    // The files outside the project's package that this compile's texts name, and what it left out.
    PLMCompileOutsideFiles& outsideFiles() { return m_outsideFiles; }
    const PLMCompileOutsideFiles& outsideFiles() const { return m_outsideFiles; }
    // The item a cover choice names: "FrontMatter" for the front matter's first image, else an item's UUID.
    PLMBinderDocumentPointer coverBinderDocumentForChoice(const QString& choice);

    // --- Headers and footers ---------------------------------------------------------------------------------

    // (PLMCompileHeadersAndFooters answers them.)
    platform::AttributedString attributedHeaderString() { return m_headersAndFooters.attributedHeaderString(); }
    platform::AttributedString attributedFooterString() { return m_headersAndFooters.attributedFooterString(); }
    platform::AttributedString attributedFirstPageHeaderString();
    platform::AttributedString attributedFirstPageFooterString();
    platform::AttributedString attributedAlternateHeaderString();
    platform::AttributedString attributedAlternateFooterString();
    platform::AttributedString attributedNewPagesHeaderString();
    platform::AttributedString attributedNewPagesFooterString();
    platform::AttributedString attributedBackMatterHeaderString();
    platform::AttributedString attributedBackMatterFooterString();
    QFont headerFont() const { return m_headersAndFooters.headerFont(); }
    QFont footerFont() const { return m_headersAndFooters.footerFont(); }
    QList<platform::TextTab> tabStopsWithPageRightTab() const { return m_headersAndFooters.tabStopsWithPageRightTab(); }
    QList<platform::TextTab> tabStopsWithPageCenterTab() const;
    QList<platform::TextTab> tabStopsWithPageCenterAndPageRightTabs() const;
    QString headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(const QString& left,
        const QString& center, const QString& right, bool addExtraRTFTab, platform::TextAlignment* alignment,
        std::optional<QList<platform::TextTab>>* tabStops);
    platform::AttributedString attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        const QString& left, const QString& center, const QString& right, const QFont& font);
    static platform::AttributedString attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
        const platform::AttributedString& text);
    QString headerFooterStringByReplacingTagsFromString(const QString& string);
    platform::AttributedString attributedHeaderComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);
    platform::AttributedString attributedFooterComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);

    // --- Writer attributes ------------------------------------------------------------------------------------

    // (PLMCompileWriterAttributes answers them.)
    std::optional<QVariantMap> documentAttributesForCompileFileType_text(
        quint64 type, const platform::AttributedString& text);
    void addDocxSettingsToDocumentAttributes_text(QVariantMap& attributes, const platform::AttributedString& text);
    QVariantMap RTFAttributesForCompileFileType_text(quint64 type, const platform::AttributedString& text);
    static QString convertersPageURL() { return PLMCompileWriterAttributes::convertersPageURL(); }

    // --- Combined HTML file -----------------------------------------------------------------------------------
    // (PLMCompileCombinedHTML)

    const PLMCompileCombinedHTML& combinedHTML() const { return m_combinedHTML; }
    bool writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
        const platform::AttributedString& text, const QString& path) const;
    static platform::Range styleRangeForHTMLString_innerRange(const QString& html, platform::Range* innerRange);
    static std::optional<QString> stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
        const QString& css, const QString& basePath);

    // --- DOCX preparation -------------------------------------------------------------------------------------

    // Copies styles, notes, comments, bookmarks, page references and section information to the attributes the
    // DOCX writer reads, choosing footnote or endnote for each inline note.
    void prepareTextForDocxExport(platform::MutableAttributedString& text) const;

    // --- Plain-text links, images and XML -----------------------------------------------------------------------
    // (PLMCompilePlainText)

    const PLMCompilePlainText& plainText() const { return m_plainText; }
    static bool exportImages_toPath_recreate_imageFiles(
        const QVariantList& images, const QString& folder, bool recreate, QStringList* writtenFiles);

    // --- Footnotes for printing and inspector numbers -----------------------------------------------------------
    // (PLMCompileFootnotes)

    const PLMCompileFootnotes& footnotes() const { return m_footnotes; }

    // --- MultiMarkdown and Pandoc output -----------------------------------------------------------------------
    // (PLMCompileMultiMarkdown, which also holds the conversion's other steps and the LaTeX support files)

    const PLMCompileMultiMarkdown& multiMarkdown() const { return m_multiMarkdown; }
    using MultiMarkdownConversion = PLMCompileMultiMarkdown::MultiMarkdownConversion;
    static bool isPandocFormat_formatCompileOptions(quint64 type, const QVariantMap& formatOptions);
    static bool mmdFormatSupportsHTMLStyledAnnotations(quint64 type);
    // The engine's own compile of the current group as MultiMarkdown, with the images to write beside it.
    QString multiMarkdownStringFromCompiledAttributedStringByParsingFootnotesAnnotationsAndImages(QVariantList* images);
    static QString
    multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
        const platform::AttributedString& text, PLMProjectPort* document, bool removeFootnotes,
        bool removeCommentsAndAnnotations, QVariantList* images);
    static void replaceLinkedCommentsWithFormatString_inText(
        const QString& format, platform::MutableAttributedString& text);
    static QString mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
        QVariantMap& info, const QString& imageName, const QString& sizeString, bool forceUnique);
    void convertRichTextToMultiMarkdownIfNecessaryInText(platform::MutableAttributedString& text);
    void convertPlumenerLinksToInternalMMDLinksInText(platform::MutableAttributedString& text);
    void applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(platform::MutableAttributedString& text);
    void replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(platform::MutableAttributedString& text);
    static bool hasImageOrTableAboveParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);
    static bool hasImageOrTableBelowParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);
    // The script paragraph passes (PLMCompileScriptFormatting): element styles for RTF-based output, compile
    // prefixes, paragraph marks, dual dialogue blocks and printed numbering.
    PLMCompileScriptFormatting& scriptFormatting() { return m_scriptFormatting; }
    void applyScriptwritingStylesIfNecessaryToText(platform::MutableAttributedString& text);
    void insertScriptwritingPrintPrefixesIfNecessaryInText(platform::MutableAttributedString& text);
    platform::AttributedString
    attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
        const platform::AttributedString& text, const platform::Attributes& overrideAttributes);
    bool shouldConvertPreserveFormattingToDualDialogue() const;
    void preparePreserveFormattingForDualDialogueIfNecessaryForText(platform::MutableAttributedString& text);
    void insertScriptwritingParagraphNumberingInText(platform::MutableAttributedString& text);
    void splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(
        platform::MutableAttributedString& text);
    std::optional<platform::AttributedString> tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
        const platform::AttributedString& block, double leftIndent, const QList<QVariantMap>& elements) const;
    QList<platform::MutableAttributedString> textBlocksForPFColumnsFromAttributedString(
        const platform::AttributedString& block, const QList<QVariantMap>& elements) const;
    static double smallestScriptIndentInAttributedString(
        const platform::AttributedString& text, const QList<QVariantMap>& elements);
    static void adjustMarginsForPFColumnBlockText(platform::MutableAttributedString& speaker);
    QString screenplayCharacterElementName() const { return m_scriptFormatting.screenplayCharacterElementName(); }
    // (PLMCompileScreenplayPageBreaks.cpp) Printed screenplays: "(MORE)" at the foot of a page where a speech
    // runs on, the cue repeated with the CONT'D text atop the next, cues kept with their dialogue.
    void insertMoresAndContdsIfNecessaryForScriptElementsInPrintView(JXPageLayoutView& view);

    // --- Screenplay texts and writer settings ---------------------------------------------------------------
    // The script texts the FDX, FCF and Fountain writers take (PLMCompileScreenplayTexts).
    platform::MutableAttributedString compiledFDXAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFCFAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFountainAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::Range rangeOfFirstSceneHeadingParagraphInText(const platform::AttributedString& text) const;
    // The whole MultiMarkdown or Pandoc source: the metadata block (Pandoc's for the Pandoc e-book, 52) and
    // the converted compiled draft, with the images to write beside it.
    QString compiledMultiMarkdownStringForCompileFileType_imagesToExport(quint64 type, QVariantList* images);
    // What the screenplay writers take beside the script text (PLMCompileScreenplayWriterSettings).
    PLMCompileScreenplayWriterSettings& screenplayWriterSettings() { return m_screenplayWriterSettings; }
    PLMBinderDocumentPointer FDXTitlePageBinderDocument();
    std::optional<platform::AttributedString> titlePageFDXAttributedString();
    QVariantMap FDXHeaderFooterAttributesForCompiledText(const platform::AttributedString& text);
    QVariantMap FDXPageLayoutAttributes() const { return m_screenplayWriterSettings.FDXPageLayoutAttributes(); }
    double FDXLeftMarginInInches() const { return m_screenplayWriterSettings.FDXLeftMarginInInches(); }
    double FDXRightMarginInInches() const { return m_screenplayWriterSettings.FDXRightMarginInInches(); }
    void setUpFDXNumberingOptions(JXFDXConverter& converter) const;
    std::optional<QList<QColor>> FDXRevisionColors() const { return m_screenplayWriterSettings.FDXRevisionColors(); }
    QVariantList fountainTitlePageMetaData() { return m_screenplayWriterSettings.fountainTitlePageMetaData(); }

    // The metadata block (PLMCompileMultiMarkdown).
    QString multiMarkdownMetaDataString() { return m_multiMarkdown.multiMarkdownMetaDataString(); }
    platform::MutableAttributedString multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(int* count);
    static QColor mmdCompileFormatMetaDataPreviewColor();
    static QColor mmdProjectMetaDataPreviewColor() { return PLMCompileMultiMarkdown::mmdProjectMetaDataPreviewColor(); }
    static QColor mmdDocumentMetaDataPreviewColor();
    QString pandocMetaDataString() { return m_multiMarkdown.pandocMetaDataString(); }

private:
    PLMBinderDocumentPointer matterBinderDocument(bool front, quint64 type, const QString& formatIdentifier,
        const QVariantMap& formatSettings, const QVariantMap& projectOptions);
    bool binderDocumentIsPartOfMatter(bool front, const PLMBinderDocumentPointer& item, quint64 type,
        const QString& formatIdentifier, const QVariantMap& formatSettings, const QVariantMap& projectOptions,
        qint64* levelOffset);
    PLMBinderDocumentList allMatterBinderDocuments(bool front);
    PLMBinderDocumentPointer newCompileGroupItem(
        const QString& title, const QString& identifier, const PLMBinderDocumentList& children) const;

    std::shared_ptr<const PLMCompileDraftProject> m_services;
    PLMProjectPort* m_mainDocument = nullptr;
    PLMCompileEngineHooks m_hooks;
    PLMBinderDocumentPointer m_cachedCompileGroup;
    bool m_supportsMultiMarkdownPDFExport = false;
    bool m_supportsPandocExport = false;
    bool m_asposeConvertersAreAvailable = false;
    bool m_compileForStatisticsOnly = false;
    QVariantMap m_projectCompileOptions;
    QVariantMap m_formatCompileOptions;
    quint64 m_compileFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    QVariantMap m_formatSettings;
    QHash<QString, QVariantMap> m_sectionLayoutOptionsForLayoutIdentMap;
    QHash<QString, QHash<QString, QString>> m_sectionLayoutForSectionTypeMap;
    QHash<QString, qint64> m_documentLinkIDMap;
    PlaceholderEnvironment m_placeholderEnvironment;
    // The owners of the compile's work, made in PLMCompileDraftHelperOwners.cpp over the state above. Some
    // are given references to owners declared after them; they use them only once the engine is made.
    // What the compile styles do to the compiled text, with the style lists of the compile.
    PLMCompileStyleOptions m_styleOptions;
    // The compile styles: their own styles manager and ID map, over the style options' lists.
    PLMCompileStyles m_compileStyles;
    // The formats of the three folders: their lists, identifier maps and last folder listings.
    PLMCompileFormatLocations m_formatLocations;
    // The files outside the package: the compile's question about them, its answers and what was left out.
    PLMCompileOutsideFiles m_outsideFiles;
    // The plain-text output's passes, over the settings and the link numbers above.
    PLMCompilePlainText m_plainText;
    // The combined HTML writer, over the same settings, the compiled items and the HTML writer's attributes.
    PLMCompileCombinedHTML m_combinedHTML;
    // The MultiMarkdown and Pandoc output, over the same settings, the project and the compile styles map.
    PLMCompileMultiMarkdown m_multiMarkdown;
    // The note passes, over the same settings, the project and the format rules and text passes.
    PLMCompileFootnotes m_footnotes;
    // The per-format settings of the project's template, read once.
    PLMCompileTemplateSettings m_templateSettings;
    // The header and footer lines of the format's options.
    PLMCompileHeadersAndFooters m_headersAndFooters;
    // The text options of the outputs, the metadata block and the e-book base formatting.
    PLMCompileTextOptions m_textOptions;
    // The attributes and options the rich-text writers take.
    PLMCompileWriterAttributes m_writerAttributes;
    // Hierarchical numbers and counters, with the numbering state of a compile.
    PLMCompileNumbering m_numbering;
    // The counts of a compile, added to the totals above as pieces are compiled.
    PLMCompileCounts m_counts;
    // The project's and the format's replacement lists, read from the options above.
    PLMCompileReplacements m_replacements;
    // Section separators, for the file type and format options above.
    PLMCompileSeparators m_separators;
    // The placeholders, filled in from the options, file type, environment and link numbers above.
    PLMCompilePlaceholders m_placeholders;
    // The section layouts' prefix and suffix texts around the items.
    PLMCompileSectionTexts m_sectionTexts;
    // The script paragraph passes, reading this engine's format options, output type and project.
    PLMCompileScriptFormatting m_scriptFormatting;
    // The DOCX writer's attributes, from this engine's options and output type.
    PLMCompileDocxPreparation m_docxPreparation;
    // Title lines and linked titles, from this engine's options, output type and project.
    PLMCompileTitles m_titles;
    // The screenplay writers' settings, from this engine's options, format settings, output type and project.
    PLMCompileScreenplayWriterSettings m_screenplayWriterSettings;
    // The screenplay writers' script texts, from this engine's options and project, its writer settings and
    // titles.
    PLMCompileScreenplayTexts m_screenplayTexts;
};
