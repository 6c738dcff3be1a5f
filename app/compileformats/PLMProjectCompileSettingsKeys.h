/*
 * Defines the string constants under which compile settings are stored and looked up in variant
 * maps. The project options share one flat dictionary, so each text among them has to be unique.
 * The settings per format are nested instead: a format identifier leads to a map, whose section
 * layouts entry is a list of small maps that pair a section type with a layout. Code goes through
 * the constants because a mistyped constant fails to compile, while a mistyped literal would just
 * miss its entry. They are inline variables, so sources that include the header share one object
 * for each and no source file has to define them.
 */
#pragma once

#include <QString>

// The keys of the project compile options (one flat dictionary per project) and of the per-format project
// settings ("Settings/compile.xml"). Each key's text equals its name.

// Content.
inline const QString PLMCompileProjectGroupIdentifierInfo = QStringLiteral("PLMCompileProjectGroupIdentifierInfo");
// Each text is typed out beside its constant, so a line copied to make a new key needs changing in
// both places. Two constants left with the same text would share one entry of the dictionary, and
// setting one would overwrite the other.
inline const QString PLMCompileProjectIncludedTag = QStringLiteral("PLMCompileProjectIncludedTag");
inline const QString PLMCompileProjectTreatCompileGroupAsWholeDraft
    = QStringLiteral("PLMCompileProjectTreatCompileGroupAsWholeDraft");
inline const QString PLMCompileProjectIncludeCompileGroupText
    = QStringLiteral("PLMCompileProjectIncludeCompileGroupText");
inline const QString PLMCompileProjectIncludeSelectionDescendants
    = QStringLiteral("PLMCompileProjectIncludeSelectionDescendants");
// The filter is not a nested map. Its state is spread over the Filter entries from here to
// PLMCompileProjectFilterSelectedMetaDataID, so code that copies or clears a filter has to handle
// them one by one.
inline const QString PLMCompileProjectFilterContents = QStringLiteral("PLMCompileProjectFilterContents");
inline const QString PLMCompileProjectFilterExclude = QStringLiteral("PLMCompileProjectFilterExclude");
inline const QString PLMCompileProjectFilterType = QStringLiteral("PLMCompileProjectFilterType");
inline const QString PLMCompileProjectFilterSelectedLabel = QStringLiteral("PLMCompileProjectFilterSelectedLabel");
inline const QString PLMCompileProjectFilterSelectedStatus = QStringLiteral("PLMCompileProjectFilterSelectedStatus");
inline const QString PLMCompileProjectFilterSelectedCollectionID
    = QStringLiteral("PLMCompileProjectFilterSelectedCollectionID");
// Easily mixed up with the next key: one says ByMetaDataID, the other SelectedMetaDataID. They are
// two entries, and setting one leaves the other as it was.
inline const QString PLMCompileProjectFilterByMetaDataID = QStringLiteral("PLMCompileProjectFilterByMetaDataID");
inline const QString PLMCompileProjectFilterSelectedMetaDataID
    = QStringLiteral("PLMCompileProjectFilterSelectedMetaDataID");
// Holds a list of rows, kept in the XML under ProjectSettings/Replacements. Reading a template
// sets it only when at least one row was parsed; otherwise the default stays.
inline const QString PLMCompileProjectReplacements = QStringLiteral("PLMCompileProjectReplacements");

// Options.
inline const QString PLMCompileProjectRemoveFootnotes = QStringLiteral("PLMCompileProjectRemoveFootnotes");
inline const QString PLMCompileProjectRemoveComments = QStringLiteral("PLMCompileProjectRemoveComments");
inline const QString PLMCompileProjectRemoveInlineAnnotations
    = QStringLiteral("PLMCompileProjectRemoveInlineAnnotations");
// In the XML this option is the element InlineFootnotesAsEndnotes under ProjectSettings/Options,
// and the linked one below is LinkedFootnotesAsEndnotes. The element names are not the key texts,
// so renaming a key does not rename the element, nor the other way round. A template stores either
// one only when it is on.
inline const QString PLMCompileProjectExportInlineFootnotesAsEndnotes
    = QStringLiteral("PLMCompileProjectExportInlineFootnotesAsEndnotes");
