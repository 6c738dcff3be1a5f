/*
 * Builds the project-wide compile options as one QVariantMap covering content, output options and
 * metadata, with the user's names read from the shared user information during the call. The three
 * functions stack: the empty set starts from the defaults for a path, and those start from the
 * defaults for a title, so a key added to the title version reaches all three. Inserting a key
 * again replaces its value, and the empty set relies on this to blank what the defaults filled in.
 */
#include "PLMCompileDefaults.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/foundation/Localized.h"

#include <QFileInfo>

namespace plmcompiledefaultsprojectoptions {

// The value keeps the type it is passed with, so a 64-bit number has to be written as qint64(0); a
// plain 0 would be held as an int. A key already in the map takes the new value.
void set(QVariantMap& options, const QVariant& value, std::initializer_list<QString> keys)
{
    for (const QString& key : keys)
        options.insert(key, value);
}

// Rows with a key and a value under the given key names: the title and author placeholders.
QVariantList titleAndAuthorRows(const QString& keyName, const QString& valueName)
{
    // The tags are stored as literal text and are not filled in here, so the rows are the same for
    // each project and user.
    return {QVariantMap {{keyName, QStringLiteral("Title")}, {valueName, QStringLiteral("<$projecttitle>")}},
        QVariantMap {{keyName, QStringLiteral("Author")}, {valueName, QStringLiteral("<$author>")}}};
}

} // namespace plmcompiledefaultsprojectoptions

