/*
 * Finishes a printed PDF by one of two routes. The program's own printed files are updated
 * directly; a file with another layout goes to the qpdf library, which is loaded on first need and
 * shared by both public methods. Without that library, opening and finishing report failure.
 */
#include "app/compile/PLMPDFFinishing.h"

#include "app/compile/PLMPDFFinishingUpdate.h"

#include "platform/foundation/LoadableLibrary.h"

namespace {

const PLMPDFFinishingTools* loadedTools()
{
    // Initialised once, so a failed load is also remembered and not tried again in this session.
    static const PLMPDFFinishingTools* const tools = platform::LoadableLibrary::entryTable<PLMPDFFinishingTools>(
        QStringLiteral("libPlmPDFFinishing.so"), "plmPDFFinishingTools");
    return tools;
}

} // namespace

bool PLMPDFFinishing::canOpenPDF(const QString& path, qint64* pageCount)
{
    const PLMPDFFinishingTools* tools = loadedTools();
    return tools && tools->canOpenPDF(path, pageCount);
}

bool PLMPDFFinishing::finishPDF(const QString& input, const QString& output, const PLMPDFFinishRequest& request,
    QString* errorMessage, bool* inputUnreadable)
{
    // The program's own printed files are finished here; qpdf reads and writes any other.
    switch (plmpdffinishingupdate::finishPrintedPDF(input, output, request)) {
    case plmpdffinishingupdate::Outcome::Written:
        if (inputUnreadable)
            *inputUnreadable = false;
        return true;
    case plmpdffinishingupdate::Outcome::WriteFailed:
        if (inputUnreadable)
            *inputUnreadable = false;
        if (errorMessage)
            *errorMessage = QStringLiteral("The PDF file could not be written.");
        return false;
    // The only outcome that goes on to qpdf; a failed write has already returned and is not
    // retried there.
    case plmpdffinishingupdate::Outcome::NotPrinterLayout:
        break;
    }
    if (const PLMPDFFinishingTools* tools = loadedTools())
        return tools->finishPDF(input, output, request, errorMessage, inputUnreadable);
    if (inputUnreadable)
        *inputUnreadable = true;
    if (errorMessage)
        *errorMessage = QStringLiteral("PDF finishing is not available in this build.");
    return false;
}
