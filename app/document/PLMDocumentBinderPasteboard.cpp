/*
 * Connects the binder's copy, paste and drag work to one project: it reads item texts, converts
 * them to and from RTF and archived form, writes the files of new items, and passes imports on to
 * the project. Each call reaches the project through its ports, so the only state kept here is the
 * nesting depth of temporary text access and the export attributes cached during it. Callers that
 * export many texts should bracket the work with the begin and end calls, which must be balanced.
 * The file writers go straight to the item's folder, while the appending and setting methods work
 * on the project's live texts.
 */
#include "app/document/PLMDocumentBinderPasteboard.h"

#include "app/document/PLMConverterWarning.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/preferences/PLMProjectPreferencesController.h"

#include "app/document/PLMDocumentPageSettings.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/metadata/PLMColorAdditions.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/TextStorage.h"
#include "platform/text/io/DocumentAttributes.h"
#include <QWidget>

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "platform/appkit/Document.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

PLMDocumentBinderPasteboard::PLMDocumentBinderPasteboard(PLMProjectPort& document)
    : m_document(document)
{
}

// Defined here rather than in the header; the object owns no project data that would need
// releasing.
PLMDocumentBinderPasteboard::~PLMDocumentBinderPasteboard() = default;

QString PLMDocumentBinderPasteboard::projectPath() const
{
    return PLMProjectPathPort::of(m_document).projectPath();
}

QString PLMDocumentBinderPasteboard::dataFolderPath() const
{
    return PLMBinderProjectPort::of(m_document).dataFolderPath();
}

// Empty when the project has no data folder. The writers below take that as their signal to return
// false, which keeps them from building a path relative to the working directory.
QString PLMDocumentBinderPasteboard::itemFolder(const PLMBinderDocumentPointer& item) const
{
    const QString data = dataFolderPath();
    return data.isEmpty() ? QString() : QDir(data).filePath(item->uniqueID());
}

// Calls may nest. The depth is counted here as well as passed on, because the cached export
// attributes must last until the outermost access ends.
void PLMDocumentBinderPasteboard::beginTemporaryTextStoragesAccess()
{
    ++m_temporaryAccessDepth;
    PLMItemTextStoragesPort::of(m_document).beginTemporaryTextStoragesAccess();
}

void PLMDocumentBinderPasteboard::endTemporaryTextStoragesAccess()
{
    PLMItemTextStoragesPort::of(m_document).endTemporaryTextStoragesAccess();
    // Only the outermost end drops the cache, so a nested begin and end inside a drag does not
    // force the attributes to be built again. The next access then picks up changed styles or page
    // settings.
    if (--m_temporaryAccessDepth == 0)
        m_exportAttributes.reset();
}

// Returns a copy of the text, so later edits to the storage do not reach it. Items that are not of
// text type, and those without a storage, give an empty text; the type test also avoids asking for
// a storage they should not have.
platform::AttributedString PLMDocumentBinderPasteboard::mainTextOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<JXTextStorage> storage
        = item->isTextType() ? PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item) : nullptr;
    return storage ? platform::AttributedString(*storage) : platform::AttributedString();
}

// Unlike the main text, notes are requested for items of every type.
platform::AttributedString PLMDocumentBinderPasteboard::notesTextOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_document).notesTextStorageForBinderDocument(item);
    return storage ? platform::AttributedString(*storage) : platform::AttributedString();
}

QString PLMDocumentBinderPasteboard::synopsisOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Drags of many items must not open every item's texts: a closed item's synopsis is in its search
    // strings, or else in its file.
    if (PLMItemTextStoragesPort::of(m_document).areTextStoragesLoadedForBinderDocument(item)) {
        // An open item is asked first because its storage can hold edits that neither the search
        // strings nor the file have yet.
        const std::shared_ptr<platform::TextStorage> storage
            = PLMItemTextStoragesPort::of(m_document).synopsisTextStorageForBinderDocument(item);
        return storage ? storage->string() : QString();
    }
    const auto indexed = PLMProjectSearchStringsPort::of(m_document).searchIndexStrings().constFind(item->uniqueID());
    if (indexed != PLMProjectSearchStringsPort::of(m_document).searchIndexStrings().constEnd())
        return indexed->synopsis;
    // The last resort; a file that is missing or cannot be opened counts as an empty synopsis.
    QFile file(PLMItemFilesPort::of(m_document).synopsisFilePathForBinderDocument(item));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString PLMDocumentBinderPasteboard::displayTitleOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return PLMBinderProjectPort::of(m_document).titleOrPlaceholderTitleForBinderDocument(*item);
}

QString PLMDocumentBinderPasteboard::filePathForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return PLMItemFilesPort::of(m_document).filePathForBinderDocument(item);
}

