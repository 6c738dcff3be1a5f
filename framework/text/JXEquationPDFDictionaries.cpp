/*
 * Passes equation PDF bytes on to the loaded qpdf tools; data without a leading %PDF, or absent
 * tools, gives an unread result.
 */
#include "framework/text/JXEquationPDFDictionaries.h"

#include "framework/qpdf/JXQPDFTools.h"

JXEquationPDFDictionaries JXReadEquationPDFDictionaries(const QByteArray& pdfData, bool withMathML)
{
    if (!pdfData.startsWith("%PDF"))
        return {};
    const JXQPDFTools* tools = JXQPDFTools::loaded();
    return tools ? tools->readEquationPDFDictionaries(pdfData, withMathML) : JXEquationPDFDictionaries {};
}
