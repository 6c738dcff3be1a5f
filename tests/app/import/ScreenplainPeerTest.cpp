// screenplain's own Fountain files, imported whole, against the words of the HTML screenplain made of them
// (read in place beside the source tree, never copied into the project).
#include "ImportTestSupport.h"

#include "app/script/JXFountainLineFormatting.h"
#include "framework/text/JXTextAttributes.h"
#include "support/ExternalTool.h"
#include "support/SharedFolder.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Empty when the shared folder is not found; both tests look for that before they read anything.
QString screenplainFolder()
{
    return testtools::sharedFolderPath(QStringLiteral("peer/screenplain"));
}

// The letters and digits of a text, case folded: what a reader sees of the words, apart from markup.
QString screenplainLetters(const QString& text)
{
    // Spaces, punctuation and line breaks go, so differences in layout do not count: "INT. HOUSE -
    // DAY" becomes "inthouseday". Digits stay, which is why a scene number can make two texts
    // differ.
    QString letters;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            letters += c;
    }
    return letters.toCaseFolded();
}

// The text of the page's body: its tags and style sheet gone, its character references read.
QString htmlText(QString html)
{
    // The order of the steps matters. The head goes first, while its tags still mark it off; once
    // they are gone, its style rules would count as words. Tags go before the references are read,
    // so that a "<" written as a reference is not taken for the start of a tag.
    html.remove(QRegularExpression(QStringLiteral("<head.*</head>"), QRegularExpression::DotMatchesEverythingOption));
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    static const QRegularExpression reference(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    // Each replacement changes the length of the text, so the search starts afresh instead of
    // going on from old offsets. The optional "x" picks the base: "&#x27;" and "&#39;" both give
    // an apostrophe.
    for (QRegularExpressionMatch match = reference.match(html); match.hasMatch(); match = reference.match(html)) {
        const char32_t code = match.captured(2).toUInt(nullptr, match.captured(1).isEmpty() ? 10 : 16);
        html.replace(match.capturedStart(), match.capturedLength(), QString::fromUcs4(&code, 1));
    }
    // The ampersand has to come last: "&amp;lt;" stands for the visible text "&lt;", and reading
    // "&amp;" first would turn it into "<".
    static const std::pair<const char*, const char*> entities[]
        = {{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        html.replace(QLatin1String(entity), QLatin1String(character));
    return html;
}

// The kinds of the script's paragraphs in screenplain's names: a speech (cue, parentheticals and lines) is one
// "Dialog", two speeches marked as dual one "DualDialog"; synopsis lines belong to what they follow.
QStringList screenplainKinds(const platform::AttributedString& text)
{
    // Only elements whose names differ or need confirming are listed; one that is missing here
    // keeps its own name in the result.
    static const QMap<QString, QString> names {{QStringLiteral("SceneHeading"), QStringLiteral("Slug")},
        {QStringLiteral("Action"), QStringLiteral("Action")},
        {QStringLiteral("Transition"), QStringLiteral("Transition")},
        {QStringLiteral("SectionMarker"), QStringLiteral("Section")}};
    QStringList kinds;
    QString previous;
    qsizetype start = 0;
    for (const QString& paragraph : text.string().split(u'\n')) {
        const qsizetype at = start;
        // Moved on before any of the skips below, so that empty paragraphs count too; the 1 is the
        // line break. For "A", an empty line and "B" the paragraphs start at 0, 2 and 3.
        start += paragraph.size() + 1;
        if (paragraph.isEmpty())
            continue;
        const QString element = text.attribute(JXFountainElementTypeAttributeName, at).toString();
        // Skipped without touching the previous kind, so a synopsis between two speeches does not
        // keep them from being joined as dual.
        if (element.isEmpty() || element == QLatin1String("Synopsis"))
            continue;
        const bool speech = element == QLatin1String("Character") || element == QLatin1String("Dialogue")
            || element == QLatin1String("Parenthetical");
        if (!speech) {
            kinds << names.value(element, element);
        } else if (element == QLatin1String("Character")) {
            // A dual cue changes the entry of the speech before it instead of adding one: two cues
            // with their lines give a single "DualDialog". A third dual cue finds "DualDialog"
            // there, not "Dialog", and starts a new speech.
            const bool dual = text.attribute(JXPreserveFormattingAttributeName, at).toBool();
            if (dual && previous == QLatin1String("Character") && !kinds.isEmpty()
                && kinds.last() == QLatin1String("Dialog"))
                kinds.last() = QStringLiteral("DualDialog");
            else
                kinds << QStringLiteral("Dialog");
        }
        // Each part of a speech is remembered as "Character", so the next cue sees that a speech
        // came directly before it even though its last paragraph was dialogue. An action in
        // between breaks the pair.
        previous = speech ? QStringLiteral("Character") : element;
    }
    return kinds;
}

} // namespace

class ScreenplainPeer : public ImportTest { };

// Compares letters and digits only. A script listed as differing may differ without failing, but
// it is left out of the count printed at the end.
TEST_F(ScreenplainPeer, FountainFilesKeepTheirWords)
{
    const QString folder = screenplainFolder();
    if (folder.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "screenplain's test files (shared/peer/screenplain) are not beside the source tree";
    // Where the program's own rules give other words than screenplain's.
    const QMap<QString, const char*> differ {
        {QStringLiteral("boneyard"), "boneyard text stays in the script, struck through"},
        {QStringLiteral("notes"), "a note alone in its paragraph stays in the text as an inline annotation"},
        {QStringLiteral("scene-numbers"), "a scene number stays in its heading, once"},
    };
    QDirIterator files(folder, {QStringLiteral("*.fountain")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList compared;
    QStringList same;
    while (files.hasNext()) {
        const QString path = files.next();
        // The complete base name loses just the last suffix, so "a.b.fountain" is paired with
        // "a.b.html". A script without such a page has nothing to be compared with and is passed
        // over.
        const QString html
            = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".html");
        if (!QFileInfo::exists(html))
            continue;
        const QString name = QFileInfo(path).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        compared << name;
        const PLMBinderDocumentPointer research = binder().researchFolder();
        const qsizetype before = research->childCount();
        importer().importFiles_intoParent_atIndex({path}, research, -1);
        // Guards the index below: if the import made nothing, the last child would be an older
        // item, or there would be none.
        ASSERT_GT(research->childCount(), before);
        // The script is the last item made; a title page comes before it.
        const QString script = screenplainLetters(mainText(research->binderChildAtIndex(research->childCount() - 1)));
        const QString expected = screenplainLetters(htmlText(QString::fromUtf8(readFile(html))));
        if (script == expected)
            same << name;
        else if (!differ.contains(name))
            ADD_FAILURE() << "words differ:\n  imported: " << script.toStdString()
                          << "\n  expected: " << expected.toStdString();
    }
    // Without this, a folder that holds no script with a matching page would let the test pass
    // with nothing compared.
    ASSERT_FALSE(compared.isEmpty());
    std::cout << "screenplain Fountain files with their words: " << same.size() << " of " << compared.size()
              << std::endl;
}

// The cases of screenplain's parser tests: the kinds of paragraphs the import gives the lines of each.
TEST_F(ScreenplainPeer, ParserCasesGiveTheirParagraphKinds)
{
    const QString folder = screenplainFolder();
    if (folder.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "screenplain's test files (shared/peer/screenplain) are not beside the source tree";
    // A missing or malformed file gives an empty array here and not an error, so the assertion
    // that follows is what reports it.
    const QJsonArray cases
        = QJsonDocument::fromJson(readFile(folder + QStringLiteral("/fountain_test-cases.json"))).array();
    ASSERT_FALSE(cases.isEmpty());
    // Where the program's own line rules decide otherwise.
    const QMap<QString, const char*> differ {
        {QStringLiteral("twospaced_line_is_not_character"), "an upper-case line before a line is a cue"},
        {QStringLiteral("upper_case_centered_not_parsed_as_dialog"),
            "centred text is classified by the words between its marks"},
        {QStringLiteral("synopsis_syntax_parsed_as_literal"), "a line that begins with \"= \" is a synopsis"},
        {QStringLiteral("page_break_is_parsed"), "only a line of exactly three \"=\" is a page break"},
    };
    QStringList same;
    for (const QJsonValue& entry : cases) {
        const QJsonObject testCase = entry.toObject();
        const QString name = testCase.value(QStringLiteral("name")).toString();
        SCOPED_TRACE(name.toStdString());
        QStringList lines;
        for (const QJsonValue& line : testCase.value(QStringLiteral("lines")).toArray())
            lines << line.toString();
        QStringList expected;
        for (const QJsonValue& kind : testCase.value(QStringLiteral("types")).toArray())
            expected << kind.toString();
        // The text is read straight from a file written for the case, without making an item,
        // because the kinds are taken from the attributes on the paragraphs.
        const std::optional<platform::MutableAttributedString> text = importer().attributedStringFromTextFileAtPath(
            writeFile(name + QStringLiteral(".fountain"), lines.join(u'\n').toUtf8()));
        ASSERT_TRUE(text);
        const QStringList kinds = screenplainKinds(*text);
        if (kinds == expected)
            same << name;
        else if (!differ.contains(name))
            ADD_FAILURE() << "kinds " << kinds.join(u' ').toStdString() << ", expected "
                          << expected.join(u' ').toStdString();
    }
    std::cout << "screenplain parser cases with their kinds: " << same.size() << " of " << cases.size() << std::endl;
}
