// The command that converts the window's selected web pages and PDF files into text items, after a warning the
// user may turn off.
#include "app/document/PLMMainDocument.h"

#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

namespace plmweborpdfconversioncommands {

// The selection test and the loop that picks a converter both read these, so a type added to one
// alone would be refused or silently passed over.
constexpr qint64 pdfType = 22;
constexpr qint64 webType = 24;

const QString suppressWarningKey = QStringLiteral("PLMSuppressConvertWebOrPDFWarning");

} // namespace plmweborpdfconversioncommands

bool PLMMainDocument::canConvertSelectedDocumentsFromWebOrPDFToText() const
{
    using namespace plmweborpdfconversioncommands;
    const PLMBinderDocumentList selection = currentSelection();
    // all_of answers true for no items, hence the separate test for an empty selection. One null
    // item, or one of another type, refuses the whole selection.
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
    const PLMBinderDocumentList selection = currentSelection();
    // One question names every file outside the package that the selection would read; a declined one's
    // item stays as it is.
    QStringList outside;
    for (const Pointer& item : selection) {
        const QString target = outsideTargetOfContentOfBinderDocument(item);
        if (!target.isEmpty() && !outside.contains(target))
            outside.append(target);
    }
    // The joint answer is dropped, being false as soon as one file is declined. mayReadFiles keeps
    // an answer per file, which the loop below reads for each item without a second panel.
    if (!outside.isEmpty())
        outsideAliasReading().mayReadFiles(outside);
    bool failed = false;
    for (const Pointer& item : selection) {
        if (!mayReadOutsideContentOfBinderDocument(item))
            continue;
        // The conversion stands left of ||, so it runs even after an earlier item failed: if the
        // first of three fails, the other two are still converted and failed stays true.
        if (item->type() == webType)
            failed = !convertWebBinderDocumentToTextBinderDocument(item) || failed;
        else if (item->type() == pdfType)
            failed = !convertPDFBinderDocumentToTextBinderDocument(item) || failed;
    }
    // A declined item does not set this, so the panel tells only of conversions that were tried.
    if (failed)
        JXRunAlertPanel(platform::localized("File Error"),
            platform::localized("A necessary file could not be created during the conversion."),
            platform::localized("OK"), QString(), QString(), QString());
}
