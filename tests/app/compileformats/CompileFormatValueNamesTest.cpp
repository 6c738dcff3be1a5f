// The value-name tables of the compile format file: every name both ways, in any letter case, and the
// fallbacks for an unknown text and a number out of range.
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"

#include <gtest/gtest.h>

// Each row pairs the two directions of one table. A name's position in the list is its number, so
// a new name has to be added at the position of its stored number.
TEST(CompileFormatValueNames, EveryTableBothWaysWithItsFallbacks)
{
    using M = PLMCompileFormatDataManager;
    const struct {
        const char* table;
        QString (*name)(qint64);
        qint64 (*value)(const QString&);
        QStringList names; // the names of 0, 1, 2 ...
        QString fallbackName;
        // The fallback is not the first name everywhere: an unknown separator type reads as 1,
        // Single, and an unknown LaTeX class as 3, Memoir.
        qint64 fallbackValue;
    } tables[] = {
        {"title case", M::stringValueForTitleCase, M::titleCaseForStringValue,
            {"Normal", "Uppercase", "SmallCaps", "Lowercase"}, "Normal", 0},
        {"separator type", M::stringValueForSeparatorType, M::separatorTypeForStringValue,
            {"Custom", "Single", "Double", "PageBreak"}, "Single", 1},
        {"plain-text conversion", M::stringValueForPlainTextType, M::plainTextTypeForStringValue,
            {"Para", "Spacing+Indents", "Script", "Script+Margin"}, "Para", 0},
        {"footnote style", M::stringValueForFootnoteStyle, M::footnoteStyleForStringValue,
            {"Arabic", "Lower-Alpha", "Upper-Alpha", "Lower-Roman", "Upper-Roman", "Chicago"}, "Arabic", 0},
        {"endnotes placement", M::stringValueForEndnotesPlacement, M::endnotesPlacementForStringValue,
            {"End", "PageBreaks", "LastPageBreak", "EndnotesMarker"}, "End", 0},
        {"footnote divider", M::stringValueForFootnotesDividerStyle, M::footnoteDividerStyleForStringValue,
            {"Default", "None", "PageWidth", "Center"}, "Default", 0},
        {"annotations", M::stringValueForAnnotationsConversionType, M::annotationsConversionTypeForStringValue,
            {"Comments", "Inline", "Footnotes", "Endnotes"}, "Comments", 0},
        {"footnote restart", M::stringValueForFootnoteRestartOption, M::footnoteRestartOptionForStringValue,
            {"Continuous", "ByPage", "BySection"}, "Continuous", 0},
        {"measurement units", M::stringValueForMeasurementUnits, M::measurementUnitsForStringValue,
            {"CM", "Inches", "Picas", "Points"}, "CM", 0},
        {"column start", M::stringValueForColumnStartLocation, M::columnStartLocationForStringValue,
            {"FirstPage", "AfterFirstDoc", "AfterFrontMatter"}, "FirstPage", 0},
        {"LaTeX class", M::stringValueForLatexClass, M::latexClassForStringValue,
            {"Custom", "None", "Article", "Memoir", "Manuscript", "Tufte Book"}, "Memoir", 3},
        {"post-processing", M::stringValueForPostProcessType, M::postProcessTypeForStringValue, {"Script", "Path"},
            "Script", 0},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        for (qsizetype number = 0; number < t.names.size(); ++number) {
            const QString& name = t.names.at(number);
            EXPECT_EQ(t.name(number), name);
            EXPECT_EQ(t.value(name), number);
            // Writing gives the exact spelling, while reading ignores case: SMALLCAPS and
            // smallcaps both read as 2.
            EXPECT_EQ(t.value(name.toUpper()), number);
            EXPECT_EQ(t.value(name.toLower()), number);
        }
        // The size of the list is the first number past the table, so title case 4 must give
        // Normal. The check also fails when a table gains a name that this list lacks, because
        // that number then has a name of its own.
        EXPECT_EQ(t.name(t.names.size()), t.fallbackName);
        // The lower bound is checked apart from the upper one, as a negative number must not be
        // used as an index.
        EXPECT_EQ(t.name(-1), t.fallbackName);
        EXPECT_EQ(t.value(QStringLiteral("unknown")), t.fallbackValue);
        // A null string is treated like an unknown text.
        EXPECT_EQ(t.value(QString()), t.fallbackValue);
    }
}

