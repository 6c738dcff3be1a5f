// A compile written through the extended RTF writer with the compile's own writer settings, opened by
// LibreOffice: notes and endnotes as the options say, comment authors, and the header and footer lines with
// the compile's word count.
#include "tests/app/compile/CompileEngineTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace compiletest;
using platform::AttributedString;
using platform::Range;

namespace outsidecompiletest {

// Compiles a project whose first scene holds a typed footnote, a linked footnote, a margin comment
// and an inline annotation, then examines the written file with LibreOffice and unzip instead of
// the program's own reader. A test calls annotate() and sets its options before compileTo(), since
// both must be in place when the text is compiled. The first test turns an RTF into an ODT and
// searches its XML parts. The second reopens DOC, ODT and DOCX as plain text and then looks inside
// the DOCX package.
class OutsideCompile : public CompileEngineTest {
protected:
    void annotate()
    {
        // Arrival: "Alice walked in.\n\nShe sat down." with a typed footnote, a linked footnote, a margin
        // comment by a named author and an inline annotation.
        const std::shared_ptr<JXTextStorage> arrival
            = document->mainTextStorageForBinderDocument(item(project->scenes.at(0)));
        // Replaces the whole scene, so the ranges below are plain offsets into this string; a
        // change of wording moves them.
        arrival->replaceCharacters(Range(0, arrival->length()),
            QStringLiteral("Alice walked in. A typed note. She sat down. An aside. The end."));
        // Offset 17 follows "Alice walked in. " (16 characters and a space), and 13 covers "A
        // typed note." without the space after it.
        arrival->addAttribute(JXFootnoteAttributeName, 1, Range(17, 13));
        arrival->addAttribute(JXAnnotationAttributeName, QVariant::fromValue(QColor(Qt::red)), Range(45, 9));
        // The true makes this comment a linked footnote; the margin comment below is created
        // without it. Its anchor is "Alice".
        const JXCommentRef linked = JXComment::create(AttributedString(QStringLiteral("A linked footnote.")), true);
        arrival->addAttribute(JXCommentAttributeName, platform::identityValue(linked), Range(0, 5));
        const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Check the door.")));
        comment->setAuthor(QStringLiteral("Ann Editor"));
        // Covers "sat": "She" begins at 31, so 35 is the first letter after the space.
        arrival->addAttribute(JXCommentAttributeName, platform::identityValue(comment), Range(35, 3));
    }
    void setFormatOptions(const QVariantMap& changes)
    {
        // Merges into a copy of the current options and hands the whole map back, so keys missing
        // from the changes keep their values.
        QVariantMap format = engine->formatCompileOptions();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            format.insert(it.key(), it.value());
        engine->setFormatCompileOptions(format);
    }
    QString part(const QString& package, const QString& name)
    {
        // With -p, unzip prints the entry's bytes alone. A missing entry gives an empty string, so
        // a contains() check on it fails.
        return QString::fromUtf8(
            testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), package, name}).standardOutput);
    }
    // The compile of the type written as the compile sheet writes it; answers the path.
    QString compileTo(quint64 type, const QString& name)
    {
        // The type is set before the compile, and the same compiled text then serves both
        // attribute maps and the writer.
        engine->setCompileFileType(type);
        const platform::MutableAttributedString text = engine->compiledAttributedString();
        const QVariantMap attributes
            = engine->documentAttributesForCompileFileType_text(type, text).value_or(QVariantMap());
        const QVariantMap options = engine->RTFAttributesForCompileFileType_text(type, text);
        const QString path = pathFor(name);
        platform::Error error;
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value; the path comes back even after a failed write.
        EXPECT_TRUE(JXAttributedStringAsposeConverters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
            text, path, attributes, options, &error))
            << error.localizedDescription().toStdString();
        return path;
    }
};

