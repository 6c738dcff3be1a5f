#pragma once

#include "app/compile/PLMPDFFinishRequest.h"

// The finishing of a PDF file as the program's printer writes it (one classic cross-reference table, the
// pages in one flat tree), appended to the printed bytes as an incremental update: the pages, fonts and
// compressed streams stay as they are and are neither parsed nor written again. Other files are finished
// by qpdf (PLMPDFFinishing).
namespace plmpdffinishingupdate {

enum class Outcome {
    Written,
    // The file is not laid out as the printer writes it: nothing was written.
    NotPrinterLayout,
    WriteFailed,
};

Outcome finishPrintedPDF(const QString& input, const QString& output, const PLMPDFFinishRequest& request);

} // namespace plmpdffinishingupdate
