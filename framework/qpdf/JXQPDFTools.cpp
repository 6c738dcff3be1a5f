/*
 * Fetches the qpdf library's table of functions on the first call to loaded() and keeps that
 * answer, nullptr included, for the whole run.
 */
#include "framework/qpdf/JXQPDFTools.h"

#include "platform/foundation/LoadableLibrary.h"

namespace {

const QString libraryFileName = QStringLiteral("libPlmQPDF.so");

} // namespace

bool JXQPDFTools::isAvailable()
{
    return platform::LoadableLibrary::isAvailable(libraryFileName);
}

const JXQPDFTools* JXQPDFTools::loaded()
{
    static const JXQPDFTools* const tools
        = platform::LoadableLibrary::entryTable<JXQPDFTools>(libraryFileName, "jxQPDFTools");
    return tools;
}
