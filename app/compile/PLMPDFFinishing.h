#pragma once

// Compiled in C++17 beside qpdf's headers: keep this header to Qt value types.

#include "app/PlumenerExport.h"
#include "app/compile/PLMPDFFinishRequest.h"

#include <QString>

// The finishing's work with qpdf, in a library of its own ("libPlmPDFFinishing.so") loaded on the first PDF
// compile: qpdf and the cryptography it links are mapped only in a session that compiles to PDF.
struct PLMPDFFinishingTools {
    bool (*canOpenPDF)(const QString& path, qint64* pageCount);
    bool (*finishPDF)(const QString& input, const QString& output, const PLMPDFFinishRequest& request,
        QString* errorMessage, bool* inputUnreadable);
};

class PLM_EXPORT PLMPDFFinishing {
public:
    // Whether the file opens as a PDF; its page count when asked.
    static bool canOpenPDF(const QString& path, qint64* pageCount = nullptr);
    // Reads input, adds what the request asks for and writes output (another path); false with a message
    // when the input cannot be read or the output written. Links to pages beyond the last are skipped;
    // outline nodes beyond the last page are left out with their children.
    // inputUnreadable, when given, tells whether the input could not be opened as a PDF at all.
    static bool finishPDF(const QString& input, const QString& output, const PLMPDFFinishRequest& request,
        QString* errorMessage, bool* inputUnreadable = nullptr);
};
