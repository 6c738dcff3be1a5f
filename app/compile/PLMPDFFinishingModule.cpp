// PLMPDFFinishing's work with qpdf, in a library loaded on first use. Compiled in C++17: qpdf 11's headers do
// not compile with clang in C++20.
#include "app/compile/PLMPDFFinishing.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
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

// --- Appending the finishing to the printed file as an incremental update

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

// Where the file's last cross-reference table starts when the file can take an update appended: read
// without repairs, unencrypted, every object at a plain offset and the table a classic one.
std::optional<qint64> updatablePreviousXref(QPDF& pdf, QByteArrayView file)
{
    if (pdf.anyWarnings() || pdf.isEncrypted())
        return std::nullopt;
    for (const auto& [objGen, entry] : pdf.getXRefTable())
        if (entry.getType() != 1)
            return std::nullopt;
    const qint64 size = file.size();
    if (size < 32)
        return std::nullopt;
    const QByteArrayView tail = file.sliced(std::max<qint64>(0, size - 1024));
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 offset = tail.sliced(at + 9).toByteArray().simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size || !file.sliced(offset).startsWith("xref"))
        return std::nullopt;
    return offset;
}

QByteArray text(QPDFObjectHandle object)
{
    return QByteArray::fromStdString(object.unparse());
}

QByteArray reference(int objectNumber, int generation = 0)
{
    return QByteArray::number(objectNumber) + ' ' + QByteArray::number(generation) + " R";
}

QByteArray reference(QPDFObjectHandle object)
{
    return reference(object.getObjectID(), object.getGeneration());
}

QByteArray real(double value)
{
    return text(QPDFObjectHandle::newReal(value, 2));
}

QByteArray rectangle(const QRectF& r)
{
    return '[' + real(r.left()) + ' ' + real(r.top()) + ' ' + real(r.right()) + ' ' + real(r.bottom()) + ']';
}

QByteArray destinationText(QPDFObjectHandle page, double x, double y)
{
    return '[' + reference(page) + " /XYZ " + real(x) + ' ' + real(y) + " null]";
}

// An indirect dictionary as written again, without the keys and with extra entries at its end.
QByteArray dictionaryWith(QPDFObjectHandle object, const std::vector<std::string>& without, const QByteArray& extra)
{
    QPDFObjectHandle copy = object.shallowCopy();
    for (const std::string& key : without)
        copy.removeKey(key);
    QByteArray body = text(copy);
    const qsizetype end = body.lastIndexOf(">>");
    if (end < 0)
        return body;
    return body.left(end) + extra + (extra.isEmpty() ? "" : " ") + ">>";
}

// The objects of an update, numbered on from the printed file's last (so that nothing of the file needs to
// be looked at to number them).
class UpdateObjects {
public:
    explicit UpdateObjects(int firstFree)
        : m_next(firstFree)
    {
    }
    int reserve() { return m_next++; }
    void set(QPDFObjGen objGen, QByteArray body) { m_bodies[objGen] = std::move(body); }
    void set(int number, QByteArray body) { m_bodies[QPDFObjGen(number, 0)] = std::move(body); }
    int next() const { return m_next; }
    const std::map<QPDFObjGen, QByteArray>& bodies() const { return m_bodies; }

private:
    int m_next;
    std::map<QPDFObjGen, QByteArray> m_bodies;
};

// One level of the outline under parent, numbered and linked as siblings; answers the number of entries with
// their descendants, and the first and last entry's numbers.
struct OutlineLevel {
    int count = 0;
    int first = 0;
    int last = 0;
};

