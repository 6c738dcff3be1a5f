// The placeholder engine of a compile: tags without an item, tags of one binder item, the replacement lists
// and the count tags, on the novel fixture with dates and numbers in fixed locales.
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"

#include <QUrl>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

using namespace compiletest;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compileplaceholderstest {

// 14 March 2021, 21:26:53 UTC.
const QDateTime fixedNow(QDate(2021, 3, 14), QTime(21, 26, 53), QTimeZone::utc());

// Builds the expected date and time strings by calling ICU directly, so the tests hold the engine
// to the locale data that is installed instead of to fixed literals. Passing kNone for one style
// leaves that half out, as in kShort with kNone for a date alone.
QString icuStyled(const char* locale, icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, icu::Locale(locale)));
    // The format takes ownership of the zone, so nothing here deletes it. Without this call ICU
    // would use the default zone, and 21:26 UTC could print as another hour or even as the next
    // day.
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    icu::UnicodeString out;
    // UDate is a count of milliseconds since the epoch held in a double, the same unit that
    // toMSecsSinceEpoch returns.
    format->format(UDate(fixedNow.toMSecsSinceEpoch()), out);
    // The buffer need not end in a zero, so the length is passed along. The cast holds because
    // both character types are 16-bit UTF-16 units.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

// Makes one entry in the form the replacement lists hold: two required keys plus optional flags
// such as caseSensitive, wholeWord, regEx or ignore.
QVariantMap replacement(const QString& variable, const QString& with, const QVariantMap& flags = {})
{
    QVariantMap entry {{QStringLiteral("variable"), variable}, {QStringLiteral("replacement"), with}};
    // Inserting a map overwrites keys that are already there, so a flag named "variable" or
    // "replacement" would win over the arguments.
    entry.insert(flags);
    return entry;
}

QString itemLink(const PLMBinderDocumentPointer& item)
{
    return QStringLiteral("plumlnk://") + item->uniqueID();
}

} // namespace compileplaceholderstest

class CompilePlaceholdersTest : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // The lines below work on the engine and the project options that come from the base
        // class, so its set-up has to run first.
        CompileEngineTest::SetUp();
        setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setProjectOption(PLMCompileProjectDocumentForename, QStringLiteral("Jane"));
        setProjectOption(PLMCompileProjectDocumentSurname, QStringLiteral("Doe"));
        // The list is emptied on purpose: with no authors the author tags fall back to forename
        // and surname, which gives the "Jane Doe" that GlobalTags expects.
        setProjectOption(PLMCompileProjectDocumentAuthors, QStringList());
        setProjectOption(PLMCompileProjectDocumentTitle, QStringLiteral("The Novel"));
        setProjectOption(PLMCompileProjectDocumentAbbreviatedTitle, QStringLiteral("Nov"));
    }

    void setLocale(const QLocale& locale)
    {
        // Locale, zone and clock are set as one unit, so a test that switches locale halfway keeps
        // UTC and the fixed time.
        engine->setPlaceholderEnvironment({locale, QTimeZone::utc(), compileplaceholderstest::fixedNow});
    }

    // Runs only the pass that needs no binder item, on text without attributes and with both image
    // flags off. Tags of an item are therefore still in the result, as the <$sectiontitle> row of
    // GlobalTags shows.
    QString globalPass(const QString& text, bool removeEscapes = true)
    {
        MutableAttributedString attributed(text);
        engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
            attributed, false, false, removeEscapes);
        return attributed.string();
    }

    QString itemPass(const QString& text, const PLMBinderDocumentPointer& fixtureItem)
    {
        MutableAttributedString attributed(text);
        engine->replaceBinderDocumentVariablesInText_forBinderDocument(
            attributed, fixtureItem ? item(fixtureItem) : nullptr);
        return attributed.string();
    }

    // Sets the whole project list, so entries from an earlier call in the same test are gone.
    void setReplacements(const QVariantList& entries) { setProjectOption(PLMCompileProjectReplacements, entries); }
};