TEST(CompileFormatValueNames, CompileFileTypesByTheirStoredStrings)
{
    using S = PLMProjectCompileSettingsDataManager;
    // The numbers are written out because they have gaps, such as 15 and 18 to 29, so a position
    // in the list cannot stand for the type.
    const struct {
        qint64 type;
        const char* text;
    } stored[] = {{0, "Print"}, {1, "pdf"}, {2, "rtf"}, {3, "rtfd"}, {4, "docx"}, {5, "doc"}, {6, "odt"}, {7, "txt"},
        {8, "html"}, {9, "fdx"}, {10, "Fountain"}, {11, "epub3"}, {12, "epub2"}, {13, "kf8"}, {14, "mobi"},
        {16, "webarchive"}, {17, "fcf"}, {30, "mmd"}, {31, "mmd-latex"}, {32, "mmd-odt"}, {33, "mmd-html"},
        {34, "mmd-odf"}, {35, "mmd-pdf"}, {50, "pandoc-docx"}, {51, "pandoc-docbook"}, {52, "pandoc-epub"}};
    for (const auto& [type, text] : stored) {
        // Written strings are compared with their exact case: Print and Fountain begin with a
        // capital, while pdf and docx do not.
        EXPECT_EQ(S::fileTypeStringForCompileFileType(type), QLatin1String(text));
        // Reading is tried in upper case, so DOCX must give 4 and EPUB3 must give 11.
        EXPECT_EQ(S::compileFileTypeForFileTypeString(QString::fromLatin1(text).toUpper()), type) << text;
    }
    // Web archive and FCF have names of their own; a type without one is written "Print" and is left out of
    // the lists keyed by type.
    for (const qint64 unnamed : {15, 29, 36, 53}) {
        // Print is also the string of type 0, so 15 written this way would come back as 0. A
        // caller has to ask compileFileTypeHasOwnString first to avoid losing the number.
        EXPECT_EQ(S::fileTypeStringForCompileFileType(unnamed), QStringLiteral("Print")) << unnamed;
        EXPECT_FALSE(S::compileFileTypeHasOwnString(unnamed)) << unnamed;
    }
    EXPECT_TRUE(S::compileFileTypeHasOwnString(17));
    EXPECT_EQ(S::compileFileTypeForFileTypeString(QStringLiteral("fountain")), 10);
    EXPECT_EQ(S::compileFileTypeForFileTypeString(QStringLiteral("Pdf")), 1);
    // Unknown and null texts read as 0, the same number as a real Print, so the result alone does
    // not show that the text was bad.
    EXPECT_EQ(S::compileFileTypeForFileTypeString(QStringLiteral("unknown")), 0);
    EXPECT_EQ(S::compileFileTypeForFileTypeString(QString()), 0);
}

// The names the code uses must be the numbers the files store: each enumerator is written as its type's string
// and read back to itself; a number without an enumerator passes through unchanged and is written "Print".
TEST(CompileFormatValueNames, OutputTypeNamesAreTheStoredNumbers)
{
    using S = PLMProjectCompileSettingsDataManager;
    using T = PLMCompileOutputType;
    // LRF is left out here because it has no string of its own; it is checked after the loop.
    const std::pair<T, const char*> stored[]
        = {{T::Print, "Print"}, {T::PDF, "pdf"}, {T::RTF, "rtf"}, {T::RTFD, "rtfd"}, {T::DOCX, "docx"}, {T::DOC, "doc"},
            {T::ODT, "odt"}, {T::PlainText, "txt"}, {T::HTML, "html"}, {T::FinalDraftFDX, "fdx"},
            {T::Fountain, "Fountain"}, {T::EPub3, "epub3"}, {T::EPub2, "epub2"}, {T::KindleKF8, "kf8"},
            {T::KindleMobi, "mobi"}, {T::WebArchive, "webarchive"}, {T::FinalDraftFCF, "fcf"},
            {T::MultiMarkdown, "mmd"}, {T::MultiMarkdownLaTeX, "mmd-latex"}, {T::MultiMarkdownODT, "mmd-odt"},
            {T::MultiMarkdownHTML, "mmd-html"}, {T::MultiMarkdownFlatODT, "mmd-odf"}, {T::MultiMarkdownPDF, "mmd-pdf"},
            {T::PandocDOCX, "pandoc-docx"}, {T::PandocDocBook, "pandoc-docbook"}, {T::PandocEPub, "pandoc-epub"}};
    for (const auto& [type, text] : stored) {
        // The enumerator's code is unsigned while the settings manager works with signed numbers,
        // hence the casts in both directions.
        const quint64 code = compileOutputTypeCode(type);
        EXPECT_TRUE(isKnownCompileOutputType(code)) << text;
        EXPECT_EQ(S::fileTypeStringForCompileFileType(qint64(code)), QLatin1String(text));
        EXPECT_EQ(compileOutputTypeFromCode(quint64(S::compileFileTypeForFileTypeString(QLatin1String(text)))), type)
            << text;
    }
    // Being a known type and having a stored string are separate matters: LRF is known, yet it
    // must stay out of lists keyed by string.
    EXPECT_TRUE(isKnownCompileOutputType(compileOutputTypeCode(T::LRF)));
    EXPECT_FALSE(S::compileFileTypeHasOwnString(qint64(compileOutputTypeCode(T::LRF))));
    // These are the edges of the gaps: 18 follows 17, 29 precedes 30, 36 follows 35, 49 precedes
    // 50 and 53 follows 52. The last value has all bits set, the largest code there is.
    for (const quint64 unknown : {18ull, 29ull, 36ull, 49ull, 53ull, ~0ull}) {
        EXPECT_FALSE(isKnownCompileOutputType(unknown)) << unknown;
        // The number survives the trip through the enumeration, so a type that the program does
        // not know is not changed by handling it.
        EXPECT_EQ(compileOutputTypeCode(compileOutputTypeFromCode(unknown)), unknown);
        // An unknown type is written as Print but must not compare equal to it.
        EXPECT_FALSE(unknown == T::Print) << unknown;
    }
    // A negative number read from an old file names no type either.
    EXPECT_EQ(S::fileTypeStringForCompileFileType(-1), QStringLiteral("Print"));
    // As an unsigned code, -1 is the all-bits value of the loop above; here it is passed as a
    // signed number.
    EXPECT_FALSE(S::compileFileTypeHasOwnString(-1));
}
