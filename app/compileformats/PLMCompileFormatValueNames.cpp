/*
 * Converts enumerated compile options between their stored numbers and the names a format file
 * holds, in both directions. Most kinds go through constant tables that the writing and reading
 * functions share, so a name added to a table works both ways at once. The e-book styles bypass
 * those tables and are passed to JXCSSHelper together with an output type. The functions keep no
 * state besides the tables, so calls may come in any order. Unknown input raises no error here: it
 * falls back, so a number a table lacks does not survive a write and a read.
 */
#include "PLMCompileFormatValueNames.h"

#include "framework/conversion/JXCSSHelper.h"

#include <vector>

namespace compileformatvaluenames {

// The name is the exact spelling written to the file. It must stay within Latin-1, because both
// lookups convert it with fromLatin1.
struct NamedValue {
    qint64 value;
    const char* name;
};

// A table: its names in number order, the name written for a number it lacks, and the number read for text
// that matches no name.
struct NameTable {
    // Lookups scan for a match instead of indexing, so the order is free and numbers may have
    // gaps; the style type table puts 0 last.
    std::vector<NamedValue> names;
    const char* fallbackName;
    // Kept apart from the fallback name because the two need not agree: the recto/verso table
    // pairs "Verso" with 0, which is the number of "Recto".
    qint64 fallbackValue;
};

// Gives null for None and for the e-book styles, which have no table here. The result points to a
// static object, so it stays valid after the call and must not be deleted.
const NameTable* table(PLMCompileFormatNameTable which)
{
    // The function-local statics are built on the first call, whichever table it asks for, and
    // then reused.
    static const NameTable titleCase {
        {{0, "Normal"}, {1, "Uppercase"}, {2, "SmallCaps"}, {3, "Lowercase"}}, "Normal", 0};
    // Unrecognised text reads as 1 and not 0, so a misspelt separator becomes "Single" instead of
    // "Custom".
    static const NameTable separatorType {{{0, "Custom"}, {1, "Single"}, {2, "Double"}, {3, "PageBreak"}}, "Single", 1};
    static const NameTable plainTextType {
        {{0, "Para"}, {1, "Spacing+Indents"}, {2, "Script"}, {3, "Script+Margin"}}, "Para", 0};
    static const NameTable styleType {{{1, "Char"}, {2, "Para"}, {0, "Para+Char"}}, "Para+Char", 0};
    static const NameTable headIndents {
        {{1, "FirstParagraph"}, {2, "AfterEmptyLines"}, {3, "AfterOtherElements"}, {0, "None"}}, "None", 0};
    // Only reading uses this table, since nameForValue answers for this kind before the lookup;
    // the fallback name here is therefore not what gets written.
    static const NameTable rectoVerso {{{0, "Recto"}, {1, "Verso"}}, "Verso", 0};
    static const NameTable footnoteStyle {
        {{0, "Arabic"}, {1, "Lower-Alpha"}, {2, "Upper-Alpha"}, {3, "Lower-Roman"}, {4, "Upper-Roman"}, {5, "Chicago"}},
        "Arabic", 0};
    static const NameTable endnotesPlacement {
        {{0, "End"}, {1, "PageBreaks"}, {2, "LastPageBreak"}, {3, "EndnotesMarker"}}, "End", 0};
    static const NameTable dividerStyle {{{0, "Default"}, {1, "None"}, {2, "PageWidth"}, {3, "Center"}}, "Default", 0};
    static const NameTable annotations {
        {{0, "Comments"}, {1, "Inline"}, {2, "Footnotes"}, {3, "Endnotes"}}, "Comments", 0};
    static const NameTable restart {{{0, "Continuous"}, {1, "ByPage"}, {2, "BySection"}}, "Continuous", 0};
    static const NameTable units {{{0, "CM"}, {1, "Inches"}, {2, "Picas"}, {3, "Points"}}, "CM", 0};
    static const NameTable columnStart {
        {{0, "FirstPage"}, {1, "AfterFirstDoc"}, {2, "AfterFrontMatter"}}, "FirstPage", 0};
    // Text that matches nothing reads as 3, "Memoir", and an unlisted number such as 9 is written
    // "Memoir" too.
    static const NameTable latexClass {
        {{0, "Custom"}, {1, "None"}, {2, "Article"}, {3, "Memoir"}, {4, "Manuscript"}, {5, "Tufte Book"}}, "Memoir", 3};
    static const NameTable postProcessType {{{0, "Script"}, {1, "Path"}}, "Script", 0};
    static const NameTable cssSource {{{0, "Default"}, {1, "UseCustom"}, {2, "AppendCustom"}}, "Default", 0};

    switch (which) {
    case PLMCompileFormatNameTable::TitleCase:
        return &titleCase;
    case PLMCompileFormatNameTable::SeparatorType:
        return &separatorType;
    case PLMCompileFormatNameTable::PlainTextConversionType:
        return &plainTextType;
    case PLMCompileFormatNameTable::StyleType:
        return &styleType;
    case PLMCompileFormatNameTable::HeadIndentsOverride:
        return &headIndents;
    case PLMCompileFormatNameTable::RectoVerso:
        return &rectoVerso;
    case PLMCompileFormatNameTable::FootnoteStyle:
        return &footnoteStyle;
    case PLMCompileFormatNameTable::EndnotesPlacement:
        return &endnotesPlacement;
    case PLMCompileFormatNameTable::FootnoteDividerStyle:
        return &dividerStyle;
    case PLMCompileFormatNameTable::AnnotationsConversionType:
        return &annotations;
    case PLMCompileFormatNameTable::FootnoteRestartOption:
        return &restart;
    case PLMCompileFormatNameTable::MeasurementUnits:
        return &units;
    case PLMCompileFormatNameTable::ColumnStartLocation:
        return &columnStart;
    case PLMCompileFormatNameTable::LatexClass:
        return &latexClass;
    case PLMCompileFormatNameTable::PostProcessType:
        return &postProcessType;
    case PLMCompileFormatNameTable::CSSSource:
        return &cssSource;
    // A new enumerator without a case above ends up here: it would be written as an empty string
    // and read as 0.
    default:
        return nullptr;
    }
}

// JXCSSHelper's own numbering, not that of PLMCompileOutputType, where 1 is PDF and ePub 3 is 11;
// the two must not be mixed.
constexpr qint64 EPubOutputType = 1;

} // namespace compileformatvaluenames