OutlineLevel writeOutlineLevel(UpdateObjects& objects, int parent, const QList<PLMPDFOutlineNode>& nodes,
    const std::vector<QPDFPageObjectHelper>& pages)
{
    std::vector<const PLMPDFOutlineNode*> shown;
    for (const PLMPDFOutlineNode& node : nodes)
        if (node.pageNumber >= 1 && node.pageNumber <= qint64(pages.size()))
            shown.push_back(&node);
    std::vector<int> numbers;
    for (size_t i = 0; i < shown.size(); ++i)
        numbers.push_back(objects.reserve());
    OutlineLevel level;
    for (size_t i = 0; i < shown.size(); ++i) {
        QPDFObjectHandle page = pages.at(size_t(shown[i]->pageNumber - 1)).getObjectHandle();
        QByteArray body = "<< /Title " + text(textString(shown[i]->label)) + " /Parent " + reference(parent) + " /Dest "
            + destinationText(page, 0, boxTop(page));
        const OutlineLevel below = writeOutlineLevel(objects, numbers[i], shown[i]->children, pages);
        if (below.count > 0)
            body += " /First " + reference(below.first) + " /Last " + reference(below.last) + " /Count "
                + QByteArray::number(below.count);
        if (i > 0)
            body += " /Prev " + reference(numbers[i - 1]);
        if (i + 1 < shown.size())
            body += " /Next " + reference(numbers[i + 1]);
        objects.set(numbers[i], body + " >>");
        level.count += 1 + below.count;
    }
    if (!numbers.empty()) {
        level.first = numbers.front();
        level.last = numbers.back();
    }
    return level;
}

