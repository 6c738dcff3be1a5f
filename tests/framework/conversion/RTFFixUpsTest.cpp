// Rewrites of raw RTF around the platform's reader and writer: default font, right indents, highlights,
// full font names and links to project items and bookmarks.
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "platform/text/FontManager.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace Surgery = JXMutableStringRTFHelperMethods;

namespace {

// One row of a rewrite table: name is printed when the row fails, and expected is the whole text
// after the call. A row whose input equals expected checks that the rewrite leaves the text alone.
struct RewriteCase {
    const char* name;
    QString input;
    QString expected;
};

// Each row runs on a fresh copy because the rewrite works in place. EXPECT_EQ lets the remaining
// rows run after one has failed.
void expectRewrites(const std::vector<RewriteCase>& cases, const std::function<void(QString&)>& rewrite)
{
    for (const RewriteCase& c : cases) {
        QString rtf = c.input;
        rewrite(rtf);
        EXPECT_EQ(rtf, c.expected) << c.name;
    }
}

TEST(RTFFixUps, DefaultFontBecomesFontZero)
{
    // \deff2 makes font 2 the default, so \f0 becomes \f2 and \f2 becomes \f0 in table and body
    // together; replacing one after the other would merge both fonts under one number. The
    // upper-case \F2 is matched too and comes out as \f0.
    const QString swapped = QStringLiteral(
        R"({\rtf1\ansi\deff2{\fonttbl{\f0\fswiss Helvetica;}{\f2\froman Times;}}\pard\f0\fs20 A \f2 B \f20 C\F2\par})");
    const QString unchanged = QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Helvetica;}}\pard\f0 A})");
    // Without \deff nothing is renumbered. In the last row there is no font 0 to exchange with, so
    // \f1 just becomes \f0, while \\f1 is an escaped backslash followed by plain letters.
    expectRewrites(
        {
            {"fonts 0 and 2 exchange numbers; \\fs20 and \\f20 stay", swapped,
                QStringLiteral(
                    R"({\rtf1\ansi\deff0{\fonttbl{\f2\fswiss Helvetica;}{\f0\froman Times;}}\pard\f2\fs20 A \f0 B \f20 C\f0\par})")},
            {"default font 0", unchanged, unchanged},
            {"no default font", QStringLiteral(R"({\rtf1{\fonttbl{\f2 Times;}}\f2 A})"),
                QStringLiteral(R"({\rtf1{\fonttbl{\f2 Times;}}\f2 A})")},
            {"escaped words are text", QStringLiteral(R"({\rtf1\deff1{\fonttbl{\f1 T;}}\f1 \\f1 x})"),
                QStringLiteral(R"({\rtf1\deff0{\fonttbl{\f0 T;}}\f0 \\f1 x})")},
        },
        Surgery::fixUpRTFDefaultFont);
}

TEST(RTFFixUps, RightIndentsAndHighlights)
{
    // The space after \ri0 may go only where something else ends the word before it. \pard\ri0 \qc
    // closes up to \pard\qc, but \pard\ri0 text must keep the space, or a reader would see the
    // single word \pardtext.
    expectRewrites(
        {
            {"space and backslash", QStringLiteral(R"(\pard\ri0 \qc X)"), QStringLiteral(R"(\pard\qc X)")},
            {"brace", QStringLiteral(R"({\b\ri0}X)"), QStringLiteral(R"({\b}X)")},
            {"space and text", QStringLiteral(R"(\pard\ri0 text)"), QStringLiteral(R"(\pard text)")},
            {"longer number", QStringLiteral(R"(\ri05 x)"), QStringLiteral(R"(\ri05 x)")},
            {"escaped", QStringLiteral(R"(\\ri0 x)"), QStringLiteral(R"(\\ri0 x)")},
            {"at the end", QStringLiteral(R"(x\ri0)"), QStringLiteral(R"(x\ri0)")},
        },
        Surgery::fixUpRTFRightMargins);
    // A bare \cb needs something to end it: \cbNormal would be another word and \cb-1 would carry
    // the parameter minus one, so a space goes in. A brace or the end of the text already ends the
    // word.
    expectRewrites(
        {
            {"number kept", QStringLiteral(R"(\highlight3 x\highlight12 y)"), QStringLiteral(R"(\cb3 x\cb12 y)")},
            {"zero is no colour", QStringLiteral(R"(\highlight0 x)"), QStringLiteral(R"(\cb x)")},
            {"no number", QStringLiteral(R"(\highlight x)"), QStringLiteral(R"(\highlight x)")},
            // Zero followed by what would lengthen the word keeps it delimited.
            {"zero before a letter", QStringLiteral(R"(\highlight0Normal)"), QStringLiteral(R"(\cb Normal)")},
            {"zero before a minus", QStringLiteral(R"(\highlight0-1)"), QStringLiteral(R"(\cb -1)")},
            {"zero before a brace", QStringLiteral(R"(\highlight0{\b x})"), QStringLiteral(R"(\cb{\b x})")},
            {"zero at the end", QStringLiteral(R"(x\highlight0)"), QStringLiteral(R"(x\cb)")},
        },
        Surgery::changeRTFHighlightsToRTFBackgroundColors);
    // With the Word flag only the exact number 1 turns into 0. \cb12 starts with the same digit
    // but keeps its number, and \cbpat3 is a different word.
    expectRewrites(
        {
            {"Word: 1 is none", QStringLiteral(R"(\cb1 x\cb2 y\cb12 z\cbpat3 w)"),
                QStringLiteral(R"(\highlight0 x\highlight2 y\highlight12 z\cbpat3 w)")},
        },
        [](QString& rtf) { Surgery::changeRTFBackgroundColorsToRTFHighlightsForMSWord(rtf, true); });
    expectRewrites({{"not Word", QStringLiteral(R"(\cb1 x)"), QStringLiteral(R"(\highlight1 x)")}},
        [](QString& rtf) { Surgery::changeRTFBackgroundColorsToRTFHighlightsForMSWord(rtf, false); });
}

