// The compile loop over the fixture project: the compiled texts of three option sets against golden dumps,
// the cut of a partial compile, the progress notifications, and the compiled text written as RTF and opened
// by LibreOffice.

#include "CompileEngineTestSupport.h"

#include "framework/foundation/JXFontAdditions.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"

#include <QTemporaryDir>

using compiletest::CompileEngineTest;
using platform::MutableAttributedString;
using platform::Range;

namespace compilelooptest {

// The text by paragraphs ("C" before a centred one, page breaks shown as <PAGE>), then the sections and the
// front and back matter runs.
QString dump(const MutableAttributedString& text)
{
    // The loop also runs when start equals the length, so an empty text gives one empty row and a
    // text ending in a line feed gives an empty last row. "a\n" dumps as the row "a" followed by a
    // blank one, which lets the golden files show a trailing line feed.
    QString out = QStringLiteral("TEXT\n");
    qsizetype start = 0;
    const QString& string = text.string();
    while (start <= string.length()) {
        qsizetype end = string.indexOf(QLatin1Char('\n'), start);
        // The last paragraph has no line feed after it, so it ends where the text does, and the
        // check after the row is written then leaves the loop.
        if (end < 0)
            end = string.length();
        bool centred = false;
        // At the very end of the text there is no character to read attributes from, so the empty
        // last row counts as not centred.
        if (start < string.length()) {
            const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, start);
            // The style at the paragraph's first character decides for the whole row; a paragraph
            // whose style changes further on shows nothing of that here.
            centred = style.canConvert<platform::ParagraphStyle>()
                && style.value<platform::ParagraphStyle>().alignment() == platform::TextAlignment::Center;
        }
        QString line = string.mid(start, end - start);
        // Replaced in the extracted line rather than in the text, so the ranges printed further
        // down still count a page break as one character.
        line.replace(QChar(0x0C), QStringLiteral("<PAGE>"));
        out += (centred ? QStringLiteral("C |") : QStringLiteral("  |")) + line + QLatin1Char('\n');
        if (end >= string.length())
            break;
        start = end + 1;
    }
    out += QStringLiteral("SECTIONS\n");
    text.enumerateAttribute(
        JXRTFSectionInfoAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            // Stretches without section info are passed over; the ranges printed below therefore
            // need not join up.
            if (!value.isValid())
                return;
            const QVariantMap info = value.toMap();
            // Ranges are half-open: a section of 5 characters at 10 prints as [10,15). The titles
            // and flags go in through a single arg call, because chained calls would replace a
            // "%5" that happens to stand in a title.
            out += QStringLiteral("[%1,%2) %3 | %4%5%6\n")
                       .arg(range.location)
                       .arg(range.location + range.length)
                       .arg(info.value(JXRTFSectionTitle).toString(), info.value(JXRTFSectionParentTitle).toString(),
                           info.value(JXRTFSectionIsPartOfFrontMatter).toBool() ? QStringLiteral(" front") : QString(),
                           info.value(JXRTFSectionIsPartOfBackMatter).toBool() ? QStringLiteral(" back") : QString());
        });
    // The attribute's name is written even when no run carries it, so matter marks that vanish or
    // appear show up as a change against the golden file.
    for (const QString& name : {PLMCompiledTextIsFrontMatterAttributeName, PLMCompiledTextIsBackMatterAttributeName}) {
        out += name + QLatin1Char('\n');
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.toBool())
                out += QStringLiteral("[%1,%2)\n").arg(range.location).arg(range.location + range.length);
        });
    }
    return out;
}

QString goldenPath(const QString& name)
{
    // The golden files lie below the test data directory that the environment names, not beside
    // the test program.
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("compile/golden/") + name);
}

