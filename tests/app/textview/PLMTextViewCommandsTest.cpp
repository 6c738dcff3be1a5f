// The editor text view's project commands on a real project: screenplay paste (its Fountain spacing read
// back by the fountain-js parser), revision colours and strikethrough with their undo steps, scene breaks,
// the Replace All guard, the link sheet, Make Formatting Default, linked images of image items (also through
// a symbolic link to the package) and item title completion across the pages of a page view.
#include "app/compile/PLMEditorTextAttributesPreference.h"
#include "app/document/DocumentTestSupport.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/textview/PLMTextView.h"
#include "app/textview/PLMTextViewProjectSupport.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"

#include "support/ExternalTool.h"
#include "support/FountainJS.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <gtest/gtest.h>

using platform::Range;

namespace plmtextviewcommandstest {

// The colour RecordingServices answers until a test changes it. None of its components is 0 or
// 255, so rtfStored() shifts each of them by +2, and a comparison with the stored form tests near
// equality instead of an exact match.
const QColor Revision(200, 30, 40);

// The element types fountain-js parses the source into (dialogue begin and end marks left out).
QStringList fountainElementTypes(const QString& source)
{
    // The JavaScript prints one JSON array of type names, which the loop below reads from standard
    // output. Order is kept, so callers can compare the result with an expected sequence.
    const testtools::ToolResult result = testtools::runFountainJS(
        QStringLiteral("console.log(JSON.stringify(new Fountain().parse(src,true).tokens.map(t=>t.type)"
                       ".filter(t=>!t.endsWith('_begin')&&!t.endsWith('_end'))));"),
        source);
    QStringList types;
    // Output that is no JSON array parses to an empty one, so a failed run adds nothing here and
    // ends in the failure branch below.
    for (const QJsonValue& value : QJsonDocument::fromJson(result.standardOutput).array())
        types.append(value.toString());
    // ADD_FAILURE does not stop the function. The empty list still goes back to the caller, whose
    // own comparison then fails too, and the tool's error output explains why.
    if (types.isEmpty())
        ADD_FAILURE() << result.standardError.toStdString();
    return types;
}

// Services that answer a fixed revision colour, read Fountain as plain paragraphs and record the link sheet.
struct RecordingServices : PLMTextViewProjectSupport {
    // Left writable so that a test can put an invalid QColor here and play a project without a
    // current revision colour.
    QColor revision = Revision;
    // Every source handed to the Fountain reader, in order. A paste that is converted by
    // indentation leaves the list as it was, which is how the tests tell the two routes apart.
    QStringList fountainRead;
    PLMBinderDocumentPointer sheetLinkedItem;
    int sheets = 0;
    QColor currentRevisionColor(const PLMProjectPort&) const override { return revision; }
    std::optional<platform::MutableAttributedString> attributedStringWithFountainString(
        const QString& fountain, PLMProjectPort& document, const platform::Attributes& attributes) const override
    {
        // The overridden method is const but has to record its call. Casting the const away is
        // defined here because install() receives an object that make_unique created as non-const.
        const_cast<RecordingServices*>(this)->fountainRead.append(fountain);
        // After recording, the base class does the real conversion, so the tests still see the
        // text and elements that the parser produces.
        return PLMTextViewProjectSupport::attributedStringWithFountainString(fountain, document, attributes);
    }
    void orderFrontEditPlumenerLinkSheet(PLMProjectPort&, JXBaseTextView&, const PLMBinderDocumentPointer&,
        const PLMBinderDocumentPointer& linked) override
    {
        // The call is counted and the linked item kept, and no sheet is opened, so a test can run
        // the link command without a window waiting for input.
        ++sheets;
        sheetLinkedItem = linked;
    }
};

// One storage and one layout manager with a text container and a view for each page. The editor is
// the delegate of all its views, so the values in its fields decide what they are told about
// styles and script mode.
struct CommandsEditor : ZRTTextViewDelegate {
    std::shared_ptr<platform::TextStorage> storage;
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    // Declared after storage and manager, and so destroyed before them: the views go first, then
    // the layout manager, then this editor's hold on the storage.
    std::vector<std::unique_ptr<PLMTextView>> pages;
    // Not owned. A test that points this at a local manager has to set it back to null before that
    // manager goes out of scope, because the editor lives on until TearDown.
    JXStylesManager* styles = nullptr;
    bool scriptMode = false;

    CommandsEditor(std::shared_ptr<platform::TextStorage> text, PLMMainDocument* document, int pageCount = 1)
        : storage(std::move(text))
    {
        // The parameter was moved from in the initialiser list, so from here on the member has to
        // be used; text is null by now.
        storage->addLayoutManager(manager);
        for (int page = 0; page < pageCount; ++page) {
            // Each page gets its own container on the shared manager, so the pages are successive
            // parts of one text, not copies of it. The container is added before its view is
            // built.
            auto container = std::make_shared<platform::TextContainer>(QSizeF(500, 400));
            manager->addTextContainer(container);
            auto view = std::make_unique<PLMTextView>(container);
            view->setRichText(true);
            view->setImportsGraphics(true);
            view->setAllowsUndo(true);
            view->setDelegate(this);
            pages.push_back(std::move(view));
        }
        // Grouping by event is switched off because run() opens and closes its groups by hand. One
        // undo() in a test then takes back exactly the command that was run.
        view().undoManager()->setGroupsByEvent(false);
        // Commands that look up binder items or titles reach the project through this controller.
        // Without a document the view gets a null one.
        view().setBinderController(document ? PLMBinderController::of(document->binderController()) : nullptr);
    }
    ~CommandsEditor() override
    {
        // The pages outlive this destructor's body, since members are destroyed after it. Clearing
        // the delegate first keeps a view from calling back into an editor that is already partly
        // gone.
        for (auto& page : pages)
            page->setDelegate(nullptr);
        // The storage is often the opened document's own text and outlives this editor. The
        // manager has to be taken off it, or the document would keep laying out text for views
        // that no longer exist.
        storage->removeLayoutManager(manager.get());
    }
    // The first page stands for the whole editor, so pageCount must be at least 1; front() on an
    // empty vector is undefined.
    PLMTextView& view() { return *pages.front(); }
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
    std::optional<bool> textViewIsInScriptMode(ZRTTextView&) override { return scriptMode; }
    // One command as one undo step.
    void run(const std::function<void()>& command)
    {
        platform::UndoManager& undo = *view().undoManager();
        // Closes any run of typing that is still being collected, so the command cannot merge with
        // an earlier edit and undo() brings back the state right before it.
        view().breakUndoCoalescing();
        undo.beginUndoGrouping();
        command();
        undo.endUndoGrouping();
    }
    void setText(const QString& text)
    {
        // Edits the storage directly and not through the view, so preparing a text is not itself
        // one of the commands under test.
        storage->replaceCharacters(Range(0, storage->length()), text);
        // Replaced text can take over the attributes of what stood there. Clearing them keeps a
        // colour or link from an earlier step of the same test out of the next one. The length is
        // read again because the line above changed it.
        storage->setAttributes({}, Range(0, storage->length()));
        view().setSelectedRange(Range(0, 0));
    }
    // A missing attribute comes back as an empty variant, which converts to an invalid QColor. The
    // tests therefore check isValid() to see that a colour is gone.
    QColor color(const QString& name, qsizetype index) const { return storage->attribute(name, index).value<QColor>(); }
    QString actionName() { return view().undoManager()->undoActionName(); }
};

QColor rtfStored(const QColor& color)
{
    // A colour read back from RTF: 8 bits a component, so the 16-bit value differs slightly.
    const auto near = [](int component) { return quint16(component * 257 + (component == 255 ? -2 : 2)); };
    // Example: 200 becomes 200 * 257 + 2 = 51402 in place of 51400. For 255 the shift goes down,
    // 65535 - 2 = 65533, because adding 2 would overflow quint16 and wrap to 1, turning full
    // intensity into almost none.
    return QColor::fromRgba64(near(color.red()), near(color.green()), near(color.blue()));
}

} // namespace plmtextviewcommandstest

