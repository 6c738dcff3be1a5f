// The conversion of web pages and PDF files of the binder into text items. The command that converts the
// window's selection is in PLMMainDocumentWebOrPDFCommand.cpp.
#include "PLMMainDocument.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/HtmlReader.h"

#include "PLMItemTextStore.h"
#include "PLMWebOrPDFConversion.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectPort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

QString PLMMainDocument::outsideTargetOfContentOfBinderDocument(const Pointer& item) const
{
    if (!item || item->isTextType())
        return QString();
    return PLMOutsideAliasReading::outsideTargetOfContentPath(
        filePathForBinderDocument_resolvingAliases(item, true), projectPath());
}

bool PLMMainDocument::mayReadOutsideContentOfBinderDocument(const Pointer& item)
{
    const QString outside = outsideTargetOfContentOfBinderDocument(item);
    return outside.isEmpty() || m_webOrPDFConversion.outsideAliasReading().mayReadFiles({outside});
}

bool PLMMainDocument::convertWebBinderDocumentToTextBinderDocument(const Pointer& item)
{
    // Read through an alias to the file it names, once the writer agreed to it.
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    if (path.isEmpty())
        return false;
    if (!mayReadOutsideContentOfBinderDocument(item))
        return false;
    const QUrl base = QUrl::fromLocalFile(path);
    std::optional<platform::AttributedString> text;
    if (const std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path)) {
        text = archive->mainResourceAttributedText();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        text = platform::HtmlReader::read(QString::fromUtf8(file.readAll()), base);
    }
    return text && m_webOrPDFConversion.replaceContentOfBinderDocument_withConvertedText(item, *text, true);
}

bool PLMMainDocument::convertPDFBinderDocumentToTextBinderDocument(const Pointer& item)
{
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    if (!mayReadOutsideContentOfBinderDocument(item))
        return false;
    const std::shared_ptr<platform::PDFDocument> pdf
        = path.isEmpty() ? nullptr : platform::PDFDocument::documentWithPath(path);
    if (!pdf)
        return false;
    const platform::AttributedString text(
        pdf->string(), {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont())}});
    return m_webOrPDFConversion.replaceContentOfBinderDocument_withConvertedText(item, text, false);
}

// The command that converts the window's selected web pages and PDF files into text items, after a warning the
// user may turn off.

namespace plmweborpdfconversioncommands {

constexpr qint64 pdfType = 22;
constexpr qint64 webType = 24;

const QString suppressWarningKey = QStringLiteral("PLMSuppressConvertWebOrPDFWarning");

} // namespace plmweborpdfconversioncommands

bool PLMMainDocument::canConvertSelectedDocumentsFromWebOrPDFToText() const
{
    using namespace plmweborpdfconversioncommands;
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && (item->type() == webType || item->type() == pdfType);
    });
}

void PLMMainDocument::convertWebOrPDFDocumentToText()
{
    using namespace plmweborpdfconversioncommands;
    if (!canConvertSelectedDocumentsFromWebOrPDFToText()) {
        platform::beep();
        return;
    }
    if (JXRunAlertPanel(platform::localized("Action cannot be undone"),
            platform::localized("Some text attributes may be lost when converting to a text document and the "
                                "action cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(), suppressWarningKey)
        != platform::AlertFirstButtonReturn)
        return;
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    // One question names every file outside the package that the selection would read; a declined one's
    // item stays as it is.
    QStringList outside;
    for (const Pointer& item : selection) {
        const QString target = outsideTargetOfContentOfBinderDocument(item);
        if (!target.isEmpty() && !outside.contains(target))
            outside.append(target);
    }
    if (!outside.isEmpty())
        m_webOrPDFConversion.outsideAliasReading().mayReadFiles(outside);
    bool failed = false;
    for (const Pointer& item : selection) {
        if (!mayReadOutsideContentOfBinderDocument(item))
            continue;
        if (item->type() == webType)
            failed = !convertWebBinderDocumentToTextBinderDocument(item) || failed;
        else if (item->type() == pdfType)
            failed = !convertPDFBinderDocumentToTextBinderDocument(item) || failed;
    }
    if (failed)
        JXRunAlertPanel(platform::localized("File Error"),
            platform::localized("A necessary file could not be created during the conversion."),
            platform::localized("OK"), QString(), QString(), QString());
}

// --- PLMWebOrPDFConversion

namespace plmweborpdfconversion {

constexpr qint64 textType = 20;

} // namespace plmweborpdfconversion

PLMWebOrPDFConversion::PLMWebOrPDFConversion(PLMProjectPort& project, PLMItemTextStore& texts)
    : m_document(project)
    , m_texts(texts)
{
}

bool PLMWebOrPDFConversion::replaceContentOfBinderDocument_withConvertedText(
    const PLMBinderDocumentPointer& item, const platform::AttributedString& text, bool web)
{
    // The item's own file in the package, never the outside file an alias names.
    const QString ownPath = PLMItemFilesPort::of(m_document).filePathForBinderDocument_resolvingAliases(item, false);
    if (ownPath.isEmpty())
        return false;
    const QFileInfo own(ownPath);
    const QString rtfPath = own.absoluteDir().filePath(own.completeBaseName() + QStringLiteral(".rtf"));
    const QByteArray rtf
        = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options(text, platform::Range(0, text.length()), {});
    if (rtf.isEmpty() || !platform::writeDataToFileAtomically(rtf, rtfPath))
        return false;
    PLMProjectSearchStringsPort::of(m_document)
        .setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(item,
            text.string(), PLMItemTextQueriesPort::of(m_document).synopsisStringForBinderDocument(item),
            PLMItemEditsPort::of(m_document).notesStringForBinderDocument(item), QString());
    if (own.absoluteFilePath() != QFileInfo(rtfPath).absoluteFilePath())
        QFile::remove(ownPath); // an alias goes, the file it names stays
    item->setType(plmweborpdfconversion::textType);
    item->setPathExtension(QString());
    if (web) {
        const QUrl original(item->mediaSettings().value(QStringLiteral("OriginalURL")).toString());
        if (original.isValid() && !original.isRelative()) {
            QVariantList bookmarks = item->bookmarks();
            bookmarks.append(QVariantMap {{QStringLiteral("Title"), platform::localized("Original URL")},
                {QStringLiteral("URLString"), original.toString()}});
            item->setBookmarks(bookmarks);
        }
    }
    m_texts.removeTextStorages(item->uniqueID());
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(QStringLiteral("PLMBinderDocumentTypeWasConvertedNotification"), &m_document,
        {{PLMBinderDocumentKey, QVariant::fromValue(item)}});
    center.post(PLMBinderDocumentsWereConvertedNotification, &m_document,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {item})}});
    return true;
}
