#include "app/compile/PLMPDFFinishing.h"

#include "platform/foundation/LoadableLibrary.h"

namespace {

const PLMPDFFinishingTools* loadedTools()
{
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
    if (const PLMPDFFinishingTools* tools = loadedTools())
        return tools->finishPDF(input, output, request, errorMessage, inputUnreadable);
    if (inputUnreadable)
        *inputUnreadable = true;
    if (errorMessage)
        *errorMessage = QStringLiteral("PDF finishing is not available in this build.");
    return false;
}