using namespace plmtextviewcommandstest;

// Each test gets a project written to disk, opened again as a real document, and an editor on the
// text of its first scene. Services, beeps and alerts are process-wide hooks, so whatever SetUp or
// a test replaces is put back in TearDown.
class PLMTextViewCommandsTest : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        // install() hands back the services that were in place. They are kept so that TearDown can
        // restore them for tests that run later in the same process.
        previousServices = PLMTextViewProjectSupport::install(std::make_unique<RecordingServices>());
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        builder = std::make_unique<documenttest::ProjectBuilder>(pathFor(QStringLiteral("Film.plum")));
        // The titles are picked for the completion test: three in the draft start with "sce" in
        // some letter case, two of them differ in case alone, and the research folder repeats
        // "Scene One" exactly.
        scene = builder->add(
            builder->draft, PLMBinderDocument::TextType, QStringLiteral("Scene One"), QStringLiteral("Opening words."));
        builder->add(builder->draft, PLMBinderDocument::TextType, QStringLiteral("Scenery"));
        builder->add(builder->draft, PLMBinderDocument::TextType, QStringLiteral("scene one"));
        builder->add(builder->research, PLMBinderDocument::TextType, QStringLiteral("Scene One"));
        photo = builder->add(builder->research, PLMBinderDocument::ImageType, QStringLiteral("Photo"));
        builder->write();
        // The image goes into the item's folder once the project is written and before it is
        // opened, so the document finds a real picture file that links can point to.
        QDir().mkpath(builder->itemFolder(photo));
        photoPath = QDir(builder->itemFolder(photo)).filePath(QStringLiteral("content.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(photoPath));
        document = open(builder->path);
        // A failed ASSERT leaves SetUp at once and the test body is not run, but TearDown still
        // is. That is why TearDown tests document for null.
        ASSERT_TRUE(document);
        // The maker is static, so it is set just for this one call and cleared straight after.
        // Projects opened elsewhere in the process then get no window controllers through it.
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        document->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        // The builder's items are fixture objects, while the opened project has its own. The text
        // has to be asked for with the document's item, found by the shared unique ID.
        editor = std::make_unique<CommandsEditor>(
            document->mainTextStorageForBinderDocument(document->binderDocumentForUniqueID(scene->uniqueID())),
            document.get());
    }
    void TearDown() override
    {
        // The editor goes before the document closes: its destructor still detaches the layout
        // manager from the document's storage, and its view holds the document's binder
        // controller.
        editor.reset();
        if (document)
            document->close();
        document.reset();
        // The handler installed in SetUp captures this fixture, so it must not stay in place once
        // the fixture is destroyed.
        platform::setBeepHandler(previousBeep);
        // Presenters set by the tests capture local variables of the test body by reference. Those
        // are already gone here, so the presenter is dropped before anything else could raise an
        // alert.
        platform::Alert::setPresenter(nullptr);
        // Puts the earlier services back. The RecordingServices object that install() returns is
        // not kept and dies here, so references from services() end at this point.
        PLMTextViewProjectSupport::install(std::move(previousServices));
        ProjectDocumentTest::TearDown();
    }
    // The static_cast holds as long as SetUp's RecordingServices are the installed ones, which is
    // the case throughout a test body.
    RecordingServices& services() { return static_cast<RecordingServices&>(PLMTextViewProjectSupport::shared()); }
    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixture) const
    {
        // Turns a builder item into the opened project's item with the same ID. Tests that compare
        // item pointers or read bookmarks need this one and not the fixture's.
        return document->binderDocumentForUniqueID(fixture->uniqueID());
    }

    std::unique_ptr<PLMTextViewProjectSupport> previousServices;
    std::function<void()> previousBeep;
    // Counts over the whole test and is not reset between steps, so the expected numbers add up: a
    // second beep in the same test is checked as 2.
    int beeps = 0;
    std::unique_ptr<documenttest::ProjectBuilder> builder;
    PLMBinderDocumentPointer scene, photo;
    QString photoPath;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<CommandsEditor> editor;
};

