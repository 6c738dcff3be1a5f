// The compile engine's owners, made over the engine's settings and given the other owners they work with;
// what only the engine can answer (its own state, its items, its format families) they ask through their
// hooks.
#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/NotificationCenter.h"

// Members are initialised in the order the class declares them, not in the order written here.
// Several owners are handed others from further down the list, such as m_placeholders for
// m_multiMarkdown, so an owner's constructor must not call another owner, directly or through a
// hook, unless that one is already built. Two things do have to be ready: m_services, which is
// dereferenced here, and m_compileStyles, whose compileToProjectStylesIDMap() is called while
// m_multiMarkdown is made. The hooks capture this, so in a copied or moved engine they would still
// call the old one. Null services are replaced by a default-constructed PLMCompileDraftProject.
PLMCompileDraftHelper::PLMCompileDraftHelper(std::shared_ptr<const PLMCompileDraftProject> services)
    : m_services(services ? std::move(services) : std::make_shared<const PLMCompileDraftProject>())
    , m_styleOptions(m_formatCompileOptions, m_compileFileType)
    , m_compileStyles(m_styleOptions, {m_compileFileType, m_formatCompileOptions, m_projectCompileOptions},
          m_mainDocument,
          {.overrideFontFamilyName = [this] { return overrideFontFamilyName(); },
              .printInfoModifiedForPrinting = [this] { return printInfoModifiedForPrinting(); }})
    , m_formatLocations(*m_services,
          {.mainDocument = [this] { return m_mainDocument; },
              .localizeCompileOptions = [](QVariantMap& options) { localizeCompileOptions(options); },
              .defaultCompileFormatOptions = [] { return defaultCompileFormatOptions(); },
              .formatsChangedSinceLastRead =
                  [this] {
                      // Runs when m_formatLocations calls its formatsChangedSinceLastRead hook.
                      // The engine goes along as the second argument, so a receiver can tell which
                      // engine's formats changed when several exist.
                      platform::NotificationCenter::defaultCenter().post(
                          PLMCompileDraftAvailableFormatsChangedSinceLastReadFromDiskNotification, this);
                  }})
    , m_outsideFiles({m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_mainDocument,
          {.coverBinderDocumentForChoice
              = [this](const QString& choice) { return coverBinderDocumentForChoice(choice); }})
    , m_plainText({m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_documentLinkIDMap)
    , m_combinedHTML({m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_documentLinkIDMap,
          m_writerAttributes, {.binderDocumentsToCompile = [this] { return binderDocumentsToCompile(); }})
    , m_multiMarkdown({m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_mainDocument,
          m_compileStyles.compileToProjectStylesIDMap(), m_placeholders, m_separators,
          {.binderDocumentsToCompile = [this] { return binderDocumentsToCompile(); },
              .titleOfBinderDocumentMatchesMultiMarkdownMetaData
              = &PLMCompileDraftHelper::titleOfBinderDocumentMatchesMultiMarkdownMetaData})
    , m_footnotes({m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_mainDocument, m_textOptions,
          m_placeholders,
          {.currentFormatUsesRTFBase = [this] { return currentFormatUsesRTFBase(); },
              .supportsEndnotesGroupedByChapter = [this] { return supportsEndnotesGroupedByChapter(); },
              .isStandardPrintOrPDFFormat_formatCompileOptions
              = &PLMCompileDraftHelper::isStandardPrintOrPDFFormat_formatCompileOptions,
              .compileFileTypeSupportsFullRTFOptions_formatCompileOptions =
                  [this](quint64 type, const QVariantMap& options) {
                      // A lambda is needed because this method works on an engine instance, while
                      // the two neighbouring hooks take the plain address of a function that needs
                      // none. Type and options come from the caller, not from m_compileFileType
                      // and m_formatCompileOptions, so the footnotes owner may ask about a
                      // combination other than the current one.
                      return compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, options);
                  },
              .commentConversionTypeForCompileFileType_formatCompileOptions
              = &PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions,
              .overrideFontFamilyName = [this] { return overrideFontFamilyName(); },
              .binderController = [this] { return binderController(); },
              .allFrontMatterBinderDocuments = [this] { return allFrontMatterBinderDocuments(); }})
    , m_templateSettings(*m_services)
    , m_headersAndFooters(m_formatCompileOptions, m_counts, m_placeholders,
          {.overrideFontFamilyName = [this] { return overrideFontFamilyName(); },
              .pageSettingsInPoints = [this] { return pageSettingsInPoints(); },
              .isStandardPrintOrPDFFormat =
                  [this] {
                      // This hook takes no arguments, so the lambda fills in the engine's type and
                      // format options. Both are read at each call, which means that the answer
                      // follows later changes to the settings. m_footnotes and m_writerAttributes
                      // get the same test as a bare function and must supply the two values
                      // themselves.
                      return isStandardPrintOrPDFFormat_formatCompileOptions(m_compileFileType, m_formatCompileOptions);
                  }})
    , m_textOptions(m_formatCompileOptions, m_compileFileType, m_mainDocument,
          {.binderController = [this] { return binderController(); },
              .placeholderLocale = [this] { return m_placeholderEnvironment.locale; },
              .placeholderTimeZone = [this] { return m_placeholderEnvironment.timeZone; },
              .sectionLayoutOptionsForBinderDocument
              = [this](const PLMBinderDocumentPointer& item) { return sectionLayoutOptionsForBinderDocument(item); },
              .shouldCompileBinderDocumentAsIs
              = [this](const PLMBinderDocumentPointer& item) { return shouldCompileBinderDocumentAsIs(item); },
              .setFormatCompileOptions = [this](const QVariantMap& options) { setFormatCompileOptions(options); }})
    , m_writerAttributes(m_formatCompileOptions, m_projectCompileOptions, m_compileFileType, m_mainDocument,
          m_headersAndFooters, m_placeholders, m_compileStyles,
          {.isStandardPrintOrPDFFormat = &PLMCompileDraftHelper::isStandardPrintOrPDFFormat_formatCompileOptions,
              .isAdvancedCustomDocxFormat = [this](quint64 type) { return isAdvancedCustomDocxFormat(type); },
              .compileFileTypeUsesAsposeConverters =
                  [this](quint64 type, const QVariantMap& options) {
                      // The hook's name lacks the suffix of the method behind it, yet the options
                      // still matter: those passed by the caller are handed on, and
                      // m_formatCompileOptions is not filled in here.
                      return compileFileTypeUsesAsposeConverters_formatCompileOptions(type, options);
                  },
              .commentConversionTypeForCompileFileType
              = &PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions,
              .placeholderNow = [this] { return m_placeholderEnvironment.now; }})
    , m_numbering({.binder = [this] { return binderController(); },
          .isCompilingCollection = [this] { return isCompilingCollection(); },
          .currentCompileGroup = [this] { return currentCompileGroup(); },
          .ancestorAtLevel = &PLMCompileDraftHelper::ancestorForBinderDocument_atLevel_topGroup,
          .locale = [this] { return m_placeholderEnvironment.locale; }})
    , m_counts({compiledWordCount, compiledCharacterCount, compiledCharacterCountExcludingSpaces,
                   compiledParagraphCount, compiledSentenceCount},
          {m_formatCompileOptions, m_projectCompileOptions, m_compileForStatisticsOnly}, m_placeholders,
          {.isPartOfFrontMatter
              = [this](const PLMBinderDocumentPointer& item) { return binderDocumentIsPartOfFrontMatter(item); },
              .isPartOfBackMatter
              = [this](const PLMBinderDocumentPointer& item) { return binderDocumentIsPartOfBackMatter(item); },
              .document = [this] { return m_mainDocument; }})
    , m_replacements(m_projectCompileOptions, m_formatCompileOptions)
    , m_separators({m_compileFileType, m_formatCompileOptions}, m_placeholders,
          {.sectionLayoutOptions
              = [this](const PLMBinderDocumentPointer& item) { return sectionLayoutOptionsForBinderDocument(item); },
              .compilesAsIs
              = [this](const PLMBinderDocumentPointer& item) { return shouldCompileBinderDocumentAsIs(item); }})
    , m_placeholders({m_projectCompileOptions, m_compileFileType, m_placeholderEnvironment, m_documentLinkIDMap,
                         m_replacements, *m_services},
          {.document = [this] { return m_mainDocument; },
              .binder = [this] { return binderController(); },
              .binderDocumentsToCompile = [this] { return binderDocumentsToCompile(); },
              .compileGroupForIdentifierInfo =
                  [this](const QVariantMap& info) {
                      // Only the identifier info is passed on; the other parameters of the method
                      // keep their defaults. The placeholders owner therefore gets the group but
                      // not whether it is a collection. The hook given to m_titles further down
                      // has a second parameter for that.
                      return compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(info);
                  },
              .compileLevel
              = [this](const PLMBinderDocumentPointer& item) { return compileLevelForBinderDocument(item); },
              .currentFormatUsesRTFBase = [this] { return currentFormatUsesRTFBase(); },
              .updateImageVariablesInString =
                  [this](QString& text, bool removeInvalidTags, bool removeEscapes) {
                      // String and attributed text each get a hook of their own, since a hook has
                      // one fixed signature and cannot pick an overload by argument type. The call
                      // makes a round trip: the placeholders owner calls the engine, which adds
                      // m_mainDocument and passes the string to PLMCompileImageAndIncludeTags.
                      updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
                          text, removeInvalidTags, removeEscapes);
                  },
              .updateImageVariablesInText =
                  [this](platform::MutableAttributedString& text, bool removeInvalidTags, bool removeEscapes) {
                      // The text arrives as a non-const reference and is edited in place, so
                      // ranges that the placeholders owner measured before the call may no longer
                      // fit after it.
                      updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
                          text, removeInvalidTags, removeEscapes);
                  }})
    , m_sectionTexts(m_placeholders, m_compileStyles, m_styleOptions,
          {.updateTextIncludeTags =
                  [this](platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item,
                      platform::Range range, bool forceAsIs) {
                      updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(text, item, range, forceAsIs);
                  }})
    , m_scriptFormatting(m_formatCompileOptions, m_compileFileType, m_mainDocument,
          {.pageSettingsInPoints = [this] { return pageSettingsInPoints(); },
              .overrideFontFamilyName = [this] { return overrideFontFamilyName(); },
              .currentFormatUsesRTFBase = [this] { return currentFormatUsesRTFBase(); }},
          &m_compileStyles)
    , m_docxPreparation(m_projectCompileOptions, m_formatCompileOptions, m_compileFileType,
          {.commentConversionType
              = &PLMCompileDraftHelper::commentConversionTypeForCompileFileType_formatCompileOptions,
              .isAdvancedCustomDocxFormat = [this](quint64 type) { return isAdvancedCustomDocxFormat(type); }})
    , m_titles(*this, m_hooks, m_projectCompileOptions, m_formatCompileOptions, m_compileFileType, m_mainDocument,
          m_placeholders, m_numbering,
          {.compileGroupForIdentifierInfo =
                  [this](const QVariantMap& info, bool* isCollection) {
                      // Unlike the hook of m_placeholders, this one also hands on isCollection,
                      // through which the method can report whether the group is a collection. The
                      // pointer goes through just as the titles owner gave it.
                      return compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(info, isCollection);
                  },
              .binderController = [this] { return binderController(); }})
    , m_screenplayWriterSettings(m_projectCompileOptions, m_formatCompileOptions, m_formatSettings, m_compileFileType,
          m_mainDocument, {m_placeholders, m_textOptions, m_headersAndFooters},
          {.binderDocumentsToCompile = [this] { return binderDocumentsToCompile(); },
              .binderController = [this] { return binderController(); },
              .binderDocumentsWithDescendants =
                  [this](const PLMBinderDocumentPointer& root, qint64 inclusion, quint64 type,
                      const QString& formatIdentifier, const QVariantMap& projectOptions,
                      const QVariantMap& formatSettings) {
                      // The root and all five settings come from the caller. The engine's own
                      // type, project options and format settings are not filled in, so the
                      // screenplay settings owner has to pass the set it is working with.
                      return binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
                          root, inclusion, type, formatIdentifier, projectOptions, formatSettings);
                  },
              .pageSettingsInPoints = [this] { return pageSettingsInPoints(); }})
    , m_screenplayTexts(*this, {m_compileFileType, m_formatCompileOptions, m_projectCompileOptions}, m_mainDocument,
          {m_screenplayWriterSettings, m_titles, m_separators, m_counts, m_placeholders, m_textOptions, m_numbering},
          {.binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering =
                  [this](const PLMBinderDocumentList& items, PLMCompileScreenplayTexts::ListEnds* ends) {
                      // The engine reports into its own CompileListEnds while the caller expects a
                      // PLMCompileScreenplayTexts::ListEnds, so the result is taken in a local
                      // first and translated below.
                      CompileListEnds found;
                      // A null ends means that the caller wants the list alone, and the engine is
                      // then given nullptr as well instead of a struct nobody reads.
                      PLMBinderDocumentList list = binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering(
                          items, ends ? &found : nullptr);
                      // The three values are matched by position, not by name. ListEnds has to
                      // declare its fields in the order adjustedForAutonumbering, firstToInclude,
                      // previous; reordering them could swap two of the same type without an error
                      // from the compiler.
                      if (ends)
                          *ends = {found.adjustedForAutonumbering, found.firstToInclude, found.previous};
                      return list;
                  },
              .resetCompiledCounts =
                  [this] {
                      // These are the same five members that the constructor hands to m_counts, so
                      // zeroing them restarts the tallies that m_counts works on. A count added to
                      // that list has to be cleared here too, or a screenplay compile could begin
                      // with the figure left by an earlier run.
                      compiledWordCount = compiledCharacterCount = compiledCharacterCountExcludingSpaces = 0;
                      compiledParagraphCount = compiledSentenceCount = 0;
                  },
              .overrideFontFamilyName = [this] { return overrideFontFamilyName(); }})
{
}