TEST(RTFFixUps, FontTableGetsFullNames)
{
    // A face whose PostScript name differs from its full name, whichever fonts the machine has.
    QString postScript;
    QString full;
    for (const QString& family : platform::FontManager::availableFontFamilies()) {
        for (const platform::FontFace& face : platform::FontManager::availableMembersOfFontFamily(family)) {
            // A semicolon ends a font table entry, so a name holding one would break the table
            // built below.
            const std::optional<QFont> font = platform::FontManager::fontWithName(face.postScriptName, 12);
            if (!font || face.postScriptName.contains(u' ') || face.postScriptName.contains(u';'))
                continue;
            const QString name = platform::FontManager::fullName(*font);
            if (!name.isEmpty() && name != face.postScriptName
                && platform::FontManager::fontFormat(*font) == u"TrueType") {
                postScript = face.postScriptName;
                full = name;
                break;
            }
        }
        if (!postScript.isEmpty())
            break;
    }
    if (postScript.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "no TrueType face whose PostScript and full names differ";
    // Font 0 holds the PostScript name, font 1 a name meant to match no font, and font 2 a name
    // that is already full. Only the first entry is expected to change.
    const QString table = QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 %1;\\f1\\fnil\\fcharset0 "
                                         "NoSuchFontAnywhere;\\f2\\fnil\\fcharset0 %2;}}");
    QString alternative = table.arg(postScript, full);
    Surgery::fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(alternative, false, false);
    // With the first flag off the PostScript name stays and the full name is added after it as an
    // \falt alternative; with it on, further down, the full name takes its place.
    EXPECT_EQ(alternative, table.arg(postScript + QStringLiteral("{\\*\\falt ") + full + u'}', full));
    QString replaced = table.arg(postScript, full);
    Surgery::fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(replaced, true, true);
    EXPECT_EQ(replaced, table.arg(full, full));

    // An entry without a space after its last word ends the work on the table.
    QString broken = QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fnil;\\f1\\fnil %1;}}").arg(postScript);
    // The second entry is well formed and names a face the call could replace, so an unchanged
    // text shows that the work stops at the broken entry instead of skipping it.
    const QString before = broken;
    Surgery::fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(broken, true, false);
    EXPECT_EQ(broken, before);
}

TEST(RTFFixUps, ItemLinksAndBookmarkLinks)
{
    // The instruction sits in one piece inside its own group, so there is nothing to join and even
    // the inner braces have to survive.
    const QString whole
        = QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "x-plumener-item:///A1B2"}}{\fldrslt Scene}})");
    // A split address is joined from its groups and the inner braces go: the pieces ending in ///,
    // A1 and B2 give A1B2. \'31 is the hexadecimal escape for the character 1. The web link is
    // split the same way but stays, as it has another scheme.
    expectRewrites(
        {
            {"split instruction",
                QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "x-plumener-item:///}{A1}{B2"}}{\fldrslt Scene}})"),
                QStringLiteral(R"({\field{\*\fldinst HYPERLINK "x-plumener-item:///A1B2"}{\fldrslt Scene}})")},
            {"escaped characters",
                QStringLiteral(R"({\field{\*\fldinst HYPERLINK "x-plumener-item:///A\'31B2"}{\fldrslt S}})"),
                QStringLiteral(R"({\field{\*\fldinst HYPERLINK "x-plumener-item:///A1B2"}{\fldrslt S}})")},
            {"whole instruction", whole, whole},
            {"web link", QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "http://}{x.org"}}{\fldrslt S}})"),
                QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "http://}{x.org"}}{\fldrslt S}})")},
        },
        Surgery::fixUpPlumenerHyperlinks);
    // The quotes and the scheme go, and the field switch is written as \\l because a literal
    // backslash has to be escaped in RTF. Two links in one text check that the work goes on after
    // the first.
    expectRewrites(
        {
            {"bookmark",
                QStringLiteral(
                    R"({\field{\*\fldinst{HYPERLINK "bkmklink://Chapter2"}}{\fldrslt see}} {\field{\*\fldinst{HYPERLINK "bkmklink://End"}}{\fldrslt end}})"),
                QStringLiteral(
                    R"({\field{\*\fldinst{HYPERLINK \\l Chapter2}}{\fldrslt see}} {\field{\*\fldinst{HYPERLINK \\l End}}{\fldrslt end}})")},
            {"web link", QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "http://x.org"}}{\fldrslt x}})"),
                QStringLiteral(R"({\field{\*\fldinst{HYPERLINK "http://x.org"}}{\fldrslt x}})")},
        },
        Surgery::updateInternalRTFHyperlinks);
    // The brace and \fonttbl take up characters 0 to 8, so \f2 is found at 9 with length 3.
    const QString fonts = QStringLiteral(R"({\fonttbl\f2 A;\f20 B;}\f20 x\f2)");
    EXPECT_EQ(
        JXStringRTFHelperMethods::rangeOfFontWithNumber_options_range(fonts, 2, 0, platform::Range(0, fonts.size())),
        platform::Range(9, 3));
    // Searching from 12 passes over both \f20 words and finds the closing \f2. The location counts
    // from the start of the text, not from the start of the searched range.
    EXPECT_EQ(JXStringRTFHelperMethods::rangeOfFontWithNumber_options_range(
                  fonts, 2, 0, platform::Range(12, fonts.size() - 12)),
        platform::Range(fonts.size() - 3, 3));
}

} // namespace
