/*
 * Joins PDF files by laying the parts' object numbers end to end: object n of a part becomes n
 * plus the sizes of the parts before it. The first part's bytes open the result unchanged, the
 * other parts' objects follow with their references shifted, and a new pages tree and table close
 * it. The whole result is built in memory, so a part that cannot be handled makes the join give up
 * before the output is opened. The caller then turns to the qpdf tools when they are loaded.
 */
#include "framework/pagelayout/JXPDFPartJoining.h"

#include "framework/qpdf/JXQPDFTools.h"
#include "platform/appkit/PrintedPDFFile.h"

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pdfpartjoining {

using namespace platform::printedpdf;
using Part = PrintedPDFFile;
using PartObject = PrintedObject;

// The value text with every reference "N G R" outside strings numbered on by shift, and the pages tree of
// the part pointed at the joined one.
QByteArray renumbered(const QByteArray& text, int shift, int partPages, int joinedPages)
{
    // With shift 40, "12 0 R" comes out as "52 0 R"; with partPages 3 and joinedPages 2, "3 0 R"
    // becomes "2 0 R" whatever the shift.
    QByteArray out;
    out.reserve(text.size() + 16);
    qint64 i = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        // Tested before the single '<' of a hex string: a dictionary's contents must still be
        // scanned for references, while a string is skipped whole.
        if (c == '<' && i + 1 < text.size() && text.at(i + 1) == '<') {
            out += "<<";
            i += 2;
            continue;
        }
        if (c == '(' || c == '<') {
            // A string holding "1 0 R" is text, not a reference, so it is copied untouched; when
            // no end is found, the rest of the text is copied as it is.
            const std::optional<qint64> end = valueEnd(text, i);
            const qint64 stop = end ? *end : text.size();
            out += text.mid(i, stop - i);
            i = stop;
            continue;
        }
        // Digits count only at the start of a token, so the 12 in a name such as /F12 is not taken
        // for an object number.
        if (c >= '0' && c <= '9' && (i == 0 || isDelimiter(text.at(i - 1)))) {
            qint64 afterNumber = 0;
            const std::optional<qint64> number = integerAt(text, i, &afterNumber);
            if (number) {
                const qint64 generation = skipWhite(text, afterNumber);
                qint64 afterGeneration = 0;
                const std::optional<qint64> gen
                    = generation > afterNumber ? integerAt(text, generation, &afterGeneration) : std::nullopt;
                const qint64 r = gen ? skipWhite(text, afterGeneration) : 0;
                if (gen && r > afterGeneration && keywordAt(text, r, "R")) {
                    const int target = int(*number) == partPages ? joinedPages : int(*number) + shift;
                    out += QByteArray::number(target) + ' ' + QByteArray::number(*gen) + " R";
                    i = r + 1;
                    continue;
                }
                // Only the first number is consumed, since the next may itself start a reference:
                // with shift 40, "[5 12 0 R]" copies the 5, then turns "12 0 R" into "52 0 R".
                out += text.mid(i, afterNumber - i);
                i = afterNumber;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// Joins files the program's printer wrote: the first part's bytes as they are, the others' objects numbered
// on after it (their streams copied byte for byte), their pages hung in the first part's pages tree (written
// again at the end) and their catalogues, information and pages trees left as null objects; one classic
// cross-reference table for all. False when a part is not laid out as the printer writes its files.
bool joinPrintedParts(const QStringList& paths, const QString& output)
{
    std::vector<Part> parts(size_t(paths.size()));
    for (qsizetype k = 0; k < paths.size(); ++k) {
        QFile file(paths.at(k));
        if (!file.open(QIODevice::ReadOnly) || !readPrintedPDF(file.readAll(), parts[size_t(k)]))
            return false;
    }
    std::vector<int> bases;
    int total = 0;
    for (const Part& part : parts) {
        // Parts of sizes 10, 8 and 5 get bases 0, 10 and 18, with a total of 23; object 3 of the
        // second part becomes 13.
        bases.push_back(total);
        total += part.size;
    }
    const Part& first = parts.front();
    QByteArray firstPages;
    std::vector<int> kids;
    {
        const std::optional<std::vector<int>> own = pageKids(first, &firstPages);
        if (!own)
            return false;
        kids = *own;
    }
    qint64 bytes = 0;
    for (const Part& part : parts)
        bytes += part.bytes.size();
    QByteArray out;
    out.reserve(bytes + 64 * total + 4096);
    // Cutting at the old table keeps every byte before it in place, so the first part's object
    // offsets stay valid.
    out = first.bytes.left(first.xrefOffset);
    if (!out.endsWith('\n'))
        out += '\n';
    std::vector<qint64> offsets(size_t(total), -1);
    for (const PartObject& object : first.objects)
        offsets[size_t(object.number)] = object.offset;
    for (size_t k = 1; k < parts.size(); ++k) {
        const Part& part = parts[k];
        QByteArray pagesDictionary;
        const std::optional<std::vector<int>> own = pageKids(part, &pagesDictionary);
        if (!own)
            return false;
        for (const int page : *own)
            kids.push_back(page + bases[k]);
        for (const PartObject& object : part.objects) {
            const int number = object.number + bases[k];
            // The numbers stay occupied by null objects; references to the part's pages tree are
            // redirected by renumbered().
            if (object.number == part.root || object.number == part.info || object.number == part.pages) {
                appendObject(out, offsets, number, "null");
                continue;
            }
            qint64 valueStop = 0;
            const auto body = objectBody(part, object.offset, &valueStop);
            if (!body)
                return false;
            const QByteArray value = part.bytes.mid(body->first, valueStop - body->first);
            offsets[size_t(number)] = out.size();
            out += QByteArray::number(number) + " 0 obj";
            out += renumbered(value, bases[k], part.pages, first.pages);
            // Whatever follows the value, such as stream data, bypasses renumbered(), because
            // binary bytes could look like a reference.
            out.append(part.bytes.constData() + valueStop, body->second - valueStop);
            out += "endobj\n";
        }
    }
    // The first part's pages tree, now over every page.
    QByteArray list = "[";
    for (const int kid : kids)
        list += ' ' + QByteArray::number(kid) + " 0 R";
    list += " ]";
    const qsizetype kidsAt = keyIn(firstPages, "/Kids");
    const qint64 open = skipWhite(firstPages, kidsAt + 5);
    const qint64 close = valueEnd(firstPages, open).value_or(open);
    QByteArray pages = firstPages.left(open) + list + firstPages.mid(close);
    // Searched in the rebuilt text, as the new kids list may have moved the key.
    const qsizetype countAt = keyIn(pages, "/Count");
    if (countAt < 0)
        return false;
    qint64 countEnd = 0;
    if (!integerAt(pages, skipWhite(pages, countAt + 6), &countEnd))
        return false;
    pages = pages.left(countAt) + "/Count " + QByteArray::number(qint64(kids.size())) + pages.mid(countEnd);
    // This object's earlier copy remains in the first part's bytes, but the table points to this
    // later one.
    appendObject(out, offsets, first.pages, pages);
    appendTableAndTrailer(out, offsets, first.root, first.info, first.id);
    QFile file(output);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size() && file.flush();
}

} // namespace pdfpartjoining

bool JXPDFPartJoining::joinPDFFiles(const QStringList& parts, const QString& output, QString* errorMessage)
{
    if (parts.isEmpty()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("No PDF files to join.");
        return false;
    }
    // False also covers a failed write, so the qpdf tools get a try then too.
    if (pdfpartjoining::joinPrintedParts(parts, output))
        return true;
    if (const JXQPDFTools* tools = JXQPDFTools::loaded())
        return tools->joinPDFFiles(parts, output, errorMessage);
    if (errorMessage)
        *errorMessage = QStringLiteral("Joining PDF files is not available in this build.");
    return false;
}
