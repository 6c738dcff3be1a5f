#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The tables of enumerated options that a compile format file stores by name. Writing maps a number to its
// name (a number the table lacks gives the table's fallback name); reading compares the lower-cased text with
// the lower-cased names (text that matches none, and no text, give the table's fallback number).
enum class PLMCompileFormatNameTable {
    None,
    TitleCase, // 0 "Normal", 1 "Uppercase", 2 "SmallCaps", 3 "Lowercase"
    SeparatorType, // 0 "Custom", 1 "Single", 2 "Double", 3 "PageBreak"; fallback 1
    PlainTextConversionType, // 0 "Para", 1 "Spacing+Indents", 2 "Script", 3 "Script+Margin"
    StyleType, // 1 "Char", 2 "Para", 0 "Para+Char"
    HeadIndentsOverride, // 1 "FirstParagraph", 2 "AfterEmptyLines", 3 "AfterOtherElements", 0 "None"
    RectoVerso, // 0 "Recto", 1 "Verso"; numbers below 1 are written "Recto", the others "Verso"
    FootnoteStyle, // 0 "Arabic", 1 "Lower-Alpha", 2 "Upper-Alpha", 3 "Lower-Roman", 4 "Upper-Roman", 5 "Chicago"
    EndnotesPlacement, // 0 "End", 1 "PageBreaks", 2 "LastPageBreak", 3 "EndnotesMarker"
    FootnoteDividerStyle, // 0 "Default", 1 "None", 2 "PageWidth", 3 "Center"
    AnnotationsConversionType, // 0 "Comments", 1 "Inline", 2 "Footnotes", 3 "Endnotes"
    FootnoteRestartOption, // 0 "Continuous", 1 "ByPage", 2 "BySection"
    MeasurementUnits, // 0 "CM", 1 "Inches", 2 "Picas", 3 "Points"
    ColumnStartLocation, // 0 "FirstPage", 1 "AfterFirstDoc", 2 "AfterFrontMatter"
    LatexClass, // 0 "Custom", 1 "None", 2 "Article", 3 "Memoir", 4 "Manuscript", 5 "Tufte Book"; fallback 3
    PostProcessType, // 0 "Script", 1 "Path"
    CSSSource, // 0 "Default", 1 "UseCustom", 2 "AppendCustom"
    // The e-book table, list and bullet styles, named by the e-book stylesheet's catalogue (JXCSSHelper).
    EBookTableStyle,
    EPubNumberedListStyle,
    KindleNumberedListStyle,
    EPubBulletsStyle,
    KindleBulletsStyle,
};

namespace PLMCompileFormatValueNames {

PLM_EXPORT QString nameForValue(PLMCompileFormatNameTable table, qint64 value);
PLM_EXPORT qint64 valueForName(PLMCompileFormatNameTable table, const QString& name);

} // namespace PLMCompileFormatValueNames
