/*
 * Checks what an editor pane hands over for printing: the print type, the assembled text, the
 * header and, in one test, the finished PDF. The fixture writes a small project, opens a pane on
 * it and counts beeps. Two tests call the static text assembly directly; the others that print
 * make a PLMEditorPrinting from the pane, then change what the pane shows and ask again, so the
 * source has to read the pane's state at the time of the call. A docked fake copyholder that has
 * the focus answers in the pane's place. The last test covers the quick reference and bookmark
 * menu items, which follow that same focus.
 */
#include "EditorPaneTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMDocumentPrinter.h"
#include "app/editor/PLMEditorPrinting.h"
#include "app/preferences/PLMPreferenceValues.h"
#include "app/window/PLMPageLayoutController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace editorprintingtest {

// A copyholder as the pane asks it: its item, and whether the keyboard focus is in it.
class FakeCopyholder : public PLMDockedCopyholder {
public:
    // May be null, which stands for a copyholder with nothing in it. Tests replace it while the
    // fake is docked, without telling the pane.
    PLMBinderDocumentPointer item;
    // True from the start, so a newly docked fake answers for the pane at once; a test sets it to
    // false to hand the answers back to the pane.
    bool focused = true;
    // No snapshot text goes with this flag: it is used to ask for the print type alone.
    bool snapshot = false;

    PLMBinderDocumentPointer binderDocument() const override { return item; }
    void setBinderDocument(const PLMBinderDocumentPointer& newItem) override { item = newItem; }
    bool hasFocus() const override { return focused; }
    // With no text view to read from, the printed text of the copyholder has to come from its
    // binder item.
    JXBaseTextView* textView() const override { return nullptr; }
    QWidget* currentView() const override { return nullptr; }
    bool isDisplayingSnapshot() const override { return snapshot; }
};

class QuickRefWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    void showQuickReferenceForBinderDocument_modifierFlags(const PLMBinderDocumentPointer& item, quint64) override
    {
        // Recording the item instead of opening anything lets a test compare the whole run of
        // requests, in order and with repeats.
        quickReferenceItems.append(item);
    }
    PLMBinderDocumentList quickReferenceItems;
};

QString toolOutput(const char* tool, const QStringList& arguments)
{
    const testtools::ToolResult result = testtools::runTool(QString::fromLatin1(tool), arguments);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a QString. After a failed run the caller still gets whatever the
    // tool wrote, and the tool's error text is in the failure message.
    EXPECT_EQ(result.exitCode, 0) << tool << ": " << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput);
}

// Turns the breaks into visible characters so that an expected print fits on one line: a blank
// line between two texts shows as two bars, and a form feed as FF in angle brackets. The text is
// taken by value because replace changes the string in place.
QString readable(QString text)
{
    return text.replace(u'\n', QStringLiteral("|")).replace(u'\f', QStringLiteral("<FF>"));
}

} // namespace editorprintingtest

using namespace editorprintingtest;

