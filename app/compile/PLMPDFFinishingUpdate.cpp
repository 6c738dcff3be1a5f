/*
 * Completes a printed PDF without rewriting it: its bytes are copied as they are, followed by new
 * or replaced objects, a second cross-reference table and a trailer that points back to the first.
 * finishPrintedPDF reads the page dictionaries as text, then queues links, outline, catalog and
 * document information in an UpdateObjects and writes them out in one pass. An object set under a
 * printed number takes the place of the printed one. The layout checks all come before the output
 * is opened, so a file that does not fit can still be finished another way.
 */
#include "app/compile/PLMPDFFinishingUpdate.h"

#include "platform/appkit/PDFSyntax.h"
#include "platform/appkit/PrintedPDFFile.h"
#include "platform/foundation/DiskFull.h"

#include <QFile>

#include <cerrno>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace plmpdffinishingupdate {

namespace {

namespace pdf = platform::printedpdf;
using platform::pdfsyntax::appendNumber;
using platform::pdfsyntax::reference;

// A text string: plain ASCII as a literal string, anything else as UTF-16 with its byte order mark.
QByteArray textString(const QString& text)
{
    // Control characters such as a line break fall outside this range and take the hexadecimal
    // form too. An empty text passes the test and comes out as ().
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    if (plain) {
        QByteArray out = "(";
        for (const QChar c : text) {
            // An unescaped parenthesis could end the string early and a backslash would start an
            // escape: f(x) becomes (f\(x\)).
            if (c == u'(' || c == u')' || c == u'\\')
                out += '\\';
            out += char(c.unicode());
        }
        return out + ')';
    }
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += platform::pdfsyntax::hex4(c.unicode());
    return out + '>';
}

QByteArray number(double value)
{
    QByteArray out;
    appendNumber(out, value);
    return out;
}

// For a positive height QRectF's top is the smaller y, which is the lower edge in PDF space:
// QRectF(72, 700, 100, 12) gives the corners 72 700 and 172 712.
QByteArray rectangle(const QRectF& r)
{
    return '[' + number(r.left()) + ' ' + number(r.top()) + ' ' + number(r.right()) + ' ' + number(r.bottom()) + ']';
}

// number is the page's object number in the file, not its position; the position is the index in
// the vector of pages.
struct Page {
    int number = 0;
    QByteArray dictionary;
    double top = 792;
};

// The closing null leaves the viewer's zoom as it is.
QByteArray destination(const Page& page, double x, double y)
{
    return '[' + reference(page.number) + " /XYZ " + number(x) + ' ' + number(y) + " null]";
}

// The top of a page's media box (the printer writes one on every page).
std::optional<double> mediaBoxTop(const QByteArray& dictionary)
{
    // Nothing is answered when the page has no box written directly as an array of four values,
    // and finishPrintedPDF then declines the file.
    const auto box = pdf::valueOfKey(dictionary, "/MediaBox");
    if (!box || dictionary.at(box->first) != '[')
        return std::nullopt;
    // The range includes both brackets, hence two characters less: [0 0 612 792] yields four
    // values, and the larger of 0 and 792 is the top.
    const QList<QByteArray> values
        = dictionary.mid(box->first + 1, box->second - box->first - 2).simplified().split(' ');
    if (values.size() != 4)
        return std::nullopt;
    bool lowOk = false, highOk = false;
    const double low = values.at(1).toDouble(&lowOk);
    const double high = values.at(3).toDouble(&highOk);
    if (!lowOk || !highOk)
        return std::nullopt;
    return std::max(low, high);
}

// A dictionary's text without the keys, with extra entries at its end.
QByteArray dictionaryWith(QByteArray dictionary, std::initializer_list<const char*> without, const QByteArray& extra)
{
    // Key and value are removed together, and positions are looked up afresh for each key because
    // an earlier removal shifts the text.
    for (const char* key : without) {
        const qsizetype at = pdf::keyIn(dictionary, key);
        const auto value = at >= 0 ? pdf::valueOfKey(dictionary, key) : std::nullopt;
        if (value)
            dictionary.remove(at, value->second - at);
    }
    // The last >> closes the outer dictionary. With /PageMode removed and /Outlines 9 0 R as
    // extra, << /Type /Catalog /PageMode /UseNone >> becomes << /Type /Catalog /Outlines 9 0 R >>.
    const qsizetype end = dictionary.lastIndexOf(">>");
    if (end < 0)
        return dictionary;
    return dictionary.left(end).trimmed() + (extra.isEmpty() ? "" : " ") + extra + " >>";
}

// The objects of the update, numbered on from the printed file's last.
class UpdateObjects {
public:
    // firstFree must lie above every number in the printed file, or a reserved number would
    // replace a printed object.
    explicit UpdateObjects(int firstFree)
        : m_next(firstFree)
    {
    }
    // Hands out a number ahead of its body, so that objects can refer to each other. A number that
    // never gets a body is left out of the table but still counts in /Size.
    int reserve() { return m_next++; }
    void set(int number, QByteArray body) { m_bodies[number] = std::move(body); }
    int next() const { return m_next; }
    const std::map<int, QByteArray>& bodies() const { return m_bodies; }

private:
    int m_next;
    // Sorted by number, which crossReferenceAndTrailer relies on to find its runs.
    std::map<int, QByteArray> m_bodies;
};

// count takes in the descendants at every depth, while first and last are object numbers of this
// level alone. All stay 0 for a level without entries.
struct OutlineLevel {
    int count = 0;
    int first = 0;
    int last = 0;
};

// One level of the outline under parent, numbered and linked as siblings; the entries beyond the last page are
// left out with their children.
OutlineLevel writeOutlineLevel(
    UpdateObjects& objects, int parent, const QList<PLMPDFOutlineNode>& nodes, const std::vector<Page>& pages)
{
    std::vector<const PLMPDFOutlineNode*> shown;
    for (const PLMPDFOutlineNode& node : nodes)
        if (node.pageNumber >= 1 && node.pageNumber <= qint64(pages.size()))
            shown.push_back(&node);
    // The siblings that remain all get their numbers before a body is written, as each body names
    // the entry after it.
    std::vector<int> numbers;
    for (size_t i = 0; i < shown.size(); ++i)
        numbers.push_back(objects.reserve());
    OutlineLevel level;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Page& page = pages.at(size_t(shown[i]->pageNumber - 1));
        QByteArray body = "<< /Title " + textString(shown[i]->label) + " /Parent " + reference(parent) + " /Dest "
            + destination(page, 0, page.top);
        const OutlineLevel below = writeOutlineLevel(objects, numbers[i], shown[i]->children, pages);
        if (below.count > 0)
            body += " /First " + reference(below.first) + " /Last " + reference(below.last) + " /Count "
                + QByteArray::number(below.count);
        if (i > 0)
            body += " /Prev " + reference(numbers[i - 1]);
        if (i + 1 < shown.size())
            body += " /Next " + reference(numbers[i + 1]);
        objects.set(numbers[i], body + " >>");
        // Two siblings of which the first has one child give (1 + 1) + 1 = 3.
        level.count += 1 + below.count;
    }
    if (!numbers.empty()) {
        level.first = numbers.front();
        level.last = numbers.back();
    }
    return level;
}

