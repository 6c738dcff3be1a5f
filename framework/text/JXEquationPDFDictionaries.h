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
// Without qpdf in the build nothing is read. This file is compiled apart, in C++17: qpdf 11's headers do not
// compile with clang in C++20.
JXEquationPDFDictionaries JXReadEquationPDFDictionaries(const QByteArray& pdfData, bool withMathML);