TEST_F(CompilePlaceholdersTest, GlobalTags)
{
    const QString draftTitle = item(project->builder.draft)->displayTitleForMainDocument(document.get());
    // The number is written without grouping, while the engine groups digits by locale. The two
    // agree only while the fixture compiles fewer than 1,000 items; ItemCountIsGrouped covers
    // larger counts.
    const QString itemCount = QString::number(engine->binderDocumentsToCompile().size());
    // Spelling picks the letter case: a tag name wholly in capitals gives a capital value, and a
    // mixed one such as <$Surname> gives the plain value. Tags this pass does not own, and
    // malformed ones such as <$date:>, come back as text. The pagegroup names are not filled in
    // either but rewritten to their section names for a later step.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"<$surname> <$SURNAME> <$Surname> <$LASTNAME>", "Doe DOE Doe DOE"},
        {"<$forename> <$FIRSTNAME> <$initial>", "Jane JANE J"},
        {"<$author> <$FULLNAME> <$name> <$USERNAME>", "Jane Doe JANE DOE Jane Doe JANE DOE"},
        {"<$projecttitle> <$PROJECTNAME>", "The Novel THE NOVEL"},
        {"<$abbr_title> <$ABBREVIATED_PROJECTTITLE> <$abbr_projectname>", "Nov NOV Nov"},
        {"<$draftname> <$compilegroup>", draftTitle + u' ' + draftTitle},
        {"<$doccount>", itemCount},
        // Dates have no capitals form.
        {"<$date> <$DATE> <$Date> <$shortdate>", "3/14/21 3/14/21 3/14/21 3/14/21"},
        {"<$date:yyyy-MM-dd> <$DATE:yyyy> <$dateyyyy> <$date:>", "2021-03-14 2021 2021 <$date:>"},
        {"<$year> <$shortnumericalmonth> <$numericalmonth> <$shortmonth> <$month> <$longmonth>",
            "2021 3 03 Mar March March"},
        {"<$day> <$shortday> <$longday> <$shortweekday> <$weekday> <$longweekday>", "14 14 14 Sun Sunday Sunday"},
        {"\\<$date> \\<$surname>", "<$date> <$surname>"},
        {"<$pagegrouptitle> <$PageGroupTitle> <$PAGEGROUPPARENTTITLE> <$pagegroupparenttitle>",
            "<$sectiontitle> <$sectiontitle> <$SECTIONPARENTTITLE> <$sectionparenttitle>"},
        {"<$pagecount> <$p> <$sectiontitle>", "<$pagecount> <$p> <$sectiontitle>"},
        // The capitals spelling keeps its escape, which the mixed-case row then removes.
        {"\\<$template_year> \\<$PAGEGROUPTITLE>", "<$template_year> <$PAGEGROUPTITLE>"},
        {"no tags at all", "no tags at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(globalPass(c.text), c.expected);
    }
    // Escapes stay unless asked to go.
    EXPECT_EQ(globalPass(QStringLiteral("\\<$date> <$date>"), false), QStringLiteral("\\<$date> 3/14/21"));
    // With no forename there is no first letter to take, and the tag shows a question mark instead
    // of vanishing.
    setProjectOption(PLMCompileProjectDocumentForename, QString());
    EXPECT_EQ(globalPass(QStringLiteral("<$initial>")), QStringLiteral("?"));
    // Authors win over the names; without titles the package's name stands in.
    setProjectOption(PLMCompileProjectDocumentAuthors, QStringList {QStringLiteral("J. D. Writer")});
    setProjectOption(PLMCompileProjectDocumentTitle, QString());
    setProjectOption(PLMCompileProjectDocumentAbbreviatedTitle, QString());
    // The surname is still set at this point, so the first field proves that the authors list
    // takes precedence. "Novel" differs from the earlier title "The Novel", which shows that the
    // fallback was really used.
    EXPECT_EQ(globalPass(QStringLiteral("<$author>|<$projecttitle>|<$abbr_title>")),
        QStringLiteral("J. D. Writer|Novel|Novel"));
}

TEST_F(CompilePlaceholdersTest, DateAndTimeStylesAreTheLocalesOwn)
{
    using compileplaceholderstest::icuStyled;
    using E = icu::DateFormat;
    // The three locales differ in field order, separators and script, so a pattern hard-coded for
    // one of them would fail for another.
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
        SCOPED_TRACE(locale);
        setLocale(QLocale(QString::fromLatin1(locale)));
        // The order must match the tags below: four date styles from short to full, then four time
        // styles from short to full. The bar keeps neighbouring values apart in a failure message.
        const QString expected
            = QStringList {icuStyled(locale, E::kShort, E::kNone), icuStyled(locale, E::kMedium, E::kNone),
                icuStyled(locale, E::kLong, E::kNone), icuStyled(locale, E::kFull, E::kNone),
                icuStyled(locale, E::kNone, E::kShort), icuStyled(locale, E::kNone, E::kMedium),
                icuStyled(locale, E::kNone, E::kLong), icuStyled(locale, E::kNone, E::kFull)}
                  .join(u'|');
        EXPECT_EQ(globalPass(QStringLiteral("<$date>|<$mediumdate>|<$longdate>|<$fulldate>|<$time>|<$mediumtime>|"
                                            "<$longtime>|<$fulltime>")),
            expected);
    }
}

