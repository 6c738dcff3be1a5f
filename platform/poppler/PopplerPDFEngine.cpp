// The platform's PDF engine on poppler, loaded on first use (PDFEngine::loaded).
#include "platform/appkit/PDFEngine.h"

#include <QBuffer>
#include <functional>
#include <poppler-qt6.h>

namespace {

using namespace platform;

// Adapts poppler documents and pages to the platform's PDFEngine interfaces. The exported function
// hands out a table with two loaders; both pass through opened, which wraps a usable document in
// PopplerDocument, and that in turn makes a PopplerPage for each page asked for. Markup added or
// removed through a page changes the poppler document behind it, and dataWithChanges writes that
// state out as PDF bytes. Pages work on their document's data, so the document has to outlive
// them.
PDFMarkupKind markupKind(const Poppler::Annotation& annotation)
{
    if (annotation.subType() != Poppler::Annotation::AHighlight)
        return PDFMarkupKind::Other;
    // The subtype check above makes this cast valid. Highlight types without a case here, such as
    // squiggly, are reported as Other.
    switch (static_cast<const Poppler::HighlightAnnotation&>(annotation).highlightType()) {
    case Poppler::HighlightAnnotation::Highlight:
        return PDFMarkupKind::Highlight;
    case Poppler::HighlightAnnotation::StrikeOut:
        return PDFMarkupKind::StrikeOut;
    case Poppler::HighlightAnnotation::Underline:
        return PDFMarkupKind::Underline;
    default:
        return PDFMarkupKind::Other;
    }
}

class PopplerPage final : public PDFEnginePage {
public:
    explicit PopplerPage(std::unique_ptr<Poppler::Page> page)
        : m_page(std::move(page))
    {
    }

    QSizeF size() const override { return m_page->pageSizeF(); }

    QImage render(double xResolution, double yResolution, const QRect& region) const override
    {
        // A null region, with width and height both 0, means the whole page. Otherwise the region
        // is in pixels at the given resolution: a 612 by 792 point page is 1224 by 1584 pixels at
        // 144 dpi, and a region 50 wide and 60 high gives an image of that size.
        if (region.isNull())
            return m_page->renderToImage(xResolution, yResolution);
        return m_page->renderToImage(xResolution, yResolution, region.x(), region.y(), region.width(), region.height());
    }

    // Poppler takes a null rectangle as a request for all text on the page.
    QString text(const QRectF& rect) const override { return m_page->text(rect); }

    QList<PDFTextBox> textBoxes() const override
    {
        QList<PDFTextBox> boxes;
        for (const std::unique_ptr<Poppler::TextBox>& box : m_page->textList())
            boxes.append({box->boundingBox(), box->text()});
        return boxes;
    }

    QList<QRectF> search(const QString& string, bool ignoreCase, bool ignoreDiacritics) const override
    {
        Poppler::Page::SearchFlags flags;
        if (ignoreCase)
            flags |= Poppler::Page::IgnoreCase;
        if (ignoreDiacritics)
            flags |= Poppler::Page::IgnoreDiacritics;
        return m_page->search(string, flags);
    }

    QList<PDFAnnotationBounds> annotations() const override
    {
        QList<PDFAnnotationBounds> found;
        // Annotations of other kinds are listed too, not skipped: the position in this list is the
        // index removeAnnotation expects. The boundary is in poppler's normalized coordinates,
        // from 0 to 1 across the page.
        for (const std::unique_ptr<Poppler::Annotation>& annotation : m_page->annotations())
            found.append({markupKind(*annotation), annotation->boundary()});
        return found;
    }

    void removeAnnotation(int index) override
    {
        // The list is fetched anew, so an index counts against the page as it is now. After index
        // 1 is removed, the former index 2 becomes 1; remove several from the highest index down.
        std::vector<std::unique_ptr<Poppler::Annotation>> annotations = m_page->annotations();
        if (index < 0 || size_t(index) >= annotations.size())
            return;
        // Removing destroys the annotation.
        m_page->removeAnnotation(annotations[size_t(index)].release());
    }