platform::Attributes centred()
{
    // Holds the paragraph style alone, with no font or colour, so as title attributes it asks for
    // nothing but centring.
    platform::ParagraphStyle style;
    style.setAlignment(platform::TextAlignment::Center);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Where two compiled texts differ, run by run, the notes' texts within them included; empty when they do not.
// The marks the notes' printing gives each note are unique to a compile and left out.
QString differenceApartFromNoteMarks(const platform::AttributedString& a, const platform::AttributedString& b)
{
    // The checks go from coarse to fine and stop at the first difference. Equal characters and
    // equal run counts are what make it meaningful to compare the runs of both texts by the same
    // index below.
    if (a.string() != b.string())
        return QStringLiteral("the characters");
    if (a.runCount() != b.runCount())
        return QStringLiteral("the number of runs");
    for (qsizetype run = 0; run < a.runCount(); ++run) {
        // The place is built before the checks, so each message can start with it, as in "run 3 at
        // 40: its range".
        const QString where = QStringLiteral("run %1 at %2: ").arg(run).arg(a.runRange(run).location);
        // Both location and length are compared, so formatting that starts one character later in
        // one text is reported even if the attributes are the same.
        if (a.runRange(run).location != b.runRange(run).location || a.runRange(run).length != b.runRange(run).length)
            return where + QStringLiteral("its range");
        const platform::Attributes& first = a.runAttributes(run);
        const platform::Attributes& second = b.runAttributes(run);
        // With the names known to be equal, each value looked up in the second text below is one
        // it really has, not a default for a missing name.
        if (first.keys() != second.keys())
            return where + QStringLiteral("its attribute names");
        for (const QString& name : first.keys()) {
            const QVariant one = first.value(name);
            const QVariant other = second.value(name);
            if (name == JXTempFootnotePrintingAttribute) {
                // Just the ID is taken out, and from copies; whatever else the mark holds must
                // still match.
                QVariantMap markOne = one.toMap();
                QVariantMap markOther = other.toMap();
                markOne.remove(QStringLiteral("ID"));
                markOther.remove(QStringLiteral("ID"));
                if (markOne != markOther)
                    return where + name;
            } else if (one.canConvert<platform::AttributedString>() && other.canConvert<platform::AttributedString>()) {
                // A note's text is itself an attributed text and may carry marks with IDs of its
                // own, so it is compared by the same rules instead of as a plain value. The answer
                // then nests: the outer run and attribute name, followed by the place inside the
                // note.
                const QString inside = differenceApartFromNoteMarks(
                    one.value<platform::AttributedString>(), other.value<platform::AttributedString>());
                if (!inside.isEmpty())
                    return where + name + QStringLiteral(", ") + inside;
            } else if (!platform::attributeValuesEqual(one, other)) {
                // Other values go by the platform's own equality for attribute values, and the
                // message names the attribute that differs.
                return where + name;
            }
        }
    }
    return {};
}

} // namespace compilelooptest

// Adds the formats these tests share to the engine fixture. A test picks an option set or builds
// its layouts from chapterLayout, then compiles; an option set can be applied again later in the
// same test to replace the format in use.
class CompileLoop : public CompileEngineTest {
protected:
    void useMatterAndLayouts(const QVariantList& layouts, const QVariantMap& typeToLayout)
    {
        // The project's title page and back matter are named by unique ID as the defaults, so a
        // compile of the draft gets both without a test listing them.
        useFormat(layouts, typeToLayout,
            QVariantMap {{PLMFormatSettingsAddFrontMatterByDefault, true},
                {PLMFormatSettingsDefaultFrontMatterUUID, project->titlePage->uniqueID()},
                {PLMFormatSettingsAddBackMatterByDefault, true},
                {PLMFormatSettingsDefaultBackMatterUUID, project->backMatter->uniqueID()}});
    }

    // Chapters with centred titles starting new pages with two lines of padding.
    static QVariantMap chapterLayout()
    {
        // Title on and text off: a chapter folder contributes its title and none of its own text.
        // The scene layouts of the option sets have the two flags the other way round.
        QVariantMap layout = compiletest::sectionLayout(QStringLiteral("CHAPTER"), true, false, 3, 3);
        layout.insert(PLMTitleAttributes, QVariant::fromValue(compilelooptest::centred()));
        // The page break comes before the padding, so in the compiled text it lies above the title
        // and not in the title's own paragraph.
        layout.insert(PLMPagePadding, qint64(2));
        return layout;
    }

    // The three option sets: as-is, titled folders with page breaks, and a centred "* * *" with a blank-line
    // separator.
    void useOptionSet(int set)
    {
        const QVariantMap asIsMatter {{compiletest::MatterType, QStringLiteral("as-is")}};
        if (set == 0) {
            // No layouts and no section types mapped: the items' texts come through without titles
            // or separators of a layout.
            useMatterAndLayouts({}, {});
        } else if (set == 1) {
            // The chapter layout stands first and the scene layout second.
            // ItemOptionsIndentFlattenConvertAndRecolourTheCompiledText relies on that order when
            // it changes the layout at index 1.
            useMatterAndLayouts(
                {chapterLayout(), compiletest::sectionLayout(QStringLiteral("SCENE"), false, true, 1, 2)},
                {{compiletest::ChapterType, QStringLiteral("CHAPTER")},
                    {compiletest::SceneType, QStringLiteral("SCENE")},
                    {compiletest::MatterType, QStringLiteral("as-is")}});
        } else {
            // This branch takes any set other than 0 and 1. The separator text is printed between
            // scenes, as in "Alice sat", "* * *", "Bob arrived."; it is part of the scene layout
            // and not of the chapter's.
            QVariantMap scene
                = compiletest::sectionLayout(QStringLiteral("SCENE"), false, true, 1, 0, QStringLiteral("* * *"));
            // Stands where a scene's own text has a blank line: "Alice walked in." and "She sat
            // down." come out with a "#" paragraph between them.
            scene.insert(PLMBlankLineSeparatorString, QStringLiteral("#"));
            useMatterAndLayouts({chapterLayout(), scene},
                {{compiletest::ChapterType, QStringLiteral("CHAPTER")},
                    {compiletest::SceneType, QStringLiteral("SCENE")},
                    {compiletest::MatterType, QStringLiteral("as-is")}});
        }
    }
};

