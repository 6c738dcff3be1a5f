// An item's web page or PDF replaced by its text.

#include "app/document/PLMWebOrPDFConversion.h"

#include "app/binder/PLMBinderDocument.h"

#include "PLMItemTextStore.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/HtmlReader.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace plmweborpdfconversion {

constexpr qint64 textType = 20;

} // namespace plmweborpdfconversion

PLMWebOrPDFConversion::PLMWebOrPDFConversion(PLMProjectPort& project, PLMItemTextStore& texts)
    : m_document(project)
    , m_texts(texts)
{
}

// The RTF is made and written before anything else is touched, so each failure returns false with
// the item and its search strings as they were. Past that point the conversion runs to its end.
// The web flag only decides whether the original address is kept as a bookmark.
bool PLMWebOrPDFConversion::replaceContentOfBinderDocument_withConvertedText(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, bool web)
{
    // The item's own file in the package, never the outside file an alias names.
    const QString ownPath = PLMItemFilesPort::of(m_document).filePathForBinderDocument_resolvingAliases(item, false);
    if (ownPath.isEmpty())
        return false;
    const QFileInfo own(ownPath);
    // The new file lies beside the old one and only the last suffix changes: "content.pdf" becomes
    // "content.rtf".
    const QString rtfPath = own.absoluteDir().filePath(own.completeBaseName() + QStringLiteral(".rtf"));
    const QByteArray rtf
        = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(text, platform::Range(0, text.length()), {});
    if (rtf.isEmpty() || !platform::writeDataToFileAtomically(rtf, rtfPath))
        return false;
    // All strings are set in one call, so the present synopsis and notes are passed along with the
    // new text to keep them in the index.
    PLMProjectSearchStringsPort::of(m_document)
        .setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(item,
            text.string(), PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item),
            PLMItemEditsPort::of(m_document).notesStringForBinderDocument(item), QString());
    // If the item's file already had the RTF path, it has just been overwritten, and removing it
    // would delete the converted text.
    if (own.absoluteFilePath() != QFileInfo(rtfPath).absoluteFilePath())
        QFile::remove(ownPath); // an alias goes, the file it names stays
    item->setType(plmweborpdfconversion::textType);
    item->setPathExtension(QString());
    if (web) {
        const QUrl original(item->mediaSettings().value(QStringLiteral("OriginalURL")).toString());
        // Only an absolute address becomes a bookmark. A missing entry gives an invalid URL, and
        // one like "page.html" is relative; both are skipped.
        if (original.isValid() && !original.isRelative()) {
            QVariantList bookmarks = item->bookmarks();
            bookmarks.append(QVariantMap {{QStringLiteral("Title"), platform::localized("Original URL")},
                {QStringLiteral("URLString"), original.toString()}});
            item->setBookmarks(bookmarks);
        }
    }
    // Dropped before the notifications go out, so that observers asking for the item's text do not
    // get a storage of the old content.
    m_texts.removeTextStorages(item->uniqueID());
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The same conversion is announced twice: here with the single item, below with a list that
    // holds just that item.
    center.post(QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"), &m_document,
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    center.post(PLMBinderDocumentsWereConvertedNotification, &m_document,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    return true;
}