// Accepts a null title, which is what the path version passes when it has no path. The groups
// below use different keys, so their order matters only if a key is ever listed twice: the later
// value would win.
QVariantMap PLMCompileDefaults::defaultProjectCompileOptionsWithProjectTitle(const QString& projectTitle)
{
    using namespace plmcompiledefaultsprojectoptions;
    QVariantMap o;
    // Content.
    set(o, qint64(0), {PLMCompileProjectIncludedTag, PLMCompileProjectFilterType});
    set(o, false,
        {PLMCompileProjectTreatCompileGroupAsWholeDraft, PLMCompileProjectIncludeCompileGroupText,
            PLMCompileProjectIncludeSelectionDescendants, PLMCompileProjectFilterContents,
            PLMCompileProjectFilterExclude});
    set(o, qint64(-1), {PLMCompileProjectFilterSelectedLabel, PLMCompileProjectFilterSelectedStatus});
    // The key is present even without replacements, holding an empty list instead of being absent.
    o.insert(PLMCompileProjectReplacements, QVariantList());

    // Options.
    set(o, false,
        {PLMCompileProjectRemoveFootnotes, PLMCompileProjectExportInlineFootnotesAsEndnotes,
            PLMCompileProjectExportLinkedFootnotesAsEndnotes, PLMCompileProjectResampleImages,
            PLMCompileProjectDeleteStruckThroughText, PLMCompileProjectRemoveHighlighting,
            PLMCompileProjectRemoveTextColor, PLMCompileProjectRemoveAllHyperlinks,
            PLMCompileProjectRemoveTrailingWhitespace, PLMCompileProjectConvertRichTextToMultiMarkdown,
            PLMCompileProjectRichTextToMMDConversionDoesNotEscapeSpecialCharacters,
            PLMCompileProjectConvertLinksToMultiMarkdown,
            PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses,
            PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText,
            PLMCompileProjectTreatPreserveFormatAsRawMarkup, PLMCompileProjectReduceImageWidthToPageWidth,
            PLMCompileProjectSavePandocSourceFiles, PLMCompileProjectConvertDocumentLinksToExternalLinks,
            PLMCompileProjectInsertOpenInPlumenerLinks, PLMCompileProjectInsertPlumenerLinksAsPlainTextUUIDs,
            PLMCompileProjectHTMLConvertPlumenerLinks, PLMCompileProjectAddPrintMarks,
            PLMCompileProjectPDFCoverUsesBleed, PLMCompileProjectPDFReduceFileSize,
            PLMCompileProjectFDXFirstPageIsTitle, PLMCompileProjectFountainHeadersUseBinderIndents,
            PLMCompileProjectFDXIncludeFootnotesAsScriptNotes, PLMCompileProjectMultiMarkdownShowPDFLog,
            PLMCompileProjectEBookUsePopUpFootnotes, PLMCompileProjectEBookIncludeXPGT,
            PLMCompileProjectOptimizeEpub3ForKindleConversion, PLMCompileProjectOmitEpub3Landmarks,
            PLMCompileProjectEBookSaveKindleGenLog, PLMCompileProjectEBookSaveKindleSourceFiles,
            PLMCompileProjectEBookSaveEPUBSourceFiles, PLMCompileProjectEBookIncludeHTMLCover,
            PLMCompileProjectEBookUseFlatTOC, PLMCompileProjectEBookCenterHTMLToC,
            PLMCompileProjectEBookBoldTopLevelToCItems});
    set(o, true,
        {PLMCompileProjectRemoveComments, PLMCompileProjectRemoveInlineAnnotations,
            PLMCompileProjectConvertTablesAndListsToMultiMarkdown, PLMCompileProjectFDXIncludeDocumentTitles,
            PLMCompileProjectFDXIncludeDocumentSynopses, PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes,
            PLMCompileProjectEBookStartsAfterFrontMatter, PLMCompileProjectEBookGenerateHTMLToC});
    o.insert(PLMCompileProjectImageResampleDPI, qint64(72));
    set(o, qint64(0),
        {PLMCompileProjectImageResampleMaxSize, PLMCompileProjectPageWidthImageDPI, PLMCompileProjectPDFImageMaxSize});
    // A fixed word where an item's UUID could stand. It is not localised, so it is the same in
    // every language.
    o.insert(PLMCompileProjectPDFCoverBinderDocumentUUID, QStringLiteral("None"));
    o.insert(PLMCompileProjectPDFCoverBleedAmount, 9.0);
    o.insert(PLMCompileProjectPDFCoverBleedUnits, qint64(3));
    o.insert(PLMCompileProjectPDFImageResolutionCompressionType, qint64(1));
    o.insert(PLMCompileProjectPDFImageResolution, qint64(150));
    o.insert(PLMCompileProjectPDFImageScale, 0.0);
    o.insert(PLMCompileProjectPDFImageCompressionQuality, 0.5);
    // Also a fixed word and not a UUID: coverBinderDocumentForChoice takes it to mean the front
    // matter's first image. Translating it would break that match.
    o.insert(PLMCompileProjectEBookCoverBinderDocumentUUID, QStringLiteral("FrontMatter"));
    // Translated while the map is built, so the stored title stays in the language of that moment.
    o.insert(PLMCompileProjectEBookCoverTitle, platform::localized("Cover"));
    o.insert(PLMCompileProjectEBookCoverSVGCode, QString(""));
    o.insert(PLMCompileProjectEBookCoverSVGViewBoxWidth, qint64(600));
    o.insert(PLMCompileProjectEBookCoverSVGViewBoxHeight, qint64(800));
    o.insert(PLMCompileProjectPandocToCDepth, qint64(3));
    o.insert(PLMCompileProjectEBookHTMLToCTitle, platform::localized("Contents"));

    // MetaData.
    const PLMUserInformation& user = PLMUserInformation::sharedUserInformation();
    // A null title is swapped for a string that is not null before it is stored under both title
    // keys.
    const QString title = projectTitle.isNull() ? QString("") : projectTitle;
    const QString author = user.fullName().isNull() ? QString("") : user.fullName();
    // These come from the user information separately and are not split out of the full name, so
    // either can be missing while the author is set.
    const QString firstName = user.firstName(), lastName = user.lastName();
    set(o, title, {PLMCompileProjectDocumentTitle, PLMCompileProjectDocumentAbbreviatedTitle});
    // The list has exactly one entry, even when the user has no full name; the entry is then an
    // empty string.
    o.insert(PLMCompileProjectDocumentAuthors, QStringList {author});
    o.insert(PLMCompileProjectDocumentSurname, lastName.isNull() ? QString("") : lastName);
    o.insert(PLMCompileProjectDocumentForename, firstName.isNull() ? QString("") : firstName);
    // "aut" is the MARC relator code for an author, as used in e-book metadata.
    QVariantMap detail {{PLMAuthorDetailsRoleKey, QStringLiteral("aut")}};
    // Both names are needed: "Jane" and "Doe" give "Doe, Jane". With one of them missing the key
    // is left out, so no entry such as ", Jane" is stored.
    if (!firstName.isEmpty() && !lastName.isEmpty())
        detail.insert(PLMAuthorDetailsFileAsKey, QString(lastName + QStringLiteral(", ") + firstName));
    // Keyed by the same string that was put in the authors list above, so an entry's details can
    // be found by the author's name. Change both together.
    o.insert(PLMCompileProjectEBookAuthorAndContributorDetails, QVariantMap {{author, detail}});
    set(o, QStringList(),
        {PLMCompileProjectDocumentSubjects, PLMCompileProjectDocumentKeywords, PLMCompileProjectEBookContributors});
    set(o, QString(""),
        {PLMCompileProjectDocumentCompany, PLMCompileProjectDocumentCopyright, PLMCompileProjectDocumentComments,
            PLMCompileProjectEBookDescription, PLMCompileProjectEBookPublisher, PLMCompileProjectEBookRights,
            PLMCompileProjectEBookDate, PLMCompileProjectEBookEPUBUniqueIdentifier,
            PLMCompileProjectEBookKindleUniqueIdentifier, PLMCompileProjectEBookAppleBooksVersion});
    // A fixed starting value, not taken from the user's locale or from the language used for the
    // localised titles.
    o.insert(PLMCompileProjectEBookLanguage, QStringLiteral("en"));
    set(o, false, {PLMCompileProjectEBookUseCustomIdentifier, PLMCompileProjectEBookUseAppleBooksVersion});
    // Both metadata kinds get the same two rows; only the constants that name the key and value
    // fields differ.
    o.insert(PLMCompileProjectFountainTitlePageMetaData,
        titleAndAuthorRows(PLMFountainTitlePageRowKeyKey, PLMFountainTitlePageRowValueKey));
    o.insert(PLMCompileProjectMultiMarkdownMetaData, titleAndAuthorRows(PLMMetaDataRowKeyKey, PLMMetaDataRowDataKey));
    o.insert(PLMCompileProjectPandocShiftHeaderLevelsBy, qint64(0));
    o.insert(PLMCompileProjectPandocEPubSplitAtChapterLevel, qint64(1));
    return o;
}