TEST_F(CompileLoop, ThreeOptionSetsGiveTheirGoldenTexts)
{
    // The position of a name is the number of its option set, so a name moved here would compare a
    // set with another set's golden file.
    const char* names[] = {"as-is.txt", "titled-folders-page-breaks.txt", "centred-separator-blank-lines.txt"};
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(names[set]);
        // The same engine compiles three times in a row, so the test also shows that a set leaves
        // nothing behind that would change the text of the next.
        useOptionSet(set);
        const QString dumped = compilelooptest::dump(engine->compiledAttributedString());
        const QString path = compilelooptest::goldenPath(QString::fromLatin1(names[set]));
        // With the variable set, the dump is written first and then read back, so the comparison
        // below passes. Such a run renews the golden files and proves nothing about the text; the
        // changed files have to be read by eye.
        if (qEnvironmentVariableIsSet("PLM_UPDATE_GOLDEN"))
            documenttest::writeBytes(path, dumped.toUtf8());
        EXPECT_EQ(dumped, QString::fromUtf8(documenttest::readBytes(path)));
    }
}

TEST_F(CompileLoop, ASubFolderKeepsNothingBeforeTheMarkerAndProgressFollowsTheItems)
{
    useOptionSet(1);
    // Narrows the compile to the second chapter's folder. The items before it are still processed,
    // because their numbers count towards the later ones, and their text does not reach the
    // result.
    setGroup(project->chapterTwo->uniqueID(), false);
    int started = 0;
    int processed = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Observing with the engine as the sender keeps notifications of other senders out of the
    // counts.
    const platform::ObserverId startId = center.addObserver(
        PLMCompileDraftWillStartProcessingBinderDocuments, engine, [&](const platform::Notification&) { ++started; });
    const platform::ObserverId itemId = center.addObserver(PLMCompileDraftDidProcessBinderDocumentNotification, engine,
        [&](const platform::Notification&) { ++processed; });
    const MutableAttributedString text = engine->compiledAttributedString();
    // The observers hold references to the two local counters, so they have to be gone before the
    // test's scope ends.
    center.removeObserver(startId);
    center.removeObserver(itemId);
    EXPECT_EQ(started, 1);
    // The announced number must equal the notifications sent, or a progress display would stop
    // short or run over. The fixed 8 below keeps two equally wrong numbers from passing.
    EXPECT_EQ(processed, engine->numberOfBinderDocumentsToProcessForCompile());
    EXPECT_EQ(processed, 8); // the draft's seven items and the title page, for numbering
    // Storm and Dawn only: nothing of chapter one, no marker, the back matter at the end.
    EXPECT_EQ(text.string(), QStringLiteral("Rain fell.\n\nThe end."));
}

TEST_F(CompileLoop, ChapterTitlesAreNumberedAcrossTheCompileAndCased)
{
    QVariantMap chapter = chapterLayout();
    chapter.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n>: "));
    // The case applies to the title and not to the prefix: "Chapter One" with the prefix becomes
    // "Chapter 1: CHAPTER ONE".
    chapter.insert(PLMTitleCase, qint64(1));
    useMatterAndLayouts({chapter, compiletest::sectionLayout(QStringLiteral("SCENE"), false, true, 1, 2)},
        {{compiletest::ChapterType, QStringLiteral("CHAPTER")}, {compiletest::SceneType, QStringLiteral("SCENE")},
            {compiletest::MatterType, QStringLiteral("as-is")}});
    // The number tag in the prefix is counted over the whole compile, so the second chapter gets 2
    // instead of starting again at 1.
    const QString text = engine->compiledAttributedString().string();
    const qsizetype one = text.indexOf(QStringLiteral("Chapter 1: CHAPTER ONE"));
    const qsizetype two = text.indexOf(QStringLiteral("Chapter 2: CHAPTER TWO"));
    EXPECT_GE(one, 0) << text.toStdString();
    // Fails both when the second title comes too early and when it is missing, since a missing one
    // gives -1.
    EXPECT_GT(two, one);
    // A tag the engine did not replace would still show its opening characters.
    EXPECT_FALSE(text.contains(QStringLiteral("<$")));
}

TEST_F(CompileLoop, AnEmptyFirstItemPassesTheFirstPlaceOn)
{
    useOptionSet(1);
    // Pause is empty: Visitor becomes the first with text and gets no separator before it.
    const MutableAttributedString text = engine->compiledAttributedStringFromBinderDocuments(
        {item(project->scenes.at(1)), item(project->scenes.at(2))});
    // The whole string is compared, so a separator in front, a leading blank line or the default
    // front and back matter would each fail here; a compile of listed items holds just those
    // items.
    EXPECT_EQ(text.string(), QStringLiteral("Bob arrived."));
}