TEST_F(CompilePlaceholdersTest, ItemCountIsGrouped)
{
    const PLMBinderDocumentPointer draft = item(project->builder.draft);
    const PLMBinderDocumentPointer folder = PLMBinderDocument::init();
    folder->setTitle(QStringLiteral("Many"));
    draft->addChild(folder);
    // Asks the engine for the count each round instead of assuming what the fixture holds. The
    // loop ends only because added leaves raise the count; if new items were left out of the
    // compile it would run forever.
    while (engine->binderDocumentsToCompile().size() < 1234) {
        const PLMBinderDocumentPointer leaf = PLMBinderDocument::initLeaf();
        leaf->setTitle(QStringLiteral("Scene"));
        folder->addChild(leaf);
    }
    // Guards the literals below: had the fixture started above 1,234 items, the loop would not
    // have run and the grouped strings would be wrong for another reason.
    ASSERT_EQ(engine->binderDocumentsToCompile().size(), 1234);
    EXPECT_EQ(globalPass(QStringLiteral("<$doccount>")), QStringLiteral("1,234"));
    // Only the locale changes between the two checks, so the switch from comma to full stop shows
    // that the separator is looked up when the tag is filled.
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(globalPass(QStringLiteral("<$doccount>")), QStringLiteral("1.234"));
}

TEST_F(CompilePlaceholdersTest, PlainStringsLoseImageTags)
{
    // The first image tag goes with its options, so "a" and "b" close up. The escaped one loses
    // just its backslash and stays as literal text, and ordinary tags are still filled in the same
    // call.
    EXPECT_EQ(engine->stringByReplacingVariablesInString(QStringLiteral("a<$img:Map;w=10>b\\<$img:Map> <$year>")),
        QStringLiteral("ab<$img:Map> 2021"));
    // Qt treats a null and an empty string as equal, so this asks for an empty result and does not
    // tell the two apart.
    EXPECT_EQ(engine->stringByReplacingVariablesInString(QString()), QString());
    // One call must fill both kinds of tag: the title comes from the item and the surname from the
    // project options.
    EXPECT_EQ(engine->stringByReplacingVariablesInString_binderDocument_updateImageVariables(
                  QStringLiteral("<$title> <$surname>"), item(project->scenes.at(0)), false),
        QStringLiteral("Arrival Doe"));
}

