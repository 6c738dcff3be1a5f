/*
 * Parses a PDF held in memory and supplies the pieces for writing a new one from its objects.
 * readPrintedPDF goes from the startxref at the end to the cross-reference table and trailer and
 * fills a PrintedPDFFile; pageKids and objectValue then look objects up by number through its
 * offsetOf table, where -1 means no such object. These rest on small scanners that take a byte
 * position and return the position after what they read, or nullopt when the text does not fit.
 * For output, appendObject notes each object's offset as it appends it, and appendTableAndTrailer
 * comes last because it turns those offsets into the table.
 */
#include "platform/appkit/PrintedPDFFile.h"

#include <cstdio>
#include <cstring>

namespace platform::printedpdf {

// The zero byte counts as white space in PDF too, so the C library's isspace would not do here.
bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isWhite(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}'
        || c == '/' || c == '%';
}

// Returns b.size() when only white space is left, so a caller has to check the position before
// reading a byte there.
qint64 skipWhite(const QByteArray& b, qint64 at)
{
    while (at < b.size() && isWhite(b.at(at)))
        ++at;
    return at;
}

bool keywordAt(const QByteArray& b, qint64 at, const char* keyword)
{
    const qint64 length = qint64(qstrlen(keyword));
    // The keyword must be followed by a delimiter or the end of the bytes: "obj<<" matches "obj",
    // "object" does not. What stands before it is not looked at.
    return at + length <= b.size() && std::memcmp(b.constData() + at, keyword, size_t(length)) == 0
        && (at + length == b.size() || isDelimiter(b.at(at + length)));
}

// A non-negative integer at at; its end in end.
std::optional<qint64> integerAt(const QByteArray& b, qint64 at, qint64* end)
{
    qint64 i = at;
    qint64 value = 0;
    // At most 15 digits are taken, so value cannot overflow. A sixteenth digit then stands where a
    // delimiter must, and the number is refused rather than cut short.
    while (i < b.size() && b.at(i) >= '0' && b.at(i) <= '9' && i - at < 15)
        value = value * 10 + (b.at(i++) - '0');
    // Refuses an empty number and one running into other characters, such as "12.5" or "12ab".
    if (i == at || (i < b.size() && !isDelimiter(b.at(i))))
        return std::nullopt;
    if (end)
        *end = i;
    return value;
}

// Where the value starting at at ends (a dictionary, array, string, name, number, keyword or reference is
// read as its tokens); nullopt when it is not one.
std::optional<qint64> valueEnd(const QByteArray& b, qint64 at, int depth)
{
    // Bounds the recursion, so deeply nested arrays or dictionaries end in a refusal and not in an
    // exhausted stack.
    if (depth > 64)
        return std::nullopt;
    at = skipWhite(b, at);
    if (at >= b.size())
        return std::nullopt;
    const char c = b.at(at);
    // Brackets inside a string nest, and a backslash hides the character after it. In "(a\)b)" the
    // first closing bracket is skipped, the last brings nesting back to 0, and the result is 6.
    if (c == '(') {
        int nesting = 0;
        for (qint64 i = at; i < b.size(); ++i) {
            if (b.at(i) == '\\')
                ++i;
            else if (b.at(i) == '(')
                ++nesting;
            else if (b.at(i) == ')' && --nesting == 0)
                return i + 1;
        }
        return std::nullopt;
    }
    if (c == '<' && at + 1 < b.size() && b.at(at + 1) == '<') {
        qint64 i = at + 2;
        while (true) {
            i = skipWhite(b, i);
            if (i + 1 < b.size() && b.at(i) == '>' && b.at(i + 1) == '>')
                return i + 2;
            // Keys and values are both read as plain values, without checking that they pair up.
            // The loop ends on broken input because valueEnd refuses the end of the bytes and a
            // lone closing bracket.
            const std::optional<qint64> next = valueEnd(b, i, depth + 1);
            if (!next)
                return std::nullopt;
            i = *next;
        }
    }
    if (c == '<') {
        const qsizetype close = b.indexOf('>', at);
        return close < 0 ? std::nullopt : std::optional<qint64>(close + 1);
    }
    if (c == '[') {
        qint64 i = at + 1;
        while (true) {
            i = skipWhite(b, i);
            if (i < b.size() && b.at(i) == ']')
                return i + 1;
            const std::optional<qint64> next = valueEnd(b, i, depth + 1);
            if (!next)
                return std::nullopt;
            i = *next;
        }
    }
    if (c == ')' || c == '>' || c == ']' || c == '{' || c == '}' || c == '%')
        return std::nullopt;
    // A name, number, keyword or the "N G R" of a reference.
    qint64 i = at + 1;
    while (i < b.size() && !isDelimiter(b.at(i)))
        ++i;
    // A number may begin a reference, which has to be taken whole. For "12 0 R" the end is after
    // the R; in "[1 2 3]" no R follows the second number, so only the "1" is taken and the next
    // call starts at "2".
    qint64 afterNumber = 0;
    if (integerAt(b, at, &afterNumber)) {
        const qint64 generation = skipWhite(b, afterNumber);
        qint64 afterGeneration = 0;
        if (generation > afterNumber && integerAt(b, generation, &afterGeneration)) {
            const qint64 r = skipWhite(b, afterGeneration);
            if (r > afterGeneration && keywordAt(b, r, "R"))
                return r + 1;
        }
    }
    return i;
}