TEST(PLMTextViewScreenplay, PastedLinesTakeFountainSpacing)
{
    // An empty types list means that the case checks the spacing alone. With types given, the
    // spaced text is also run through the outside parser, where a cue and its speech count as such
    // because no blank line parts them.
    const struct {
        const char* pasted;
        const char* fountain;
        QStringList types;
    } cases[] = {
        {"JOHN\nHello there.\nINT. HOUSE - DAY\nHe sits down.",
            "JOHN\nHello there.\n\nINT. HOUSE - DAY\n\nHe sits down.",
            {"character", "dialogue", "scene_heading", "action"}},
        // A parenthetical keeps the next line attached.
        {"MARY\n(quietly)\nGo home.\nShe leaves.", "MARY\n(quietly)\nGo home.\n\nShe leaves.",
            {"character", "parenthetical", "dialogue", "action"}},
        // Upper-case lines ending "." or ":" are no names; nor are headings or lines with "--".
        {"FADE IN:\nRain falls.\nTHE END.\nNothing.", "FADE IN:\n\nRain falls.\n\nTHE END.\n\nNothing.", {}},
        {"EXT. ROAD\nCars pass.\nWAIT -- NOW\nA bang.", "EXT. ROAD\n\nCars pass.\n\nWAIT -- NOW\n\nA bang.", {}},
        // Blank lines between elements are dropped, CRLF line ends read.
        {"JOHN\r\n\r\nHi.\r\n", "JOHN\nHi.", {}},
        // Already Fountain: a leading blank line, or two blank lines in a row.
        {"\nJOHN\nHi.", "\nJOHN\nHi.", {}},
        {"A line.\n\n\nAnother.", "A line.\n\n\nAnother.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString fountain = PLMTextView::fountainFormOfScreenplayString(QString::fromUtf8(c.pasted));
        EXPECT_EQ(fountain, QString::fromUtf8(c.fountain));
        // None of these samples is indented, so none may be taken for a plain-text screenplay. If
        // one were, a paste would convert it by indentation and skip the spacing checked above.
        EXPECT_FALSE(PLMTextView::isPlainTextScreenplayString(QString::fromUtf8(c.pasted)));
        if (!c.types.isEmpty() && testtools::fountainJSAvailable())
            EXPECT_EQ(fountainElementTypes(fountain), c.types);
    }
    // Indentation in front of words marks the plain-text form, here ten spaces before the name and
    // five before the speech. The next check shows that a line of nothing but spaces does not
    // count.
    EXPECT_TRUE(PLMTextView::isPlainTextScreenplayString(QStringLiteral("INT. HOUSE\n\n          JOHN\n     Hi.")));
    EXPECT_FALSE(PLMTextView::isPlainTextScreenplayString(QStringLiteral("JOHN\n   \nHi.")));
}

TEST_F(PLMTextViewCommandsTest, PasteAsScreenplayReadsFountainOrPlainTextForm)
{
    editor->setText(QString());
    editor->run([&] {
        EXPECT_TRUE(editor->view().pasteScreenplayString(QStringLiteral("JOHN\nHello.\nINT. HOUSE\nHe sits.")));
    });
    // The reader receives the spaced form with its blank lines, although the pasted string had
    // none. The blank lines exist for the parser and are gone again from the resulting text.
    EXPECT_EQ(services().fountainRead, QStringList {QStringLiteral("JOHN\nHello.\n\nINT. HOUSE\n\nHe sits.")});
    // Read as Fountain into the project's script elements: cue, speech, heading, action.
    EXPECT_EQ(editor->view().string(), QStringLiteral("JOHN\nHello.\nINT. HOUSE\nHe sits."));
    JXScreenplayTextHelper helper;
    // The helper recognises elements by the project's own script settings, so it needs them before
    // it can put a tag to any attributes.
    helper.setScriptElements(document->currentScriptSettings().elements);
    QList<qint64> tags;
    // The starts of the four lines: "JOHN" and its newline take 5 characters, "Hello." 7 and "INT.
    // HOUSE" 11, which gives 0, 5, 12 and 23.
    for (const qsizetype at : {0, 5, 12, 23})
        tags.append(helper.elementTagForAttributes(editor->storage->attributesAtIndex(at)));
    EXPECT_EQ(tags, (QList<qint64> {2, 4, 0, 1}));
    EXPECT_EQ(editor->actionName(), PLMTextView::PasteAsScreenplayActionName);

    // Indented lines: a plain-text screenplay, converted by indentation, never read as Fountain.
    editor->setText(QString());
    EXPECT_TRUE(editor->view().pasteScreenplayString(
        QStringLiteral("INT. HOUSE - DAY\n\nHe sits.\n\n                    JOHN\n          Hello.\n")));
    // Still the single entry from the first paste, which proves that the indented text did not go
    // through the Fountain reader.
    EXPECT_EQ(services().fountainRead.size(), 1);
    EXPECT_TRUE(editor->view().string().contains(QStringLiteral("JOHN")));
    // The spaces that served as layout in the source must not end up in the text, where the
    // element's own formatting takes over their job.
    EXPECT_FALSE(editor->view().string().contains(QStringLiteral("          ")));

    // An empty clipboard beeps.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    editor->view().pasteAsScreenplay();
    EXPECT_EQ(beeps, 1);
    platform::MenuItemState item;
    // The menu state agrees with the beep: while the clipboard holds nothing to paste, the command
    // is disabled as well.
    EXPECT_FALSE(editor->view().commandEnabled(platform::CommandId {u"pasteAsScreenplay"}, item));
}

TEST_F(PLMTextViewCommandsTest, PastedSectionsAndSynopsesStayOutOfTheText)
{
    // A pasted outline's section and synopsis lines are scene properties, not script text.
    for (const QString& pasted : {QStringLiteral("# ACT ONE\n= The hero leaves home.\nINT. HOUSE - DAY\nHe sits."),
             QStringLiteral("# Act One\n\n= The hero leaves home.\n\nINT. HOUSE - DAY\n\nHe sits.")}) {
        // The same outline comes once without and once with blank lines. The first needs spacing
        // added before it is read, the second has it already, and both must end as the same two
        // lines.
        SCOPED_TRACE(pasted.toStdString());
        editor->setText(QString());
        editor->run([&] { EXPECT_TRUE(editor->view().pasteScreenplayString(pasted)); });
        const QString text = editor->view().string();
        // Letter case is ignored because the two samples spell the section differently, "ACT ONE"
        // and "Act One".
        EXPECT_FALSE(text.contains(QStringLiteral("ACT ONE"), Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("hero leaves"))) << text.toStdString();
        EXPECT_EQ(text, QStringLiteral("INT. HOUSE - DAY\nHe sits."));
    }
}

TEST_F(PLMTextViewCommandsTest, CopyAsFountainInScriptModeParsesBack)
{
    // A screenplay in the project's elements, with lines that look like Fountain markup.
    JXScreenplayTextHelper helper;
    helper.setScriptElements(document->currentScriptSettings().elements);
    // The number beside each line is its element tag: 0 heading, 1 action, 2 character, 3
    // parenthetical, 4 dialogue, 5 transition. Several lines would be misread if written out bare:
    // an action that starts with "#" and holds emphasis and note marks, an action that looks like
    // a heading, a transition without "TO:" and a heading without "INT.".
    const QList<std::pair<QString, qint64>> lines {{QStringLiteral("INT. HOUSE - DAY"), 0},
        {QStringLiteral("#1 priority: the *door* and snake_case [[notes]]."), 1}, {QStringLiteral("JOHN"), 2},
        {QStringLiteral("(quietly)"), 3}, {QStringLiteral("Hello there."), 4}, {QStringLiteral("EXT. YARD"), 1},
        {QStringLiteral("CUT TO BLACK"), 5}, {QStringLiteral("kitchen"), 0}, {QStringLiteral("He sits down."), 1}};
    editor->setText(QString());
    // Each line is appended with its newline in the same attributes, so a paragraph belongs to one
    // element throughout. The last line gets no newline, which would otherwise add an empty tenth
    // line to the comparison.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const platform::Attributes attributes = helper.scriptElementAttributes().value(lines.at(i).second);
        editor->storage->replaceCharacters(Range(editor->storage->length(), 0),
            platform::AttributedString(
                lines.at(i).first + (i + 1 < lines.size() ? QStringLiteral("\n") : QString()), attributes));
    }
    // Kept from before the copy, so the text read back is compared with what was built here.
    const platform::AttributedString original(*editor->storage);
    editor->view().setSelectedRange(Range(0, editor->storage->length()));
    platform::MenuItemState item;
    // Called for its side effect of filling in item.title; whether the command is enabled is not
    // looked at here.
    editor->view().commandEnabled(platform::CommandId {u"copyAsMarkdown"}, item);
    EXPECT_EQ(item.title, QStringLiteral("Copy as Markdown"));
    // The view asks its delegate for the mode, so changing this field is enough to turn the same
    // command from Markdown to Fountain.
    editor->scriptMode = true;
    editor->view().commandEnabled(platform::CommandId {u"copyAsMarkdown"}, item);
    EXPECT_EQ(item.title, QStringLiteral("Copy as Fountain"));
    editor->view().runCommand(platform::CommandId {u"copyAsMarkdown"}, nullptr);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    // Plain text is the sole format on the clipboard. A rich version beside it could be preferred
    // by the receiving program, and the markup would be lost.
    EXPECT_EQ(copied->formats(), QStringList {QStringLiteral("text/plain")});
    const QString fountain = copied->text();
    EXPECT_TRUE(fountain.contains(QStringLiteral("INT. HOUSE - DAY"))) << fountain.toStdString();

    // Our own reader gives back the same text in the same elements.
    const std::optional<platform::MutableAttributedString> read
        = PLMTextViewProjectSupport().attributedStringWithFountainString(fountain, *document, {});
    // Fatal on purpose, since the checks below dereference the optional.
    ASSERT_TRUE(read);
    // The heading "kitchen" comes back in capitals, the one difference the round trip is allowed.
    // Every escape put in front of markup characters must have vanished again.
    EXPECT_EQ(read->string(), QString(original.string()).replace(QStringLiteral("kitchen"), QStringLiteral("KITCHEN")));
    // The loop steps from line start to line start: the first line has 16 characters, so its
    // newline is at 16 and the next line begins at 17. After the last line indexOf gives -1 and
    // the position becomes 0, but the line count ends the loop before it is used.
    for (qsizetype at = 0, line = 0; line < lines.size();
         at = read->string().indexOf(QLatin1Char('\n'), at) + 1, ++line)
        EXPECT_EQ(helper.elementTagForAttributes(read->attributesAtIndex(at)), lines.at(line).second) << line;

    // The outside Fountain parser (node with fountain-js 1.2.4, which scripts/install-deps puts in place) reads
    // the same element sequence.
    if (!testtools::fountainJSAvailable()) {
        // On a developer's machine the missing parser skips the rest, with the checks above
        // already made. In CI the same gap is a failure, so this comparison cannot drop out
        // unnoticed.
        if (testtools::runningInCI())
            FAIL() << "node with fountain-js is missing in CI ($PLM_NODE_MODULES)";
        GTEST_SKIP() << "node with fountain-js is not installed";
    }
    // "EXT. YARD" has to arrive as action, "CUT TO BLACK" as transition and "kitchen" as scene
    // heading, which shows that the copied text forces the element where the wording alone would
    // suggest another one.
    EXPECT_EQ(fountainElementTypes(fountain),
        (QStringList {QStringLiteral("scene_heading"), QStringLiteral("action"), QStringLiteral("character"),
            QStringLiteral("parenthetical"), QStringLiteral("dialogue"), QStringLiteral("action"),
            QStringLiteral("transition"), QStringLiteral("scene_heading"), QStringLiteral("action")}))
        << fountain.toStdString();
}

