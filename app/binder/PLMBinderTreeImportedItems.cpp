// Items made from outside data: outline records of other outlining programs and mind-map notes with their
// files, files of new items, and copies from another project made this project's own.

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QColor>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <algorithm>

namespace plmbinderoutlineimport {

// Passes on only a value that really is a string. QVariant would otherwise turn a number such as
// 12 into "12". A missing key or another type gives a null string, which callers can tell from an
// empty one.
QString stringOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Strict like stringOf: a string under the key would otherwise convert to bytes and be taken for
// text or file content.
QByteArray dataOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

// A missing key or another type gives an empty list, so callers can loop over the result without
// testing it first.
QVariantList listOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// "RRGGBB"; invalid for anything else.
QColor colorFromHexRGBString(const QString& hex)
{
    // The length is tested first because toUInt would also accept "FFF", whose digits would land
    // in the wrong channels as 0, 15, 255.
    if (hex.size() != 6)
        return {};
    bool ok = false;
    // "FF8000" parses to 0xFF8000, and the shifts and masks then give red 255, green 128, blue 0.
    // A character that is no hex digit clears ok.
    const uint value = hex.toUInt(&ok, 16);
    return ok ? QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) : QColor();
}

// The item type of a file by its (lower-case) extension; 0 when it has none of its own.
qint64 documentTypeForExtension(const QString& extension, const QString& kind)
{
    // Tested ahead of the image formats, because a Qt image plugin may list pdf among them and the
    // item would then become an image.
    if (extension == QLatin1String("pdf"))
        return PLMBinderDocument::PDFType;
    if (extension == QLatin1String("webarchive"))
        return PLMBinderDocument::WebArchiveType;
    if (QImageReader::supportedImageFormats().contains(extension.toLatin1()))
        return PLMBinderDocument::ImageType;
    // Looks up a made-up file name, so only the extension counts and no file is opened. This finds
    // images whose extension is not itself in the reader's format list. The MIME type must still
    // be one the reader supports.
    const QString mime
        = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension).name();
    if (mime.startsWith(QLatin1String("image/")) && QImageReader::supportedMimeTypes().contains(mime.toLatin1()))
        return PLMBinderDocument::ImageType;
    if (mime.startsWith(QLatin1String("audio/")) || mime.startsWith(QLatin1String("video/")))
        return PLMBinderDocument::MediaType;
    // An extension not recognised above is accepted only if the record itself calls the item
    // "other". Otherwise 0 tells the caller to make no file item.
    return kind == QLatin1String("other") ? qint64(PLMBinderDocument::OtherType) : 0;
}

} // namespace plmbinderoutlineimport

// Builds all the items first and inserts them in one call, in record order. Entries that are not
// maps, or that yield no item, are dropped without stopping the rest.
bool PLMBinderTree::acceptQuorvOutlineDataDragWithItems_inParent_atIndex_importedItems(const QVariantList& records,
    const PLMBinderDocumentPointer& parent, qsizetype index, PLMBinderDocumentList* imported)
{
    PLMBinderDocumentList items;
    for (const QVariant& record : records) {
        if (record.typeId() != QMetaType::QVariantMap)
            continue;
        if (PLMBinderDocumentPointer item = binderDocumentForQuorvOutlineItem(record.toMap()))
            items.append(item);
    }
    // With nothing usable, the tree, the undo history and the caller's list are left untouched.
    if (items.isEmpty())
        return false;
    insertBinderDocuments_inParent_atIndex(items, parent, index);
    // Comes after the insertion, so that whatever undo steps it registered go too. The import
    // cannot be undone, and neither can earlier changes.
    removeAllUndoActions();
    if (imported)
        *imported = items;
    return true;
}