// Where the key (a name, "/Length" not "/Length1") is in the text; -1 when it is not.
qsizetype keyIn(const QByteArray& text, const char* key, qsizetype from)
{
    const qsizetype length = qsizetype(qstrlen(key));
    for (qsizetype at = text.indexOf(key, from); at >= 0; at = text.indexOf(key, at + 1)) {
        // A hit inside a longer name is passed over: in "/Length1 8 /Length 20" the hit at 0 is
        // followed by "1", so the search for "/Length" goes on and returns 11.
        if (at + length >= text.size() || isDelimiter(text.at(at + length)))
            return at;
    }
    return -1;
}

// The positions returned count from the start of dictionary, not of the file: the first byte of
// the value and the one past its last.
std::optional<std::pair<qint64, qint64>> valueOfKey(const QByteArray& dictionary, const char* key)
{
    const qsizetype at = keyIn(dictionary, key);
    if (at < 0)
        return std::nullopt;
    const qint64 start = skipWhite(dictionary, at + qint64(qstrlen(key)));
    const std::optional<qint64> end = valueEnd(dictionary, start);
    if (!end)
        return std::nullopt;
    return std::make_pair(start, *end);
}

// The object number a trailer or dictionary entry refers to ("/Key N G R"), 0 when none.
int referenceOf(const QByteArray& dictionary, const char* key)
{
    const qsizetype at = keyIn(dictionary, key);
    if (at < 0)
        return 0;
    // Only the object number is read, so "/Root 12 0 R" gives 12. As object 0 is never a usable
    // object, 0 can stand for a missing or unreadable entry.
    const qint64 from = skipWhite(dictionary, at + qint64(qstrlen(key)));
    return int(integerAt(dictionary, from, nullptr).value_or(0));
}