TEST_F(PLMTextViewCommandsTest, MarkRevisedColoursAndRestoresTheStylesColour)
{
    const QColor blue(20, 40, 220);
    JXStylesManager styles;
    // Keeps styles stored on the machine out of the test, so that the one set below is all the
    // manager knows.
    styles.setReadsStylesFromDisk(false);
    const JXStyleRef quote = JXStyle::create();
    quote->setUUID(QStringLiteral("quote-style"));
    quote->setName(QStringLiteral("Quote"));
    quote->setType(JXStyleType::Character);
    // The style brings its own text colour. Removing the revision colour from text in this style
    // has to bring back blue and not leave the text without a colour.
    quote->setAttributes({{platform::ForegroundColorAttributeName, blue}});
    styles.setStyles({quote});
    editor->styles = &styles;
    PLMTextView& view = editor->view();

    editor->setText(QStringLiteral("plain styled other"));
    view.setSelectedRange(Range(0, 5));
    platform::MenuItemState item;
    EXPECT_TRUE(view.commandEnabled(platform::CommandId {u"markRevised"}, item));
    EXPECT_EQ(item.title, QStringLiteral("Mark Revised"));
    editor->run([&] { view.markRevised(); });
    EXPECT_EQ(editor->color(platform::ForegroundColorAttributeName, 0), Revision);
    EXPECT_EQ(editor->actionName(), PLMTextView::MarkRevisedActionName);
    // The word had no colour of its own before the command, so undo must take the attribute away
    // again, not set some default.
    view.undoManager()->undo();
    EXPECT_FALSE(editor->color(platform::ForegroundColorAttributeName, 0).isValid());

    // Text in the revision colour as RTF gives it back, in a style with its own colour.
    editor->storage->addAttribute(platform::ForegroundColorAttributeName, rtfStored(Revision), Range(6, 6));
    // "styled" is at 6 to 11 and now carries both the style's ID and the revision colour. "other"
    // at 13 to 17 gets the same colour on the next line but no style, so the two show both
    // outcomes of a removal.
    editor->storage->addAttribute(JXCharacterStyleIDAttributeName, quote->uuid(), Range(6, 6));
    editor->storage->addAttribute(platform::ForegroundColorAttributeName, rtfStored(Revision), Range(13, 5));
    view.setSelectedRange(Range(6, 6));
    view.commandEnabled(platform::CommandId {u"markRevised"}, item);
    // The stored colour differs from Revision by 2 in each 16-bit component, and the command must
    // still recognise it. An exact comparison would offer to mark the text a second time.
    EXPECT_EQ(item.title, QStringLiteral("Remove Current Revision Color"));
    editor->run([&] { view.markRevised(); });
    EXPECT_EQ(editor->color(platform::ForegroundColorAttributeName, 6), blue);
    // "other" lies outside the selection and keeps its colour, shifted components included.
    EXPECT_EQ(editor->color(platform::ForegroundColorAttributeName, 13), rtfStored(Revision));
    EXPECT_EQ(editor->actionName(), PLMTextView::RemoveRevisionColorActionName);

    // An empty selection takes the colour off the whole text.
    view.setSelectedRange(Range(0, 0));
    editor->run([&] { view.markRevised(); });
    // Without a style there is no colour to go back to, so the attribute is removed altogether.
    // "styled", already blue, stays as it is.
    EXPECT_FALSE(editor->color(platform::ForegroundColorAttributeName, 13).isValid());
    EXPECT_EQ(editor->color(platform::ForegroundColorAttributeName, 6), blue);

    // Without revision mode: nothing to mark with, and nothing to remove without a selection.
    services().revision = QColor();
    // The caret is still at 0 with nothing selected here. The next step selects three characters,
    // and that alone enables the command, now under its removal title.
    EXPECT_FALSE(view.commandEnabled(platform::CommandId {u"markRevised"}, item));
    view.setSelectedRange(Range(6, 3));
    EXPECT_TRUE(view.commandEnabled(platform::CommandId {u"markRevised"}, item));
    EXPECT_EQ(item.title, QStringLiteral("Remove Current Revision Color"));
    // The manager is a local that dies at the end of this body, while the editor is destroyed
    // later in TearDown.
    editor->styles = nullptr;
}

