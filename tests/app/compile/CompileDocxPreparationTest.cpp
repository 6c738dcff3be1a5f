// The compiled text made ready for the DOCX writer: notes sent to footnotes or endnotes as the options say,
// comments as anchors with their authors, and the section information with its types.
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDocxPreparation.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Attributes.h"

#include <gtest/gtest.h>

using platform::MutableAttributedString;
using platform::Range;

namespace compiledocxpreparationtest {

// "typed linked fromcomment margin footanchor inserted" with a note or comment over each word.
struct NotesText {
    // Ranges are a start and a length, one word each: "margin" starts at 25 and has 6 letters, so
    // Range(25, 6). The spaces between stay bare. If a word changes length, the ranges after it
    // must move, and with them the positions the tests read: 0, 6, 13, 25, 32, 43 and 52.
    NotesText()
        : text(QStringLiteral("typed linked fromcomment margin footanchor inserted unnamed"))
    {
        // The number tells the kinds of note apart. In the tests 1 follows the inline footnotes
        // option, 2 the linked footnotes option and 3 the annotations conversion type.
        text.addAttribute(JXFootnoteAttributeName, 1, Range(0, 5));
        text.addAttribute(JXFootnoteAttributeName, 2, Range(6, 6));
        text.addAttribute(JXFootnoteAttributeName, 3, Range(13, 11));
        margin->setAuthor(QStringLiteral("Ann Editor"));
        text.addAttribute(JXCommentAttributeName, platform::identityValue(margin), Range(25, 6));
        text.addAttribute(JXCommentAttributeName, platform::identityValue(footnote), Range(32, 10));
        text.addAttribute(JXLinkedCommentAttributeName, true, Range(43, 8));
        // The null author is set outright, so the check for a missing author does not depend on
        // what create leaves there.
        unnamed->setAuthor(QString());
        text.addAttribute(JXCommentAttributeName, platform::identityValue(unnamed), Range(52, 7));
        text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("P-1"), Range(0, 5));
    }
    MutableAttributedString text;
    // The initializers of these three run before the constructor body, which can therefore store
    // their identities in the text. As members they live as long as the text that refers to them.
    JXCommentRef margin = JXComment::create(platform::AttributedString(QStringLiteral("Check")));
    JXCommentRef footnote = JXComment::create(platform::AttributedString(QStringLiteral("Note")), true);
    JXCommentRef unnamed = JXComment::create(platform::AttributedString(QStringLiteral("Who?")));
};

// The endnote flag is asked first, so a position with both flags would read as an endnote. With
// neither flag the result is a null string, which matches no expected kind and makes the
// comparison fail.
QString noteKind(const MutableAttributedString& text, qsizetype at)
{
    if (text.attribute(JXDocxInlineEndnoteAttributeName, at).toBool())
        return QStringLiteral("endnote");
    if (text.attribute(JXDocxInlineFootnoteAttributeName, at).toBool())
        return QStringLiteral("footnote");
    return QString();
}