TEST_F(CompilePlaceholdersTest, ItemTags)
{
    const PLMBinderDocumentList& scenes = project->scenes;
    const QString draftTitle = item(project->builder.draft)->displayTitleForMainDocument(document.get());
    // Level titles count down from below the draft: for scene 0, level 1 is its chapter and level
    // 2 the scene itself. A level deeper than the item gives the item's own title, so chapter two
    // shows "Chapter Two" twice. The draft has no position and gives "?". An unset custom field
    // gives nothing, except that Done on scene 3 gives "No". In the escape row this pass strips
    // the backslash from three tags but leaves it on <$subdoccount>.
    const struct {
        QString text;
        PLMBinderDocumentPointer item;
        QString expected;
    } cases[] = {
        {"<$title> <$TITLE> <$Title>", scenes.at(0), "Arrival ARRIVAL Arrival"},
        {"<$title_no_spaces> <$parenttitle>", project->chapterOne, "ChapterOne " + draftTitle},
        {"<$parenttitle> <$PARENTTITLE_NO_SPACES>", scenes.at(0), "Chapter One CHAPTERONE"},
        {"<$level1_title> <$level2_title> <$level1_title_no_spaces>", scenes.at(0), "Chapter One Arrival ChapterOne"},
        {"<$level1_title> <$level2_title>", project->chapterTwo, "Chapter Two Chapter Two"},
        {"<$levelX_title> <$level1_title>", scenes.at(3), "<$levelX_title> Chapter Two"},
        {"<$synopsis>|<$SYNOPSIS>", scenes.at(0), "Alice comes.|ALICE COMES."},
        {"<$subdoccount> <$descendantCount> <$docTarget>", project->chapterOne, "3 3 0"},
        {"<$position> <$parentposition> <$revision>", scenes.at(2), "3 1 1"},
        {"<$position>", project->builder.draft, "?"},
        {"<$custom:Done>|<$custom:Stage>|<$custom:Nothing>|<$custom:>", scenes.at(0), "Yes|||"},
        {"<$custom:Done>|<$custom:Stage>", scenes.at(3), "No|Draft"},
        {"\\<$custom:Done> \\<$subdoccount> \\<$linecount> \\<$title>", scenes.at(0),
            "<$custom:Done> \\<$subdoccount> <$linecount> <$title>"},
        // Without an item every tag shows what it stands for.
        {"<$title>|<$label>|<$status>|<$parenttitle>|<$revision>|<$linkID>|<$position>|<$subdoccount>", nullptr,
            "Title|Label|Status|Parent Title|1|?|1|0"},
        {"<$createdDate:yyyy> <$modifiedDate:yyyy>", nullptr, "2021 2021"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(itemPass(c.text, c.item), c.expected);
    }
    // Scene 2 has no label, so nothing stands before the bar. The capital spelling of the status
    // tag capitalises the name the document holds for tag 2.
    EXPECT_EQ(itemPass(QStringLiteral("<$label>|<$STATUS>"), scenes.at(2)),
        QStringLiteral("|") + document->statusNameForTag(2).toUpper());
    EXPECT_EQ(itemPass(QStringLiteral("<$label>"), scenes.at(0)), document->labelNameForTag(1));
    // The engine formats in UTC, so the expected date is converted as well; otherwise an item
    // created near midnight local time could differ by a day.
    EXPECT_EQ(itemPass(QStringLiteral("<$createdDate:yyyy-MM-dd>"), scenes.at(0)),
        scenes.at(0)->createdDate().toUTC().toString(QStringLiteral("yyyy-MM-dd")));

    // An item titled like the tag leaves the tag in place.
    item(scenes.at(1))->setTitle(QStringLiteral("<$Title>"));
    // The title is <$Title> and the tag <$title>, so the match ignores case. The result keeps the
    // tag's own lower-case spelling, which shows that the title was not inserted.
    EXPECT_EQ(itemPass(QStringLiteral("<$title>!"), scenes.at(1)), QStringLiteral("<$title>!"));
    // A parent's title may hold placeholders of its own.
    item(project->chapterTwo)->setTitle(QStringLiteral("Part <$position>"));
    // The title inserted for the parent is scanned again: "Part <$position>" becomes "Part 2"
    // within the same call.
    EXPECT_EQ(itemPass(QStringLiteral("<$parenttitle>"), scenes.at(3)), QStringLiteral("Part 2"));
}

TEST_F(CompilePlaceholdersTest, LinkedItemTags)
{
    using compileplaceholderstest::itemLink;
    const PLMBinderDocumentPointer own = item(project->scenes.at(0));
    const PLMBinderDocumentPointer other = item(project->scenes.at(3)); // "Storm"
    // Puts the tag between brackets, so it starts at index 1, and lays the link over it. With
    // extra 0 the link covers exactly the tag; with extra 1 it also covers the closing bracket.
    // The item passed is always own, so "Storm" in a result can only have come through the link.
    const auto run = [&](const QString& tag, const QVariant& link, qsizetype extra) {
        MutableAttributedString text(QStringLiteral("[") + tag + QStringLiteral("]"));
        if (link.isValid())
            text.addAttribute(platform::LinkAttributeName, link, Range(1, tag.size() + extra));
        engine->replaceBinderDocumentVariablesInText_forBinderDocument(text, own);
        return text;
    };
    // Tells only whether a link is present at the index, not where it leads.
    const auto linkAt = [](const MutableAttributedString& text, qsizetype index) {
        return text.attribute(platform::LinkAttributeName, index).isValid();
    };
    // The title link stays; the no-spaces form loses it, unless the link is longer than the tag.
    MutableAttributedString text = run(QStringLiteral("<$title>"), itemLink(other), 0);
    EXPECT_EQ(text.string(), QStringLiteral("[Storm]"));
    EXPECT_TRUE(linkAt(text, 1));
    // The kept title link also carries a marker attribute under this name, so the spelling of the
    // key matters here.
    EXPECT_TRUE(text.attribute(QStringLiteral("DoNotUpdateTitleLink"), 1).toBool());
    text = run(QStringLiteral("<$title_no_spaces>"), itemLink(other), 0);
    EXPECT_EQ(text.string(), QStringLiteral("[Storm]"));
    // Same link and same range as for <$title>, yet the link is gone: it served only to name the
    // item.
    EXPECT_FALSE(linkAt(text, 1));
    text = run(QStringLiteral("<$title_no_spaces>"), itemLink(other), 1);
    EXPECT_EQ(text.string(), QStringLiteral("[Storm]"));
    // The link reaches one character past the tag, so it is treated as the text's own link and
    // stays on the value too.
    EXPECT_TRUE(linkAt(text, 1));
    // A web link over a tag gives no item and loses the piece over the value.
    text = run(QStringLiteral("<$synopsis>"), QUrl(QStringLiteral("https://example.org")), 1);
    // "Alice comes." is the synopsis of own, so an address that is not an item link leaves the
    // current item in charge.
    EXPECT_EQ(text.string(), QStringLiteral("[Alice comes.]"));
    EXPECT_FALSE(linkAt(text, 1));
    // The closing bracket was under the link but not part of the tag, so its piece of the link
    // must survive.
    EXPECT_TRUE(linkAt(text, text.length() - 1));
    // A link to an item that no longer exists falls back to the item itself.
    text = run(QStringLiteral("<$title>"), QUrl(QStringLiteral("plumlnk://NO-SUCH-ITEM")), 0);
    // The scheme is that of an item link but the identifier matches nothing, and the title of own
    // is used instead of an empty value.
    EXPECT_EQ(text.string(), QStringLiteral("[Arrival]"));
}

TEST_F(CompilePlaceholdersTest, ReplacementLists)
{
    using compileplaceholderstest::replacement;
    const QVariantMap caseSensitive {{QStringLiteral("caseSensitive"), true}};
    const QVariantMap wholeWord {{QStringLiteral("wholeWord"), true}};
    const QVariantMap regEx {{QStringLiteral("regEx"), true}};
    // Matching ignores case unless told otherwise, and a match in capitals gives a capital
    // replacement: CAT becomes DOG. The "cats" row is the exception, where CAT becomes lower-case
    // "cats". $@ between two literals matches what lies between them, and $@ in the replacement
    // puts it back; at either end of the search text it is plain characters. For patterns, ^ and $
    // match at line ends, and one that does not compile, such as "(", leaves the text alone.
    const struct {
        QVariantMap entry;
        QString text;
        QString expected;
    } cases[] = {
        {replacement("cat", "dog"), "cat CAT Cat", "dog DOG dog"},
        {replacement("cat", "dog", caseSensitive), "cat CAT Cat", "dog CAT Cat"},
        {replacement("cat", "cats"), "cat CAT", "cats cats"},
        // Case folding beyond ASCII: the Kelvin sign is a "k".
        {replacement("ok", "fine"), QStringLiteral("OK ok Ok o\u212A"), "FINE fine fine fine"},
        {replacement("cat", "dog", wholeWord), "cat concat cat.", "dog concat dog."},
        {replacement("Note$@:", "N.B.$@"), "Note this: and NOTE THAT: end", "N.B. this and N.B. THAT end"},
        {replacement("<$@>", "[]"), "a <b> c <d>", "a [] c []"},
        {replacement("$@x", "y"), "$@x x", "y x"},
        {replacement("x$@", "y"), "x$@ x", "y x"},
        {replacement("(\\w+)@(\\w+)", "$2 at $1", regEx), "me@home", "home at me"},
        {replacement("^-+$", "", regEx), "a\n---\nb", "a\n\nb"},
        {replacement("\\bca", "CA", regEx), "cat Cat", "CAt CAt"},
        {replacement("(", "x", regEx), "(", "("},
        {replacement("cat", "dog", {{QStringLiteral("ignore"), true}}), "cat", "cat"},
        {replacement("", "dog"), "cat", "cat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each row installs its single entry anew, so rows cannot affect one another.
        setReplacements({c.entry});
        EXPECT_EQ(globalPass(c.text), c.expected);
        // Sends the same input through the plain-string overload, which edits its argument in
        // place, hence the copy. Both overloads must agree on each row.
        QString plain = c.text;
        engine->replaceVariablesInMutableTextOrString_removeEscapes(plain, true);
        EXPECT_EQ(plain, c.expected);
    }
    // Project entries run before the format's.
    setReplacements({replacement("a", "b")});
    // The options are read, extended and set again as a whole, so the other format settings are
    // kept.
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatReplacements, QVariantList {replacement("b", "c")});
    engine->setFormatCompileOptions(format);
    // Project entries turn "a" into "b" and the format's entry then turns "b" into "c". In the
    // opposite order the result would stop at "b".
    EXPECT_EQ(globalPass(QStringLiteral("a")), QStringLiteral("c"));
}

TEST_F(CompilePlaceholdersTest, WildcardCaptureKeepsItsFormatting)
{
    setReplacements({compileplaceholderstest::replacement("Note$@:", "N.B.$@")});
    QFont bold(QStringLiteral("Serif"), 12);
    bold.setBold(true);
    MutableAttributedString text(QStringLiteral("Note this: end"));
    // Index 5 with length 4 covers exactly "this", the part that the wildcard captures.
    text.addAttribute(platform::FontAttributeName, bold, Range(5, 4));
    engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        text, false, false, false);
    ASSERT_EQ(text.string(), QStringLiteral("N.B. this end"));
    // "N.B. " is as long as "Note ", five characters, so the captured word still starts at index 5
    // after the replacement.
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 5), QVariant(bold));
    // The literal part of the replacement must not pick up the bold font of the capture.
    EXPECT_FALSE(text.attribute(platform::FontAttributeName, 0).isValid());
}