// The length may stand in the dictionary itself or in an object of its own ("/Length 7 0 R"). The
// second kind is looked up through part.offsetOf, so that table must be filled before a stream
// object is read.
std::optional<qint64> streamLength(const PrintedPDFFile& part, const QByteArray& dictionary)
{
    const qsizetype at = keyIn(dictionary, "/Length");
    if (at < 0)
        return std::nullopt;
    const qint64 from = skipWhite(dictionary, at + 7);
    qint64 afterNumber = 0;
    const std::optional<qint64> value = integerAt(dictionary, from, &afterNumber);
    if (!value)
        return std::nullopt;
    const qint64 generation = skipWhite(dictionary, afterNumber);
    qint64 afterGeneration = 0;
    if (generation > afterNumber && integerAt(dictionary, generation, &afterGeneration)) {
        const qint64 r = skipWhite(dictionary, afterGeneration);
        if (r > afterGeneration && keywordAt(dictionary, r, "R")) {
            if (*value <= 0 || *value >= qint64(part.offsetOf.size()) || part.offsetOf[size_t(*value)] < 0)
                return std::nullopt;
            qint64 stop = 0;
            const auto body = objectBody(part, part.offsetOf[size_t(*value)], &stop);
            if (!body)
                return std::nullopt;
            // The referred object's value is the length, so for "7 0 obj 512 endobj" the result is
            // 512.
            return integerAt(part.bytes, skipWhite(part.bytes, body->first), nullptr);
        }
    }
    return value;
}

// Returns where the object's content starts, just after "obj", and where its "endobj" stands, so a
// stream lies within the range. valueStop gets the end of the leading value alone, which for a
// stream is the end of its dictionary; callers that search for keys use it to keep out of the
// stream data.
std::optional<std::pair<qint64, qint64>> objectBody(const PrintedPDFFile& part, qint64 offset, qint64* valueStop)
{
    const QByteArray& b = part.bytes;
    qint64 i = 0;
    if (!integerAt(b, offset, &i))
        return std::nullopt;
    if (!integerAt(b, skipWhite(b, i), &i))
        return std::nullopt;
    i = skipWhite(b, i);
    if (!keywordAt(b, i, "obj"))
        return std::nullopt;
    const qint64 start = i + 3;
    const std::optional<qint64> end = valueEnd(b, start);
    if (!end)
        return std::nullopt;
    *valueStop = *end;
    qint64 after = skipWhite(b, *end);
    if (keywordAt(b, after, "stream")) {
        const std::optional<qint64> length = streamLength(part, b.mid(start, *end - start));
        // The data starts after the line end that follows "stream", be it CR LF or LF. That line
        // end is not counted in the length.
        qint64 data = after + 6;
        if (data < b.size() && b.at(data) == '\r')
            ++data;
        if (data < b.size() && b.at(data) == '\n')
            ++data;
        // The data is skipped by its length and never searched, since compressed bytes may happen
        // to contain "endstream" or "endobj". Finding "endstream" right behind it confirms the
        // length.
        if (!length || data + *length > b.size())
            return std::nullopt;
        after = skipWhite(b, data + *length);
        if (!keywordAt(b, after, "endstream"))
            return std::nullopt;
        after = skipWhite(b, after + 9);
    }
    if (!keywordAt(b, after, "endobj"))
        return std::nullopt;
    return std::make_pair(start, after);
}