TEST(CompileDocxPreparation, NotesGoWhereTheOptionsSayAndCommentsCarryTheirAuthors)
{
    // One row holds the three settings, then the kind of note expected at 0, 6 and 13, then
    // whether comments become anchors.
    struct Case {
        bool inlineAsEndnotes;
        bool linkedAsEndnotes;
        qint64 conversion;
        const char* typed;
        const char* linked;
        const char* fromComment;
        bool anchors;
    };
    // Each of the first three rows turns one kind of note into an endnote and leaves the other two
    // as footnotes. In the third, conversion type 3 makes the note from a comment an endnote and
    // also drops the anchors; type 2 in the last row changes neither.
    const Case cases[] = {
        {true, false, 0, "endnote", "footnote", "footnote", true},
        {false, true, 0, "footnote", "endnote", "footnote", true},
        {false, false, 3, "footnote", "footnote", "endnote", false},
        {false, false, 2, "footnote", "footnote", "footnote", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversion);
        // A new engine and a new NotesText for each row keep one row's options and the attributes
        // it wrote out of the next, since the preparation changes the text in place.
        PLMCompileDraftHelper engine;
        engine.setCompileFileType(4);
        engine.setProjectCompileOptions({{PLMCompileProjectExportInlineFootnotesAsEndnotes, c.inlineAsEndnotes},
            {PLMCompileProjectExportLinkedFootnotesAsEndnotes, c.linkedAsEndnotes}});
        engine.setFormatCompileOptions({{PLMCompileFormatAnnotationsRTFConversionType, c.conversion}});
        NotesText notes;
        engine.prepareTextForDocxExport(notes.text);
        const MutableAttributedString& text = notes.text;
        EXPECT_EQ(noteKind(text, 0), QString::fromUtf8(c.typed));
        EXPECT_EQ(noteKind(text, 6), QString::fromUtf8(c.linked));
        EXPECT_EQ(noteKind(text, 13), QString::fromUtf8(c.fromComment));
        EXPECT_EQ(text.attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("P-1"));
        // The source attributes stay.
        EXPECT_EQ(text.attribute(JXFootnoteAttributeName, 0).toInt(), 1);
        // A missing attribute becomes an empty map here, so the branch without anchors can simply
        // test for emptiness.
        const QVariantMap anchor = text.attribute(JXDocxInlineCommentAnchorAttributeName, 25).toMap();
        const QVariantMap unnamedAnchor = text.attribute(JXDocxInlineCommentAnchorAttributeName, 52).toMap();
        // Checked outside the branch because it holds in all four rows: the comment created with
        // true gets no anchor, whatever the conversion type.
        EXPECT_FALSE(text.attribute(JXDocxInlineCommentAnchorAttributeName, 32).isValid());
        if (c.anchors) {
            EXPECT_EQ(anchor.value(QStringLiteral("Author")).toString(), QStringLiteral("Ann Editor"));
            EXPECT_TRUE(anchor.value(QStringLiteral("anchor")).toBool());
            EXPECT_TRUE(unnamedAnchor.value(QStringLiteral("anchor")).toBool());
            // The key itself has to be missing for a comment without an author; an empty string
            // under it would fail.
            EXPECT_FALSE(unnamedAnchor.contains(QStringLiteral("Author")));
            EXPECT_TRUE(text.attribute(JXDocxInlineCommentAttributeName, 43).toBool());
        } else {
            EXPECT_TRUE(anchor.isEmpty());
            EXPECT_FALSE(text.attribute(JXDocxInlineCommentAttributeName, 43).isValid());
        }
    }
}

