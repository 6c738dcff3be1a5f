#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PLMBinderDocument;
class QUrl;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// What the binder (its tree's imported items and copies, its controller's pasteboard and drops) asks of the
// project document: the items' texts and files, the project's RTF forms, writing the files of new items,
// keywords, labels, and the imports of files and web pages. The project document's binder pasteboard object
// implements it; the import engines reach the same object through the project store; tests may fake it.
class PLM_EXPORT PLMBinderPasteboardPort {
public:
    virtual ~PLMBinderPasteboardPort();

    // The project package and its data folder.
    virtual QString projectPath() const = 0;
    virtual QString dataFolderPath() const = 0;

    // Reading items. Texts loaded between begin and end are closed again at the end unless shown.
    virtual void beginTemporaryTextStoragesAccess() = 0;
    virtual void endTemporaryTextStoragesAccess() = 0;
    virtual platform::AttributedString mainTextOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual platform::AttributedString notesTextOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString synopsisOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual QString displayTitleOfBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The item's main file (text items: "content.rtf").
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The attributes of new text.
    virtual platform::Attributes defaultTextAttributes() const = 0;

    // The project's rich text forms: extended RTF with its styles and page settings (for other programs and
    // outline records), and its reading of dropped RTF and plain text.
    virtual QByteArray exportedRTFForText(const platform::AttributedString& text) = 0;
    virtual std::optional<platform::MutableAttributedString> importedTextFromRTF(const QByteArray& rtf) = 0;
    virtual platform::MutableAttributedString importedTextFromPlainText(const QString& text) = 0;
    // The program's own lossless form of formatted text (the formatted-text representation).
    virtual QByteArray archivedFormattedText(const platform::AttributedString& text) = 0;
    virtual std::optional<platform::MutableAttributedString> formattedTextFromArchive(const QByteArray& data) = 0;

    // New items' files, in the item's folder (made when missing); false when a file cannot be written.
    // The main text goes with its styles and comments, the notes with their styles.
    virtual bool writeMainText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;
    virtual bool writeNotesText_ofBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;
    virtual bool writeSynopsis_ofBinderDocument(const QString& synopsis, const PLMBinderDocumentPointer& item) = 0;
    // "content.<extension>" (the caller has checked the extension).
    virtual bool writeFileData_extension_ofBinderDocument(
        const QByteArray& data, const QString& extension, const PLMBinderDocumentPointer& item)
        = 0;
    // Removes the item's folder after a failed write.
    virtual void removeDocumentContainerOfBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void setSearchIndexStrings(const PLMBinderDocumentPointer& item, const QString& text,
        const QString& synopsis, const QString& notes, const QString& comments)
        = 0;
    // The text of a PDF file, for its search strings.
    virtual QString textOfPDFFile(const QString& path) = 0;

    // Appends to an item's text (its open text when loaded); marks it changed.
    virtual void appendAttributedString_toBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;
    // Replaces the text of a new item and marks it changed with a content notification.
    virtual void setMainText_ofNewBinderDocument(
        const platform::AttributedString& text, const PLMBinderDocumentPointer& item)
        = 0;

    // The identifier of the keyword of the title (ignoring case), made with the colour (or the palette's
    // next) when missing; nullopt when none can be made.
    virtual std::optional<qint64> keywordIDWithTitle_creatingIfNecessary_preferredColor(
        const QString& title, const QColor& color)
        = 0;
    // The tag at the position of the label list; -1 for none.
    virtual qint64 labelTagForIndex(qsizetype index) const = 0;
    // Puts off the autosave while a drag hovers.
    virtual void rescheduleAutosaveIfNeeded() { }
    // Makes copies inserted from another project's package this project's own: new identities, metadata
    // translated by name, files and snapshots copied. Answers the copies that lack files (title and UUID).
    virtual QStringList copyInsertedBinderDocumentFiles_fromProjectAtPath(
        const PLMBinderDocumentList& items, const QString& oldProjectPath)
    {
        Q_UNUSED(items);
        Q_UNUSED(oldProjectPath);
        return {};
    }

    // Imports, reached through the import subsystem. Until it is there, files and web pages are not taken:
    // nullopt answers that nothing was imported.
    virtual std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
    {
        Q_UNUSED(paths);
        Q_UNUSED(parent);
        Q_UNUSED(index);
        return std::nullopt;
    }
    virtual std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index)
    {
        Q_UNUSED(paths);
        Q_UNUSED(parent);
        Q_UNUSED(index);
        return std::nullopt;
    }
    // The warning about formats that need a converter; false when the user chose not to import.
    virtual bool showConverterWarningIfNecessaryWithOKString_filenames(const QString& okTitle, const QStringList& paths)
    {
        Q_UNUSED(okTitle);
        Q_UNUSED(paths);
        return true;
    }
    virtual std::optional<PLMBinderDocumentPointer> importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title);
    // Whether files of the path are text the import reads (for drops into the Draft folder).
    virtual bool isAcceptableTextFile(const QString& path) const;
};
