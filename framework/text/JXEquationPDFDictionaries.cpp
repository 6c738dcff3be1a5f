#include "framework/text/JXEquationPDFDictionaries.h"

#include <QtGlobal>

#include <exception>
#include <vector>

#ifdef PLM_HAVE_QPDF
// Only std::shared_ptr, none of qpdf's older smart pointer.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#endif

JXEquationPDFDictionaries JXReadEquationPDFDictionaries(const QByteArray& pdfData, bool withMathML)
{
    JXEquationPDFDictionaries result;
#ifdef PLM_HAVE_QPDF
    if (!pdfData.startsWith("%PDF"))
        return result;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("equation.pdf", pdfData.constData(), size_t(pdfData.size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.empty())
            return result;
        QPDFObjectHandle page = pages.front().getObjectHandle();
        QPDFObjectHandle pieces = page.getKey("/PieceInfo");
        if (!pieces.isDictionary())
            return result;
        result.read = true;
        QPDFObjectHandle designScience = pieces.getKey("/DesignScience");
        QPDFObjectHandle designPrivate
            = designScience.isDictionary() ? designScience.getKey("/Private") : QPDFObjectHandle::newNull();
        if (designPrivate.isDictionary()) {
            result.hasDesignScience = true;
            QPDFObjectHandle baseline = designPrivate.getKey("/Baseline");
            if (baseline.isNumber())
                result.baseline = baseline.getNumericValue();
            QPDFObjectHandle mathML = designPrivate.getKey("/MathML");
            if (withMathML && mathML.isStream()) {
                const auto buffer = mathML.getStreamData(qpdf_dl_generalized);
                result.mathML
                    = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
            }
        }
        QPDFObjectHandle ego = pieces.getKey("/EGO");
        QPDFObjectHandle egoPrivate = ego.isDictionary() ? ego.getKey("/Private") : QPDFObjectHandle::newNull();
        if (egoPrivate.isDictionary()) {
            result.hasEGO = true;
            QPDFObjectHandle descent = egoPrivate.getKey("/descent");
            if (descent.isNumber())
                result.descent = descent.getNumericValue();
        }
    } catch (const std::exception&) {
        return JXEquationPDFDictionaries {};
    }
#else
    Q_UNUSED(pdfData);
    Q_UNUSED(withMathML);
#endif
    return result;
}