TEST(CompileDocxPreparation, SectionTypesFollowMatterAndRectoVersoWithTheOwnWriter)
{
    PLMCompileDraftHelper engine;
    engine.setCompileFileType(4);
    MutableAttributedString text(QStringLiteral("front back recto verso plain"));
    // Puts section information over a word and, when the last argument is valid, a recto or verso
    // setting too. An invalid QVariant leaves that attribute off altogether, which is not the same
    // as storing 0, as 0 is the recto setting.
    const auto section = [&](Range range, const QVariantMap& info, const QVariant& rectoVerso) {
        text.addAttribute(JXRTFSectionInfoAttributeName, info, range);
        if (rectoVerso.isValid())
            text.addAttribute(PLMCompiledTextRectoVersoSettingAttributeName, rectoVerso, range);
    };
    // Front and back matter get a recto or verso setting as well, to show that matter wins:
    // "front" with setting 0 must give 4, not 1, and "back" with setting 1 must give 8, not 2.
    section(Range(0, 5), {{JXRTFSectionTitle, QStringLiteral("Front")}, {JXRTFSectionIsPartOfFrontMatter, true}}, 0);
    section(Range(6, 4), {{JXRTFSectionTitle, QStringLiteral("Back")}, {JXRTFSectionIsPartOfBackMatter, true}}, 1);
    section(
        Range(11, 5), {{JXRTFSectionTitle, QStringLiteral("R")}, {JXRTFSectionParentTitle, QStringLiteral("P")}}, 0);
    section(Range(17, 5), {{JXRTFSectionTitle, QStringLiteral("V")}}, 1);
    section(Range(23, 5), {{JXRTFSectionTitle, QStringLiteral("N")}}, QVariant());
    // Copied before the first call, because that call writes into the text; the second run needs
    // the same untouched input.
    MutableAttributedString copy = text;
    engine.prepareTextForDocxExport(text);
    // Reads 0 both for a stored 0 and for a missing attribute or key, so an expected 0 means that
    // no type was set.
    const auto type = [](const MutableAttributedString& t, qsizetype at) {
        return t.attribute(JXDocxSectionInfoAttributeName, at).toMap().value(JXDocxSectionInfoTypeKey).toInt();
    };
    EXPECT_EQ(type(text, 0), 4);
    EXPECT_EQ(type(text, 6), 8);
    EXPECT_EQ(type(text, 11), 1);
    EXPECT_EQ(type(text, 17), 2);
    EXPECT_EQ(type(text, 23), 0);
    const QVariantMap recto = text.attribute(JXDocxSectionInfoAttributeName, 11).toMap();
    EXPECT_EQ(recto.value(JXDocxSectionInfoTitleKey).toString(), QStringLiteral("R"));
    EXPECT_EQ(recto.value(JXDocxSectionInfoParentTitleKey).toString(), QStringLiteral("P"));

    // Through the outside converter the recto and verso types are not set.
    engine.setAsposeConvertersAreAvailable(true);
    // The user default is shared by the whole process, so it goes back to false right after the
    // call, before any check, and later tests are not affected. The engine's own flag stays on for
    // the rest of this test.
    platform::UserDefaults::standard().setBool(QStringLiteral("JXUseAsposeForDocxConversion"), true);
    engine.prepareTextForDocxExport(copy);
    platform::UserDefaults::standard().setBool(QStringLiteral("JXUseAsposeForDocxConversion"), false);
    EXPECT_EQ(type(copy, 11), 0);
    // The matter types do not depend on the converter: "back" keeps 8 while "recto" falls from 1
    // to 0.
    EXPECT_EQ(type(copy, 6), 8);

    // Text without any of these attributes is left as it was.
    MutableAttributedString plain(QStringLiteral("nothing here"));
    const MutableAttributedString before = plain;
    engine.prepareTextForDocxExport(plain);
    EXPECT_EQ(plain, before);
}

// The preparation on its own reads the options and output type it was given as they stand at each call, and asks
// its hooks with that output type.
TEST(CompileDocxPreparation, OnItsOwnReadsItsOptionsAtEachCall)
{
    // These three are declared before the preparation and changed after it is built. It has to see
    // the new values, so they must outlive it and stay the same variables.
    QVariantMap project;
    QVariantMap format;
    quint64 type = 4;
    QList<quint64> askedTypes;
    PLMCompileDocxPreparation preparation(project, format, type,
        {[&](quint64 asked, const QVariantMap& options) {
             // Each call is recorded, so the final list also counts them: {4, 5} means one
             // question for each prepared text, with the output type current at that moment.
             askedTypes.append(asked);
             return options.value(PLMCompileFormatAnnotationsRTFConversionType).toLongLong();
         },
            [](quint64) { return false; }});
    NotesText before;
    preparation.prepareTextForDocxExport(before.text);
    // Both option maps are still empty: the missing conversion type reads as 0 and the notes stay
    // footnotes.
    EXPECT_EQ(noteKind(before.text, 0), QStringLiteral("footnote"));
    EXPECT_EQ(noteKind(before.text, 13), QStringLiteral("footnote"));

    // The same preparation is used again without being rebuilt. Had it copied its options when
    // constructed, the second text would still get footnotes and the second type asked would be 4.
    project.insert(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    format.insert(PLMCompileFormatAnnotationsRTFConversionType, 3);
    type = 5;
    NotesText after;
    preparation.prepareTextForDocxExport(after.text);
    EXPECT_EQ(noteKind(after.text, 0), QStringLiteral("endnote"));
    EXPECT_EQ(noteKind(after.text, 13), QStringLiteral("endnote"));
    EXPECT_EQ(askedTypes, (QList<quint64> {4, 5}));
}

} // namespace compiledocxpreparationtest
