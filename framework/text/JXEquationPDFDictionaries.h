#pragma once

#include <QByteArray>

#include <optional>

// What an equation's PDF keeps in its first page's private dictionaries: the baseline (and MathML) of the
// equation editor's own dictionary and the descent of the older one.
struct JXEquationPDFDictionaries {
    bool read = false;
    std::optional<double> baseline;
    std::optional<double> descent;
    bool hasDesignScience = false;
    bool hasEGO = false;
    QByteArray mathML;
};

// Reads the dictionaries of pdfData; `read` stays false for data that is no PDF or has no page piece info.
// Read by qpdf (JXQPDFTools); without it in the build nothing is read. Also compiled in C++17 beside qpdf's
// headers, which do not compile with clang in C++20: keep this header to Qt value types.
JXEquationPDFDictionaries JXReadEquationPDFDictionaries(const QByteArray& pdfData, bool withMathML);