TEST_F(CompileLoop, TheCompiledTextOpensInLibreOfficeWithTitlesSeparatorsAndPageBreaks)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    useOptionSet(2);
    const MutableAttributedString text = engine->compiledAttributedString();
    QString contentPath;
    // A fatal failure inside the helper returns from the helper alone. The macro ends this test as
    // well, which matters because the XPath checks below need the content path the helper fills
    // in.
    ASSERT_NO_FATAL_FAILURE(compiletest::openedByLibreOffice(text, folder(), QStringLiteral("Novel"), &contentPath));
    const auto xpath = [&](const QString& expression) { return compiletest::xpathIn(contentPath, expression); };
    // Elements are matched by local name, so the queries need no namespace prefixes registered.
    // With "p" filled in it reads *[local-name()='p'].
    const QString ns = QStringLiteral("*[local-name()='%1']");
    // Every paragraph's text in order.
    QString all = xpath(QStringLiteral("//%1").arg(ns.arg(QStringLiteral("p"))));
    // Removing the tags joins the paragraphs without a gap, so the text can be searched for pieces
    // in order but not split into paragraphs again.
    all.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // The search moves past each piece it finds. That is why the second "* * *" has to lie after
    // "Rain fell." and cannot be satisfied by the first one.
    qsizetype at = 0;
    for (const QString& expected :
        {QStringLiteral("A STORY"), QStringLiteral("Chapter One"), QStringLiteral("Alice walked in."),
            QStringLiteral("#"), QStringLiteral("She sat down."), QStringLiteral("* * *"),
            QStringLiteral("Bob arrived."), QStringLiteral("Chapter Two"), QStringLiteral("Rain fell."),
            QStringLiteral("* * *"), QStringLiteral("The end."), QStringLiteral("Thanks for reading.")}) {
        const qsizetype found = all.indexOf(expected, at);
        EXPECT_GE(found, 0) << expected.toStdString() << " in " << all.toStdString();
        // A missing piece leaves the position where it was, so one failure does not drag the
        // pieces after it along.
        if (found >= 0)
            at = found + expected.length();
    }
    // The paragraphs holding the titles and separators are centred, and a page breaks before each chapter (on
    // the padding line above its title).
    const auto styleOf = [&](const QString& paragraphText) {
        // Takes the first paragraph whose trimmed text is exactly the one asked for; of the two "*
        // * *" separators the earlier one is looked at.
        return xpath(QStringLiteral("string((//%1[normalize-space(.)='%2'])[1]/@*[local-name()='style-name'])")
                         .arg(ns.arg(QStringLiteral("p")), paragraphText));
    };
    const auto styleProperty = [&](const QString& style, const QString& property) {
        // Reads the property from the style's own paragraph properties; a value the style would
        // inherit from a parent style is not followed.
        return xpath(
            QStringLiteral("string(//%1[@*[local-name()='name']='%2']/%3/@*[local-name()='%4'])")
                .arg(ns.arg(QStringLiteral("style")), style, ns.arg(QStringLiteral("paragraph-properties")), property));
    };
    for (const QString& centredText :
        {QStringLiteral("Chapter One"), QStringLiteral("Chapter Two"), QStringLiteral("* * *")})
        EXPECT_EQ(styleProperty(styleOf(centredText), QStringLiteral("text-align")), QStringLiteral("center"))
            << centredText.toStdString();
    const QString p = ns.arg(QStringLiteral("p"));
    // Selects the names of the styles that break before a page. It is a node set, so comparing a
    // paragraph's style name with it is true as soon as one name matches.
    const QString breakingStyles
        = QStringLiteral("//%1[%2/@*[local-name()='break-before']='page']/@*[local-name()='name']")
              .arg(ns.arg(QStringLiteral("style")), ns.arg(QStringLiteral("paragraph-properties")));
    // The nearest two paragraphs before the title are its two padding lines. Exactly one of them
    // must carry the break: 0 would mean no new page, 2 an empty page in between.
    for (const QString& chapter : {QStringLiteral("Chapter One"), QStringLiteral("Chapter Two")})
        EXPECT_EQ(xpath(QStringLiteral("count(//%1[normalize-space(.)='%2']/preceding-sibling::%1[position()<=2]"
                                       "[@*[local-name()='style-name'] = %3])")
                            .arg(p, chapter, breakingStyles)),
            QStringLiteral("1"))
            << chapter.toStdString();
}

