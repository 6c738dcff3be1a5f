// PLMPDFFinishing's work with qpdf, in a library loaded on first use. Compiled in C++17: qpdf 11's headers do
// not compile with clang in C++20.
#include "app/compile/PLMPDFFinishing.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

// Only std::shared_ptr, none of qpdf's older smart pointer.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Text strings as PDFDocEncoding where they fit, else UTF-16 (qpdf decides).
QPDFObjectHandle textString(const QString& text)
{
    return QPDFObjectHandle::newUnicodeString(utf8(text));
}

QPDFObjectHandle mediaBox(QPDFObjectHandle page)
{
    QPDFObjectHandle box = page.getKey("/MediaBox");
    return box.isArray() ? box : QPDFObjectHandle::parse("[0 0 612 792]");
}

double boxTop(QPDFObjectHandle page)
{
    QPDFObjectHandle box = mediaBox(page);
    if (box.getArrayNItems() < 4)
        return 0;
    return std::max(box.getArrayItem(1).getNumericValue(), box.getArrayItem(3).getNumericValue());
}

QPDFObjectHandle destination(QPDFObjectHandle page, double x, double y)
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    array.appendItem(page);
    array.appendItem(QPDFObjectHandle::newName("/XYZ"));
    array.appendItem(QPDFObjectHandle::newReal(x, 2));
    array.appendItem(QPDFObjectHandle::newReal(y, 2));
    array.appendItem(QPDFObjectHandle::newNull());
    return array;
}

// The items of one level, linked as siblings under parent; answers the number of open descendants.
int addOutlineItems(QPDF& pdf, QPDFObjectHandle parent, const QList<PLMPDFOutlineNode>& nodes,
    const std::vector<QPDFPageObjectHelper>& pages)
{
    std::vector<QPDFObjectHandle> items;
    int count = 0;
    for (const PLMPDFOutlineNode& node : nodes) {
        if (node.pageNumber < 1 || node.pageNumber > qint64(pages.size()))
            continue;
        QPDFObjectHandle page = pages.at(size_t(node.pageNumber - 1)).getObjectHandle();
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", textString(node.label));
        item.replaceKey("/Parent", parent);
        item.replaceKey("/Dest", destination(page, 0, boxTop(page)));
        const int below = addOutlineItems(pdf, item, node.children, pages);
        count += 1 + below;
        items.push_back(item);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            items[i].replaceKey("/Prev", items[i - 1]);
        if (i + 1 < items.size())
            items[i].replaceKey("/Next", items[i + 1]);
    }
    if (!items.empty()) {
        parent.replaceKey("/First", items.front());
        parent.replaceKey("/Last", items.back());
        parent.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    }
    return count;
}

// The printed file mapped into memory for as long as qpdf reads it: qpdf seeks and reads a few bytes per
// object and line, which as system calls on the file cost more than the parsing itself.
class MappedFile {
public:
    bool open(const QString& path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly) || m_file.size() <= 0)
            return false;
        m_size = m_file.size();
        m_data = reinterpret_cast<const char*>(m_file.map(0, m_size));
        if (!m_data) {
            // Where the file cannot be mapped, a copy in memory.
            m_copy = m_file.readAll();
            m_data = m_copy.size() == m_size ? m_copy.constData() : nullptr;
        }
        return m_data != nullptr;
    }
    const char* data() const { return m_data; }
    qint64 size() const { return m_data ? m_size : 0; }
    QByteArrayView bytes() const { return QByteArrayView(m_data, size()); }

private:
    QFile m_file; // unmaps when it goes
    QByteArray m_copy;
    qint64 m_size = 0;
    const char* m_data = nullptr;
};