// Only the last path component counts, and just its final extension is dropped:
// "/books/My.Novel.ext" gives "My.Novel". A path that ends in a slash has no file name, so its
// title comes out empty.
QVariantMap PLMCompileDefaults::defaultProjectCompileOptionsForProjectPath(const QString& path)
{
    return defaultProjectCompileOptionsWithProjectTitle(
        path.isEmpty() ? QString() : QFileInfo(path).completeBaseName());
}

// Blanks selected entries of the full default set instead of building a second one, so the
// remaining options keep their defaults. Personal or title data newly added to the defaults has to
// be blanked here too.
QVariantMap PLMCompileDefaults::emptyProjectCompileOptionsForProjectPath(const QString& projectPath)
{
    QVariantMap o = defaultProjectCompileOptionsForProjectPath(projectPath);
    plmcompiledefaultsprojectoptions::set(o, QString(""),
        {PLMCompileProjectDocumentTitle, PLMCompileProjectDocumentAbbreviatedTitle, PLMCompileProjectDocumentSurname,
            PLMCompileProjectDocumentForename});
    // An empty list, unlike the defaults, whose list holds one entry even for a user without a
    // name.
    o.insert(PLMCompileProjectDocumentAuthors, QStringList());
    // Without this and the next line the placeholder rows for title and author would remain in the
    // empty set.
    o.insert(PLMCompileProjectMultiMarkdownMetaData, QVariantList());
    o.insert(PLMCompileProjectFountainTitlePageMetaData, QVariantList());
    return o;
}