TEST_F(CompileLoop, BookmarksNameTheItemsUniquelyAndCoverTheirTitlesOrFirstWords)
{
    // The titles are chosen to collide: three are "Scene", and the fourth, "Scene-1", looks like
    // the name a repeated "Scene" is given.
    item(project->scenes.at(0))->setTitle(QStringLiteral("Scene"));
    item(project->scenes.at(2))->setTitle(QStringLiteral("Scene-1"));
    item(project->scenes.at(3))->setTitle(QStringLiteral("Scene"));
    item(project->scenes.at(5))->setTitle(QStringLiteral("Scene"));
    const QHash<QString, QString> tags = engine->bookmarkTagsForBinderDocuments({item(project->scenes.at(0)),
        item(project->scenes.at(2)), item(project->scenes.at(3)), item(project->scenes.at(5))});
    // A title written with a dash cleans to letters and digits and takes no number from the others.
    EXPECT_EQ(tags.value(project->scenes.at(0)->uniqueID()), QStringLiteral("Scene"));
    // The dash is dropped while cleaning the title, giving "Scene1". The name "Scene-1" thus stays
    // free for the second "Scene", and the third gets "Scene-2".
    EXPECT_EQ(tags.value(project->scenes.at(2)->uniqueID()), QStringLiteral("Scene1"));
    EXPECT_EQ(tags.value(project->scenes.at(3)->uniqueID()), QStringLiteral("Scene-1"));
    EXPECT_EQ(tags.value(project->scenes.at(5)->uniqueID()), QStringLiteral("Scene-2"));

    useOptionSet(1);
    // Compiles anew on each call, so it reflects the file type set just before. Each entry joins a
    // bookmark's name and the characters it covers with an equals sign.
    const auto bookmarks = [&] {
        QStringList found;
        const MutableAttributedString text = engine->compiledAttributedString();
        text.enumerateAttribute(
            JXRTFBookmarkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
                if (value.isValid())
                    found << value.toString() + u'=' + text.string().mid(range.location, range.length);
            });
        return found;
    };
    engine->setCompileFileType(2);
    // An item with a printed title is covered by that title, as "Chapter One"; one without is
    // covered by its first word, as "Alice" from "Alice walked in.". The empty Pause has no entry.
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(bookmarks(),
        (QStringList {QStringLiteral("Title_Page=A"), QStringLiteral("Chapter_One=Chapter One"),
            QStringLiteral("Scene=Alice"), QStringLiteral("Scene1=Bob"), QStringLiteral("Chapter_Two=Chapter Two"),
            QStringLiteral("Scene-1=Rain"), QStringLiteral("Scene-2=The"), QStringLiteral("Afterword=Thanks")}));
    engine->setCompileFileType(7);
    // The layouts and titles are unchanged here, so the missing bookmarks come from the file type
    // alone.
    EXPECT_TRUE(bookmarks().isEmpty());
}

TEST_F(CompileLoop, ItemOptionsIndentFlattenConvertAndRecolourTheCompiledText)
{
    useOptionSet(1);
    // This copy is kept and extended again for the second compile, so the outline indent stays in
    // force there.
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatAddIndentPerOutlineLevel, true);
    format.insert(PLMCompileFormatOutlineIndentWidth, 20.0);
    engine->setFormatCompileOptions(format);
    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    setProjectOption(PLMCompileProjectRemoveTextColor, true);
    // Arrival's text comes converted, in red with a red link; its first paragraph is indented.
    engine->hooks().multiMarkdownConversionTable = [&](PLMCompileDraftHelper& helper, const PLMBinderDocumentList&) {
        platform::ParagraphStyle indented;
        // A first-line indent of its own lets the test tell adding the outline indent (36 + 20 =
        // 56) from replacing it (20).
        indented.setFirstLineHeadIndent(36);
        const platform::Attributes red {{platform::ForegroundColorAttributeName, QColor(Qt::red)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(indented)}};
        MutableAttributedString converted(QStringLiteral("Converted "), red);
        platform::Attributes link = red;
        // Starts from the red attributes, so the link has a colour that the compile can take away
        // or keep.
        link.insert(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org")));
        converted.append(platform::AttributedString(QStringLiteral("link"), link));
        // The table is keyed by item ID, and just Arrival gets an entry; the other scenes go on
        // with their stored texts.
        helper.multiMarkdownToRichTextConversionTable.insert(project->scenes.at(0)->uniqueID(),
            QVariantMap {{QStringLiteral("Text"), QVariant::fromValue(platform::AttributedString(converted))}});
    };
    // Both lookups read the first character of the first place where the string occurs, so the
    // strings must be ones that occur in the compiled text.
    const auto styleAt = [](const MutableAttributedString& text, const QString& found) {
        return text.attribute(platform::ParagraphStyleAttributeName, text.string().indexOf(found))
            .value<platform::ParagraphStyle>();
    };
    const auto colourAt = [](const MutableAttributedString& text, const QString& found) {
        return text.attribute(platform::ForegroundColorAttributeName, text.string().indexOf(found));
    };

    engine->setCompileFileType(2);
    MutableAttributedString text = engine->compiledAttributedString();
    // The compile prepared its style list: the project's styles, none overridden by the format.
    EXPECT_EQ(engine->stylesManager().styles().size(), document->stylesManager().styles().size());
    EXPECT_TRUE(text.string().contains(QStringLiteral("Converted link")));
    EXPECT_FALSE(text.string().contains(QStringLiteral("Alice")));
    // Scenes lie one level below the chapters: 20 points in; the chapter titles stay where they were.
    EXPECT_EQ(styleAt(text, QStringLiteral("Converted")).headIndent(), 20);
    // The outline indent moves the whole paragraph, the first line included: 36 from the text plus
    // 20 for one level.
    EXPECT_EQ(styleAt(text, QStringLiteral("Converted")).firstLineHeadIndent(), 56);
    EXPECT_EQ(styleAt(text, QStringLiteral("Bob")).headIndent(), 20);
    EXPECT_EQ(styleAt(text, QStringLiteral("Chapter One")).headIndent(), 0);
    // Without coloured printed links every colour goes.
    EXPECT_FALSE(colourAt(text, QStringLiteral("Converted")).isValid());
    EXPECT_FALSE(colourAt(text, QStringLiteral("link")).isValid());

    // The scene layout flattens its first paragraph; printed links are coloured, so links keep their colour.
    QVariantList layouts = format.value(PLMCompileFormatSectionLayouts).toList();
    // The list and its maps are values inside variants, so the scene layout is taken out as a
    // copy, changed and put back at index 1. Changing the copy alone would leave the format as it
    // was.
    QVariantMap scene = layouts.at(1).toMap();
    scene.insert(PLMSectionLayoutHeadIndentsOverrideType, qint64(1));
    layouts[1] = scene;
    format.insert(PLMCompileFormatSectionLayouts, layouts);
    format.insert(PLMCompileFormatColorPrintedHyperlinks, true);
    engine->setFormatCompileOptions(format);
    engine->setCompileFileType(0);
    text = engine->compiledAttributedString();
    // Flattening takes away the text's own 36, and the 20 of the outline level is still added
    // afterwards; the result is neither 0 nor 56.
    EXPECT_EQ(styleAt(text, QStringLiteral("Converted")).firstLineHeadIndent(), 20);
    // Removing text colour is still on, so plain text loses its red while the link beside it keeps
    // it.
    EXPECT_FALSE(colourAt(text, QStringLiteral("Converted")).isValid());
    EXPECT_EQ(colourAt(text, QStringLiteral("link")).value<QColor>(), QColor(Qt::red));
}

