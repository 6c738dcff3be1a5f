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
    // Empty means there is nothing to ask about; text items end here, before a path is looked up.
    if (!item || item->isTextType())
        return QString();
    return PLMOutsideAliasReading::outsideTargetOfContentPath(
        filePathForBinderDocument_resolvingAliases(item, true), projectPath());
}

// Puts a question only when the file lies outside and has no answer yet. A path that resolves to
// no file also counts as allowed here; it is left to the read that follows to fail.
bool PLMMainDocument::mayReadOutsideContentOfBinderDocument(const Pointer& item)
{
    const QString outside = outsideTargetOfContentOfBinderDocument(item);
    return outside.isEmpty() || m_webOrPDFConversion.outsideAliasReading().mayReadFiles({outside});
}

// Tries the file as a web archive first and as an HTML page second, then has the item's content
// replaced with the result. False covers a missing path, a declined outside file, an unreadable
// file and a failed replacement alike.
bool PLMMainDocument::convertWebBinderDocumentToTextBinderDocument(const Pointer& item)
{
    // Read through an alias to the file it names, once the writer agreed to it.
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    if (path.isEmpty())
        return false;
    // Asked here as well as in the command, so a direct call is covered too; an answer already
    // kept shows no panel.
    if (!mayReadOutsideContentOfBinderDocument(item))
        return false;
    const QUrl base = QUrl::fromLocalFile(path);
    std::optional<platform::AttributedString> text;
    if (const std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path)) {
        // An archive that gives no text is not tried again as HTML: text stays empty and the
        // conversion fails below.
        text = archive->mainResourceAttributedText();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        text = platform::HtmlReader::read(QString::fromUtf8(file.readAll()), base);
    }
    return text && m_webOrPDFConversion.replaceContentOfBinderDocument_withConvertedText(item, *text, true);
}

// Takes only the document's plain string and sets all of it in the user font, so page layout,
// pictures and styles do not reach the item.
bool PLMMainDocument::convertPDFBinderDocumentToTextBinderDocument(const Pointer& item)
{
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    // An empty path passes this test, having no outside target, and ends at the null document
    // below without PDFDocument being called.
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

// Works in a fixed order: test the selection, warn, settle the outside files in one panel, convert
// item by item, report once. No conversion starts before both questions are answered, so Cancel
// leaves the items as they were.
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
    // Taken once for both loops, so the files asked about belong to the very items that are
    // converted.
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    // One question names every file outside the package that the selection would read; a declined one's
    // item stays as it is.
    QStringList outside;
    // Two items linked to one file give one entry and files inside the package give none; with
    // nothing outside, no question appears.
    for (const Pointer& item : selection) {
        const QString target = outsideTargetOfContentOfBinderDocument(item);
        if (!target.isEmpty() && !outside.contains(target))
            outside.append(target);
    }
    if (!outside.isEmpty())
        m_webOrPDFConversion.outsideAliasReading().mayReadFiles(outside);
    bool failed = false;
    for (const Pointer& item : selection) {
        // With one page inside the package and another whose outside file was declined, the first
        // is converted and the second skipped without counting as a failure.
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