TEST_F(PLMTextViewCommandsTest, RemoveAllRevisionsClearsTheFiveColoursInEveryColourAttribute)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QList<QColor> levels {
        QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0), QColor(255, 128, 0), QColor(128, 0, 128)};
    // The command learns the five colours from the user defaults, so they are written there, one
    // for each key, before the menu state is asked for.
    for (qsizetype level = 0; level < levels.size(); ++level)
        defaults.setColor(PLMRevisionColorKeys.at(level), levels.at(level));
    // Not one of the five levels. It must survive, which shows that removal goes by colour and
    // does not clear colour attributes wholesale.
    const QColor grey(90, 90, 90);
    editor->setText(QStringLiteral("one two three four"));
    platform::TextStorage& text = *editor->storage;
    // Each word gets its colour in a different attribute: "one" as text colour in the RTF form,
    // "two" as underline colour, "three" as strikethrough colour. "four" takes the grey.
    text.addAttribute(platform::ForegroundColorAttributeName, rtfStored(levels.at(0)), Range(0, 3));
    text.addAttribute(platform::UnderlineColorAttributeName, levels.at(1), Range(4, 3));
    text.addAttribute(platform::StrikethroughColorAttributeName, levels.at(4), Range(8, 5));
    text.addAttribute(platform::ForegroundColorAttributeName, grey, Range(14, 4));
    PLMTextView& view = editor->view();
    // A bare caret makes the command work on the whole text, and its title then says "All".
    view.setSelectedRange(Range(0, 0));
    platform::MenuItemState item;
    EXPECT_TRUE(view.commandEnabled(platform::CommandId {u"unmarkAllRevisionsInSelection"}, item));
    EXPECT_EQ(item.title, QStringLiteral("Remove All Revisions"));
    editor->run([&] { view.unmarkAllRevisionsInSelection(); });
    EXPECT_FALSE(editor->color(platform::ForegroundColorAttributeName, 0).isValid());
    EXPECT_FALSE(editor->color(platform::UnderlineColorAttributeName, 4).isValid());
    EXPECT_FALSE(editor->color(platform::StrikethroughColorAttributeName, 8).isValid());
    EXPECT_EQ(editor->color(platform::ForegroundColorAttributeName, 14), grey);
    EXPECT_EQ(editor->actionName(), PLMTextView::RemoveRevisionsActionName);
    // The three attributes were cleared as one step, so a single undo brings them all back. The
    // selection check below depends on these restored colours.
    view.undoManager()->undo();
    EXPECT_EQ(editor->color(platform::UnderlineColorAttributeName, 4), levels.at(1));
    EXPECT_EQ(editor->color(platform::StrikethroughColorAttributeName, 8), levels.at(4));

    // With a selection only the selection; an empty text has nothing to remove.
    view.setSelectedRange(Range(4, 3));
    view.commandEnabled(platform::CommandId {u"unmarkAllRevisionsInSelection"}, item);
    EXPECT_EQ(item.title, QStringLiteral("Remove Revisions"));
    view.unmarkAllRevisionsInSelection();
    EXPECT_FALSE(editor->color(platform::UnderlineColorAttributeName, 4).isValid());
    // "one" has its colour again through the undo above and keeps it, because just "two" was
    // selected.
    EXPECT_TRUE(editor->color(platform::ForegroundColorAttributeName, 0).isValid());
    editor->setText(QString());
    EXPECT_FALSE(view.commandEnabled(platform::CommandId {u"unmarkAllRevisionsInSelection"}, item));
    // The standard defaults are shared by the whole process; left in place, these colours would
    // reach other tests.
    for (const QString& key : PLMRevisionColorKeys)
        defaults.removeObject(key);
}