// A draft of a scene, an empty scene and a chapter folder holding a scene; a picture and a web archive in
// research. Scenes and the chapter have synopses, the first scene notes.
class EditorPrinting : public StandInPaneTest<QuickRefWindow> {
protected:
    void SetUp() override
    {
        // Starts from the project fixture's set-up directly, since the pane is opened further
        // down, once the project it needs has been written.
        ProjectDocumentTest::SetUp();
        // The base name of this file matters: headers for several items show "Print", the name of
        // the project.
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Print.plum")));
        using Type = PLMBinderDocument::Type;
        builder.add(builder.draft, Type::TextType, QStringLiteral("Arrival"), QStringLiteral("They arrive at dawn."),
            QStringLiteral("Check the dates."), QStringLiteral("The arrival."));
        // Has a title but no text, synopsis or notes, so with titles off it has nothing to add to
        // a print.
        builder.add(builder.draft, Type::TextType, QStringLiteral("Empty scene"));
        auto chapter = builder.add(builder.draft, Type::FolderType, QStringLiteral("Chapter"),
            QStringLiteral("Chapter text."), {}, QStringLiteral("The chapter."));
        builder.add(chapter, Type::TextType, QStringLiteral("Departure"), QStringLiteral("They leave."), {},
            QStringLiteral("The departure."));
        auto photo = builder.add(builder.research, Type::ImageType, QStringLiteral("Photo"));
        // Set before the builder writes the project and before the picture is written for this
        // item.
        photo->setPathExtension(QStringLiteral("png"));
        builder.add(builder.research, PLMBinderDocument::WebArchiveType, QStringLiteral("Page"));
        builder.write();
        ASSERT_TRUE(editorpanetest::writeYellowPicture(builder, photo));
        // A fatal failure inside openPane returns from openPane alone; the macro makes SetUp stop
        // as well, so that no test body runs without a pane.
        ASSERT_NO_FATAL_FAILURE(openPane(builder.path, QStringLiteral("MainEditor")));
        // The handler is shared by the whole process and captures this fixture, so the one it
        // replaces is kept and put back in TearDown.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }

    void TearDown() override
    {
        platform::setBeepHandler(m_previousBeep);
        // Clears the fixed date even after a test that failed halfway, so that later tests in the
        // same process get the default again.
        PLMEditorPrinting::setHeaderDateForTesting(std::nullopt);
        StandInPaneTest::TearDown();
    }

    // The default options with these changed.
    static QVariantMap options(const QVariantMap& changes)
    {
        // Starting from the defaults means that a test names just the keys it cares about.
        // Inserting an existing key replaces its value, so a change wins over the default.
        QVariantMap attributes = PLMPageLayoutController::defaultPageLayoutAttributes();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            attributes.insert(it.key(), it.value());
        return attributes;
    }
    void writeOptions(const QVariantMap& changes)
    {
        // Saves the options where the document keeps its page layout. This is for prints that go
        // through PLMDocumentPrinter, which is handed a source but no options.
        ASSERT_TRUE(platform::writePropertyListFile(options(changes), document->pageLayoutAttributesFilePath()));
    }
    FakeCopyholder& dockFakeCopyholder(const PLMBinderDocumentPointer& shown)
    {
        auto copyholder = std::make_unique<FakeCopyholder>();
        copyholder->item = shown;
        // The reference is taken before the move. Moving the unique_ptr hands the object to the
        // pane without relocating it, so the reference stays good for as long as the pane keeps
        // this copyholder docked.
        FakeCopyholder& fake = *copyholder;
        pane->setDockedCopyholder(std::move(copyholder));
        return fake;
    }
    void showJoined(const QStringList& titles)
    {
        // The items go in before view mode 1 joins them. The joined text loads in the background,
        // so the wait is needed: a print asked for earlier could find it incomplete.
        pane->setBinderDocuments(items(titles));
        pane->setEditorViewMode(1);
        ASSERT_TRUE(editorpanetest::waitFor([this] { return !pane->isLoadingAggregateText(); }));
    }

    // Counts up from SetUp on and is not reset between the steps of a test, so an expected value
    // is the total so far.
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

// Runs the assembly without a printer or a PLMEditorPrinting object, so each case depends on the
// items, the options and the joined flag alone.
TEST_F(EditorPrinting, TextToPrintFollowsTheOptionsHeadingsAndSeparators)
{
    const QString title = PLMPageLayoutPrintTitleKey;
    const QString synopsis = PLMPageLayoutPrintSynopsisKey;
    const QString text = PLMPageLayoutPrintTextKey;
    const QString notes = PLMPageLayoutPrintNotesKey;
    struct Case {
        const char* name;
        QStringList items;
        QVariantMap options;
        bool joined;
        const char* expected;
    };
    // The Synopsis, Text and Notes headings appear when at least two of these parts are printed:
    // title and notes alone give "Arrival|Check the dates." without a heading. Text is on by
    // default, so a case that does not want it turns it off. Between items come two line breaks
    // before a leaf, but one line break and a form feed before a folder.
    const Case cases[] = {
        {"title, synopsis and text", {"Arrival"}, {{title, true}, {synopsis, true}}, false,
            "Arrival|Synopsis|The arrival.||Text|They arrive at dawn."},
        {"texts only", {"Arrival", "Departure"}, {}, false, "They arrive at dawn.||They leave."},
        {"title and notes", {"Arrival"}, {{title, true}, {text, false}, {notes, true}}, false,
            "Arrival|Check the dates."},
        {"synopsis, text and notes", {"Arrival"}, {{synopsis, true}, {notes, true}}, false,
            "Synopsis|The arrival.||Text|They arrive at dawn.||Notes|Check the dates."},
        {"an empty item adds no separator", {"Arrival", "Empty scene", "Departure"}, {}, false,
            "They arrive at dawn.||They leave."},
        {"page break before a folder, gap before a leaf", {"Arrival", "Chapter", "Departure"}, {}, false,
            "They arrive at dawn.|<FF>Chapter text.||They leave."},
        {"joined text showing group titles only", {"Arrival", "Chapter", "Departure"}, {{title, true}}, true,
            "They arrive at dawn.|<FF>Chapter|Chapter text.||They leave."},
    };
    // Both toggles stay on for all the cases, yet they take effect in joined text alone: the first
    // case still prints the title of Arrival, a leaf, while the last one prints the title of
    // Chapter and leaves out those of Arrival and Departure.
    PLMTextDisplayToggles::of(*document).setEditPlumeningsShowsTitles(true);
    PLMTextDisplayToggles::of(*document).setOnlyShowsPlumeningsTitlesGroups(true);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PLMEditorPrinting::Assembly assembly;
        assembly.items = items(test.items);
        assembly.joinedText = test.joined;
        // The options are passed in directly, so nothing has to be saved to the document's layout
        // file here.
        const platform::MutableAttributedString printed
            = PLMEditorPrinting::assembledTextToPrint(*document, assembly, options(test.options));
        EXPECT_EQ(readable(printed.string()), QString::fromUtf8(test.expected));
    }

    // Headings are underlined; the line break after a title keeps the title's formatting.
    PLMEditorPrinting::Assembly arrival;
    arrival.items = items({"Arrival"});
    const platform::MutableAttributedString printed
        = PLMEditorPrinting::assembledTextToPrint(*document, arrival, options({{title, true}, {synopsis, true}}));
    // The search finds the heading and not the synopsis itself, which reads "The arrival."
    const qsizetype heading = printed.string().indexOf(QStringLiteral("Synopsis"));
    EXPECT_EQ(printed.attribute(platform::UnderlineStyleAttributeName, heading).toInt(), 1);
    // "Arrival" has seven letters, at 0 to 6, so index 7 is the line break after it. Equal
    // attributes at both places show that the title's formatting runs through the break.
    EXPECT_EQ(printed.attributesAtIndex(7), printed.attributesAtIndex(6));
}

TEST_F(EditorPrinting, AnOverrideFontMakesTitlesBoldAtTheLargerSize)
{
    // Any installed face will do; the default printing font is one.
    QFont titleFont = PLMPageLayoutController::defaultPrintingFont();
    // Differs from the 14 points given for the item below, so a title printed at 12 would show
    // that the item's own size was passed over.
    titleFont.setPointSizeF(12);
    const editorpanetest::ScopedDefault storedTitleFont(
        PLMEditPlumeningsTitleFont, PLMPreferenceValues::fontValue(titleFont));
    // One size above the title's 14 points and one below it, so that each side of the comparison
    // wins once.
    for (const double overrideSize : {18.0, 10.0}) {
        SCOPED_TRACE(overrideSize);
        QFont printingFont = PLMPageLayoutController::defaultPrintingFont();
        printingFont.setPointSizeF(overrideSize);
        PLMEditorPrinting::Assembly assembly;
        assembly.items = items({"Arrival"});
        // Gives the title size for an item; the optional return type leaves room for an item
        // without one. Here the answer is 14 for whichever item is asked about.
        assembly.titleSize = [](const PLMBinderDocumentPointer&) { return std::optional<double>(14); };
        const platform::MutableAttributedString printed = PLMEditorPrinting::assembledTextToPrint(*document, assembly,
            options({{PLMPageLayoutPrintTitleKey, true}, {PLMPageLayoutOverrideFontKey, true},
                {PLMPageLayoutPrintingFontKey, PLMPageLayoutController::attributeValueForFont(printingFont)}}));
        ASSERT_TRUE(printed.string().startsWith(QStringLiteral("Arrival\n")));
        const QFont printedTitle = printed.attribute(platform::FontAttributeName, 0).value<QFont>();
        EXPECT_TRUE(printedTitle.bold());
        // An override of 18 gives max(18, 14) = 18, and one of 10 gives max(10, 14) = 14: the
        // override can enlarge a title but does not shrink it.
        EXPECT_DOUBLE_EQ(printedTitle.pointSizeF(), std::max(overrideSize, 14.0));
        // Two characters before the end is well inside the body text, past the title and its line
        // break. The body takes the override size exactly, 18 or 10, and does not become bold.
        const QFont printedText = printed.attribute(platform::FontAttributeName, printed.length() - 2).value<QFont>();
        EXPECT_DOUBLE_EQ(printedText.pointSizeF(), overrideSize);
        EXPECT_FALSE(printedText.bold());
    }
}

TEST_F(EditorPrinting, ASnapshotPrintsAloneAndTheJoinedTextItsItems)
{
    // The item has its own text, title and synopsis, so any of them turning up in the print would
    // show that the snapshot was not printed alone.
    pane->setBinderDocuments(items({"Arrival"}));
    ASSERT_TRUE(
        pane->loadSnapshotInfo({{QStringLiteral("SnapshotInfo"), QVariantMap {{"Text", QStringLiteral("Old words.")}}},
            {QStringLiteral("SnapshotTitle"), QStringLiteral("Earlier")}}));
    PLMEditorPrinting source(*pane);
    // Title, metadata and synopsis are all asked for on purpose: a snapshot has to ignore them and
    // give its words alone.
    const QVariantMap everything = options({{PLMPageLayoutPrintTitleKey, true}, {PLMPageLayoutPrintMetaDataKey, true},
        {PLMPageLayoutPrintSynopsisKey, true}});
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::TextPrinting);
    EXPECT_EQ(source.textToPrintWithPageLayoutAttributes_printInfo(everything, {}).string().trimmed(),
        QStringLiteral("Old words."));