inline const QString PLMCompileProjectExportLinkedFootnotesAsEndnotes
    = QStringLiteral("PLMCompileProjectExportLinkedFootnotesAsEndnotes");
inline const QString PLMCompileProjectResampleImages = QStringLiteral("PLMCompileProjectResampleImages");
// One of three separate resolution entries, next to PLMCompileProjectPageWidthImageDPI and
// PLMCompileProjectPDFImageResolution. A change to one does not reach the others.
inline const QString PLMCompileProjectImageResampleDPI = QStringLiteral("PLMCompileProjectImageResampleDPI");
inline const QString PLMCompileProjectImageResampleMaxSize = QStringLiteral("PLMCompileProjectImageResampleMaxSize");
inline const QString PLMCompileProjectDeleteStruckThroughText
    = QStringLiteral("PLMCompileProjectDeleteStruckThroughText");
inline const QString PLMCompileProjectRemoveHighlighting = QStringLiteral("PLMCompileProjectRemoveHighlighting");
inline const QString PLMCompileProjectRemoveTextColor = QStringLiteral("PLMCompileProjectRemoveTextColor");
inline const QString PLMCompileProjectRemoveAllHyperlinks = QStringLiteral("PLMCompileProjectRemoveAllHyperlinks");
inline const QString PLMCompileProjectRemoveTrailingWhitespace
    = QStringLiteral("PLMCompileProjectRemoveTrailingWhitespace");
// The conversion keys run in both directions, and the word order after Convert tells which:
// RichTextToMultiMarkdown here, MultiMarkdownToRichText further down. The next key shortens the
// name to MMD, in its text too, so a search for "MultiMarkdown" does not find it.
inline const QString PLMCompileProjectConvertRichTextToMultiMarkdown
    = QStringLiteral("PLMCompileProjectConvertRichTextToMultiMarkdown");
inline const QString PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters
    = QStringLiteral("PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters");
inline const QString PLMCompileProjectConvertTablesAndListsToMultiMarkdown
    = QStringLiteral("PLMCompileProjectConvertTablesAndListsToMultiMarkdown");
inline const QString PLMCompileProjectConvertLinksToMultiMarkdown
    = QStringLiteral("PLMCompileProjectConvertLinksToMultiMarkdown");
inline const QString PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses
    = QStringLiteral("PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses");
inline const QString PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText
    = QStringLiteral("PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText");
inline const QString PLMCompileProjectTreatPreserveFormatAsRawMarkup
    = QStringLiteral("PLMCompileProjectTreatPreserveFormatAsRawMarkup");
inline const QString PLMCompileProjectReduceImageWidthToPageWidth
    = QStringLiteral("PLMCompileProjectReduceImageWidthToPageWidth");
inline const QString PLMCompileProjectPageWidthImageDPI = QStringLiteral("PLMCompileProjectPageWidthImageDPI");
inline const QString PLMCompileProjectSavePandocSourceFiles = QStringLiteral("PLMCompileProjectSavePandocSourceFiles");
inline const QString PLMCompileProjectConvertDocumentLinksToExternalLinks
    = QStringLiteral("PLMCompileProjectConvertDocumentLinksToExternalLinks");
inline const QString PLMCompileProjectInsertOpenInPlumenerLinks
    = QStringLiteral("PLMCompileProjectInsertOpenInPlumenerLinks");
inline const QString PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs
    = QStringLiteral("PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs");
inline const QString PLMCompileProjectHTMLConvertPlumenerLinks
    = QStringLiteral("PLMCompileProjectHTMLConvertPlumenerLinks");
inline const QString PLMCompileProjectAddPrintMarks = QStringLiteral("PLMCompileProjectAddPrintMarks");
// The PDF cover and the e-book cover each have their own document entry, this one and
// PLMCompileProjectEBookCoverBinderDocumentUUID, so they can point to different documents.
inline const QString PLMCompileProjectPDFCoverBinderDocumentUUID
    = QStringLiteral("PLMCompileProjectPDFCoverBinderDocumentUUID");
