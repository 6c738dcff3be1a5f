#pragma once

// Compiled in C++17 beside qpdf's headers too: keep this header to Qt value types.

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