    // The same source is used again, which shows that it holds on neither to the snapshot nor to
    // the earlier item.
    showJoined({"Arrival", "Chapter", "Departure"});
    const QString joined = source.textToPrintWithPageLayoutAttributes_printInfo(options({}), {}).string();
    EXPECT_EQ(readable(joined), QStringLiteral("They arrive at dawn.|<FF>Chapter text.||They leave."));
}

TEST_F(EditorPrinting, HeaderTexts)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 30));
    // Both header forms contain the current date, so it is fixed here to make the expected strings
    // exact.
    PLMEditorPrinting::setHeaderDateForTesting(moment);
    // Built with the same locale formats as the header, because the short format differs between
    // machines. Text headers carry date and time, outline headers the date alone.
    const QString when = QLocale().toString(moment, QLocale::ShortFormat);
    const QString day = QLocale().toString(moment.date(), QLocale::ShortFormat);
    PLMEditorPrinting source(*pane);
    const QFont font(QStringLiteral("Sans"));
    // A missing header comes back as "(none)", which keeps it apart from a header that exists but
    // is empty.
    const auto header = [&](int type, const QVariantMap& changes) -> QString {
        const std::optional<platform::AttributedString> text
            = source.headerTextForDocumentPrintingType_font_pageLayoutAttributes(type, font, options(changes));
        return text ? text->string() : QStringLiteral("(none)");
    };
    const int text = PLMDocumentPrintingSource::TextPrinting;
    const int outline = PLMDocumentPrintingSource::OutlinePrinting;

    pane->setBinderDocuments(items({"Arrival"}));
    // Page numbers are on by default, so switching off the name and date leaves the page
    // placeholder alone. Switching off page numbers instead, two lines down, removes the whole
    // header, name and date included.
    EXPECT_EQ(header(text, {{PLMPageLayoutPrintFilenameAndDateKey, false}}), QStringLiteral("<$p>"));
    EXPECT_EQ(header(text, {}), QStringLiteral("Arrival - %1 / <$p>").arg(when));
    EXPECT_EQ(header(text, {{PLMPageLayoutPrintPageNumbersKey, false}}), QStringLiteral("(none)"));
    EXPECT_EQ(
        header(outline, {{PLMPageLayoutOutlinerPrintFilenameKey, true}}), QStringLiteral("Arrival (%1)").arg(day));
    EXPECT_EQ(header(outline, {{PLMPageLayoutOutlinerPrintFilenameKey, false}}), QStringLiteral("(none)"));
    EXPECT_EQ(header(PLMDocumentPrintingSource::ImagePrinting, {}), QStringLiteral("(none)"));

    // One item is named by its title; with two, no single title fits and the header falls back to
    // the project's name.
    pane->setBinderDocuments(items({"Arrival", "Departure"}));
    EXPECT_EQ(header(text, {}), QStringLiteral("Print - %1 / <$p>").arg(when));
    EXPECT_EQ(header(outline, {{PLMPageLayoutOutlinerPrintFilenameKey, true}}), QStringLiteral("Print (%1)").arg(day));

    // The focused copyholder names its own item; the header is right-aligned in the given font.
    FakeCopyholder& copyholder = dockFakeCopyholder(item("Departure"));
    EXPECT_EQ(header(text, {}), QStringLiteral("Departure - %1 / <$p>").arg(when));
    // From here on the header is the pane's own again; the checks that follow look at its styling
    // and not at its words.
    copyholder.focused = false;
    const std::optional<platform::AttributedString> styled
        = source.headerTextForDocumentPrintingType_font_pageLayoutAttributes(text, font, options({}));
    // The optional is dereferenced below, so a missing header has to end the test here.
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->attribute(platform::FontAttributeName, 0).value<QFont>(), font);
    EXPECT_EQ(styled->attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Right);
}