// Creates the item, writes its texts and file through the port, then calls itself for the
// children. The result is not yet in the tree; the caller attaches it. Null means there is no
// port, or the record has neither a usable type nor children.
PLMBinderDocumentPointer PLMBinderTree::binderDocumentForQuorvOutlineItem(const QVariantMap& record)
{
    using namespace plmbinderoutlineimport;
    PLMBinderPasteboardPort* document = m_pasteboardDocument;
    if (!document)
        return nullptr;
    QString title = stringOf(record, QStringLiteral("title"));
    // A null title would make preparedNewGroupDocumentWithTitle use its "New Folder" name. An
    // empty one keeps the missing title visible as such.
    if (title.isNull())
        title = QStringLiteral("");
    QString kind = stringOf(record, QStringLiteral("type"));
    if (kind.isEmpty())
        kind = QStringLiteral("text");
    const QVariantList children = listOf(record, QStringLiteral("children"));
    const QByteArray data = dataOf(record, QStringLiteral("data"));

    PLMBinderDocumentPointer item;
    std::optional<platform::MutableAttributedString> text;
    QByteArray fileData;
    QString extension;
    if (kind == QLatin1String("text") || kind == QLatin1String("group")) {
        item = kind == QLatin1String("text") ? preparedNewTextDocumentWithTitle(title)
                                             : preparedNewGroupDocumentWithTitle(title);
        if (!data.isEmpty())
            text = document->importedTextFromRTF(data);
    } else {
        // The extension names a file in the package: only a plain one is taken.
        extension = safeFileExtension(stringOf(record, QStringLiteral("pathExtension")).toLower());
        // Type 0 leaves item null, which the fallback below handles. The file bytes are held back
        // until the item exists and the other texts are written.
        if (const qint64 type = extension.isEmpty() ? 0 : documentTypeForExtension(extension, kind)) {
            item = preparedNewDocumentWithTitle_type(title, type);
            item->setPathExtension(extension);
            fileData = data;
        }
    }
    // A record that cannot become an item itself is still kept as a text if it has children, since
    // dropping it would lose the whole branch below it.
    if (!item) {
        if (children.isEmpty())
            return nullptr;
        item = preparedNewTextDocumentWithTitle(title);
    }

    QString searchText;
    QString searchComments;
    QString searchNotes;
    const QString synopsis = stringOf(record, QStringLiteral("synopsis"));
    // The search strings are filled only once the text is written, so the index holds no words for
    // a text that was not stored. Attachments are stripped from the indexed text.
    if (text && !text->isEmpty() && document->writeMainText_ofBinderDocument(*text, item)) {
        searchText = JXAttributedStringAdditions::attributedStringWithoutAttachments(*text).string();
        searchComments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(*text);
    }
    const QByteArray notesData = dataOf(record, QStringLiteral("notesData"));
    if (!notesData.isEmpty()) {
        if (const auto notes = document->importedTextFromRTF(notesData)) {
            const platform::MutableAttributedString linked = JXAttributedStringAdditions::
                attributedStringWithAnnotationsInline_andFootnotesInline_deleteNoneInlineAttributes_inlineOptions(
                    *notes, true, true, true);
            if (!linked.isEmpty() && document->writeNotesText_ofBinderDocument(linked, item))
                searchNotes = JXAttributedStringAdditions::attributedStringWithoutAttachments(linked).string();
        }
    }
    if (!synopsis.isEmpty())
        document->writeSynopsis_ofBinderDocument(synopsis, item);
    // Runs after the file is on disk, because the PDF's text is read back from its path in the
    // project. Other file types keep an empty search text.
    if (!fileData.isEmpty() && document->writeFileData_extension_ofBinderDocument(fileData, extension, item)
        && item->type() == PLMBinderDocument::PDFType)
        searchText = document->textOfPDFFile(document->filePathForBinderDocument(item));
    document->setSearchIndexStrings(item, searchText, synopsis, searchNotes, searchComments);

    for (const QVariant& child : children) {
        if (child.typeId() != QMetaType::QVariantMap)
            continue;
        if (PLMBinderDocumentPointer childItem = binderDocumentForQuorvOutlineItem(child.toMap())) {
            // Text and file items start as leaves, so the flag is cleared before a child is added.
            // It happens only when a child was really made; a record whose children all fail stays
            // a leaf.
            item->setLeaf(false);
            item->addChild(childItem);
        }
    }

    QVariantList keywords;
    for (const QVariant& entry : listOf(record, QStringLiteral("keywords"))) {
        // An entry that is not a map converts to an empty map, has no title and is skipped by the
        // test below.
        const QVariantMap keyword = entry.toMap();
        const QString keywordTitle = stringOf(keyword, QStringLiteral("title"));
        if (keywordTitle.isEmpty())
            continue;
        // The port finds the keyword by title or creates it. The colour is only a preference and
        // is invalid when the record has none or a malformed one.
        const std::optional<qint64> keywordID = document->keywordIDWithTitle_creatingIfNecessary_preferredColor(
            keywordTitle, colorFromHexRGBString(stringOf(keyword, QStringLiteral("color"))));
        if (keywordID && !item->containsKeywordWithID(*keywordID))
            keywords.append(QVariantMap {{PLMKeywordIDKey, *keywordID}});
    }
    if (!keywords.isEmpty())
        item->setKeywords(keywords);
    return item;
}