TEST_F(CompileLoop, TheFontFamilyOverrideKeepsSizesAndTheSeparatorFont)
{
    useOptionSet(2);
    // Asks the platform for its fixed-pitch family, so the test does not depend on a particular
    // font being installed.
    const QString family = platform::FontManager::userFixedPitchFont(0).family();
    useFormat(engine->formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList(),
        {{compiletest::ChapterType, QStringLiteral("CHAPTER")}, {compiletest::SceneType, QStringLiteral("SCENE")}},
        {{PLMFormatSettingsShouldOverrideFontFace, true}, {PLMFormatSettingsFontOverrideFaceName, family}});
    // Read back after useFormat, so the layouts and the family override set there are carried
    // along when the separator font is added.
    QVariantMap format = engine->formatCompileOptions();
    // The name need not belong to an installed font: a QFont reports the family it was asked for,
    // which is what the check below reads.
    QFont separatorFont(QStringLiteral("Separator Face"));
    separatorFont.setPointSizeF(9);
    format.insert(PLMCompileFormatOverrideSeparatorsFont, true);
    format.insert(PLMCompileFormatSeparatorsFont, separatorFont);
    engine->setFormatCompileOptions(format);
    const MutableAttributedString text = engine->compiledAttributedString();
    const auto fontAt = [&](const QString& found) {
        return text.attribute(platform::FontAttributeName, text.string().indexOf(found)).value<QFont>();
    };
    // The expected family takes the same path through the font manager and its fallback, so a
    // system that answers with another family does not fail the test.
    const QString expected
        = JXFontAdditions::nonNilFontFromFont(platform::FontManager::fontWithName(family, 0)).family();
    EXPECT_EQ(fontAt(QStringLiteral("Bob")).family(), expected);
    EXPECT_EQ(fontAt(QStringLiteral("* * *")).family(), QStringLiteral("Separator Face"));
    EXPECT_EQ(fontAt(QStringLiteral("* * *")).pointSizeF(), 9);
}