TEST_F(EditorPrinting, PrintTypesOfThePaneAndTheFocusedCopyholder)
{
    // Made once, before anything is shown, and used for all the cases, so the answers must follow
    // the pane as it changes.
    PLMEditorPrinting source(*pane);
    struct Case {
        const char* name;
        std::function<void()> show;
        int type;
    };
    // The cases share one pane and run in this order. The snapshot case relies on it: it loads its
    // snapshot over the outliner that the case before it left open, and expects text, not an
    // outline.
    const Case cases[] = {
        {"nothing shown", [&] { pane->setBinderDocuments({}); }, PLMDocumentPrintingSource::NothingPrintable},
        {"a text", [&] { pane->setBinderDocuments(items({"Arrival"})); }, PLMDocumentPrintingSource::TextPrinting},
        {"a joined text",
            [&] {
                showJoined({"Arrival", "Departure"});
            },
            PLMDocumentPrintingSource::TextPrinting},
        {"the corkboard",
            [&] {
                pane->setBinderDocuments(items({"Chapter"}));
                pane->setEditorViewMode(2);
            },
            PLMDocumentPrintingSource::IndexCardsPrinting},
        {"the outliner",
            [&] {
                pane->setBinderDocuments(items({"Chapter"}));
                pane->setEditorViewMode(3);
            },
            PLMDocumentPrintingSource::OutlinePrinting},
        {"a snapshot over the outliner",
            [&] {
                pane->loadSnapshotInfo(
                    {{QStringLiteral("SnapshotInfo"), QVariantMap {{"Text", QStringLiteral("Old.")}}},
                        {QStringLiteral("SnapshotTitle"), QStringLiteral("Earlier")}});
            },
            PLMDocumentPrintingSource::TextPrinting},
        {"a picture", [&] { pane->setBinderDocuments(items({"Photo"})); }, PLMDocumentPrintingSource::ImagePrinting},
        {"a web archive", [&] { pane->setBinderDocuments(items({"Page"})); },
            PLMDocumentPrintingSource::WebArchivePrinting},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.show();
        EXPECT_EQ(source.documentPrintingType(), test.type);
        // Ties canPrint to the type, so a printable type that could not be printed, or the
        // reverse, fails here.
        EXPECT_EQ(source.canPrint(), test.type != PLMDocumentPrintingSource::NothingPrintable);
    }

    // The copyholder answers while it has the focus: its text item, a snapshot it shows, or nothing.
    pane->setBinderDocuments(items({"Photo"}));
    // The pane shows a picture meanwhile, a type that none of the copyholder's answers below
    // shares, so an answer taken from the pane by mistake would be noticed.
    FakeCopyholder& copyholder = dockFakeCopyholder(item("Departure"));
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::TextPrinting);
    copyholder.item = item("Page");
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::WebArchivePrinting);
    // An empty copyholder with the focus means nothing to print; the question does not fall
    // through to the picture in the pane.
    copyholder.item = nullptr;
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::NothingPrintable);
    // The item is still null here, so the snapshot alone is enough to make the answer text.
    copyholder.snapshot = true;
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::TextPrinting);
    copyholder.focused = false;
    EXPECT_EQ(source.documentPrintingType(), PLMDocumentPrintingSource::ImagePrinting);

    // The copyholder's item alone is printed while it has the focus.
    copyholder.focused = true;
    copyholder.snapshot = false;
    copyholder.item = item("Departure");
    EXPECT_EQ(
        source.textToPrintWithPageLayoutAttributes_printInfo(options({}), {}).string(), QStringLiteral("They leave."));
}