// Turns one note into one item, calling itself for the members of a group. Types are compared in
// lower case; an unknown type gives null. As with outline records, the caller attaches the result.
PLMBinderDocumentPointer PLMBinderTree::binderDocumentForNodewickNote_isDraftDrop(
    const QVariantMap& note, bool isDraftDrop)
{
    using namespace plmbinderoutlineimport;
    PLMBinderPasteboardPort* document = m_pasteboardDocument;
    if (!document)
        return nullptr;
    const QString type = stringOf(note, QStringLiteral("Type")).toLower();
    if (type == QLatin1String("text")) {
        const platform::Attributes attributes = document->defaultTextAttributes();
        platform::MutableAttributedString text;
        const QByteArray textData = dataOf(note, QStringLiteral("TextData"));
        std::optional<platform::MutableAttributedString> formatted;
        // Three sources are tried in order: the archived text, the same bytes read as RTF, and
        // last the plain "String" value with the project's default attributes.
        if (!textData.isEmpty())
            formatted = document->formattedTextFromArchive(textData);
        if (!formatted && !textData.isEmpty())
            formatted = document->importedTextFromRTF(textData);
        // Imported formatting is converted against the project's default attributes. If the
        // converter gives no result, the text is used as it was read.
        if (formatted) {
            JXAttributedStringAttributesConverter converter(*formatted, attributes);
            text = platform::MutableAttributedString(converter.convertedAttributedString().value_or(*formatted));
        } else {
            text = platform::MutableAttributedString(
                platform::AttributedString(stringOf(note, QStringLiteral("String")), attributes));
        }
        QString title;
        platform::MutableAttributedString body = text;
        // With the preference on, "Intro\nBody text" has its newline at 5: the title is "Intro"
        // and the body starts at 6 with 15 - 5 - 1 = 9 characters. Without a newline, or with the
        // preference off, the title is derived from the text and the body stays whole.
        const qsizetype newline = text.string().indexOf(u'\n');
        if (platform::UserDefaults::standard().boolForKey(PLMNodewickImportUsesFirstLinesAsTitles) && newline >= 0) {
            title = text.string().left(newline);
            body = platform::MutableAttributedString(
                text.attributedSubstring(platform::Range {newline + 1, text.length() - newline - 1}));
        } else {
            title = JXStringAdditions::titleStringFromString(text.string());
        }
        const PLMBinderDocumentPointer item
            = preparedNewTextDocumentWithTitle(title.isNull() ? QStringLiteral("") : title);
        item->setTextMode(0);
        // The item already has a UUID and a folder from its preparation. Both are taken back when
        // the text cannot be written, so a refused note leaves no stray folder or look-up entry.
        if (!document->writeMainText_ofBinderDocument(body, item)) {
            document->removeDocumentContainerOfBinderDocument(item);
            removeBinderDocumentsFromUUIDLookUpTable({item});
            return nullptr;
        }
        // The note's text is also its card's synopsis.
        document->writeSynopsis_ofBinderDocument(body.string(), item);
        document->setSearchIndexStrings(item, body.string(), body.string(), QString(), QString());
        return item;
    }
    if (type == QLatin1String("image")) {
        // The Draft takes no images. In a dropped group the null result just leaves the image out,
        // and the other members are still imported.
        if (isDraftDrop)
            return nullptr;
        const QByteArray imageData = dataOf(note, QStringLiteral("ImageData"));
        const QString name = stringOf(note, QStringLiteral("ImageName"));
        // The name comes from another program: its extension names a file in the package.
        const QString extension = safeFileExtension(QFileInfo(name).suffix());
        if (imageData.isEmpty() || name.isEmpty() || extension.isEmpty())
            return nullptr;
        // "photo.final.png" gives the title "photo.final" and the extension "png", since only the
        // last suffix is cut off.
        return newFileItemFromData(
            QFileInfo(name).completeBaseName(), PLMBinderDocument::ImageType, extension, imageData);
    }
    if (type == QLatin1String("group")) {
        // The first group is "Group", the next ones "Group 1", "Group 2" and so on. The counter
        // rises before the children are built, so an outer group is numbered before the groups
        // inside it.
        const QString title = m_nodewickGroupCounter == 0 ? QStringLiteral("Group")
                                                          : QStringLiteral("Group %1").arg(m_nodewickGroupCounter);
        ++m_nodewickGroupCounter;
        const PLMBinderDocumentPointer item = preparedNewGroupDocumentWithTitle(title);
        for (const QVariant& child : listOf(note, QStringLiteral("Children"))) {
            if (PLMBinderDocumentPointer childItem
                = binderDocumentForNodewickNote_isDraftDrop(child.toMap(), isDraftDrop))
                item->addChild(childItem);
        }
        document->setSearchIndexStrings(item, QString(), QString(), QString(), QString());
        return item;
    }
    return nullptr;
}