platform::Attributes PLMDocumentBinderPasteboard::defaultTextAttributes() const
{
    // The null item asks for attributes that belong to no particular item.
    return PLMItemTextQueriesPort::of(m_document).typingAttributesForBinderDocument(nullptr);
}

// Collects the styles and layout direction that the RTF writer needs. The styles are read afresh
// at each call, so the result matches the project at that moment. The vertical layout key is
// present only when the option is on.
QVariantMap PLMDocumentBinderPasteboard::projectRTFAttributes() const
{
    QVariantList styles;
    for (const JXStyleRef& style : PLMProjectModelsPort::of(m_document).stylesManager().styles())
        styles.append(style->values());
    QVariantMap attributes {{JXRTFStyles, styles}};
    if (PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesVerticalTextLayout())
        attributes.insert(JXRTFLayoutOrientationVertical, true);
    return attributes;
}

QByteArray PLMDocumentBinderPasteboard::exportedRTFForText(const platform::AttributedString& text)
{
    // Written as a document of its own: made now, with the project's page and styles. Many texts written in
    // one reading (the outline records of a drag) share one set of attributes.
    std::pair<QVariantMap, QVariantMap> attributes;
    // Filled only by an earlier export within the same temporary access; outside one it is empty
    // and the attributes are built for this text alone.
    if (m_exportAttributes) {
        attributes = *m_exportAttributes;
    } else {
        // Taken once so that the creation and modification times are identical.
        const QDateTime now = QDateTime::currentDateTime();
        attributes
            = {PLMDocumentPageSettings::docAttributesWithPageSettingsFromAttributes(m_document,
                   {{platform::CreationTimeDocumentAttribute, now}, {platform::ModificationTimeDocumentAttribute, now},
                       {platform::DocumentTypeDocumentAttribute, platform::RTFTextDocumentType}}),
                projectRTFAttributes()};
        // Caching is limited to an open access, since only endTemporaryTextStoragesAccess clears
        // it. Without this test the first single export would fix the styles, page settings and
        // dates for all later ones.
        if (m_temporaryAccessDepth > 0)
            m_exportAttributes = attributes;
    }
    // Covers the whole text. If the writer gives no result, the caller receives empty data.
    return JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
        text, platform::Range {0, text.length()}, attributes.first, attributes.second)
        .value_or(QByteArray());
}

// Only the styles are handed to the reader; the project's layout direction, which
// projectRTFAttributes may also contain, is left out. The optional is passed on, so callers have
// to handle RTF that yields no text.
std::optional<platform::MutableAttributedString> PLMDocumentBinderPasteboard::importedTextFromRTF(const QByteArray& rtf)
{
    // The project's styles, so that styles named alike are the project's own again.
    return JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
        rtf, nullptr, {{JXRTFStyles, projectRTFAttributes().value(JXRTFStyles)}});
}

platform::MutableAttributedString PLMDocumentBinderPasteboard::importedTextFromPlainText(const QString& text)
{
    // Plain text takes the import font when one is chosen, else the project's attributes of new text.
    const platform::Attributes attributes
        = PLMProjectPreferencesController::defaultPlainTextImportAttributesForMainDocument(&m_document)
              .value_or(defaultTextAttributes());
    return platform::MutableAttributedString(platform::AttributedString(text, attributes));
}

// The counterpart of formattedTextFromArchive: both use the same pasteboard format, so a change to
// one side must be matched by the other.
QByteArray PLMDocumentBinderPasteboard::archivedFormattedText(const platform::AttributedString& text)
{
    return JXFormattedTextPasteboard::dataWithAttributedString(text);
}

std::optional<platform::MutableAttributedString> PLMDocumentBinderPasteboard::formattedTextFromArchive(
    const QByteArray& data)
{
    return JXFormattedTextPasteboard::attributedStringWithData(data);
}

