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
    static const JXQPDFTools* const tools = []() -> const JXQPDFTools* {
        if (!isAvailable())
            return nullptr;
        using Entry = const JXQPDFTools* (*)();
        const auto entry
            = reinterpret_cast<Entry>(platform::LoadableLibrary::resolve(libraryFileName, "jxQPDFTools"));
        return entry ? entry() : nullptr;
    }();
    return tools;
}