// Returns the extension unchanged or an empty string; nothing is trimmed or repaired. "PNG" passes
// with its case kept, while "tar.gz" fails on the dot and anything over 16 characters fails on
// length.
QString PLMBinderTree::safeFileExtension(const QString& extension)
{
    if (extension.isEmpty() || extension.size() > 16)
        return {};
    // Spelled out as ASCII ranges because Qt's own letter test also accepts accented and non-Latin
    // letters.
    for (const QChar c : extension) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return {};
    }
    return extension;
}

// Searches groups to any depth and stops at the first image, without building any item.
bool PLMBinderTree::nodewickNoteContainsImages(const QVariantMap& note)
{
    if (note.value(QStringLiteral("Type")).toString().toLower() == QLatin1String("image"))
        return true;
    const QVariantList children = note.value(QStringLiteral("Children")).toList();
    return std::any_of(children.cbegin(), children.cend(),
        [](const QVariant& child) { return nodewickNoteContainsImages(child.toMap()); });
}

void PLMBinderTree::removeAllUndoActions()
{
    if (platform::UndoManager* undo = undoManager())
        undo->removeAllActions();
}

void PLMBinderTree::copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
    const PLMBinderDocumentList& items, const QString& oldProjectPath, const QString& newProjectPath)
{
    Q_UNUSED(newProjectPath);
    if (items.isEmpty() || !m_pasteboardDocument)
        return;
    // The items are already inserted, so missing files do not take them back. The port returns a
    // list of those affected, and the user is told once for all of them.
    const QStringList lacking
        = m_pasteboardDocument->copyInsertedBinderDocumentFiles_fromProjectAtPath(items, oldProjectPath);
    if (!lacking.isEmpty())
        JXRunAlertPanel(QStringLiteral("Some files could not be copied."),
            QStringLiteral("These documents were copied without some of their files:\n%1").arg(lacking.join(u'\n')),
            QString(), QString(), QString(), QString());
}

PLMBinderDocumentPointer PLMBinderTree::newFileItemFromData(
    const QString& title, qint64 type, const QString& extension, const QByteArray& data)
{
    // Checked before the item is prepared, so a refusal here leaves nothing to clean up.
    if (!m_pasteboardDocument || safeFileExtension(extension).isEmpty())
        return nullptr;
    PLMBinderDocumentPointer item = preparedNewDocumentWithTitle_type(title, type);
    item->setPathExtension(extension);
    // Same clean-up as for a note whose text cannot be written: the folder goes first, then the
    // look-up entry, and the caller gets null.
    if (!m_pasteboardDocument->writeFileData_extension_ofBinderDocument(data, extension, item)) {
        m_pasteboardDocument->removeDocumentContainerOfBinderDocument(item);
        removeBinderDocumentsFromUUIDLookUpTable({item});
        return nullptr;
    }
    m_pasteboardDocument->setSearchIndexStrings(item, QString(), QString(), QString(), QString());
    return item;
}