inline const QString PLMCompileProjectPDFCoverUsesBleed = QStringLiteral("PLMCompileProjectPDFCoverUsesBleed");
inline const QString PLMCompileProjectPDFCoverBleedAmount = QStringLiteral("PLMCompileProjectPDFCoverBleedAmount");
inline const QString PLMCompileProjectPDFCoverBleedUnits = QStringLiteral("PLMCompileProjectPDFCoverBleedUnits");
inline const QString PLMCompileProjectPDFReduceFileSize = QStringLiteral("PLMCompileProjectPDFReduceFileSize");
inline const QString PLMCompileProjectPDFImageResolutionCompressionType
    = QStringLiteral("PLMCompileProjectPDFImageResolutionCompressionType");
inline const QString PLMCompileProjectPDFImageResolution = QStringLiteral("PLMCompileProjectPDFImageResolution");
inline const QString PLMCompileProjectPDFImageScale = QStringLiteral("PLMCompileProjectPDFImageScale");
inline const QString PLMCompileProjectPDFImageCompressionQuality
    = QStringLiteral("PLMCompileProjectPDFImageCompressionQuality");
inline const QString PLMCompileProjectPDFImageMaxSize = QStringLiteral("PLMCompileProjectPDFImageMaxSize");
// Stored in the XML as ProjectSettings/Options/Scriptwriting/FirstPageIsTitle, one level deeper
// than the endnote options. Reading a template inserts true or leaves the default alone.
inline const QString PLMCompileProjectFDXFirstPageIsTitle = QStringLiteral("PLMCompileProjectFDXFirstPageIsTitle");
inline const QString PLMCompileProjectFDXIncludeDocumentTitles
    = QStringLiteral("PLMCompileProjectFDXIncludeDocumentTitles");
// A Fountain key in the middle of the FDX ones. Code that picks out the script options by their
// FDX prefix would pass over it.
inline const QString PLMCompileProjectFountainHeadersUseBinderIndents
    = QStringLiteral("PLMCompileProjectFountainHeadersUseBinderIndents");
inline const QString PLMCompileProjectFDXIncludeDocumentSynopses
    = QStringLiteral("PLMCompileProjectFDXIncludeDocumentSynopses");
inline const QString PLMCompileProjectFDXIncludeFootnotesAsScriptNotes
    = QStringLiteral("PLMCompileProjectFDXIncludeFootnotesAsScriptNotes");
inline const QString PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes
    = QStringLiteral("PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes");
inline const QString PLMCompileProjectMultiMarkdownShowPDFLog
    = QStringLiteral("PLMCompileProjectMultiMarkdownShowPDFLog");
inline const QString PLMCompileProjectEBookStartsAfterFrontMatter
    = QStringLiteral("PLMCompileProjectEBookStartsAfterFrontMatter");
inline const QString PLMCompileProjectEBookUsePopUpFootnotes
    = QStringLiteral("PLMCompileProjectEBookUsePopUpFootnotes");
inline const QString PLMCompileProjectEBookIncludeXPGT = QStringLiteral("PLMCompileProjectEBookIncludeXPGT");
// The format's name is spelled in three ways among these keys: Epub3 here, EPUB in
// PLMCompileProjectEBookSaveEPUBSourceFiles and EPub in
// PLMCompileProjectPandocEPubSplitAtChapterLevel. Map lookup is case-sensitive, so the spelling
// has to be kept exactly.
inline const QString PLMCompileProjectOptimizeEpub3ForKindleConversion
    = QStringLiteral("PLMCompileProjectOptimizeEpub3ForKindleConversion");