// Tables become pictures for RTF-based output when the format asks, not for plain text or when it does not.
TEST_F(CompileLoop, TablesBecomePicturesForRTFOutputWhenTheFormatAsks)
{
    useOptionSet(0);
    const auto table = std::make_shared<platform::TextTable>(2);
    // Both cells hold the same table object, which makes them two columns of one row and not two
    // separate tables.
    const auto cell = [&](qsizetype column) {
        platform::ParagraphStyle style;
        style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, column, 1)});
        return platform::Attributes {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 12)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    };
    // Each cell is a paragraph closed by its own line feed, with plain paragraphs before and
    // after, so the test can see that the text around the table survives.
    MutableAttributedString arrival(QStringLiteral("Alice walked in.\n"));
    arrival.append(platform::AttributedString(QStringLiteral("Left\n"), cell(0)));
    arrival.append(platform::AttributedString(QStringLiteral("Right\n"), cell(1)));
    arrival.append(platform::AttributedString(QStringLiteral("She sat down.")));
    // Set once in the item's storage; the three cases compile the same text and differ in their
    // options alone.
    document->mainTextStorageForBinderDocument(item(project->scenes.at(0)))->setAttributedString(arrival);

    struct Case {
        quint64 type;
        bool convert;
        bool picture;
    };
    // The picture needs both conditions: file type 2 with the option on gives one, type 2 with it
    // off and type 7 with it on do not.
    for (const Case& c : {Case {2, true, true}, Case {2, false, false}, Case {7, true, false}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " convert " << c.convert);
        engine->setCompileFileType(c.type);
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatConvertTablesToImages, c.convert);
        format.insert(PLMCompileFormatTableImagesMaxWidth, 0.0);
        engine->setFormatCompileOptions(format);
        const MutableAttributedString text = engine->compiledAttributedString();
        const QString& string = text.string();
        ASSERT_TRUE(string.contains(QStringLiteral("She sat down.")));
        // Gives -1 when the text holds no attachment, which is the expected outcome for two of the
        // three cases.
        const qsizetype at = string.indexOf(platform::AttachmentCharacter);
        EXPECT_EQ(at >= 0, c.picture);
        // The cell text and the picture exclude each other: a table turned into a picture must not
        // leave its words behind as well.
        EXPECT_EQ(string.contains(QStringLiteral("Left")), !c.picture);
        if (!c.picture)
            continue;
        const auto attachment
            = platform::identityObject<platform::TextAttachment>(text.attribute(platform::AttachmentAttributeName, at));
        // Ends the test before the next line would go through an empty pointer.
        ASSERT_TRUE(attachment && attachment->fileWrapper());
        EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), QStringLiteral("Table.png"));
        // The two cell paragraphs "Left\nRight\n" shrink to one attachment character and one line
        // feed, so the following paragraph still starts on its own line.
        EXPECT_TRUE(
            string.mid(at).startsWith(QString(platform::AttachmentCharacter) + QStringLiteral("\nShe sat down.")));
    }
}

TEST_F(CompileLoop, BlankPageTagsGoAndRunsOfPageBreaksKeepOneOutsidePrint)
{
    useOptionSet(0);
    engine->setCompileFileType(2);
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(0)));
    // In the literal, the double backslash is one backslash in the text, and "\ffour" is a page
    // break followed by "four".
    const QString unit = QStringLiteral("One<$BLANK_PAGE> two \\<$BLANK_PAGE> three\n\f\n\f\n\ffour<$blank_page>");
    // Tags go whatever their case. The one after a backslash stays as written and loses just the
    // backslash, and "\n\f\n\f\n\f" shrinks to a single "\n\f".
    const QString compiledUnit = QStringLiteral("One two <$BLANK_PAGE> three\n\ffour");
    // Many tags and breaks in one text: each goes as it does alone.
    for (const int count : {1, 400}) {
        // Replaces the full length, so the second round does not add to the first. Repeated units
        // also put a tag right before the next "One", a join that a single unit does not have.
        storage->replaceCharacters(Range(0, storage->length()), unit.repeated(count));
        const MutableAttributedString text
            = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(0))});
        EXPECT_EQ(text.string(), compiledUnit.repeated(count)) << count;
    }
}

