#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

// Reading PDF files as the program's printer (Qt's PDF engine) writes them: one classic cross-reference table,
// no object streams, pages in one flat tree. Enough to join such files and to add to their pages, not a
// reader of PDF files in general.
namespace platform::printedpdf {

// One in-use object of a file: where "N G obj" starts.
struct PrintedObject {
    int number = 0;
    qint64 offset = 0;
};

// A file as the printer wrote it: its bytes, objects in use, and its trailer's entries.
struct PrintedPDFFile {
    QByteArray bytes;
    qint64 xrefOffset = 0;
    int size = 0;
    int root = 0;
    int info = 0;
    int pages = 0;
    QByteArray id;
    std::vector<PrintedObject> objects;
    std::vector<qint64> offsetOf; // by object number, -1 where none
};

PLM_PLATFORM_EXPORT bool isWhite(char c);
PLM_PLATFORM_EXPORT bool isDelimiter(char c);
PLM_PLATFORM_EXPORT qint64 skipWhite(const QByteArray& b, qint64 at);
PLM_PLATFORM_EXPORT bool keywordAt(const QByteArray& b, qint64 at, const char* keyword);
// A non-negative integer at at; its end in end.
PLM_PLATFORM_EXPORT std::optional<qint64> integerAt(const QByteArray& b, qint64 at, qint64* end);
// Where the value starting at at ends (a dictionary, array, string, name, number, keyword or reference is
// read as its tokens); nullopt when it is not one.
PLM_PLATFORM_EXPORT std::optional<qint64> valueEnd(const QByteArray& b, qint64 at, int depth = 0);
// Where the key (a name, "/Length" not "/Length1") is in the text; -1 when it is not.
PLM_PLATFORM_EXPORT qsizetype keyIn(const QByteArray& text, const char* key, qsizetype from = 0);
// The value of key in a dictionary's text as its start and end; nullopt when the key is not there.
PLM_PLATFORM_EXPORT std::optional<std::pair<qint64, qint64>> valueOfKey(const QByteArray& dictionary, const char* key);
// The object number a trailer or dictionary entry refers to ("/Key N G R"), 0 when none.
PLM_PLATFORM_EXPORT int referenceOf(const QByteArray& dictionary, const char* key);
// The bytes of the object whose "N G obj" starts at offset, without that line and "endobj": the value and
// any stream. Streams are taken by their /Length (a number or the number object it refers to).
PLM_PLATFORM_EXPORT std::optional<std::pair<qint64, qint64>> objectBody(
    const PrintedPDFFile& part, qint64 offset, qint64* valueStop);
// The value of object number (its dictionary, without any stream); nullopt when it is not in the file.
PLM_PLATFORM_EXPORT std::optional<QByteArray> objectValue(const PrintedPDFFile& part, int number);
// Reads the file's classic cross-reference table and trailer. False when it is not laid out so.
PLM_PLATFORM_EXPORT bool readPrintedPDF(QByteArray bytes, PrintedPDFFile& part);
// The kids of a file's pages tree, as the printer writes it: one level, pages listed in order; the tree's
// dictionary in dictionary.
PLM_PLATFORM_EXPORT std::optional<std::vector<int>> pageKids(const PrintedPDFFile& part, QByteArray* dictionary);
// Appends "number 0 obj body endobj", noting where it starts.
PLM_PLATFORM_EXPORT void appendObject(
    QByteArray& out, std::vector<qint64>& offsets, int number, const QByteArray& body);

// Ends a file whose objects 1 .. offsets.size() - 1 are in out: numbers without an object become null objects
// (one table with no free entries but the first), then the cross-reference table, the trailer naming root,
// info (0: none) and id (empty: none), and where the table starts.
PLM_PLATFORM_EXPORT void appendTableAndTrailer(
    QByteArray& out, std::vector<qint64>& offsets, int root, int info, const QByteArray& id);

} // namespace platform::printedpdf