// Reads the file's classic cross-reference table and trailer.
bool readPrintedPDF(QByteArray bytes, PrintedPDFFile& part)
{
    // The bytes are moved in first because every offset kept in part is a position in part.bytes.
    part.bytes = std::move(bytes);
    const QByteArray& b = part.bytes;
    if (!b.startsWith("%PDF-"))
        return false;
    // The last startxref is the one that counts, hence the search from the end.
    const qsizetype startxref = b.lastIndexOf("startxref");
    if (startxref < 0)
        return false;
    const std::optional<qint64> xref = integerAt(b, skipWhite(b, startxref + 9), nullptr);
    if (!xref || *xref <= 0 || *xref >= b.size() || !keywordAt(b, *xref, "xref"))
        return false;
    part.xrefOffset = *xref;
    qint64 i = skipWhite(b, *xref + 4);
    // Entries are gathered here first, since the size of offsetOf is known only once the trailer
    // behind the table has been read.
    std::vector<std::pair<int, qint64>> entries;
    // The table is a run of sections, each a first object number and a count followed by that many
    // entries. A section starting "5 2" describes objects 5 and 6.
    while (!keywordAt(b, i, "trailer")) {
        qint64 after = 0;
        const std::optional<qint64> first = integerAt(b, i, &after);
        const std::optional<qint64> count = first ? integerAt(b, skipWhite(b, after), &after) : std::nullopt;
        if (!count || *count > 10000000)
            return false;
        i = skipWhite(b, after);
        for (qint64 k = 0; k < *count; ++k) {
            const std::optional<qint64> offset = integerAt(b, i, &after);
            const std::optional<qint64> generation = offset ? integerAt(b, skipWhite(b, after), &after) : std::nullopt;
            const qint64 kind = skipWhite(b, after);
            if (!generation || kind >= b.size() || (b.at(kind) != 'n' && b.at(kind) != 'f'))
                return false;
            if (b.at(kind) == 'n') {
                // Only generation 0 is accepted for objects in use. Free entries ("f") are read
                // past and leave their numbers at -1 in offsetOf.
                if (*generation != 0 || *offset <= 0 || *offset >= b.size())
                    return false;
                entries.emplace_back(int(*first + k), *offset);
            }
            i = skipWhite(b, kind + 1);
        }
    }
    const std::optional<qint64> trailerEnd = valueEnd(b, i + 7);
    if (!trailerEnd)
        return false;
    const QByteArray trailer = b.mid(i + 7, *trailerEnd - i - 7);
    // A /Prev entry points to an earlier table that is not read here, so objects could be missed,
    // and the strings and streams of an encrypted file cannot be taken as they are. Both kinds are
    // refused.
    if (keyIn(trailer, "/Prev") >= 0 || keyIn(trailer, "/Encrypt") >= 0)
        return false;
    const qsizetype sizeAt = keyIn(trailer, "/Size");
    part.size = sizeAt < 0 ? 0 : int(integerAt(trailer, skipWhite(trailer, sizeAt + 5), nullptr).value_or(0));
    part.root = referenceOf(trailer, "/Root");
    part.info = referenceOf(trailer, "/Info");
    // The identifier is optional: without it part.id is left as it was and reading goes on.
    if (const qsizetype id = keyIn(trailer, "/ID"); id >= 0) {
        const std::optional<qint64> idEnd = valueEnd(trailer, id + 3);
        if (idEnd)
            part.id = trailer.mid(id + 3, *idEnd - id - 3).trimmed();
    }
    if (part.size <= 0 || part.root <= 0)
        return false;
    // From here on objectBody can follow references, so this has to come before the root object is
    // read below.
    part.offsetOf.assign(size_t(part.size), -1);
    for (const auto& [number, offset] : entries) {
        if (number <= 0 || number >= part.size)
            return false;
        part.offsetOf[size_t(number)] = offset;
        part.objects.push_back({number, offset});
    }
    if (part.offsetOf[size_t(part.root)] < 0)
        return false;
    qint64 stop = 0;
    const auto root = objectBody(part, part.offsetOf[size_t(part.root)], &stop);
    if (!root)
        return false;
    // Only the root's dictionary is searched. The pages tree it names must be an object in use,
    // which lets pageKids index offsetOf with part.pages unchecked.
    part.pages = referenceOf(b.mid(root->first, stop - root->first), "/Pages");
    return part.pages > 0 && part.pages < part.size && part.offsetOf[size_t(part.pages)] >= 0;
}