    void addMarkup(PDFMarkupKind kind, const QRectF& boundary, const QColor& color) override
    {
        Poppler::HighlightAnnotation annotation;
        // Any kind but StrikeOut and Underline, Other included, is added as a plain highlight.
        annotation.setHighlightType(kind == PDFMarkupKind::StrikeOut ? Poppler::HighlightAnnotation::StrikeOut
                : kind == PDFMarkupKind::Underline                   ? Poppler::HighlightAnnotation::Underline
                                                                     : Poppler::HighlightAnnotation::Highlight);
        annotation.setBoundary(boundary);
        // The braces zero the fields that are not set below.
        Poppler::HighlightAnnotation::Quad quad {};
        // Corners run around the box from the top left. A boundary at (0.1, 0.2) that is 0.3 wide
        // and 0.05 high gives (0.1, 0.2), (0.4, 0.2), (0.4, 0.25) and (0.1, 0.25).
        quad.points[0] = boundary.topLeft();
        quad.points[1] = boundary.topRight();
        quad.points[2] = boundary.bottomRight();
        quad.points[3] = boundary.bottomLeft();
        quad.feather = 0.1;
        annotation.setHighlightQuads({quad});
        Poppler::Annotation::Style style;
        style.setColor(color);
        annotation.setStyle(style);
        // Poppler leaves ownership of the object with the caller, so a local is enough; the page
        // keeps its own annotation data.
        m_page->addAnnotation(&annotation);
    }

private:
    std::unique_ptr<Poppler::Page> m_page;
};

class PopplerDocument final : public PDFEngineDocument {
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document)
        : m_document(std::move(document))
    {
    }

    int pageCount() const override { return m_document->numPages(); }

    // Poppler keeps render hints per document, so a change affects the later rendering of all its
    // pages, not of a single one.
    void setRenderHint(PDFRenderHint hint, bool on) override
    {
        switch (hint) {
        case PDFRenderHint::Antialiasing:
            m_document->setRenderHint(Poppler::Document::Antialiasing, on);
            break;
        case PDFRenderHint::TextAntialiasing:
            m_document->setRenderHint(Poppler::Document::TextAntialiasing, on);
            break;
        case PDFRenderHint::IgnorePaperColor:
            m_document->setRenderHint(Poppler::Document::IgnorePaperColor, on);
            break;
        }
    }

    std::unique_ptr<PDFEnginePage> page(int index) const override
    {
        std::unique_ptr<Poppler::Page> page = m_document->page(index);
        // Poppler answers null for a page it cannot provide, such as an index out of range, and
        // callers must expect the same here.
        if (!page)
            return nullptr;
        return std::make_unique<PopplerPage>(std::move(page));
    }

    QList<PDFOutlineEntry> outline() const override
    {
        QList<PDFOutlineEntry> entries;
        // Flattens the tree with each parent before its children. Chapter A with section A1,
        // followed by chapter B, gives A at depth 0, A1 at 1 and B at 0. It is a std::function
        // because the lambda has to call itself by name.
        const std::function<void(const QList<Poppler::OutlineItem>&, int)> walk
            = [&](const QList<Poppler::OutlineItem>& items, int depth) {
                  for (const Poppler::OutlineItem& item : items) {
                      PDFOutlineEntry entry {item.name(), depth};
                      // An item without a destination is still listed, so that its children keep
                      // their place; hasDestination tells the two cases apart.
                      if (const QSharedPointer<const Poppler::LinkDestination> destination = item.destination()) {
                          entry.hasDestination = true;
                          entry.destination = destination->toString();
                          entry.destinationPageNumber = destination->pageNumber();
                      }
                      entries.append(entry);
                      walk(item.children(), depth + 1);
                  }
              };
        walk(m_document->outline(), 0);
        return entries;
    }

    std::optional<QByteArray> dataWithChanges() const override
    {
        QBuffer converted;
        converted.open(QIODevice::WriteOnly);
        const std::unique_ptr<Poppler::PDFConverter> converter = m_document->pdfConverter();
        converter->setOutputDevice(&converted);
        // Without this option poppler writes the document as it was loaded, leaving out markup
        // added or removed since.
        converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
        // A failed conversion gives nullopt, never the bytes written so far.
        if (!converter->convert())
            return std::nullopt;
        return converted.data();
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

std::unique_ptr<PDFEngineDocument> opened(std::unique_ptr<Poppler::Document> document)
{
    // A document that still needs a password counts as not opened. Callers see the same null as
    // for an unreadable file.
    if (!document || document->isLocked())
        return nullptr;
    return std::make_unique<PopplerDocument>(std::move(document));
}

std::unique_ptr<PDFEngineDocument> load(const QString& path)
{
    return opened(Poppler::Document::load(path));
}

std::unique_ptr<PDFEngineDocument> loadFromData(const QByteArray& data)
{
    return opened(Poppler::Document::loadFromData(data));
}

// Has static storage, so the pointer given out by plmPDFEngine stays valid for as long as the
// library is loaded.
const PDFEngine engine {&load, &loadFromData};

} // namespace

// What PDFEngine::loaded resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const PDFEngine* plmPDFEngine()
{
    return &engine;
}
