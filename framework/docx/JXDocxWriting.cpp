/*
 * Keeps one registered function that writes DOCX files and hands each write on to it; with none
 * registered, a write reports an error and answers false.
 */
#include "JXDocxWriting.h"

#include "framework/foundation/PlumErrorAdditions.h"

namespace jxdocxwriting {

JXDocxWriting::Writer& registeredWriter()
{
    // Built on the first call, so a writer can be registered from another file's static
    // initialiser, whatever order those run in.
    static JXDocxWriting::Writer writer;
    return writer;
}

} // namespace jxdocxwriting

JXDocxWriting::Writer JXDocxWriting::setWriter(Writer writer)
{
    Writer previous = std::move(jxdocxwriting::registeredWriter());
    jxdocxwriting::registeredWriter() = std::move(writer);
    return previous;
}

bool JXDocxWriting::hasWriter()
{
    return bool(jxdocxwriting::registeredWriter());
}

bool JXDocxWriting::writeToDocxAtURL_attributes_error(
    const platform::AttributedString& text, const QString& path, const QVariantMap& attributes, platform::Error* error)
{
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (const Writer& writer = jxdocxwriting::registeredWriter())
        return writer(text, path, attributes, error);
    platform::setError(error,
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            QStringLiteral("The DOCX file could not be created."),
            QStringLiteral("This version of the program cannot write DOCX files itself. Install LibreOffice Writer "
                           "to write them, or compile to RTF.")));
    return false;
}