// The printed file with the finishing appended: the new annotations, outline and information, the pages and
// catalogue that point at them, their cross-reference section and a trailer pointing back at the file's own.
bool finishByUpdate(
    QPDF& pdf, QByteArrayView printed, const QString& output, const PLMPDFFinishRequest& request, qint64 previousXref)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    int firstFree = trailer.getKey("/Size").isInteger() ? trailer.getKey("/Size").getIntValueAsInt() : 0;
    for (const auto& [objGen, entry] : pdf.getXRefTable())
        firstFree = std::max(firstFree, objGen.getObj() + 1);
    UpdateObjects objects(firstFree);
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    const qint64 pageCount = qint64(pages.size());

    std::map<size_t, QByteArray> addedAnnotations; // by page index: references to append
    for (const PLMPDFLinkEntry& link : request.links) {
        if (link.destinationPageNumber < 1 || link.destinationPageNumber > pageCount || link.currentPageNumber < 1
            || link.currentPageNumber > pageCount)
            continue;
        QPDFObjectHandle target = pages.at(size_t(link.destinationPageNumber - 1)).getObjectHandle();
        QPDFObjectHandle carrier = pages.at(size_t(link.currentPageNumber - 1)).getObjectHandle();
        const QPointF point = link.hasDestinationPoint ? link.destinationPoint : QPointF(0, boxTop(target));
        const int number = objects.reserve();
        objects.set(number,
            "<< /Type /Annot /Subtype /Link /Rect " + rectangle(link.linkRect) + " /Border [0 0 0] /Dest "
                + destinationText(target, point.x(), point.y()) + " /P " + reference(carrier) + " >>");
        addedAnnotations[size_t(link.currentPageNumber - 1)] += ' ' + reference(number);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        QPDFObjectHandle page = pages[i].getObjectHandle();
        const auto added = addedAnnotations.find(i);
        if (request.removeAllAnnotations) {
            if (page.hasKey("/Annots"))
                objects.set(page.getObjGen(), dictionaryWith(page, {"/Annots"}, {}));
            continue;
        }
        if (added == addedAnnotations.end())
            continue;
        QByteArray annotations;
        QPDFObjectHandle existing = page.getKey("/Annots");
        if (existing.isArray())
            for (QPDFObjectHandle item : existing.getArrayAsVector())
                annotations += ' ' + text(item);
        annotations = '[' + annotations + added->second + " ]";
        // The printer gives each page an array of its own: that array is written again, the page not.
        if (existing.isArray() && existing.isIndirect())
            objects.set(existing.getObjGen(), annotations);
        else
            objects.set(page.getObjGen(), dictionaryWith(page, {"/Annots"}, "/Annots " + annotations));
    }

    QPDFObjectHandle root = pdf.getRoot();
    if (!request.outline.isEmpty()) {
        const int outlines = objects.reserve();
        const OutlineLevel top = writeOutlineLevel(objects, outlines, request.outline, pages);
        if (top.count > 0) {
            objects.set(outlines,
                "<< /Type /Outlines /First " + reference(top.first) + " /Last " + reference(top.last) + " /Count "
                    + QByteArray::number(top.count) + " >>");
            objects.set(root.getObjGen(),
                dictionaryWith(
                    root, {"/Outlines", "/PageMode"}, "/Outlines " + reference(outlines) + " /PageMode /UseOutlines"));
        }
    }

    const PLMPDFDocumentInfo& meta = request.info;
    QByteArray info = "<<";
    const auto entry = [&info](const char* key, const QString& value) {
        if (!value.isEmpty())
            info += ' ' + QByteArray(key) + ' ' + text(textString(value));
    };
    entry("/Title", meta.title);
    entry("/Author", meta.author);
    entry("/Subject", meta.subject);
    entry("/Keywords", meta.keywords.join(QStringLiteral(", ")));
    entry("/Creator", meta.creator);
    if (!meta.date.isEmpty()) {
        const QByteArray date = text(QPDFObjectHandle::newString(utf8(meta.date)));
        info += " /CreationDate " + date + " /ModDate " + date;
    }
    const int infoNumber = objects.reserve();
    objects.set(infoNumber, info + " >>");

    // The update follows the printed bytes, which are written as they are.
    const bool newlineFirst = !printed.endsWith('\n');
    // Offsets in the finished file: the printed bytes come first.
    const qint64 base = qint64(printed.size());
    QByteArray bytes;
    if (newlineFirst)
        bytes.append('\n');
    std::vector<std::pair<QPDFObjGen, qint64>> offsets;
    for (const auto& [objGen, body] : objects.bodies()) {
        offsets.emplace_back(objGen, base + qint64(bytes.size()));
        bytes += QByteArray::number(objGen.getObj()) + ' ' + QByteArray::number(objGen.getGen()) + " obj\n" + body
            + "\nendobj\n";
    }
    const qint64 xref = base + qint64(bytes.size());
    bytes.append("xref\n");
    for (size_t i = 0; i < offsets.size();) {
        size_t end = i + 1;
        while (end < offsets.size() && offsets[end].first.getObj() == offsets[end - 1].first.getObj() + 1)
            ++end;
        bytes += QByteArray::number(offsets[i].first.getObj()) + ' ' + QByteArray::number(qint64(end - i)) + '\n';
        for (size_t j = i; j < end; ++j) {
            char line[32];
            std::snprintf(line, sizeof line, "%010lld %05d n \n", static_cast<long long>(offsets[j].second),
                offsets[j].first.getGen());
            bytes.append(line, 20);
        }
        i = end;
    }
    bytes += "trailer\n<< /Size " + QByteArray::number(objects.next()) + " /Root " + reference(root) + " /Info "
        + reference(infoNumber);
    if (trailer.hasKey("/ID"))
        bytes += " /ID " + text(trailer.getKey("/ID"));
    bytes += " /Prev " + QByteArray::number(previousXref) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // A temporary file the caller renames into place: no sync of its own.
    QFile file(output);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(printed.data(), printed.size()) == printed.size() && file.write(bytes) == bytes.size()
        && file.flush();
}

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
        // Without a cover from another file the additions are appended to the printed file as an update of
        // it: its pages, fonts and compressed streams stay as they are and are not read or written again.
        if (request.coverPDFPath.isEmpty()) {
            if (const std::optional<qint64> previousXref = updatablePreviousXref(pdf, printed.bytes())) {
                if (finishByUpdate(pdf, printed.bytes(), output, request, *previousXref))
                    return true;
                if (errorMessage)
                    *errorMessage = QStringLiteral("The PDF file could not be written.");
                return false;
            }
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
