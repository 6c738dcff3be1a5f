#pragma once

#include "platform/appkit/PrintOperation.h"

#include <QString>
#include <QTemporaryDir>

namespace testtools {

// A view printed to two PDF files in a folder: by Qt's engine alone and through the program's text layer.
struct PDFsPrintedBothWays {
    QString byQt;
    QString byLayer;
    bool printed() const { return !byQt.isEmpty() && !byLayer.isEmpty(); }
};

// Both files, or empty names when either print failed.
inline PDFsPrintedBothWays printBothWays(
    platform::PrintableView& view, const platform::PrintInfo& info, const QTemporaryDir& folder)
{
    const QString byQt = folder.filePath(QStringLiteral("qt.pdf"));
    const QString byLayer = folder.filePath(QStringLiteral("layer.pdf"));
    {
        platform::PrintOperation operation(view, info);
        operation.setWritesPDFTextLayer(false);
        if (!operation.runToPDFFile(byQt))
            return {};
    }
    {
        platform::PrintOperation operation(view, info);
        if (!operation.runToPDFFile(byLayer))
            return {};
    }
    return {byQt, byLayer};
}

} // namespace testtools