inline const QString PLMCompileProjectOmitEpub3Landmarks = QStringLiteral("PLMCompileProjectOmitEpub3Landmarks");
inline const QString PLMCompileProjectEBookSaveKindleGenLog = QStringLiteral("PLMCompileProjectEBookSaveKindleGenLog");
inline const QString PLMCompileProjectEBookSaveKindleSourceFiles
    = QStringLiteral("PLMCompileProjectEBookSaveKindleSourceFiles");
inline const QString PLMCompileProjectEBookSaveEPUBSourceFiles
    = QStringLiteral("PLMCompileProjectEBookSaveEPUBSourceFiles");
inline const QString PLMCompileProjectEBookCoverBinderDocumentUUID
    = QStringLiteral("PLMCompileProjectEBookCoverBinderDocumentUUID");
inline const QString PLMCompileProjectEBookIncludeHTMLCover = QStringLiteral("PLMCompileProjectEBookIncludeHTMLCover");
inline const QString PLMCompileProjectEBookCoverTitle = QStringLiteral("PLMCompileProjectEBookCoverTitle");
inline const QString PLMCompileProjectEBookCoverSVGCode = QStringLiteral("PLMCompileProjectEBookCoverSVGCode");
// An SVG viewBox consists of four numbers: two for the origin, then width and height. Only width
// and height have entries here, this one and the next.
inline const QString PLMCompileProjectEBookCoverSVGViewBoxWidth
    = QStringLiteral("PLMCompileProjectEBookCoverSVGViewBoxWidth");
inline const QString PLMCompileProjectEBookCoverSVGViewBoxHeight
    = QStringLiteral("PLMCompileProjectEBookCoverSVGViewBoxHeight");
// Written TOC, while the keys that follow write ToC. The difference is part of the stored text.
inline const QString PLMCompileProjectEBookUseFlatTOC = QStringLiteral("PLMCompileProjectEBookUseFlatTOC");
// Stands among the e-book keys but has no EBook prefix, so a selection by that prefix leaves it
// out.
inline const QString PLMCompileProjectPandocToCDepth = QStringLiteral("PLMCompileProjectPandocToCDepth");
inline const QString PLMCompileProjectEBookGenerateHTMLToC = QStringLiteral("PLMCompileProjectEBookGenerateHTMLToC");
inline const QString PLMCompileProjectEBookCenterHTMLToC = QStringLiteral("PLMCompileProjectEBookCenterHTMLToC");
inline const QString PLMCompileProjectEBookBoldTopLevelToCItems
    = QStringLiteral("PLMCompileProjectEBookBoldTopLevelToCItems");
inline const QString PLMCompileProjectEBookHTMLToCTitle = QStringLiteral("PLMCompileProjectEBookHTMLToCTitle");

// MetaData.
inline const QString PLMCompileProjectDocumentTitle = QStringLiteral("PLMCompileProjectDocumentTitle");
// The headings of this header only group the constants. In the dictionary, metadata and options
// lie side by side with no nesting, whereas the XML separates them: the MultiMarkdown rows and
// Pandoc levels are under ProjectSettings/MetaData, the endnote switches under
// ProjectSettings/Options.
inline const QString PLMCompileProjectDocumentAbbreviatedTitle
    = QStringLiteral("PLMCompileProjectDocumentAbbreviatedTitle");
