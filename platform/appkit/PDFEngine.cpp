/*
 * Fetches the PDF library's table of entry points once and opens documents through its function
 * pointers, so a missing library reaches callers as a null document.
 */
#include "platform/appkit/PDFEngine.h"

#include "platform/foundation/LoadableLibrary.h"

namespace platform {

namespace pdfengine {

const QString libraryFileName = QStringLiteral("libPlmPoppler.so");

} // namespace pdfengine

bool PDFEngine::isAvailable()
{
    return LoadableLibrary::isAvailable(pdfengine::libraryFileName);
}

const PDFEngine* PDFEngine::loaded()
{
    // Initialised once even when threads race here; a null result is kept too, so later calls do
    // not try the load again.
    static const PDFEngine* const engine
        = LoadableLibrary::entryTable<PDFEngine>(pdfengine::libraryFileName, "plmPDFEngine");
    return engine;
}

std::unique_ptr<PDFEngineDocument> PDFEngine::documentWithPath(const QString& path)
{
    const PDFEngine* engine = loaded();
    return engine ? engine->load(path) : nullptr;
}

std::unique_ptr<PDFEngineDocument> PDFEngine::documentWithData(const QByteArray& data)
{
    const PDFEngine* engine = loaded();
    return engine ? engine->loadFromData(data) : nullptr;
}

} // namespace platform