TEST_F(EditorPrinting, PrintedPDFShowsHeadingsInOrderAndAHeaderOnEveryPage)
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    const QString pdf = pathFor(QStringLiteral("printed.pdf"));
    PLMDocumentPrinter printer(*document);
    // Sends the output to a file, which the command line tools can then examine.
    printer.setSavingPath(pdf);
    PLMEditorPrinting source(*pane);
    showJoined({"Arrival", "Chapter", "Departure"});
    // Runs pdfinfo again at each call, so it counts the pages of the latest print. Without a match
    // it gives -1, which cannot equal a real count.
    const auto pages = [&] {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)")).match(toolOutput("pdfinfo", {pdf}));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };

    writeOptions({{PLMPageLayoutPrintTitleKey, true}, {PLMPageLayoutPrintSynopsisKey, true}});
    ASSERT_TRUE(printer.printCurrentDocument(&source));
    // pdfinfo reports points, 72 to the inch: 612 / 72 = 8.5 and 792 / 72 = 11, which is US
    // Letter.
    EXPECT_TRUE(toolOutput("pdfinfo", {pdf}).contains(QRegularExpression(QStringLiteral("Page size:\\s*612 x 792"))));
    const int withBreaks = pages();
    // Arrival fills page 1, the folder Chapter starts page 2, and Departure, being a leaf, follows
    // on the same page. The rest of the test builds on this count, so a different one ends it.
    ASSERT_EQ(withBreaks, 2);
    const QString printed = toolOutput("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList order = {QStringLiteral("Arrival"), QStringLiteral("Synopsis"), QStringLiteral("The arrival."),
        QStringLiteral("Text"), QStringLiteral("They arrive at dawn."), QStringLiteral("Chapter"),
        QStringLiteral("The chapter."), QStringLiteral("Chapter text."), QStringLiteral("Departure"),
        QStringLiteral("They leave.")};
    qsizetype at = 0;
    for (const QString& word : order) {
        // Each search starts where the previous word was found, so a word that occurs only earlier
        // in the text counts as missing. A miss gives -1, and the max below then keeps the last
        // good position for the words that remain.
        const qsizetype found = printed.indexOf(word, at);
        EXPECT_GE(found, 0) << word.toStdString() << " in order in\n" << printed.toStdString();
        at = std::max(at, found);
    }
    for (int page = 1; page <= withBreaks; ++page) {
        // Equal first and last page numbers limit the extracted text to that one page, so a header
        // on another page cannot satisfy the check.
        const QString text = toolOutput("pdftotext",
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
        // The date is not fixed in this test, so the pattern accepts anything between the name and
        // the page number. The word boundary keeps page 1 from matching a number such as 10.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Print - .* / %1\\b").arg(page))))
            << "page " << page << ":\n"
            << text.toStdString();
    }

    // Without the page break before folders it all fits one page.
    const editorpanetest::ScopedDefault noBreaks(PLMPlumeningsDisplayPageBreakBeforeFolders, false);
    // Prints to the same path with the same saved options, so the changed preference accounts for
    // the page that disappears: 2 - 1 = 1.
    ASSERT_TRUE(printer.printCurrentDocument(&source));
    EXPECT_EQ(pages(), withBreaks - 1);
}

