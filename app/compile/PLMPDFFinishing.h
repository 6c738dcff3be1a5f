#pragma once

// Compiled in C++17 beside qpdf's headers: keep this header to Qt value types.

#include "app/PlumenerExport.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

// What a finished PDF compile gets added to the printed file: link annotations, an outline, document
// information; or, for print on demand, no annotations at all.
struct PLMPDFLinkEntry {
    QRectF linkRect; // the page's PDF coordinates, origin at the bottom left
    qint64 destinationPageNumber = 0; // 1-based
    qint64 currentPageNumber = 0; // 1-based
    bool hasDestinationPoint = false;
    QPointF destinationPoint;
};

struct PLMPDFOutlineNode {
    QString label;
    qint64 pageNumber = 0; // 1-based
    QList<PLMPDFOutlineNode> children;
};

struct PLMPDFDocumentInfo {
    QString title, author, subject, creator;
    QStringList keywords;
    QString date; // "D:YYYYMMDDHHmmSSZ"
};

struct PLMPDFFinishRequest {
    QList<PLMPDFLinkEntry> links;
    QList<PLMPDFOutlineNode> outline;
    PLMPDFDocumentInfo info;
    bool removeAllAnnotations = false;
    // A one-page PDF inserted as page 1 before the links are added (their page numbers count it), with its
    // trim and bleed boxes when not empty.
    QString coverPDFPath;
    QRectF coverTrimBox, coverBleedBox;
};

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