// A longer book than the fixture's, read from its files as the compile goes: the items compiled while the later
// texts are still being read give the text (attributes included) of a compile that finds every text read
// before it starts. Chapters and two kinds of scenes with layouts of their own (titles with numbers, notes
// included, a blank-line separator), placeholders in the texts and inline footnotes in every third scene.
TEST_F(CompileLoop, ItemsCompiledWhileLaterTextsAreReadGiveTheTextOfTextsReadFirst)
{
    const QString path = pathFor(QStringLiteral("Long.plum"));
    documenttest::ProjectBuilder builder(path);
    const QString otherSceneType = QStringLiteral("TYPE-OTHER-SCENE");
    // Collected while building and written later, because the builder's own item texts are plain
    // strings and cannot carry the footnote attribute.
    std::vector<std::pair<PLMBinderDocumentPointer, MutableAttributedString>> footnoted;
    for (int c = 1; c <= 4; ++c) {
        const PLMBinderDocumentPointer chapter
            = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter %1").arg(c));
        chapter->setSectionType(compiletest::ChapterType);
        for (int s = 1; s <= 15; ++s) {
            const QString words = QStringLiteral("Scene %1.%2 of <$projecttitle> begins.\n\nIt goes on, "
                                                 "with words for the count.\n\nIt ends.")
                                      .arg(c)
                                      .arg(s);
            const PLMBinderDocumentPointer scene = builder.add(chapter, PLMBinderDocument::TextType,
                QStringLiteral("Scene %1.%2").arg(c).arg(s), words, QStringLiteral("Notes of %1.%2.").arg(c).arg(s));
            // Odd scenes get the scene type and even ones the other type, so the two layouts
            // alternate and each separator is chosen between items of different kinds.
            scene->setSectionType(s % 2 ? compiletest::SceneType : otherSceneType);
            if (s % 3 == 0) {
                MutableAttributedString text(words + QStringLiteral(" A note here."));
                // The added " A note here." has 13 characters. Starting 13 from the end and
                // covering 12 makes " A note here" the footnote and leaves the full stop in the
                // scene's text.
                text.addAttribute(JXFootnoteAttributeName, 1, Range(text.length() - 13, 12));
                footnoted.emplace_back(scene, text);
            }
        }
    }
    builder.contents.sectionTypes = {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Chapter")},
                                         {QStringLiteral("Identifier"), compiletest::ChapterType}},
        QVariantMap {
            {QStringLiteral("Name"), QStringLiteral("Scene")}, {QStringLiteral("Identifier"), compiletest::SceneType}},
        QVariantMap {
            {QStringLiteral("Name"), QStringLiteral("Other")}, {QStringLiteral("Identifier"), otherSceneType}}};
    builder.write();
    // Has to come after the builder's write, so that the text with the footnote is the one left in
    // the scene's folder.
    for (const auto& [scene, text] : footnoted)
        builder.writeText(QDir(builder.itemFolder(scene)), QStringLiteral("content"), text, false);

    // From here on the fixture's document is the long project. The engine pointer must follow it
    // below, since useFormat and the compiles work through these members.
    document = open(path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    engine = &document->compileDraftHelper();
    // The title given here is what the placeholder in each scene turns into: "of <$projecttitle>
    // begins" becomes "of Long begins".
    engine->setProjectCompileOptions(
        PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Long")));
    QVariantMap chapter = chapterLayout();
    chapter.insert(PLMTitlePrefixString, QStringLiteral("Chapter <$n>: "));
    // Title and text are both on, unlike the scenes of the option sets, and notes are added, so
    // these items put more parts together than the "OTHER" ones.
    QVariantMap scene = compiletest::sectionLayout(QStringLiteral("SCENE"), true, true, 1, 2);
    scene.insert(PLMIncludeNotes, true);
    QVariantMap other = compiletest::sectionLayout(QStringLiteral("OTHER"), false, true, 1, 0, QStringLiteral("* * *"));
    other.insert(PLMBlankLineSeparatorString, QStringLiteral("#"));
    useFormat({chapter, scene, other},
        {{compiletest::ChapterType, QStringLiteral("CHAPTER")}, {compiletest::SceneType, QStringLiteral("SCENE")},
            {otherSceneType, QStringLiteral("OTHER")}});

    PLMItemTextStoragesPort& texts = PLMItemTextStoragesPort::of(*document);
    struct Case {
        const char* name;
        quint64 type;
    };
    for (const Case& c : {Case {"PDF", 1}, Case {"RTF", 2}}) {
        SCOPED_TRACE(c.name);
        engine->setCompileFileType(c.type);
        // The first compile is a fair test just when no text is open yet. In the second round this
        // also checks that the first round closed what it had opened.
        ASSERT_TRUE(texts.openTextStorages().isEmpty());
        const MutableAttributedString readAsItGoes = engine->compiledAttributedString();
        // Every text read and open before the compile starts.
        texts.beginTemporaryTextStoragesAccess();
        // Asks for the very items the compile will go through, so the second compile finds their
        // texts already open.
        texts.loadTextStoragesOfBinderDocuments(engine->binderDocumentsToCompile());
        // Four chapters of 15 scenes make 60; chapters may add to that. Without this check a load
        // that did nothing would compare two compiles of the same kind.
        EXPECT_GE(texts.openTextStorages().size(), 60);
        const MutableAttributedString readFirst = engine->compiledAttributedString();
        // Pairs with the begin call above the load. Left open, the texts would fail the next
        // round's check that none is open.
        texts.endTemporaryTextStoragesAccess();

        // Stops at differing characters, where the two strings are shown in full; the run
        // comparison would merely say that they differ.
        ASSERT_EQ(readAsItGoes.string(), readFirst.string());
        EXPECT_EQ(compilelooptest::differenceApartFromNoteMarks(readAsItGoes, readFirst), QString());
        // What the layouts and placeholders made is there.
        const QString& string = readAsItGoes.string();
        // Number and title both show, in the title's own case since no title case is set here. Two
        // equal but empty or unformatted texts would pass the comparison above and fail here.
        EXPECT_TRUE(string.contains(QStringLiteral("Chapter 4: Chapter 4"))) << string.toStdString();
        EXPECT_TRUE(string.contains(QStringLiteral("Scene 4.15 of Long begins."))) << string.toStdString();
        // Scene 3.7 is odd and so has the layout that includes notes.
        EXPECT_TRUE(string.contains(QStringLiteral("Notes of 3.7.")));
        EXPECT_FALSE(string.contains(QStringLiteral("<$")));
    }
}