TEST_F(EditorPrinting, FocusedItemActionsFollowTheFocusAndTheBookmarks)
{
    platform::MenuItem* quickReference = pane->focusedItemQuickReferenceMenuItem();
    platform::MenuItem* bookmark = pane->focusedItemBookmarkMenuItem();
    ASSERT_TRUE(quickReference && bookmark);
    // Refreshes both items before reading them. Checks further down that read an item directly do
    // so to see whether it was refreshed without this call.
    const auto states = [&] {
        pane->updateFocusedItemActions();
        return QStringList {quickReference->isEnabled() ? "enabled" : "disabled",
            bookmark->isEnabled() ? "enabled" : "disabled", bookmark->isChecked() ? "checked" : "unchecked"};
    };

    // Nothing focused: both disabled, and sent anyway they beep.
    pane->setBinderDocuments({});
    EXPECT_EQ(states(), (QStringList {"disabled", "disabled", "unchecked"}));
    // Sends the commands straight to the pane, past the disabled menu items. Each one beeps once,
    // hence a total of 2.
    pane->runCommand(platform::CommandId {u"toggleBookmarkFocussedDocument"}, nullptr);
    pane->runCommand(platform::CommandId {u"openFocussedDocumentInQuickRef"}, nullptr);
    EXPECT_EQ(beeps, 2);
    // Going through the menu item is different: while it is disabled, performAction refuses and
    // returns false.
    EXPECT_FALSE(quickReference->performAction());

    // The draft root is no item for them.
    pane->setBinderDocuments({pane->binderController()->draftFolder()});
    EXPECT_EQ(states(), (QStringList {"disabled", "disabled", "unchecked"}));

    // A text item: the bookmark toggles the project bookmarks and the check follows them.
    pane->setBinderDocuments(items({"Arrival"}));
    EXPECT_EQ(states(), (QStringList {"enabled", "enabled", "unchecked"}));
    ASSERT_TRUE(bookmark->performAction());
    EXPECT_TRUE(document->projectBookmarksContainAllBinderDocuments(items({"Arrival"})));
    EXPECT_TRUE(bookmark->isChecked()); // refreshed by the bookmarks notification
    // Changes the bookmarks through the document, not the menu item, and without calling states,
    // so the check mark has to clear through the notification.
    document->removeBinderDocumentsFromBookmarks(items({"Arrival"}));
    EXPECT_FALSE(bookmark->isChecked());
    ASSERT_TRUE(quickReference->performAction());
    // Holds exactly one entry, so the command that beeped earlier did not reach the window.
    EXPECT_EQ(window->quickReferenceItems, items({"Arrival"}));

    // With the focus in the copyholder both act on its item.
    FakeCopyholder& copyholder = dockFakeCopyholder(item("Departure"));
    // Unchecked, because the mark now stands for Departure, which has no bookmark yet.
    EXPECT_EQ(states(), (QStringList {"enabled", "enabled", "unchecked"}));
    ASSERT_TRUE(bookmark->performAction());
    EXPECT_TRUE(document->projectBookmarksContainAllBinderDocuments(items({"Departure"})));
    EXPECT_FALSE(document->projectBookmarksContainAnyOfBinderDocuments(items({"Arrival"})));
    ASSERT_TRUE(quickReference->performAction());
    EXPECT_EQ(window->quickReferenceItems, items({"Arrival", "Departure"}));
    copyholder.focused = false;
    // Departure is still bookmarked at this point, while the bookmark of Arrival was removed
    // above. Unchecked therefore shows that the actions are back on the pane's item.
    EXPECT_EQ(states(), (QStringList {"enabled", "enabled", "unchecked"}));

    // The corkboard's own actions stand in its mode.
    pane->setBinderDocuments(items({"Chapter"}));
    // In view mode 2 both items are hidden, not just disabled, once the actions have been
    // refreshed.
    pane->setEditorViewMode(2);
    pane->updateFocusedItemActions();
    EXPECT_FALSE(quickReference->isVisible());
    EXPECT_FALSE(bookmark->isVisible());
}