TEST_F(CompilePlaceholdersTest, ReplacementsReachEachPieceOnce)
{
    using compileplaceholderstest::replacement;
    const QVariantMap caseSensitive {{QStringLiteral("caseSensitive"), true}};
    const QVariantMap regEx {{QStringLiteral("regEx"), true}, {QStringLiteral("caseSensitive"), true}};
    const PLMBinderDocumentPointer storm = item(project->scenes.at(3));
    // Runs global pass, item pass and a second global pass on one text. The item pass brings in
    // the title "Storm", which the first pass could not have seen; the last call also cleans up
    // images and escapes.
    const auto twoPasses = [&](const QString& original) {
        MutableAttributedString text(original);
        engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
            text, false, false, false);
        engine->replaceBinderDocumentVariablesInText_forBinderDocument(text, storm);
        engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
            text, true, true, true);
        return text.string();
    };
    // Only the inserted title meets the list a second time.
    setReplacements({replacement("o", "oo", caseSensitive)});
    // The first pass gives "oo <$title>", the item pass "oo Storm" and the last pass "oo Stoorm".
    // If the earlier text were treated again, the leading "oo" would grow to "oooo".
    EXPECT_EQ(twoPasses(QStringLiteral("o <$title>")), QStringLiteral("oo Stoorm"));
    // A pattern applied in the first pass does not reach back into that text; one that was not applied may
    // match across the edge.
    setReplacements({replacement("x", "xx", regEx), replacement("x S", "x-S", regEx)});
    // After two passes the text is "xx Storm". The first pattern has already run on "xx" and stays
    // away from it. The second found no "x S" earlier because the S came with the title, so it may
    // now join both sides into "xx-Storm".
    EXPECT_EQ(twoPasses(QStringLiteral("x <$title>")), QStringLiteral("xx-Storm"));
    // Text the compile inserted as a tag is never rewritten.
    setReplacements({replacement("doc", "DOC", caseSensitive), replacement("\\d", "#", regEx)});
    MutableAttributedString tagged(QStringLiteral("doc {doc1}"));
    // The range covers "{doc1}" with its braces. Both the plain entry and the digit pattern would
    // match inside it, while the "doc" before it is free to change.
    tagged.addAttribute(PLMCompileTagAttributeName, true, Range(4, 6));
    engine->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
        tagged, false, false, false);
    EXPECT_EQ(tagged.string(), QStringLiteral("DOC {doc1}"));
}