TEST_F(OutsideCompile, RTFOpensInLibreOfficeWithNotesAuthorsHeadersAndFooters)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    annotate();
    // Sends the typed note to the endnotes while the linked one stays a footnote, hence one of
    // each class below.
    setProjectOption(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    setProjectOption(PLMCompileProjectRemoveComments, false);
    setProjectOption(PLMCompileProjectRemoveInlineAnnotations, false);
    setProjectOption(PLMCompileProjectDocumentAuthors, QStringList {QStringLiteral("A. Writer")});
    setFormatOptions({{PLMCompileFormatRightHeaderString, QStringLiteral("<$wc> words")},
        {PLMCompileFormatCenterFooterString, QStringLiteral("Footer of <$projecttitle>")}});
    // A fixed locale and time zone keep placeholders such as the word count from following the
    // machine's settings.
    engine->setPlaceholderEnvironment({QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc(), {}});
    const QString rtf = compileTo(2, QStringLiteral("Novel.rtf"));
    EXPECT_FALSE(readFile(rtf).contains("ZRT_"));
    const QString odt = pathFor(QStringLiteral("Novel.odt"));
    // LibreOffice has to understand the RTF to write this ODT, so the parts below show what it
    // read.
    ASSERT_TRUE(JXAttributedStringAsposeConverters::convertFileUsingAspose_toFile_embedDocxFonts(rtf, odt, false));

    const QString content = part(odt, QStringLiteral("content.xml"));
    EXPECT_EQ(content.count(QStringLiteral("text:note-class=\"footnote\"")), 1);
    EXPECT_EQ(content.count(QStringLiteral("text:note-class=\"endnote\"")), 1);
    EXPECT_TRUE(content.contains(QStringLiteral("A typed note.")));
    EXPECT_TRUE(content.contains(QStringLiteral("A linked footnote.")));
    EXPECT_TRUE(content.contains(QStringLiteral("<dc:creator>Ann Editor</dc:creator>")));
    EXPECT_TRUE(content.contains(QStringLiteral("Check the door.")));
    // The inline annotation arrives as a comment too, which makes two with the margin comment. In
    // the pattern below, [ >] keeps office:annotation-end out of the count.
    EXPECT_TRUE(content.contains(QStringLiteral("An aside.")));
    // The margin comment spans its anchor: its end has an element of its own.
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("<office:annotation[ >]"))), 2);

    // OpenDocument keeps page headers and footers in styles.xml, apart from the body.
    const QString styles = part(odt, QStringLiteral("styles.xml"));
    const QString words = engine->formattedCount(qint64(engine->compiledWordCount)) + QStringLiteral(" words");
    // With a count of zero, a header reading "0 words" would match and prove nothing.
    ASSERT_GT(engine->compiledWordCount, 0u);
    EXPECT_TRUE(styles.contains(words)) << words.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("Footer of Novel")));
}

TEST_F(OutsideCompile, WordAndOpenOfficeCompilesReopenWithTheirText)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    annotate();
    setProjectOption(PLMCompileProjectRemoveComments, false);
    engine->setAsposeConvertersAreAvailable(JXAttributedStringAsposeConverters::canUseAsposeConverters());
    // DOCX too goes through LibreOffice when the user prefers it.
    platform::UserDefaults::standard().setBool(JXUseAsposeForDocxConversion, true);
    // The defaults are shared beyond this test, so the guard switches the preference off even when
    // an ASSERT in the loop returns early.
    const auto restore
        = qScopeGuard([] { platform::UserDefaults::standard().setBool(JXUseAsposeForDocxConversion, false); });
    for (const auto& [type, name] : {std::pair(5, QStringLiteral("Novel.doc")),
             std::pair(6, QStringLiteral("Novel.odt")), std::pair(4, QStringLiteral("Novel.docx"))}) {
        const QString path = compileTo(type, name);
        const QString out = pathFor(QStringLiteral("txt"));
        QDir().mkpath(out);
        // The three files share the base name Novel, so every round writes txt/Novel.txt. Stopping
        // on a failed conversion keeps an earlier round's text from being read as this one's.
        ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), out).exitCode, 0);
        const QString text
            = QString::fromUtf8(readFile(QDir(out).filePath(QFileInfo(path).completeBaseName() + ".txt")));
        // A note marker may follow the first word.
        EXPECT_TRUE(text.contains(QStringLiteral(" walked in."))) << name.toStdString() << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The end."))) << name.toStdString() << text.toStdString();
    }
    // The Word package keeps the notes and the comment's author.
    const QString docx = pathFor(QStringLiteral("Novel.docx"));
    const QString footnotes = part(docx, QStringLiteral("word/footnotes.xml"));
    // Word's separator entries carry w:type and are passed over, and the space after the name
    // leaves out the w:footnotes root. Both notes count here, as this test does not ask for
    // endnotes.
    EXPECT_EQ(footnotes.count(QRegularExpression(QStringLiteral("<w:footnote (?![^>]*w:type=)"))), 2)
        << footnotes.toStdString();
    EXPECT_TRUE(part(docx, QStringLiteral("word/comments.xml")).contains(QStringLiteral("w:author=\"Ann Editor\"")));
}

} // namespace outsidecompiletest
