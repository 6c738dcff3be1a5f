// The framework's qpdf work, loaded on first use (JXQPDFTools::loaded). Compiled in C++17: qpdf 11's headers
// do not compile with clang in C++20.
#include "framework/qpdf/JXQPDFTools.h"

#include <QFile>

#include <exception>
#include <memory>
#include <vector>

// Only std::shared_ptr, none of qpdf's older smart pointer.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

JXEquationPDFDictionaries readEquationPDFDictionaries(const QByteArray& pdfData, bool withMathML)
{
    JXEquationPDFDictionaries result;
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
    return result;
}

bool joinPDFFiles(const QStringList& parts, const QString& output, QString* errorMessage)
{
    try {
        // The first part takes the others' pages; theirs are read from their files while the joined file is
        // written, so every part stays open until then.
        // qpdf keeps the names it is given as pointers and reads them again while writing: the names are
        // declared before the QPDF and QPDFWriter objects, so they outlive them.
        QList<QByteArray> partFileNames;
        for (const QString& part : parts)
            partFileNames.append(QFile::encodeName(part));
        const QByteArray outputFileName = QFile::encodeName(output);
        std::vector<std::unique_ptr<QPDF>> files;
        for (const QByteArray& partFileName : std::as_const(partFileNames)) {
            auto file = std::make_unique<QPDF>();
            file->setSuppressWarnings(true);
            file->processFile(partFileName.constData());
            files.push_back(std::move(file));
        }
        QPDFPageDocumentHelper joined(*files.front());
        for (size_t i = 1; i < files.size(); ++i) {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*files[i]).getAllPages())
                joined.addPage(page, false);
        }
        QPDFWriter writer(*files.front(), outputFileName.constData());
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
        return true;
    } catch (const std::exception& error) {
        if (errorMessage)
            *errorMessage
                = QStringLiteral("The PDF files could not be joined (%1).").arg(QString::fromStdString(error.what()));
        return false;
    }
}

const JXQPDFTools tools {&readEquationPDFDictionaries, &joinPDFFiles};

} // namespace

// What JXQPDFTools::loaded resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const JXQPDFTools* jxQPDFTools()
{
    return &tools;
}
