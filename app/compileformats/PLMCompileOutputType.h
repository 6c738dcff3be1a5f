#pragma once

#include <QtGlobal>

#include <compare>

// What a compile writes. The values are the numbers the compile settings and format files store (through
// their names, PLMProjectCompileSettingsDataManager::fileTypeStringForCompileFileType) and the compile
// window's file-type pop-up carries as item data, so they never change. The engine and the window keep the
// type as a number, as it is stored; a number without an enumerator (an older or newer program's type)
// still passes through unchanged and matches none of them.
enum class PLMCompileOutputType : quint64 {
    Print = 0,
    PDF = 1,
    RTF = 2,
    RTFD = 3,
    DOCX = 4,
    DOC = 5,
    ODT = 6,
    PlainText = 7,
    HTML = 8,
    FinalDraftFDX = 9,
    Fountain = 10,
    EPub3 = 11,
    EPub2 = 12,
    KindleKF8 = 13,
    KindleMobi = 14,
    LRF = 15,
    WebArchive = 16,
    FinalDraftFCF = 17,
    MultiMarkdown = 30,
    MultiMarkdownLaTeX = 31,
    MultiMarkdownODT = 32,
    MultiMarkdownHTML = 33,
    MultiMarkdownFlatODT = 34,
    MultiMarkdownPDF = 35,
    PandocDOCX = 50,
    PandocDocBook = 51,
    PandocEPub = 52,
};

// The stored number of a type.
constexpr quint64 compileOutputTypeCode(PLMCompileOutputType type)
{
    return static_cast<quint64>(type);
}

// The type of a stored number. Every number converts (the enum holds any 64-bit value), so an unknown one
// keeps its number and behaves as before: it equals no enumerator.
constexpr PLMCompileOutputType compileOutputTypeFromCode(quint64 code)
{
    return static_cast<PLMCompileOutputType>(code);
}

// Whether the number is one of the types above.
constexpr bool isKnownCompileOutputType(quint64 code)
{
    switch (compileOutputTypeFromCode(code)) {
    case PLMCompileOutputType::Print:
    case PLMCompileOutputType::PDF:
    case PLMCompileOutputType::RTF:
    case PLMCompileOutputType::RTFD:
    case PLMCompileOutputType::DOCX:
    case PLMCompileOutputType::DOC:
    case PLMCompileOutputType::ODT:
    case PLMCompileOutputType::PlainText:
    case PLMCompileOutputType::HTML:
    case PLMCompileOutputType::FinalDraftFDX:
    case PLMCompileOutputType::Fountain:
    case PLMCompileOutputType::EPub3:
    case PLMCompileOutputType::EPub2:
    case PLMCompileOutputType::KindleKF8:
    case PLMCompileOutputType::KindleMobi:
    case PLMCompileOutputType::LRF:
    case PLMCompileOutputType::WebArchive:
    case PLMCompileOutputType::FinalDraftFCF:
    case PLMCompileOutputType::MultiMarkdown:
    case PLMCompileOutputType::MultiMarkdownLaTeX:
    case PLMCompileOutputType::MultiMarkdownODT:
    case PLMCompileOutputType::MultiMarkdownHTML:
    case PLMCompileOutputType::MultiMarkdownFlatODT:
    case PLMCompileOutputType::MultiMarkdownPDF:
    case PLMCompileOutputType::PandocDOCX:
    case PLMCompileOutputType::PandocDocBook:
    case PLMCompileOutputType::PandocEPub:
        return true;
    }
    return false;
}

// A stored number against a type, so that code holding the number reads the type's name.
constexpr bool operator==(quint64 code, PLMCompileOutputType type)
{
    return code == compileOutputTypeCode(type);
}

// Stored order, for the code that asks for every type from one on (the MultiMarkdown and Pandoc outputs).
constexpr auto operator<=>(quint64 code, PLMCompileOutputType type)
{
    return code <=> compileOutputTypeCode(type);
}

// Whether the number lies from first to last in stored order (the rich-text types, the e-books, the
// MultiMarkdown outputs are runs of numbers).
constexpr bool isCompileOutputTypeBetween(quint64 code, PLMCompileOutputType first, PLMCompileOutputType last)
{
    return code >= compileOutputTypeCode(first) && code <= compileOutputTypeCode(last);
}

// The MultiMarkdown and Pandoc outputs: every type from MultiMarkdown on.
constexpr bool isMultiMarkdownOutputType(quint64 code)
{
    return code >= PLMCompileOutputType::MultiMarkdown;
}

// The e-books: ePub 3 to LRF in stored order, and Pandoc's ePub.
constexpr bool isEBookOutputType(quint64 code)
{
    return isCompileOutputTypeBetween(code, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF)
        || code == PLMCompileOutputType::PandocEPub;
}

// The e-books written as HTML5 (ePub 3 and Kindle KF8).
constexpr bool isHTML5EBookOutputType(quint64 code)
{
    return code == PLMCompileOutputType::EPub3 || code == PLMCompileOutputType::KindleKF8;
}