// Writes the text of an item straight to its folder, without going through a text storage. The
// order matters: the container is made before anything is written into it, and content.rtf comes
// before its companion files, so a failed text write leaves no new styles or comments beside it.
// The result tells whether content.rtf was written.
bool PLMDocumentBinderPasteboard::writeMainText_ofBinderDocument(
    const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
{
    const QString folder = itemFolder(item);
    if (folder.isEmpty())
        return false;
    PLMBinderProjectPort::of(m_document).createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    QString styles;
    // Also fills styles, which stays empty when the text needs no separate styles file. The same
    // call for notes passes true instead of false.
    const QByteArray data = PLMItemTextFiles::dataFromAttributedString(text, projectPath(), false, &styles);
    const QString path = QDir(folder).filePath(QStringLiteral("content.rtf"));
    if (!platform::writeDataToFileAtomically(data, path))
        return false;
    if (!styles.isEmpty())
        platform::writeDataToFileAtomically(styles.toUtf8(), PLMItemFilesPort::stylesFilePathForMainTextFilePath(path));
    // Comments are kept in a file of their own, whose location is derived from the path of the
    // main text.
    JXAttributedStringCommentedTextAdditions::writeCommentsToURL(
        text, PLMItemFilesPort::commentsURLForMainTextFilePath(path).toLocalFile());
    return true;
}

// Follows the same steps as the main text with notes.rtf and its own styles path, but writes no
// comments file.
bool PLMDocumentBinderPasteboard::writeNotesText_ofBinderDocument(
    const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
{
    const QString folder = itemFolder(item);
    if (folder.isEmpty())
        return false;
    PLMBinderProjectPort::of(m_document).createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    QString styles;
    const QByteArray data = PLMItemTextFiles::dataFromAttributedString(text, projectPath(), true, &styles);
    const QString path = QDir(folder).filePath(QStringLiteral("notes.rtf"));
    if (!platform::writeDataToFileAtomically(data, path))
        return false;
    if (!styles.isEmpty())
        platform::writeDataToFileAtomically(styles.toUtf8(), PLMItemFilesPort::stylesFilePathForNotesFilePath(path));
    return true;
}

bool PLMDocumentBinderPasteboard::writeSynopsis_ofBinderDocument(
    const QString& synopsis, const PLMBinderDocumentPointer& item)
{
    const QString folder = itemFolder(item);
    if (folder.isEmpty())
        return false;
    PLMBinderProjectPort::of(m_document).createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    // Encoded as UTF-8, which is also how synopsisOfBinderDocument decodes the file.
    return platform::writeDataToFileAtomically(
        synopsis.toUtf8(), QDir(folder).filePath(QStringLiteral("synopsis.txt")));
}

// Stores the data of an item that has a file instead of text. The extension is given without its
// dot: "pdf" leads to content.pdf in the item's folder. An empty extension is refused, as the name
// would end in a bare dot.
bool PLMDocumentBinderPasteboard::writeFileData_extension_ofBinderDocument(
    const QByteArray& data, const QString& extension, const PLMBinderDocumentPointer& item)
{
    const QString folder = itemFolder(item);
    if (folder.isEmpty() || extension.isEmpty())
        return false;
    PLMBinderProjectPort::of(m_document).createDocumentContainerForUUIDIfNecessary(item->uniqueID());
    // Both values go into one arg call, which replaces them in a single pass; a folder name that
    // itself contains "%2" is therefore left intact.
    return platform::writeDataToFileAtomically(data, QStringLiteral("%1/content.%2").arg(folder, extension));
}

void PLMDocumentBinderPasteboard::removeDocumentContainerOfBinderDocument(const PLMBinderDocumentPointer& item)
{
    const QString folder = itemFolder(item);
    // Each test guards the recursive removal. QDir takes an empty path as the current directory,
    // and a symbolic link could lead the removal to files outside the project. A folder that does
    // not exist is simply skipped.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink())
        QDir(folder).removeRecursively();
}

// Lets a new item be found by searches, and lets synopsisOfBinderDocument answer without opening
// the item's file.
void PLMDocumentBinderPasteboard::setSearchIndexStrings(const PLMBinderDocumentPointer& item, const QString& text,
    const QString& synopsis, const QString& notes, const QString& comments)
{
    PLMProjectSearchStringsPort::of(m_document)
        .setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
            item, text, synopsis, notes, comments);
}

QString PLMDocumentBinderPasteboard::textOfPDFFile(const QString& path)
{
    const std::shared_ptr<platform::PDFDocument> pdf = platform::PDFDocument::documentWithPath(path);
    // A file that cannot be opened as a PDF gives an empty string, the same result as a PDF
    // without text.
    return pdf ? pdf->string() : QString();
}

void PLMDocumentBinderPasteboard::appendAttributedString_toBinderDocument(
    const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
{
    // Text dropped onto an item follows its text after the append separator, as appended selections do.
    PLMItemEditsPort::of(m_document).appendAttributedString_toBinderDocument(text, item);
}

// Replaces the whole text through the item's storage, so the change is saved with the project's
// other edits, unlike writeMainText_ofBinderDocument, which writes the file itself. It does
// nothing if the item has no main text storage.
void PLMDocumentBinderPasteboard::setMainText_ofNewBinderDocument(
    const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
{
    const std::shared_ptr<JXTextStorage> storage
        = PLMItemTextStoragesPort::of(m_document).mainTextStorageForBinderDocument(item);
    if (!storage)
        return;
    storage->setAttributedString(text);
    // The storage is filled first, so whoever receives the forced notification already finds the
    // new text.
    PLMItemChangesPort::of(m_document)
        .markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, PLMMainTextChange, true);
}

// Returns the identifier of the keyword with this title, adding it to the project when there is
// none. A keyword that exists keeps its own color, and the preferred color is ignored. There is no
// identifier only when the title is empty and nothing matches it.
std::optional<qint64> PLMDocumentBinderPasteboard::keywordIDWithTitle_creatingIfNecessary_preferredColor(
    const QString& title, const QColor& color)
{
    // A reference to the project's own list, so the append below changes the project directly.
    PLMKeywordList& keywords = PLMProjectModelsPort::of(m_document).projectContents().keywords;
    if (const PLMKeywordPointer found = PLMKeyword::firstKeywordWithTitle_inKeywordsArray(title, keywords))
        return found->keywordID();
    if (title.isEmpty())
        return std::nullopt;
    // Gathers keywords below the root level too, because identifiers have to be unique across the
    // whole tree and not just among the root keywords.
    const PLMKeywordList all = PLMKeyword::allKeywordsFromRootArray(keywords);
    // Starting at -1 gives the first keyword of a project the identifier 0. With 0, 4 and 7 in use
    // the new one gets 8; gaps are not filled.
    qint64 highest = -1;
    for (const PLMKeywordPointer& keyword : all)
        highest = std::max(highest, keyword->keywordID());
    PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setTitle(title);
    const QList<QColor>& palette = PLMColorAdditions::keywordColors();
    // Without a valid preferred color the palette is used in turn: with 10 keywords and a palette
    // of 8, the new one takes index 2. The palette must not be empty, since the remainder would
    // divide by zero.
    keyword->setColor(color.isValid() ? color : palette.at(all.size() % palette.size()));
    keyword->setKeywordID(highest + 1);
    // The keyword is complete before it joins the list, and the notification follows last, so
    // observers that read the list find its title, color and identifier in place.
    keywords.append(keyword);
    PLMProjectChangesPort::of(m_document).setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(
        PLMKeywordsDidChangeNotification, PLMProjectNotificationObject(m_document));
    return keyword->keywordID();
}

qint64 PLMDocumentBinderPasteboard::labelTagForIndex(qsizetype index) const
{
    return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelTagForIndex(index);
}

void PLMDocumentBinderPasteboard::rescheduleAutosaveIfNeeded()
{
    PLMProjectSavingPort::of(m_document).rescheduleAutosaveIfNeeded();
}

// Saves the source project first if it is open here, then copies the items' files into this
// project. The order matters because the copier is given only the old project's path and not its
// open document.
QStringList PLMDocumentBinderPasteboard::copyInsertedBinderDocumentFiles_fromProjectAtPath(
    const PLMBinderDocumentList& items, const QString& oldProjectPath)
{
    // A source open in this program may hold edits not on disk yet; another running copy's autosave keeps
    // its files seconds behind at most.
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        controller && !oldProjectPath.isEmpty()) {
        // Canonical paths resolve symbolic links and relative parts, so one project reached by two
        // different paths is still recognized.
        const QString wanted = QDir(oldProjectPath).canonicalPath();
        for (const std::shared_ptr<platform::Document>& document : controller->documents()) {
            auto* source = PLMProjectDocumentPort::projectOf(document.get());
            // Documents that are not projects yield null and are passed over, and so is this
            // project itself, which needs no saving as its own source.
            if (source && source != &m_document
                && QDir(PLMProjectPathPort::of(source)->projectPath()).canonicalPath() == wanted)
                PLMProjectSavingPort::of(source)->saveProjectIfNecessary();
        }
    }
    return PLMProjectItemsCopier(m_document)
        .copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
            items, oldProjectPath, PLMProjectPathPort::of(m_document).projectPath());
}

// The optional comes from the importer unchanged, as it does for the two imports below, so a
// caller can tell a missing result from an empty list.
std::optional<PLMBinderDocumentList> PLMDocumentBinderPasteboard::importFiles_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    return PLMImportProjectPort::of(m_document).importFiles_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentList> PLMDocumentBinderPasteboard::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    return PLMImportProjectPort::of(m_document).importResearchFilesAsAliases_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentPointer> PLMDocumentBinderPasteboard::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    return PLMProjectImportExportPort::of(m_document)
        .importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}

bool PLMDocumentBinderPasteboard::showConverterWarningIfNecessaryWithOKString_filenames(
    const QString& okTitle, const QStringList& paths)
{
    // Needs nothing from the project; the OK title and the paths are all that the warning is
    // given.
    return PLMConverterWarning::showConverterWarningIfNecessary(okTitle, paths);
}