// A compiled text where the per-item passes handled all but many short stretches (inserted titles): every
// stretch is rewritten as if on its own, with its formatting, including stretches that nearly touch.
TEST_F(CompilePlaceholdersTest, ReplacementsOverManyStretches)
{
    using compileplaceholderstest::replacement;
    const QVariantMap wholeWord {{QStringLiteral("wholeWord"), true}};
    const QVariantMap regEx {{QStringLiteral("regEx"), true}};
    // Marks text as done for the plain entries, with an empty list of patterns already applied.
    // Plain entries must therefore skip it, but a pattern may still change it.
    const QVariantMap handled {{QStringLiteral("Handled"), true}, {QStringLiteral("RegExHandled"), QStringList()}};
    QFont bold(QStringLiteral("Serif"), 12);
    bold.setBold(true);
    // Alternates handled filler with bold, unmarked stretches. A stretch ends in a newline, so
    // filler without a newline of its own shares a paragraph with the stretch after it.
    const auto build = [&](const QString& filler, int stretches) {
        MutableAttributedString text;
        for (int i = 0; i < stretches; ++i) {
            text.append(AttributedString(filler, {{PLMCompileReplacementsHandledAttributeName, handled}}));
            text.append(AttributedString(QStringLiteral("Cat concat cat\n"), {{platform::FontAttributeName, bold}}));
        }
        return text;
    };
    // With filler "x" the text reads "xCat concat cat", so the first Cat is not a whole word and
    // only the last one changes. Filler ending in a newline is a paragraph of its own, and the
    // patterns leave its "cat" alone. In the last row the plain entry gives "a cona a" in the
    // stretch only; the pattern then turns each "a" of the whole paragraph into "b", filler
    // included.
    const struct {
        QVariantList entries;
        QString filler;
        QString expectedFiller;
        QString expectedStretch;
    } cases[] = {
        {{replacement("cat", "dog")}, "cat in the handled text ", "cat in the handled text ", "dog condog dog\n"},
        {{replacement("cat", "dog", wholeWord)}, "cat in the handled text ", "cat in the handled text ",
            "dog concat dog\n"},
        // Stretches one character apart: whole words are still judged as one stretch at a time would.
        {{replacement("cat", "dog", wholeWord)}, "x", "x", "Cat concat dog\n"},
        {{replacement("cat", "lion", wholeWord)}, "", "", "lion concat lion\n"},
        {{replacement("(c)at", "$1ow", regEx)}, "cat in the handled text\n", "cat in the handled text\n",
            "Cow concow cow\n"},
        {{replacement("\\bcat$", "dog", regEx)}, "cat\n", "cat\n", "Cat concat dog\n"},
        // A pattern not applied before reaches into the handled text of the stretch's paragraph.
        {{replacement("cat", "a"), replacement("a", "b", regEx)}, "a handled a ", "b hbndled b ", "b conb b\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filler.toStdString() + " / " + c.expectedStretch.toStdString());
        setReplacements(c.entries);
        // The outcome must not depend on the number of stretches, so a single one and a long run
        // of them are held to the same expected text.
        for (const int count : {1, 300}) {
            MutableAttributedString text = build(c.filler, count);
            engine
                ->replaceVariablesInMutableTextOrString_updateImageVariables_removeInvalidImageVariables_removeEscapes(
                    text, false, false, false);
            // Stops here on a mismatch, because the indexes below are worked out from the expected
            // lengths.
            ASSERT_EQ(text.string(), QString(c.expectedFiller + c.expectedStretch).repeated(count));
            // Start of the last stretch, measured back from the end. It is the position most
            // displaced if replacements of another length were to shift the attributes.
            const qsizetype stretchAt = text.length() - c.expectedStretch.size();
            EXPECT_EQ(text.attribute(platform::FontAttributeName, stretchAt), QVariant(bold));
            // Two back from the end of the stretch is its last character before the newline, so
            // both edges of the rewritten text are checked for the font.
            EXPECT_EQ(
                text.attribute(platform::FontAttributeName, stretchAt + c.expectedStretch.size() - 2), QVariant(bold));
            // With empty filler index 0 already belongs to a bold stretch, so there is no
            // unformatted text to look at.
            if (!c.filler.isEmpty())
                EXPECT_FALSE(text.attribute(platform::FontAttributeName, 0).isValid());
        }
    }
}

TEST_F(CompilePlaceholdersTest, CountTags)
{
    const QString tags = QStringLiteral("<$wc>|<$wc50>|<$wc100>|<$wc500>|<$WC1000>|<$cc>|<$cc1000>");
    // Hands the counts in directly, so rounding and grouping are tested without counting any text.
    const auto filled = [&](quint64 words, quint64 characters, const QString& text) {
        return engine
            ->attributedStringWithWordCount_characterCount_fromAttributedString(
                words, characters, AttributedString(text))
            .string();
    };
    // For 1,249 words the nearest 50 is 1,250 and the nearest 100 is 1,200. To 500 the remainder
    // is 249, which rounds down to 1,000. Capitals in <$WC1000> make no difference.
    EXPECT_EQ(filled(1249, 6251, tags), QStringLiteral("1,249|1,250|1,200|1,000|1,000|6,251|6,000"));
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(filled(1249, 6251, tags), QStringLiteral("1.249|1.250|1.200|1.000|1.000|6.251|6.000"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Less than half a unit stays; exactly half a unit gives one unit; above it a remainder of up to half a
    // unit rounds down, a larger one up.
    const struct {
        quint64 words;
        const char* rounded; // to 50, 100, 500 and 1000
    } rows[] = {
        {24, "24|24|24|24"},
        {25, "50|25|25|25"},
        {249, "250|200|249|249"},
        {250, "250|200|500|250"},
        {251, "250|300|500|251"},
        {749, "750|700|500|1,000"},
        {750, "750|700|500|1,000"},
        {751, "750|800|1,000|1,000"},
        {1500, "1,500|1,500|1,500|1,000"},
    };
    // The exact half is the odd case: 250 to 500 gives 500, although 750, also with a remainder of
    // 250, goes down to 500. Likewise 25 to 50 gives 50 but stays 25 for the larger units, where
    // it is under half.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        EXPECT_EQ(filled(row.words, 0, QStringLiteral("<$wc50>|<$wc100>|<$wc500>|<$wc1000>")),
            QString::fromLatin1(row.rounded));
        // The same figures go in as characters with zero words, so character tags must round by
        // the same rule and must not read the word count.
        EXPECT_EQ(filled(0, row.words, QStringLiteral("<$cc50>|<$cc100>|<$cc500>|<$cc1000>")),
            QString::fromLatin1(row.rounded));
    }
    // This step leaves an escaped tag with its backslash, and the draft target shows 0 here.
    EXPECT_EQ(filled(5, 9, QStringLiteral("\\<$wc> <$draftTarget>")), QStringLiteral("\\<$wc> 0"));
}

TEST_F(CompilePlaceholdersTest, CountingWholeTextAndNotes)
{
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatStatisticsCountAllText, true);
    format.insert(PLMCompileFormatStatisticsExcludeFrontMatter, true);
    engine->setFormatCompileOptions(format);
    MutableAttributedString text(QStringLiteral("Front page words. Chapter One\none two three <$wc>"));
    // The first 18 characters are "Front page words. " with the trailing space, so three words are
    // left out of the count.
    text.addAttribute(PLMCompiledTextIsFrontMatterAttributeName, true, Range(0, 18));
    // The 6 is made up of Chapter, One, one, two and three, plus the tag itself, which is still in
    // the text when the words are counted.
    EXPECT_EQ(engine->attributedStringWithWordAndCharacterCountsFromAttributedString(text).string(),
        QStringLiteral("Front page words. Chapter One\none two three 6"));

    // Annotations count only when asked.
    MutableAttributedString annotated(QStringLiteral("one two three four"));
    // From index 8 the range takes in "three four", which leaves two words when annotations are
    // not counted and four when they are.
    annotated.addAttribute(JXAnnotationAttributeName, QVariant::fromValue(QColor(Qt::red)), Range(8, 10));
    for (const bool counted : {false, true}) {
        format.insert(PLMCompileFormatIncludeAnnotationsInStatistics, counted);
        engine->setFormatCompileOptions(format);
        // Cleared so that the figure read below comes from this round alone.
        engine->compiledWordCount = 0;
        engine->updateCompiledWordAndCharacterCountsWithText(annotated);
        EXPECT_EQ(engine->compiledWordCount, counted ? 4u : 2u);
    }
}