namespace PLMCompileFormatValueNames {

// Kinds with a rule of their own return from the switch, and the rest fall through to the table
// scan. For title case, 2 gives "SmallCaps", while 7 gives "Normal" and so reads back as 0.
QString nameForValue(PLMCompileFormatNameTable which, qint64 value)
{
    using namespace compileformatvaluenames;
    switch (which) {
    case PLMCompileFormatNameTable::EBookTableStyle:
        return JXCSSHelper::nameOfTableStyle(value);
    case PLMCompileFormatNameTable::EPubNumberedListStyle:
        return JXCSSHelper::nameOfNumberedListStyle_outputType(value, EPubOutputType);
    case PLMCompileFormatNameTable::KindleNumberedListStyle:
        return JXCSSHelper::nameOfNumberedListStyle_outputType(value, JXCSSHelper::KindleOutputType);
    case PLMCompileFormatNameTable::EPubBulletsStyle:
        return JXCSSHelper::nameOfBulletsStyle_outputType(value, EPubOutputType);
    case PLMCompileFormatNameTable::KindleBulletsStyle:
        return JXCSSHelper::nameOfBulletsStyle_outputType(value, JXCSSHelper::KindleOutputType);
    // A threshold instead of a lookup: -3 is written "Recto" and 5 "Verso", which read back as 0
    // and 1.
    case PLMCompileFormatNameTable::RectoVerso:
        // Recto below 1, verso from 1 on.
        return value < 1 ? QStringLiteral("Recto") : QStringLiteral("Verso");
    default:
        break;
    }
    const NameTable* names = table(which);
    if (!names)
        return QString();
    for (const NamedValue& entry : names->names) {
        if (entry.value == value)
            return QString::fromLatin1(entry.name);
    }
    return QString::fromLatin1(names->fallbackName);
}

// The e-book cases must mirror those in nameForValue, with the same output type, or a style would
// be written under one catalogue and read under another.
qint64 valueForName(PLMCompileFormatNameTable which, const QString& name)
{
    using namespace compileformatvaluenames;
    switch (which) {
    case PLMCompileFormatNameTable::EBookTableStyle:
        return JXCSSHelper::tableStyleForName(name);
    case PLMCompileFormatNameTable::EPubNumberedListStyle:
        return JXCSSHelper::numberedListStyleForName_outputType(name, EPubOutputType);
    case PLMCompileFormatNameTable::KindleNumberedListStyle:
        return JXCSSHelper::numberedListStyleForName_outputType(name, JXCSSHelper::KindleOutputType);
    case PLMCompileFormatNameTable::EPubBulletsStyle:
        return JXCSSHelper::bulletsStyleForName_outputType(name, EPubOutputType);
    case PLMCompileFormatNameTable::KindleBulletsStyle:
        return JXCSSHelper::bulletsStyleForName_outputType(name, JXCSSHelper::KindleOutputType);
    default:
        break;
    }
    const NameTable* names = table(which);
    if (!names)
        return 0;
    // Both sides are lower-cased, so "SMALLCAPS" reads as 2. Spaces are not trimmed: " Uppercase"
    // matches nothing and gives 0. Empty text also matches no entry and takes the fallback.
    const QString lower = name.toLower();
    for (const NamedValue& entry : names->names) {
        if (lower == QString::fromLatin1(entry.name).toLower())
            return entry.value;
    }
    return names->fallbackValue;
}

} // namespace PLMCompileFormatValueNames