// offsets must ascend by object number without duplicates; at is the position of the xref keyword
// in the finished file.
QByteArray crossReferenceAndTrailer(
    const std::vector<std::pair<int, qint64>>& offsets, const QByteArray& trailerEntries, qint64 at)
{
    QByteArray out = "xref\n";
    for (size_t i = 0; i < offsets.size();) {
        // One subsection per run of consecutive numbers: objects 3, 7 and 8 give the headers 3 1
        // and 7 2.
        size_t end = i + 1;
        while (end < offsets.size() && offsets[end].first == offsets[end - 1].first + 1)
            ++end;
        out += QByteArray::number(offsets[i].first) + ' ' + QByteArray::number(qint64(end - i)) + '\n';
        // Readers find entries by arithmetic, so each must take exactly 20 bytes; the space before
        // the line feed is part of the two-byte line end.
        for (size_t j = i; j < end; ++j)
            out += QByteArray::number(offsets[j].second).rightJustified(10, '0') + " 00000 n \n";
        i = end;
    }
    return out + "trailer\n<< " + trailerEntries + " >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
}

} // namespace

Outcome finishPrintedPDF(const QString& input, const QString& output, const PLMPDFFinishRequest& request)
{
    // A cover brings in a page of another PDF with all it refers to, which this update has no
    // means to copy.
    if (!request.coverPDFPath.isEmpty())
        return Outcome::NotPrinterLayout;
    QFile source(input);
    if (!source.open(QIODevice::ReadOnly))
        return Outcome::NotPrinterLayout;
    pdf::PrintedPDFFile file;
    if (!pdf::readPrintedPDF(source.readAll(), file))
        return Outcome::NotPrinterLayout;
    source.close();
    QByteArray treeDictionary;
    const std::optional<std::vector<int>> kids = pdf::pageKids(file, &treeDictionary);
    const std::optional<QByteArray> rootDictionary = pdf::objectValue(file, file.root);
    if (!kids || kids->empty() || !rootDictionary)
        return Outcome::NotPrinterLayout;
    std::vector<Page> pages;
    pages.reserve(kids->size());
    for (const int kid : *kids) {
        std::optional<QByteArray> dictionary = pdf::objectValue(file, kid);
        const std::optional<double> top = dictionary ? mediaBoxTop(*dictionary) : std::nullopt;
        if (!top)
            return Outcome::NotPrinterLayout;
        pages.push_back({kid, dictionary->trimmed(), *top});
    }
    const qint64 pageCount = qint64(pages.size());
    // The larger of the stated size and the highest number in use plus one: with a size of 40 and
    // an object 41, the update starts at 42.
    int firstFree = file.size;
    for (const pdf::PrintedObject& object : file.objects)
        firstFree = std::max(firstFree, object.number + 1);
    UpdateObjects objects(firstFree);

    std::map<size_t, QByteArray> addedAnnotations; // by page index: references to append
    // With all annotations to be removed, new links would go as well, so none are made.
    if (!request.removeAllAnnotations) {
        for (const PLMPDFLinkEntry& link : request.links) {
            if (link.destinationPageNumber < 1 || link.destinationPageNumber > pageCount || link.currentPageNumber < 1
                || link.currentPageNumber > pageCount)
                continue;
            const Page& target = pages.at(size_t(link.destinationPageNumber - 1));
            const Page& carrier = pages.at(size_t(link.currentPageNumber - 1));
            const QPointF point = link.hasDestinationPoint ? link.destinationPoint : QPointF(0, target.top);
            const int annotation = objects.reserve();
            objects.set(annotation,
                "<< /Type /Annot /Subtype /Link /Rect " + rectangle(link.linkRect) + " /Border [0 0 0] /Dest "
                    + destination(target, point.x(), point.y()) + " /P " + reference(carrier.number) + " >>");
            addedAnnotations[size_t(link.currentPageNumber - 1)] += ' ' + reference(annotation);
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        const auto existing = pdf::valueOfKey(page.dictionary, "/Annots");
        if (request.removeAllAnnotations) {
            if (existing)
                objects.set(page.number, dictionaryWith(page.dictionary, {"/Annots"}, {}));
            continue;
        }
        const auto added = addedAnnotations.find(i);
        if (added == addedAnnotations.end())
            continue;
        // The printer gives each page an array of its own: that array is written again, the page not.
        const int arrayNumber = pdf::referenceOf(page.dictionary, "/Annots");
        QByteArray items;
        if (arrayNumber > 0) {
            const std::optional<QByteArray> array = pdf::objectValue(file, arrayNumber);
            if (!array || !array->trimmed().startsWith('['))
                return Outcome::NotPrinterLayout;
            items = array->trimmed();
        } else if (existing) {
            items = page.dictionary.mid(existing->first, existing->second - existing->first);
        }
        // The closing bracket is cut off to make room: [12 0 R] with 45 0 R added becomes [12 0 R
        // 45 0 R ].
        items = items.isEmpty() ? QByteArray("[") : items.left(items.lastIndexOf(']'));
        const QByteArray annotations = items + added->second + " ]";
        if (arrayNumber > 0)
            objects.set(arrayNumber, annotations);
        else
            objects.set(page.number, dictionaryWith(page.dictionary, {"/Annots"}, "/Annots " + annotations));
    }

    if (!request.outline.isEmpty()) {
        // Reserved first because the top entries name it as their /Parent. If no entry has a valid
        // page it stays without a body and the catalog is not touched.
        const int outlines = objects.reserve();
        const OutlineLevel top = writeOutlineLevel(objects, outlines, request.outline, pages);
        if (top.count > 0) {
            objects.set(outlines,
                "<< /Type /Outlines /First " + reference(top.first) + " /Last " + reference(top.last) + " /Count "
                    + QByteArray::number(top.count) + " >>");
            // The catalog keeps its number, so /Root stays valid. Its old values of the two keys
            // are taken out, as a dictionary must not hold a key twice.
            objects.set(file.root,
                dictionaryWith(rootDictionary->trimmed(), {"/Outlines", "/PageMode"},
                    "/Outlines " + reference(outlines) + " /PageMode /UseOutlines"));
        }
    }

    const PLMPDFDocumentInfo& meta = request.info;
    QByteArray info = "<<";
    const auto entry = [&info](const char* key, const QString& value) {
        if (!value.isEmpty())
            info += ' ' + QByteArray(key) + ' ' + textString(value);
    };
    entry("/Title", meta.title);
    entry("/Author", meta.author);
    entry("/Subject", meta.subject);
    entry("/Keywords", meta.keywords.join(QStringLiteral(", ")));
    entry("/Creator", meta.creator);
    if (!meta.date.isEmpty())
        info += " /CreationDate " + textString(meta.date) + " /ModDate " + textString(meta.date);
    // Written even without values, so the update has at least one object and the printed
    // information dictionary is no longer in force.
    const int infoNumber = objects.reserve();
    objects.set(infoNumber, info + " >>");

    // The update follows the printed bytes, which are written as they are.
    const QByteArray& printed = file.bytes;
    const qint64 base = qint64(printed.size());
    QByteArray bytes;
    // The first object needs a line of its own, and the added byte counts in the offsets: after
    // 1000 printed bytes without a final line feed it starts at 1001.
    if (!printed.endsWith('\n'))
        bytes.append('\n');
    std::vector<std::pair<int, qint64>> offsets;
    for (const auto& [objectNumber, body] : objects.bodies()) {
        offsets.emplace_back(objectNumber, base + qint64(bytes.size()));
        bytes += QByteArray::number(objectNumber) + " 0 obj\n" + body + "\nendobj\n";
    }
    QByteArray trailer = "/Size " + QByteArray::number(objects.next()) + " /Root " + reference(file.root) + " /Info "
        + reference(infoNumber);
    if (!file.id.isEmpty())
        trailer += " /ID " + file.id;
    // /Prev leads to the printed table, where readers look up the objects this update does not
    // replace.
    trailer += " /Prev " + QByteArray::number(file.xrefOffset);
    // The length is taken before the table is appended, so it gives the table's own position.
    bytes += crossReferenceAndTrailer(offsets, trailer, base + qint64(bytes.size()));
    // A temporary file the caller renames into place: no sync of its own.
    QFile out(output);
    // flush belongs to the test because buffered bytes may fail only on their way to the disk.
    // errno is read straight after, before another call can change it.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(printed) == printed.size()
        && out.write(bytes) == bytes.size() && out.flush();
    // Qt reports a full disk (ENOSPC) as a resource error: recorded, so that the compile names the disk.
    if (const int number = errno;
        !written && (out.error() == QFileDevice::ResourceError || platform::isDiskFullErrorNumber(number)))
        platform::noteWriteFailure(ENOSPC, output);
    return written ? Outcome::Written : Outcome::WriteFailed;
}

} // namespace plmpdffinishingupdate