TEST_F(CompilePlaceholdersTest, CompileFillsTagsAndAppliesListsOnce)
{
    using compileplaceholderstest::replacement;
    useFormat({sectionLayout(QStringLiteral("Scene"), true, true, 0, 0)}, {{SceneType, QStringLiteral("Scene")}});
    QVariantMap format = engine->formatCompileOptions();
    // The suffix mixes a count tag with a project tag, so both have to be filled in text that the
    // format adds.
    format.insert(PLMCompileFormatDocumentSuffixString, QStringLiteral("Words: <$wc>. By <$surname>."));
    engine->setFormatCompileOptions(format);
    // The second entry makes its own match longer: applied twice, "ee" would pass through "eee" to
    // "eeee". The absence of "eeee" below thus shows a single application, provided the source has
    // no such run itself.
    setReplacements(
        {replacement("Alice", "Alicia"), replacement("ee", "eee", {{QStringLiteral("caseSensitive"), true}})});
    engine->setCompileFileType(2);
    const MutableAttributedString text = engine->compiledAttributedString();
    EXPECT_TRUE(text.string().contains(QStringLiteral("Alicia walked in.")));
    EXPECT_FALSE(text.string().contains(QStringLiteral("eeee")));
    EXPECT_GT(engine->compiledWordCount, 10u);
    // The number in the text must equal the engine's own count. It is written here without
    // grouping, so the comparison holds only for fixtures under 1,000 words.
    EXPECT_TRUE(text.string().endsWith(QStringLiteral("Words: %1. By Doe.").arg(engine->compiledWordCount)))
        << text.string().toStdString();
}