bool canOpenPDF(const QString& path, qint64* pageCount)
{
    try {
        // qpdf keeps the name it is given, not a copy: the bytes live as long as the QPDF object.
        const QByteArray fileName = QFile::encodeName(path);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(fileName.constData());
        if (pageCount)
            *pageCount = qint64(QPDFPageDocumentHelper(pdf).getAllPages().size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool finishPDF(const QString& input, const QString& output, const PLMPDFFinishRequest& request, QString* errorMessage,
    bool* inputUnreadable)
{
    if (inputUnreadable)
        *inputUnreadable = false;
    try {
        // Mapped before qpdf reads it and kept until qpdf is done (objects are read as they are asked for).
        MappedFile printed;
        // qpdf keeps the names it is given as pointers and reads them again while writing: every name's bytes
        // are declared before the QPDF and QPDFWriter objects that hold them, so they outlive them.
        const QByteArray description = QFile::encodeName(input);
        const QByteArray coverFileName = QFile::encodeName(request.coverPDFPath);
        const QByteArray outputFileName = QFile::encodeName(output);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        try {
            if (!printed.open(input))
                throw std::runtime_error("The printed PDF file could not be read.");
            pdf.processMemoryFile(description.constData(), printed.data(), size_t(printed.size()));
            // As canOpenPDF asks it: the page tree must read too.
            (void)QPDFPageDocumentHelper(pdf).getAllPages();
        } catch (const std::exception&) {
            if (inputUnreadable)
                *inputUnreadable = true;
            throw;
        }
        QPDF cover;
        if (!request.coverPDFPath.isEmpty()) {
            cover.setSuppressWarnings(true);
            cover.processFile(coverFileName.constData());
            const std::vector<QPDFPageObjectHelper> coverPages = QPDFPageDocumentHelper(cover).getAllPages();
            if (!coverPages.empty()) {
                QPDFPageDocumentHelper(pdf).addPage(coverPages.front(), true);
                QPDFObjectHandle first = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle();
                auto box = [](const QRectF& r) {
                    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle> {
                        QPDFObjectHandle::newReal(r.left(), 2), QPDFObjectHandle::newReal(r.top(), 2),
                        QPDFObjectHandle::newReal(r.right(), 2), QPDFObjectHandle::newReal(r.bottom(), 2)});
                };
                if (!request.coverTrimBox.isEmpty())
                    first.replaceKey("/TrimBox", box(request.coverTrimBox));
                if (!request.coverBleedBox.isEmpty())
                    first.replaceKey("/BleedBox", box(request.coverBleedBox));
            }
        }
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        const qint64 pageCount = qint64(pages.size());

        for (const PLMPDFLinkEntry& link : request.links) {
            if (link.destinationPageNumber < 1 || link.destinationPageNumber > pageCount || link.currentPageNumber < 1
                || link.currentPageNumber > pageCount)
                continue;
            QPDFObjectHandle target = pages.at(size_t(link.destinationPageNumber - 1)).getObjectHandle();
            QPDFObjectHandle carrier = pages.at(size_t(link.currentPageNumber - 1)).getObjectHandle();
            const QPointF point = link.hasDestinationPoint ? link.destinationPoint : QPointF(0, boxTop(target));
            QPDFObjectHandle annotation = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
            annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
            const QRectF r = link.linkRect;
            annotation.replaceKey("/Rect",
                QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle> {QPDFObjectHandle::newReal(r.left(), 2),
                    QPDFObjectHandle::newReal(r.top(), 2), QPDFObjectHandle::newReal(r.right(), 2),
                    QPDFObjectHandle::newReal(r.bottom(), 2)}));
            annotation.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
            annotation.replaceKey("/Dest", destination(target, point.x(), point.y()));
            annotation.replaceKey("/P", carrier);
            QPDFObjectHandle annots = carrier.getKey("/Annots");
            if (!annots.isArray()) {
                annots = QPDFObjectHandle::newArray();
                carrier.replaceKey("/Annots", annots);
            }
            annots.appendItem(annotation);
        }

        if (!request.outline.isEmpty()) {
            QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
            if (addOutlineItems(pdf, root, request.outline, pages) > 0) {
                pdf.getRoot().replaceKey("/Outlines", root);
                pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
            }
        }

        if (request.removeAllAnnotations) {
            for (const QPDFPageObjectHelper& page : pages) {
                QPDFObjectHandle handle = page.getObjectHandle();
                if (handle.hasKey("/Annots"))
                    handle.removeKey("/Annots");
            }
        }

        QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        const PLMPDFDocumentInfo& meta = request.info;
        if (!meta.title.isEmpty())
            info.replaceKey("/Title", textString(meta.title));
        if (!meta.author.isEmpty())
            info.replaceKey("/Author", textString(meta.author));
        if (!meta.subject.isEmpty())
            info.replaceKey("/Subject", textString(meta.subject));
        if (!meta.keywords.isEmpty())
            info.replaceKey("/Keywords", textString(meta.keywords.join(QStringLiteral(", "))));
        if (!meta.creator.isEmpty())
            info.replaceKey("/Creator", textString(meta.creator));
        if (!meta.date.isEmpty()) {
            info.replaceKey("/CreationDate", QPDFObjectHandle::newString(utf8(meta.date)));
            info.replaceKey("/ModDate", QPDFObjectHandle::newString(utf8(meta.date)));
        }
        pdf.getTrailer().replaceKey("/Info", info);

        QPDFWriter writer(pdf, outputFileName.constData());
        writer.setStaticID(false);
        writer.write();
        return true;
    } catch (const std::exception& error) {
        if (errorMessage)
            *errorMessage = QString::fromStdString(error.what());
        return false;
    }
}

const PLMPDFFinishingTools tools {&canOpenPDF, &finishPDF};

} // namespace

// What PLMPDFFinishing resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const PLMPDFFinishingTools* plmPDFFinishingTools()
{
    return &tools;
}