// The kids of a file's pages tree, as the printer writes it: one level, pages listed in order.
std::optional<std::vector<int>> pageKids(const PrintedPDFFile& part, QByteArray* dictionary)
{
    qint64 stop = 0;
    const auto body = objectBody(part, part.offsetOf[size_t(part.pages)], &stop);
    if (!body)
        return std::nullopt;
    *dictionary = part.bytes.mid(body->first, stop - body->first);
    const qsizetype kids = keyIn(*dictionary, "/Kids");
    if (kids < 0)
        return std::nullopt;
    const qint64 open = skipWhite(*dictionary, kids + 5);
    const std::optional<qint64> close = valueEnd(*dictionary, open);
    if (!close || dictionary->at(open) != '[')
        return std::nullopt;
    std::vector<int> pages;
    qint64 i = open + 1;
    while (true) {
        i = skipWhite(*dictionary, i);
        // valueEnd has already found the array's closing bracket, so this loop meets it before the
        // text ends.
        if (dictionary->at(i) == ']')
            break;
        qint64 after = 0;
        const std::optional<qint64> number = integerAt(*dictionary, i, &after);
        // The number names the kid, while valueEnd steps over the whole "N 0 R"; going on from the
        // end of the number would read the generation as another kid.
        const std::optional<qint64> end = valueEnd(*dictionary, i);
        if (!number || !end || *number <= 0 || *number >= part.size || part.offsetOf[size_t(*number)] < 0)
            return std::nullopt;
        // A kid that is a pages tree of its own would need its pages counted: not what the printer writes.
        qint64 kidStop = 0;
        const auto kid = objectBody(part, part.offsetOf[size_t(*number)], &kidStop);
        // A nested tree node is recognised by the name /Pages in its dictionary (a page has /Type
        // /Page, which keyIn does not take for it). One such kid refuses the whole list.
        if (!kid || keyIn(part.bytes.mid(kid->first, kidStop - kid->first), "/Pages") >= 0)
            return std::nullopt;
        pages.push_back(int(*number));
        i = *end;
    }
    return pages;
}

void appendObject(QByteArray& out, std::vector<qint64>& offsets, int number, const QByteArray& body)
{
    // The offset is noted before anything is appended, as the table must point at the object's
    // number. offsets must already have a place for that number.
    offsets[size_t(number)] = out.size();
    // Appended piece by piece: a stream's body is not copied into a joined piece first.
    out += QByteArray::number(number);
    out += " 0 obj\n";
    out += body;
    out += "\nendobj\n";
}

// Returns a copy of the object's leading value; for a stream object that is the dictionary without
// the data. nullopt for a number that is out of range, not in use or unreadable.
std::optional<QByteArray> objectValue(const PrintedPDFFile& part, int number)
{
    if (number <= 0 || number >= qint64(part.offsetOf.size()) || part.offsetOf[size_t(number)] < 0)
        return std::nullopt;
    qint64 stop = 0;
    const auto body = objectBody(part, part.offsetOf[size_t(number)], &stop);
    if (!body)
        return std::nullopt;
    return part.bytes.mid(body->first, stop - body->first);
}

void appendTableAndTrailer(QByteArray& out, std::vector<qint64>& offsets, int root, int info, const QByteArray& id)
{
    const int total = int(offsets.size());
    // Numbers never written (still below 0) get a null object, so that one section from 0 to total
    // - 1 can list every number as in use. This must precede taking the table's position below,
    // because it makes out longer.
    for (int number = 1; number < total; ++number)
        if (offsets[size_t(number)] < 0)
            appendObject(out, offsets, number, "null");
    const qint64 xref = out.size();
    out += "xref\n0 " + QByteArray::number(total) + "\n0000000000 65535 f \n";
    for (int number = 1; number < total; ++number) {
        char line[32];
        // The format requires entries of exactly 20 bytes, since readers find an entry by
        // multiplying: 10 digits, a space, 5 digits, a space, "n" and a two-byte line end. Offset
        // 1234 becomes "0000001234 00000 n", then a space and a line feed.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets[size_t(number)]));
        out.append(line, 20);
    }
    out += "trailer\n<< /Size " + QByteArray::number(total) + " /Root " + QByteArray::number(root) + " 0 R";
    // An info of 0 means there is none, the same meaning referenceOf gives it, and the entry is
    // left out.
    if (info > 0)
        out += " /Info " + QByteArray::number(info) + " 0 R";
    if (!id.isEmpty())
        out += " /ID " + id;
    out += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

} // namespace platform::printedpdf