inline const QString PLMCompileProjectDocumentAuthors = QStringLiteral("PLMCompileProjectDocumentAuthors");
inline const QString PLMCompileProjectDocumentSurname = QStringLiteral("PLMCompileProjectDocumentSurname");
inline const QString PLMCompileProjectDocumentForename = QStringLiteral("PLMCompileProjectDocumentForename");
inline const QString PLMCompileProjectDocumentSubjects = QStringLiteral("PLMCompileProjectDocumentSubjects");
inline const QString PLMCompileProjectDocumentCompany = QStringLiteral("PLMCompileProjectDocumentCompany");
inline const QString PLMCompileProjectDocumentCopyright = QStringLiteral("PLMCompileProjectDocumentCopyright");
inline const QString PLMCompileProjectDocumentKeywords = QStringLiteral("PLMCompileProjectDocumentKeywords");
inline const QString PLMCompileProjectDocumentComments = QStringLiteral("PLMCompileProjectDocumentComments");
// The EBook metadata entries from here on are separate from the Document entries above. The
// dictionary does not link them, so filling in one kind leaves the other unset.
inline const QString PLMCompileProjectEBookContributors = QStringLiteral("PLMCompileProjectEBookContributors");
inline const QString PLMCompileProjectEBookDescription = QStringLiteral("PLMCompileProjectEBookDescription");
inline const QString PLMCompileProjectEBookPublisher = QStringLiteral("PLMCompileProjectEBookPublisher");
inline const QString PLMCompileProjectEBookRights = QStringLiteral("PLMCompileProjectEBookRights");
inline const QString PLMCompileProjectEBookDate = QStringLiteral("PLMCompileProjectEBookDate");
inline const QString PLMCompileProjectEBookLanguage = QStringLiteral("PLMCompileProjectEBookLanguage");
inline const QString PLMCompileProjectEBookUseCustomIdentifier
    = QStringLiteral("PLMCompileProjectEBookUseCustomIdentifier");
inline const QString PLMCompileProjectEBookEPUBUniqueIdentifier
    = QStringLiteral("PLMCompileProjectEBookEPUBUniqueIdentifier");
// The identifier made once for the project's e-books when the metadata sets none: a reader's library then
// sees every compile of the project as the same book.
inline const QString PLMCompileProjectEBookGeneratedIdentifier
    = QStringLiteral("PLMCompileProjectEBookGeneratedIdentifier");
// Has its own entry beside the EPUB and the generated identifier. Carrying a project's identifiers
// over to another dictionary therefore means copying three entries.
inline const QString PLMCompileProjectEBookKindleUniqueIdentifier
    = QStringLiteral("PLMCompileProjectEBookKindleUniqueIdentifier");
inline const QString PLMCompileProjectEBookUseAppleBooksVersion
    = QStringLiteral("PLMCompileProjectEBookUseAppleBooksVersion");
inline const QString PLMCompileProjectEBookAppleBooksVersion
    = QStringLiteral("PLMCompileProjectEBookAppleBooksVersion");
// Its rows use the short keys "Key" and "Value" defined near the end of this header. MultiMarkdown
// rows have row keys of their own, PLMMetaDataRowKeyKey and PLMMetaDataRowDataKey, so the two
// kinds of rows are not interchangeable.
inline const QString PLMCompileProjectFountainTitlePageMetaData
    = QStringLiteral("PLMCompileProjectFountainTitlePageMetaData");
// Holds a list of maps, one for each row. Reading a template first sets it to an empty list and
// then fills it if the template has rows, so an empty list is a normal value.
inline const QString PLMCompileProjectMultiMarkdownMetaData = QStringLiteral("PLMCompileProjectMultiMarkdownMetaData");
// Holds a signed integer, not a level. Templates with the older header level are converted as 1 -
// level, so level 2 becomes -1, and negative values have to be accepted wherever this is read.
inline const QString PLMCompileProjectPandocShiftHeaderLevelsBy
    = QStringLiteral("PLMCompileProjectPandocShiftHeaderLevelsBy");
// Stored in the XML as PandocEpubChapterLevel, a name quite unlike the key. When a template's
// Pandoc settings are read and that element is absent, the value becomes 1.
inline const QString PLMCompileProjectPandocEPubSplitAtChapterLevel
    = QStringLiteral("PLMCompileProjectPandocEPubSplitAtChapterLevel");
inline const QString PLMCompileProjectEBookAuthorAndContributorDetails
    = QStringLiteral("PLMCompileProjectEBookAuthorAndContributorDetails");

// Per-format project settings.
inline const QString PLMFormatSettingsShouldOverrideFontFace
    = QStringLiteral("PLMFormatSettingsShouldOverrideFontFace");