TEST_F(PLMTextViewCommandsTest, RevisionStrikethroughTogglesPerRangeAndKeepsItsColour)
{
    editor->setText(QStringLiteral("first second"));
    // "second" starts out struck through with a green line, "first" without any. One command over
    // both selected ranges must therefore switch the first on and the second off.
    editor->storage->addAttribute(
        platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single, Range(6, 6));
    editor->storage->addAttribute(platform::StrikethroughColorAttributeName, QColor(Qt::green), Range(6, 6));
    PLMTextView& view = editor->view();
    // Two separate ranges, with the space at 5 in neither. The state is decided for each range and
    // not once for the selection.
    view.setSelectedRanges({Range(0, 5), Range(6, 6)}, platform::SelectionAffinity::Downstream, false);
    editor->run([&] { view.runCommand(platform::CommandId {u"strikethrough"}, nullptr); });
    EXPECT_NE(editor->storage->attribute(platform::StrikethroughStyleAttributeName, 0).toInt(), 0);
    EXPECT_EQ(editor->color(platform::StrikethroughColorAttributeName, 0), Revision);
    // Reads 0 both for a missing attribute and for a style of none, so the check does not depend
    // on how the line was switched off.
    EXPECT_EQ(editor->storage->attribute(platform::StrikethroughStyleAttributeName, 6).toInt(), 0);
    // Switching the line off leaves its colour attribute alone: the green is neither removed nor
    // replaced by the revision colour.
    EXPECT_EQ(editor->color(platform::StrikethroughColorAttributeName, 6), QColor(Qt::green));
    EXPECT_EQ(editor->actionName(), PLMTextView::StrikethroughActionName);
    // Both ranges were changed within one undo step, so a single undo turns each of them back.
    view.undoManager()->undo();
    EXPECT_EQ(editor->storage->attribute(platform::StrikethroughStyleAttributeName, 0).toInt(), 0);
    EXPECT_NE(editor->storage->attribute(platform::StrikethroughStyleAttributeName, 6).toInt(), 0);

    // No selection: a beep and no change.
    view.setSelectedRange(Range(3, 0));
    view.strikethroughWithRevisionColor();
    EXPECT_EQ(beeps, 1);
}

TEST_F(PLMTextViewCommandsTest, SceneBreakIsCentredOnItsOwnLine)
{
    PLMTextView& view = editor->view();
    // The break needs a line to itself. After "End." a newline is put in first, after "End.\n" the
    // caret is already at a line start and none is added, and an empty text gets a leading newline
    // all the same.
    const struct {
        const char* text;
        qsizetype at;
        const char* expected;
    } cases[] = {
        {"", 0, "\n#\n"},
        {"End.\n", 5, "End.\n#\n"},
        {"End.", 4, "End.\n#\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editor->setText(QString::fromUtf8(c.text));
        view.setSelectedRange(Range(c.at, 0));
        platform::ParagraphStyle left;
        left.setAlignment(platform::TextAlignment::Left);
        const platform::Attributes typing {{platform::ParagraphStyleAttributeName, QVariant::fromValue(left)}};
        // Typing attributes set to left before the command show below that the centring stays with
        // the break: what is typed after it goes on with the old alignment.
        view.setTypingAttributes(typing);
        editor->run([&] { view.runCommand(platform::CommandId {u"insertSceneBreak"}, nullptr); });
        EXPECT_EQ(view.string(), QString::fromUtf8(c.expected));
        // Searched from the end, because the position of the mark differs from case to case: 1, 5
        // and 5.
        const qsizetype hash = view.string().lastIndexOf(u'#');
        EXPECT_EQ(editor->storage->attribute(platform::ParagraphStyleAttributeName, hash)
                      .value<platform::ParagraphStyle>()
                      .alignment(),
            platform::TextAlignment::Center);
        EXPECT_EQ(view.typingAttributes()
                      .value(platform::ParagraphStyleAttributeName)
                      .value<platform::ParagraphStyle>()
                      .alignment(),
            platform::TextAlignment::Left);
        EXPECT_EQ(editor->actionName(), PLMTextView::InsertSceneBreakActionName);
    }
}

TEST_F(PLMTextViewCommandsTest, ReplaceAllInAJoinedTextAlertsAndChangesNothing)
{
    auto first = std::make_shared<JXTextStorage>();
    first->replaceCharacters(Range(0, 0), QStringLiteral("cat one"));
    auto second = std::make_shared<JXTextStorage>();
    second->replaceCharacters(Range(0, 0), QStringLiteral("cat two"));
    auto joined = std::make_shared<JXAggregateTextStorage>();
    JXTextComponent one;
    one.text = first;
    JXTextComponent two;
    two.text = second;
    // The two storages become one text with a separator character between them, so the view sees
    // several binder items at once, as when more than one is opened together.
    joined->setComponents({one, two});
    // A second editor on the joined text. As a local it is destroyed before TearDown closes the
    // document whose binder controller it uses.
    CommandsEditor joinedEditor(joined, document.get());
    QStringList alerts;
    // Answers in place of a dialog. Title and explanation are joined with a bar, so one list entry
    // checks both, and comparing the whole list also proves that a single alert came up.
    platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts.append(alert.messageText + u'|' + alert.informativeText);
        return platform::Alert::Response {};
    });
    const QString before = joined->string();
    QObject replaceAll;
    // The command reads the wanted find action from the sender's tag property, so a plain QObject
    // can take the place of the menu item.
    replaceAll.setProperty("tag", 4);
    ASSERT_TRUE(joinedEditor.view().answersCommand(platform::CommandId {u"performCustomFindPanelAction"}));
    joinedEditor.view().runCommand(platform::CommandId {u"performCustomFindPanelAction"}, &replaceAll);
    EXPECT_EQ(alerts,
        QStringList {QStringLiteral("Cannot Replace All.|Replace All is not supported for multiple plumenings. "
                                    "Please use Find & Replace instead.")});
    // The alert has to come before any edit; a joined text that was half replaced would leave the
    // items out of step.
    EXPECT_EQ(joined->string(), before);
    // Cutting is off where the selection reaches the separator between the two items.
    platform::MenuItemState item;
    // "cat one" has 7 characters, so this selects the separator at 7 and nothing else. Cutting it
    // would run two items' texts together. The next selection, "cat" within the first item, may be
    // cut.
    joinedEditor.view().setSelectedRange(Range(first->length(), 1));
    EXPECT_FALSE(joinedEditor.view().commandEnabled(platform::CommandId {u"cut"}, item));
    joinedEditor.view().setSelectedRange(Range(0, 3));
    EXPECT_TRUE(joinedEditor.view().commandEnabled(platform::CommandId {u"cut"}, item));
    // A single item's text hands every find command to the Find panel.
    EXPECT_TRUE(editor->view().answersCommand(platform::CommandId {u"performCustomFindPanelAction"}));
}

