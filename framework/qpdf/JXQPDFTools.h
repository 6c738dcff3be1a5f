#pragma once

// Compiled in C++17 beside qpdf's headers as well (qpdf 11's do not compile with clang in C++20): keep this
// header to Qt value types.

#include "framework/AppKitExport.h"
#include "framework/text/JXEquationPDFDictionaries.h"

#include <QString>
#include <QStringList>

// What the framework does with qpdf, in a library of its own ("libPlmQPDF.so") loaded on first use: qpdf and
// the cryptography it links are mapped only in a session that reads an equation or joins foreign PDF parts.
struct JXQPDFTools {
    JXEquationPDFDictionaries (*readEquationPDFDictionaries)(const QByteArray& pdfData, bool withMathML);
    // The pages of the parts, in order, into output; false with a message when a part cannot be read.
    bool (*joinPDFFiles)(const QStringList& parts, const QString& output, QString* errorMessage);

    // Whether the library is there (the build has qpdf); nothing is loaded.
    JX_EXPORT static bool isAvailable();
    // The loaded library's tools; nullptr where the build has no qpdf or the library cannot be loaded.
    JX_EXPORT static const JXQPDFTools* loaded();
};