// The face name and the switch before it are two entries, so a stored name does not by itself say
// that the override is on.
inline const QString PLMFormatSettingsFontOverrideFaceName = QStringLiteral("PLMFormatSettingsFontOverrideFaceName");
// In spite of the word Map, the value is a list of maps, each with the two PLMSectionLayoutsMap
// keys below. Finding the layout for a type therefore means going through the list. A new project
// gets one such list, under the Default format's identifier.
inline const QString PLMFormatSettingsSectionLayoutsMap = QStringLiteral("PLMFormatSettingsSectionLayoutsMap");
inline const QString PLMFormatSettingsAddFrontMatterByDefault
    = QStringLiteral("PLMFormatSettingsAddFrontMatterByDefault");
inline const QString PLMFormatSettingsDefaultFrontMatterUUID
    = QStringLiteral("PLMFormatSettingsDefaultFrontMatterUUID");
// The back matter keys repeat the front matter ones word for word apart from Back, so a copied
// line is easy to leave pointing at the wrong side.
inline const QString PLMFormatSettingsAddBackMatterByDefault
    = QStringLiteral("PLMFormatSettingsAddBackMatterByDefault");
inline const QString PLMFormatSettingsDefaultBackMatterUUID = QStringLiteral("PLMFormatSettingsDefaultBackMatterUUID");
inline const QString PLMFormatSettingsFrontAndBackMatterByFileType
    = QStringLiteral("PLMFormatSettingsFrontAndBackMatterByFileType");
// The section type's identifier as the project knows it. The rows made for a new project leave out
// types with an empty identifier.
inline const QString PLMSectionLayoutsMapSectionTypeIdentifier
    = QStringLiteral("PLMSectionLayoutsMapSectionTypeIdentifier");
// The identifier of the layout given to that type. For a new project these are fixed texts such as
// "TEXT-SECTION" or "AS-IS".
inline const QString PLMSectionLayoutsMapSectionLayoutIdentifier
    = QStringLiteral("PLMSectionLayoutsMapSectionLayoutIdentifier");

// Per-type front and back matter.
inline const QString PLMFileTypeLockFrontMatter = QStringLiteral("PLMFileTypeLockFrontMatter");
// Front and back matter have three matching keys each: Lock, Add and UUID. These are not the
// PLMFormatSettings keys of similar name, and a value stored under one set is not found under the
// other.
inline const QString PLMFileTypeAddFrontMatter = QStringLiteral("PLMFileTypeAddFrontMatter");
inline const QString PLMFileTypeFrontMatterUUID = QStringLiteral("PLMFileTypeFrontMatterUUID");
inline const QString PLMFileTypeLockBackMatter = QStringLiteral("PLMFileTypeLockBackMatter");
inline const QString PLMFileTypeAddBackMatter = QStringLiteral("PLMFileTypeAddBackMatter");
inline const QString PLMFileTypeBackMatterUUID = QStringLiteral("PLMFileTypeBackMatterUUID");

// Keys of the compile group identifier info and of Fountain title-page rows; their texts are as shown.
inline const QString PLMCompileGroupIdentifierKey = QStringLiteral("Identifier");
// Begins with a small letter, unlike "Identifier" above it. A lookup for "IsCollection" would find
// nothing.
inline const QString PLMCompileGroupIsCollectionKey = QStringLiteral("isCollection");
inline const QString PLMCompileGroupCurrentSelectionIdentifier = QStringLiteral("CURRENT_SELECTION");
// Words as general as "Key" and "Value" are unique only inside a row's own small map. They are not
// meant for the flat options dictionary, where the long prefixed texts keep entries apart.
inline const QString PLMFountainTitlePageRowKeyKey = QStringLiteral("Key");
inline const QString PLMFountainTitlePageRowValueKey = QStringLiteral("Value");
// This key and the next follow the same short style, so their texts differ from the constants'
// names and must be looked up through the constants.
inline const QString PLMAuthorDetailsFileAsKey = QStringLiteral("FileAs");
inline const QString PLMAuthorDetailsRoleKey = QStringLiteral("Role");
// The identifier of the built-in Default format.
inline const QString PLMCompileDefaultFormatIdentifier = QStringLiteral("DEFAULT");