TEST_F(PLMTextViewCommandsTest, DocumentLinksOpenInTheLinkSheet)
{
    // Taken from the opened document, since the sheet's item is compared by pointer further down.
    const PLMBinderDocumentPointer target = item(photo);
    editor->setText(QStringLiteral("see the photo here"));
    editor->storage->addAttribute(
        platform::LinkAttributeName, QVariant(QStringLiteral("plumlnk://") + target->uniqueID()), Range(8, 5));
    PLMTextView& view = editor->view();
    // The caret stands inside the link, which covers 8 to 12, without selecting it. The command
    // has to find the link around the caret.
    view.setSelectedRange(Range(10, 0));
    platform::MenuItemState item;
    EXPECT_TRUE(view.commandEnabled(platform::CommandId {u"orderFrontLinkPanel"}, item));
    view.runCommand(platform::CommandId {u"orderFrontLinkPanel"}, nullptr);
    EXPECT_EQ(services().sheets, 1);
    EXPECT_EQ(services().sheetLinkedItem, target);
    // The selection has grown from the caret at 10 to the whole word, so the sheet edits the
    // complete link and not a piece of it.
    EXPECT_EQ(view.selectedRange(), Range(8, 5));
    const QVariant link = editor->storage->attribute(platform::LinkAttributeName, 8);
    EXPECT_TRUE(view.canEditLinkFromContextualMenu(link));
    EXPECT_TRUE(view.canRemoveLinkFromContextualMenu(link));
    // A comment's link is not edited there.
    editor->storage->addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("plumcmt://c1")), Range(0, 3));
    // Caret within "see", which now carries the comment link. The link type decides here, as the
    // same command was enabled for the document link.
    view.setSelectedRange(Range(1, 0));
    EXPECT_FALSE(view.commandEnabled(platform::CommandId {u"orderFrontLinkPanel"}, item));
}

TEST_F(PLMTextViewCommandsTest, MakeFormattingDefaultForThisProjectOrAllProjects)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(15);
    editor->setText(QStringLiteral("Styled"));
    editor->storage->addAttribute(platform::FontAttributeName, font, Range(0, 6));
    // A comment belongs to this passage and not to the formatting. It is added so that the check
    // further down can show it being left out of the stored default.
    editor->storage->addAttribute(JXCommentAttributeName, QStringLiteral("not a standard attribute"), Range(0, 6));
    editor->view().setSelectedRange(Range(1, 0));
    // The presenter captures this variable by reference, so giving it a new value changes the
    // reply to the next alert. It starts at the third button, Cancel.
    qint64 answer = platform::AlertThirdButtonReturn;
    QStringList buttons;
    platform::Alert::setPresenter([&](const platform::Alert& alert) {
        buttons = alert.buttonTitles();
        return platform::Alert::Response {answer, false};
    });
    // Hides the fixture's services() in this body. The base type is enough here, because just the
    // project preferences are read.
    PLMTextViewProjectSupport& services = PLMTextViewProjectSupport::shared();
    editor->view().runCommand(platform::CommandId {u"makeFormattingDefault"}, nullptr);
    EXPECT_EQ(buttons,
        (QStringList {QStringLiteral("All Projects"), QStringLiteral("This Project Only"), QStringLiteral("Cancel")}));
    // Cancel must leave the project without any stored preferences, not with an empty override.
    EXPECT_TRUE(services.projectPreferences(*document).isEmpty());

    // The second button, "This Project Only": the attributes go into the project's preferences and
    // the override is switched on.
    answer = platform::AlertSecondButtonReturn;
    editor->view().makeFormattingDefault();
    const PLMProjectPreferences project = services.projectPreferences(*document);
    EXPECT_EQ(project.overrideFormattingPreferences, true);
    ASSERT_TRUE(project.textAttributes);
    EXPECT_DOUBLE_EQ(project.textAttributes->value(platform::FontAttributeName).value<QFont>().pointSizeF(), 15);
    EXPECT_FALSE(project.textAttributes->contains(JXCommentAttributeName));

    // The first button, "All Projects": the attributes go into the shared preference, and the
    // project's override is switched off so that it no longer hides the new default.
    answer = platform::AlertFirstButtonReturn;
    editor->view().makeFormattingDefault();
    const std::optional<platform::Attributes> all = PLMEditorTextAttributesPreference::attributes();
    ASSERT_TRUE(all);
    EXPECT_DOUBLE_EQ(all->value(platform::FontAttributeName).value<QFont>().pointSizeF(), 15);
    EXPECT_EQ(services.projectPreferences(*document).overrideFormattingPreferences, false);
    // The shared default would otherwise change the formatting that later tests start from.
    platform::UserDefaults::standard().removeObject(PLMEditorTextAttributesPreference::Key);
}