// Counts of texts that did not change are reused from one compile to the next; an edit, a footnote left out
// of the count and an undone edit each give the count a fresh count would.
TEST_F(CompilePlaceholdersTest, CompileCountsFollowEditsOfTheTexts)
{
    useFormat({sectionLayout(QStringLiteral("Scene"), true, true, 0, 0)}, {{SceneType, QStringLiteral("Scene")}});
    engine->setCompileFileType(2);
    // Compiles the whole draft for its side effect on the count and drops the text.
    const auto compiledWords = [&] {
        engine->compiledAttributedString();
        return engine->compiledWordCount;
    };
    const quint64 words = compiledWords();
    // With a count of zero, reuse of a stale or empty result could not be told from a right one.
    ASSERT_GT(words, 0u);
    EXPECT_EQ(compiledWords(), words);
    // Edits go straight into the document's storage for this scene, which is where the next
    // compile must notice them.
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(0)));
    // The copy has to be made before the first edit, since it is what the undo at the end puts
    // back.
    const platform::AttributedString original(*storage);
    // A zero-length range at the end makes this an insertion. The leading space keeps "three" from
    // merging with the last word, so exactly three words are added.
    storage->replaceCharacters(Range(storage->length(), 0), QStringLiteral(" three more words"));
    EXPECT_EQ(compiledWords(), words + 3);
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatIncludeFootnotesInStatistics, false);
    engine->setFormatCompileOptions(format);
    // The two added words carry the footnote attribute while footnotes are excluded: the text
    // changes but the count must stay at three extra.
    storage->replaceCharacters(
        Range(storage->length(), 0), AttributedString(QStringLiteral(" not counted"), {{JXFootnoteAttributeName, 1}}));
    EXPECT_EQ(compiledWords(), words + 3);
    format.insert(PLMCompileFormatIncludeFootnotesInStatistics, true);
    engine->setFormatCompileOptions(format);
    // Only the option has changed since the last compile, not the text, so a count remembered for
    // the text alone would be wrong. Three plus the two footnote words gives five.
    EXPECT_EQ(compiledWords(), words + 5);
    storage->setAttributedString(original);
    // Footnotes are still counted here; the total falls back because the restored text no longer
    // holds either addition.
    EXPECT_EQ(compiledWords(), words);
}
