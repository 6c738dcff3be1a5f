#pragma once

// What the program reads, draws and changes of PDF files, behind Qt value types: poppler does the work in a
// library of its own ("libPlmPoppler.so") loaded on first use, so that a session that shows no PDF maps
// neither poppler nor the cryptography and image libraries it links. Keep these types to what is used.

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// The markup annotations the PDF view makes and recognises; every other annotation is Other.
enum class PDFMarkupKind { Other = -1, Highlight = 0, StrikeOut = 1, Underline = 2 };

struct PDFAnnotationBounds {
    PDFMarkupKind kind = PDFMarkupKind::Other;
    // Fractions of the page's size, from its top left.
    QRectF boundary;
};

struct PDFTextBox {
    // Points, from the page's top left.
    QRectF bounds;
    QString text;
};

// An entry of a document's outline: entries in reading order, each parent before its children, which are
// one deeper.
struct PDFOutlineEntry {
    QString title;
    int depth = 0;
    bool hasDestination = false;
    QString destination;
    // 1-based; 0 when the destination names no page.
    int destinationPageNumber = 0;
};

enum class PDFRenderHint { Antialiasing, TextAntialiasing, IgnorePaperColor };

// One page of an open document; it must not outlive the document.
class PDFEnginePage {
public:
    virtual ~PDFEnginePage() = default;
    // Points.
    virtual QSizeF size() const = 0;
    // At the resolutions (dots per inch); a null region (pixels) is the whole page.
    virtual QImage render(double xResolution, double yResolution, const QRect& region = {}) const = 0;
    // The text inside the rectangle (points); a null rectangle is the whole page.
    virtual QString text(const QRectF& rect) const = 0;
    virtual QList<PDFTextBox> textBoxes() const = 0;
    // One rectangle (points) per occurrence.
    virtual QList<QRectF> search(const QString& string, bool ignoreCase, bool ignoreDiacritics) const = 0;
    virtual QList<PDFAnnotationBounds> annotations() const = 0;
    // The annotation at that index of annotations(); the later ones move up one.
    virtual void removeAnnotation(int index) = 0;
    // A markup over one line (the boundary as fractions of the page's size) in the colour.
    virtual void addMarkup(PDFMarkupKind kind, const QRectF& boundary, const QColor& color) = 0;
};

class PDFEngineDocument {
public:
    virtual ~PDFEngineDocument() = default;
    virtual int pageCount() const = 0;
    // Every hint is off until set.
    virtual void setRenderHint(PDFRenderHint hint, bool on) = 0;
    // Nothing for a page that cannot be read.
    virtual std::unique_ptr<PDFEnginePage> page(int index) const = 0;
    virtual QList<PDFOutlineEntry> outline() const = 0;
    // The document as written with the changes made to it; nothing when it cannot be written.
    virtual std::optional<QByteArray> dataWithChanges() const = 0;
};

// The loaded library's entry points.
struct PDFEngine {
    // Nothing when the file or data cannot be read as PDF, or is locked with a password.
    std::unique_ptr<PDFEngineDocument> (*load)(const QString& path);
    std::unique_ptr<PDFEngineDocument> (*loadFromData)(const QByteArray& data);

    // Whether the library is there; nothing is loaded.
    PLM_PLATFORM_EXPORT static bool isAvailable();
    // The library, loaded on the first call; nullptr when it cannot be loaded (said once on the log).
    PLM_PLATFORM_EXPORT static const PDFEngine* loaded();
    // Through the loaded library: nothing without it, as for a file that is no PDF.
    PLM_PLATFORM_EXPORT static std::unique_ptr<PDFEngineDocument> documentWithPath(const QString& path);
    PLM_PLATFORM_EXPORT static std::unique_ptr<PDFEngineDocument> documentWithData(const QByteArray& data);
};

} // namespace platform