TEST_F(PLMTextViewCommandsTest, LinkedImagesOfImageItemsShowAndRevealTheirItem)
{
    platform::UserDefaults::standard().setBool(PLMImageLinksCreateBackLinkBookmarks, true);
    editor->setText(QStringLiteral("ab"));
    editor->view().setSelectedRange(Range(1, 0));
    QObject menuItem;
    // The command takes the file, its name and the item's ID from the sender's representedObject,
    // set here as a dynamic property on a plain QObject.
    menuItem.setProperty("representedObject",
        QVariantMap {{QStringLiteral("Filepath"), photoPath},
            {QStringLiteral("PreferredFilename"), QStringLiteral("Photo")},
            {QStringLiteral("BinderUUID"), photo->uniqueID()}});
    editor->view().runCommand(platform::CommandId {u"insertImageLinkedToFileFromMenu"}, &menuItem);
    // The picture takes up one attachment character at the caret, between the two letters.
    EXPECT_EQ(editor->view().string(), QStringLiteral("a") + platform::AttachmentCharacter + QStringLiteral("b"));
    bool backLink = false;
    // The link is also recorded the other way round: the image item gets a bookmark that names the
    // scene whose text now shows it. This depends on the preference set at the start.
    for (const QVariant& bookmark : item(photo)->bookmarks())
        backLink |= bookmark.toMap().value(PLMBookmarkDocumentUUIDKey).toString() == scene->uniqueID();
    EXPECT_TRUE(backLink);
    QObject empty;
    // A sender without a representedObject names no file, so the command beeps and inserts
    // nothing.
    editor->view().insertImageLinkedToFileFromMenu(&empty);
    EXPECT_EQ(beeps, 1);

    // Inside the project (also reached through a symbolic link to the package): the item's binder path and
    // the reveal button; a file outside shows nothing of the project.
    const QString linkedPackage = pathFor(QStringLiteral("Linked.plum"));
    ASSERT_TRUE(QFile::link(document->projectPath(), linkedPackage));
    // The same picture under a second path, with the project folder swapped for the link to it.
    // Comparing path strings alone would take it for a file outside the project.
    const QString throughLink = QString(photoPath).replace(document->projectPath(), linkedPackage);
    const QString outside = pathFor(QStringLiteral("outside.png"));
    ASSERT_TRUE(QFile::copy(photoPath, outside));
    const struct {
        QString path;
        bool shows;
    } cases[] = {{photoPath, true}, {throughLink, true}, {outside, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto wrapper = platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(c.path));
        // Both outputs start with a value that cannot be right. For the outside file they must
        // come back empty, so the method has to clear them even when it returns false.
        QString value = QStringLiteral("stale");
        QString button = QStringLiteral("stale");
        EXPECT_EQ(editor->view().imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
                      *wrapper, &value, &button),
            c.shows);
        EXPECT_EQ(button, c.shows ? QStringLiteral("Reveal in Binder") : QString());
        EXPECT_EQ(value.isEmpty(), !c.shows);
        if (c.shows)
            EXPECT_TRUE(value.contains(QStringLiteral("Photo")));
    }
    // A file outside the project has no item to reveal, so the action beeps; with the earlier one
    // that makes two.
    editor->view().performImageEditorCustomActionForSymbolicImageFileWrapper(
        platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(outside)));
    EXPECT_EQ(beeps, 2);
    platform::UserDefaults::standard().removeObject(PLMImageLinksCreateBackLinkBookmarks);
}

TEST_F(PLMTextViewCommandsTest, TitleCompletionIsTheSameOnEveryPage)
{
    // An editor of its own with two pages on a fresh storage, so that the scene's text plays no
    // part.
    CommandsEditor pages(std::make_shared<platform::TextStorage>(), document.get(), 2);
    pages.storage->replaceCharacters(Range(0, 0), QStringLiteral("Sce"));
    PLMTextView& second = *pages.pages.at(1);
    ASSERT_FALSE(second.isFirstTextView());
    // Set on the second page and read on the first: the setting belongs to the text as a whole,
    // and each page has to answer the same way.
    second.setCompleteUsesTitles(true);
    EXPECT_TRUE(pages.view().completeUsesTitles());
    qsizetype index = 0;
    // The exact double in the research folder appears once, while "scene one" stays beside "Scene
    // One" because its letters differ in case.
    const QStringList titles {QStringLiteral("Scene One"), QStringLiteral("Scenery"), QStringLiteral("scene one")};
    EXPECT_EQ(pages.view().completionsForPartialWordRange(Range(0, 3), &index), titles);
    EXPECT_EQ(second.completionsForPartialWordRange(Range(0, 3), &index), titles);
    // Only titles longer than the word.
    pages.storage->replaceCharacters(Range(0, 3), QStringLiteral("scenery"));
    // "scenery" is as long as the title "Scenery" and matches it apart from case, so there is
    // nothing left to complete and the list is empty.
    EXPECT_TRUE(second.completionsForPartialWordRange(Range(0, 7), &index).isEmpty());
    // Titles are turned off first, so the placeholder tags below cannot be mixed up with title
    // completion.
    second.setCompleteUsesTitles(false);

    // In a partly typed placeholder the tags of document text come instead of words.
    pages.storage->replaceCharacters(Range(0, pages.storage->length()), QStringLiteral("<$--e <$inc sce"));
    // The ranges pick the typed parts out of "<$--e <$inc sce": the "e" at 4, "inc" at 8 to 10 and
    // "sce" at 12 to 14. The first two follow an opening "<$", and the last stands outside any
    // placeholder and gets no tags.
    EXPECT_EQ(second.completionsForPartialWordRange(Range(4, 1), &index), QStringList {QStringLiteral("endnotes-->")});
    EXPECT_EQ(second.completionsForPartialWordRange(Range(8, 3), &index),
        QStringList({QStringLiteral("include>"), QStringLiteral("include:")}));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(second.completionsForPartialWordRange(Range(12, 3), &index).contains(QStringLiteral("endnotes-->")));
}

TEST_F(PLMTextViewCommandsTest, TheRevisionColourIsTheProjectsLevelFromThePreferences)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setColor(PLMRevisionColorKeys.at(1), QColor(0, 0, 255));
    // A plain instance of the base class, because the installed RecordingServices would answer its
    // fixed colour whatever the project's mode is.
    PLMTextViewProjectSupport defaultServices;
    PLMProjectDisplayPort::of(*document).textDisplayOptions().revisionMode = 0;
    EXPECT_FALSE(defaultServices.currentRevisionColor(*document).isValid());
    // Modes count from 1 and the keys from 0, so mode 2 reads the colour stored under index 1
    // above. Mode 0 means no revision and gives an invalid colour.
    PLMProjectDisplayPort::of(*document).textDisplayOptions().revisionMode = 2;
    EXPECT_EQ(defaultServices.currentRevisionColor(*document), QColor(0, 0, 255));
    // One past the fifth level. The answer has to be an invalid colour, not a read beyond the end
    // of the key list.
    PLMProjectDisplayPort::of(*document).textDisplayOptions().revisionMode = 6;
    EXPECT_FALSE(defaultServices.currentRevisionColor(*document).isValid());
    PLMProjectDisplayPort::of(*document).textDisplayOptions().revisionMode = 0;
    defaults.removeObject(PLMRevisionColorKeys.at(1));
}
