// The pane's corkboard: content modes and card indexes, card data and the item count, the delayed reload
// after synopsis typing, layout settings with ratio and zoom, freeform fallback places and undoable moves,
// drops between, onto and beside cards, keys and background double clicks, scaled card pictures in their
// private folder, mind-map notes made by Python's plistlib, and positions in the saved project index.

#include "EditorPaneTestSupport.h"

#include "../../support/ExternalTool.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/script/PLMTypingCompletion.h"
#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStringListModel>
#include <QTimeZone>
#include <QUrl>
#include <cmath>

using editorpanetest::ScopedDefault;

// Fixture for driving the corkboard inside a real editor pane. SetUp puts the pane in the view
// mode these tests use and keeps its controller; the helpers then name binder items by title, put
// them on the board and read cards back. The accessors go through the current document and
// controller at each call, so they stay right when a test reopens the project, provided it also
// fetches the controller again.
class CorkboardControllerTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        // The name becomes the prefix of the board's stored layout keys, such as
        // mainDocumentEditor.cardWidth, which the layout test writes directly.
        pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
        // The pane hands out a more general type, so the cast gives null if some other controller
        // sits there. The assertion then stops the set-up before a test can dereference it.
        corkboard = dynamic_cast<PLMCorkboardController*>(pane->corkboardController());
        ASSERT_NE(corkboard, nullptr);
        pane->setEditorViewMode(2);
    }
    void show(const QStringList& titles)
    {
        pane->setLockedInPlace(false);
        pane->setBinderDocuments(items(titles));
    }
    // Titles in flat card order: with several sections, the cards of one section follow those of
    // the section before it.
    QStringList cardTitles() const
    {
        QStringList titles;
        for (const PLMBinderDocumentPointer& card : corkboard->indexCards())
            titles.append(card->title());
        return titles;
    }
    JXCorkboardView& view() const { return corkboard->corkboardView(); }
    PLMBinderController& binder() const { return *PLMBinderController::of(document->binderController()); }
    platform::UndoManager& undo() const { return *document->undoManager(); }
    // A drag of binder items that started in this project.
    std::unique_ptr<PLMBinderPasteboardItem> dragOf(const QStringList& titles)
    {
        // The binder returns a raw pointer that is owned from here on. The caller has to keep the
        // result alive for as long as drop calls refer to it.
        return std::unique_ptr<PLMBinderPasteboardItem>(
            binder().pasteboardItemForDraggedBinderItems_source_freeformInfo(items(titles), &view()));
    }
    // Shows one container and switches its board to arrangement 1, the freeform one. A failed
    // assertion here leaves only this helper, so the calling test runs on with the failure
    // recorded.
    void freeform(const QString& title)
    {
        show({title});
        pane->changeCorkboardArrangement(1);
        ASSERT_EQ(corkboard->arrangement(), 1u);
    }

    // Belongs to the current pane. It has to be fetched again once the pane is replaced, as the
    // save-and-reopen test does.
    PLMCorkboardController* corkboard = nullptr;
};

// The mode follows from what is shown: 0 for the children of one container, 1 for several
// containers as sections, 2 for a loose set of items that are the cards themselves.
TEST_F(CorkboardControllerTest, ContentModesAndTheFlatCardIndexesOfSections)
{
    show({"Chapter"});
    EXPECT_EQ(corkboard->mode(), 0u);
    EXPECT_EQ(cardTitles(), (QStringList {"Scene 1", "Scene 2", "Scene 3"}));

    show({"Chapter", "Empty", "Pictures"});
    ASSERT_EQ(corkboard->mode(), 1u);
    EXPECT_EQ(corkboard->numberOfSectionsInCorkboardView(view()), 3);
    // Three cards from Chapter, none from Empty and two from Pictures make five, with one running
    // index across the sections.
    EXPECT_EQ(view().numberOfCards(), 5);
    // Chapter takes indexes 0 to 2 and Empty takes none, so index 3 is already the first picture.
    // The lookup by item must give the same number back.
    EXPECT_EQ(corkboard->binderDocumentForCardAtIndex(3), item("Picture"));
    EXPECT_EQ(corkboard->cardIndexForBinderDocument(item("Picture")), 3);
    EXPECT_EQ(corkboard->cardIndexForBinderDocument(item("Loose 1")), JXCorkboardView::NotFound);
    // Five is one past the last card and gives null rather than a neighbour.
    EXPECT_EQ(corkboard->binderDocumentForCardAtIndex(5), nullptr);
    EXPECT_EQ(corkboard->arbitraryUUIDs().size(), 3);

    // Each row gives the items, the expected mode and the expected cards. In the first row Scene 3
    // supplies both cards and Empty adds none; in the second, Loose 1 has no children, so the
    // whole set falls back to being cards.
    const struct {
        QStringList given;
        unsigned mode;
        QStringList cards;
    } cases[] = {
        // An empty folder and a text with children are both containers.
        {{"Empty", "Scene 3"}, 1, {"Subscene A", "Subscene B"}},
        {{"Empty", "Scene 3", "Loose 1"}, 2, {"Empty", "Scene 3", "Loose 1"}},
        // A folder with its own subfolder would show that subfolder's cards twice.
        {{"Chapter", "Scene 3"}, 2, {"Chapter", "Scene 3"}},
    };
    for (const auto& c : cases) {
        corkboard->setArbitraryContents_allowMultipleFoldersMode(items(c.given), true);
        EXPECT_EQ(corkboard->mode(), c.mode) << c.given.join(',').toStdString();
        EXPECT_EQ(cardTitles(), c.cards) << c.given.join(',').toStdString();
    }
    // Two plain folders could be sections, but with the flag off they are shown as two cards.
    corkboard->setArbitraryContents_allowMultipleFoldersMode(items({"Chapter", "Empty"}), false);
    EXPECT_EQ(corkboard->mode(), 2u);
}

// The footer text has three forms: the plain total, the singular for one card, and "n of m" once
// more than one card is selected.
TEST_F(CorkboardControllerTest, TheFooterCountsCardsAndSelectedOnes)
{
    show({"Empty"});
    EXPECT_EQ(pane->itemCountTextField()->text(), QStringLiteral("0 items"));
    EXPECT_EQ(corkboard->emptyMessageForCorkboardView(view()).value_or(QString()),
        QStringLiteral("\"Empty\" contains no subdocuments."));
    corkboard->setArbitraryContents_allowMultipleFoldersMode(items({"Loose 1"}), false);
    EXPECT_EQ(pane->itemCountTextField()->text(), QStringLiteral("1 item"));
    show({"Chapter"});
    EXPECT_EQ(pane->itemCountTextField()->text(), QStringLiteral("3 items"));
    // A single selected card leaves the plain total in place; the selected count appears from two
    // cards on.
    corkboard->selectRows({0});
    EXPECT_EQ(pane->itemCountTextField()->text(), QStringLiteral("3 items"));
    corkboard->selectRows({0, 2});
    EXPECT_EQ(pane->itemCountTextField()->text(), QStringLiteral("2 of 3 items"));
    // The controller and the pane must report the same selection, in card order.
    EXPECT_EQ(corkboard->corkboardSelectedItems(), items({"Scene 1", "Scene 3"}));
    EXPECT_EQ(pane->selectedItems(), items({"Scene 1", "Scene 3"}));
}

// Calls the controller's data source methods directly, as the view would, then edits through them
// and takes the edits back.
TEST_F(CorkboardControllerTest, CardDataChipsStampsAndEditsThatUndo)
{
    PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().setShowKeywordColorsInCorkboards(true);
    item("Scene 1")->setKeywords(
        {QVariantMap {{PLMKeywordIDKey, qint64(1)}}, QVariantMap {{PLMKeywordIDKey, qint64(2)}}});
    show({"Chapter"});
    // A positive number is a fixed count of chip places. Scene 1 has two keywords, so places 0 and
    // 1 are filled, and places 2 to 4 have an invalid colour and an empty tooltip.
    corkboard->setNumberOfIndexCardKeywordColors(5);
    EXPECT_EQ(corkboard->corkboardView_numberOfColorChipsForCardAtIndex(view(), 0), 5);
    EXPECT_FALSE(corkboard->corkboardView_colorForColorChipAtIndex_forCardAtIndex(view(), 2, 0)->isValid());
    EXPECT_EQ(corkboard->corkboardView_toolTipForColorChipAtIndex_forCardAtIndex(view(), 4, 0), QString());
    // With -1 the count follows the card's own keywords: two for Scene 1 and none for Scene 2.
    corkboard->setNumberOfIndexCardKeywordColors(-1);
    EXPECT_EQ(corkboard->corkboardView_numberOfColorChipsForCardAtIndex(view(), 0), 2);
    EXPECT_EQ(corkboard->corkboardView_numberOfColorChipsForCardAtIndex(view(), 1), 0);
    // Scene 3 is drawn as a stack because it has subdocuments of its own; Scene 1 has none.
    EXPECT_EQ(corkboard->corkboardView_cardAtIndexIsStack(view(), 2), true);
    EXPECT_EQ(corkboard->corkboardView_cardAtIndexIsStack(view(), 0), false);
    const QString synopsis = document->synopsisStringForBinderDocument(item("Scene 2"));
    // The answer is an optional inside an optional. The star opens the outer one, and the inner
    // one holds the text or says that the card has none.
    EXPECT_EQ(*corkboard->corkboardView_textForCardAtIndex(view(), 1), std::optional<QString>(synopsis));

    // The title and the synopsis are edited on different cards, and each edit is an undo step of
    // its own, which is why two undos follow.
    corkboard->corkboardView_setTitle_forCardAtIndex(view(), QStringLiteral("Opening"), 0);
    corkboard->corkboardView_setText_forCardAtIndex(view(), QStringLiteral("It begins."), 1);
    // Finding the item under its new title shows that the edit renamed the binder item and not
    // just the card.
    EXPECT_EQ(item("Opening")->uniqueID(), corkboard->binderDocumentForCardAtIndex(0)->uniqueID());
    EXPECT_EQ(document->synopsisStringForBinderDocument(item("Scene 2")), QStringLiteral("It begins."));
    undo().undo();
    undo().undo();
    EXPECT_EQ(corkboard->binderDocumentForCardAtIndex(0)->title(), QStringLiteral("Scene 1"));
    EXPECT_EQ(document->synopsisStringForBinderDocument(item("Scene 2")), synopsis);

    // Pictures only when media show as photos.
    show({"Pictures"});
    EXPECT_EQ(corkboard->corkboardView_cardAtIndexIsImage(view(), 0), true);
    // The same card stops being a picture with the preference off and must then supply a text,
    // even if that text is empty.
    ScopedDefault off(QStringLiteral("PLMShowsMediaAsPhotos"), false);
    EXPECT_EQ(corkboard->corkboardView_cardAtIndexIsImage(view(), 0), false);
    EXPECT_TRUE(corkboard->corkboardView_textForCardAtIndex(view(), 0)->has_value());
}

// Goes through the title editor by way of its completer, and through the synopsis editor by asking
// for the completions of a given range.
TEST_F(CorkboardControllerTest, CardTitleAndSynopsisEditorsOfferTheProjectsWordsFirst)
{
    // A word for script elements only stays out of a card; a word for every element comes in.
    PLMProjectObjectsPort::of(*document).projectCommands().setAutoCompleteList(
        {QVariantMap {{"word", "Marguerite"}}, QVariantMap {{"word", "Marlowe"}, {"scope", qint64(2)}},
            QVariantMap {{"word", "Marsh"}, {"scope", qint64(-2)}}});
    show({"Chapter"});
    view().show();

    view().editCardTitleAtIndex_select(0, true);
    JXCardTitleEditor* title = view().indexCardTitleEditor();
    ASSERT_NE(title, nullptr);
    title->setText(QStringLiteral("Mar"));
    // Completion works on the word before the cursor, so the cursor has to stand behind "Mar".
    title->moveCursor(QTextCursor::End);
    ASSERT_TRUE(title->complete());
    // The offered words are read from the completer's model, which shows their order as well as
    // their presence.
    const auto* offered = qobject_cast<QStringListModel*>(title->completer()->model());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->stringList(), (QStringList {"Marguerite", "Marsh"}));
    // Closes the title editor before another card's synopsis is opened for editing.
    view().removeEditors();

    view().editCardTextAtIndex_select_cursorPoint(1, true);
    JXLinedTextView* synopsis = view().indexCardTextEditor();
    ASSERT_NE(synopsis, nullptr);
    synopsis->setString(QStringLiteral("The Marsh and then mar"));
    // The partial word "mar" starts at 19 and is 3 long. It matches without regard to case, and
    // Marsh, found both in the project's list and in the synopsis, is offered once.
    const QStringList words = synopsis->completionsForPartialWordRange(platform::Range(19, 3), nullptr);
    // The project's words lead; the synopsis's own word follows once.
    EXPECT_EQ(words, (QStringList {"Marguerite", "Marsh"}));

    // Offered by a pause in typing with only the project's words asked for, the synopsis's own words stay out.
    synopsis->setString(QStringLiteral("Marina and mar"));
    // Here "mar" starts at 11. Marina comes from the synopsis alone and so follows the project's
    // words.
    const QStringList asked = synopsis->completionsForPartialWordRange(platform::Range(11, 3), nullptr);
    EXPECT_EQ(asked, (QStringList {"Marguerite", "Marsh", "Marina"}));
    {
        // Both conditions are needed to drop Marina: the preference, and the mark that the offer
        // came from a pause in typing. The request just above, made without them, still offers it.
        ScopedDefault projectOnly(PLMSuggestCompletionsFromProjectListOnly, true);
        // The mark is static and outlives the call, so it is taken back straight afterwards;
        // otherwise the later requests would count as typed too.
        PLMTypingCompletion::setSuggestedWhileTyping(true);
        const QStringList typed = synopsis->completionsForPartialWordRange(platform::Range(11, 3), nullptr);
        PLMTypingCompletion::setSuggestedWhileTyping(false);
        EXPECT_EQ(typed, (QStringList {"Marguerite", "Marsh"}));
    }

    // In a partly typed placeholder tag the tags come first and alone, in the synopsis and in the title.
    synopsis->setString(QStringLiteral("<$n"));
    // The range covers just the "n" after "<$", so the offered tag is "n>", the rest of the tag
    // without its opening signs.
    const QStringList synopsisTags = synopsis->completionsForPartialWordRange(platform::Range(2, 1), nullptr);
    EXPECT_TRUE(synopsisTags.contains(QStringLiteral("n>"))) << synopsisTags.join(u' ').toStdString();
    EXPECT_FALSE(synopsisTags.contains(QStringLiteral("Marsh")));
    view().removeEditors();
    view().editCardTitleAtIndex_select(0, true);
    title = view().indexCardTitleEditor();
    ASSERT_NE(title, nullptr);
    title->setText(QStringLiteral("Chapter <$n"));
    title->moveCursor(QTextCursor::End);
    ASSERT_TRUE(title->complete());
    const auto* tags = qobject_cast<QStringListModel*>(title->completer()->model());
    ASSERT_NE(tags, nullptr);
    EXPECT_TRUE(tags->stringList().contains(QStringLiteral("n>"))) << tags->stringList().join(u' ').toStdString();
    // Project words would start with "M", so this check also shows that none of them got in among
    // the tags.
    for (const QString& tag : tags->stringList())
        EXPECT_TRUE(tag.startsWith(u'n')) << tag.toStdString();
    title->completer()->popup()->hide();
    // Stands in for a choice in the popup. The chosen text replaces the partial "n" and keeps the
    // "<$" before it, so neither is doubled.
    Q_EMIT title->completer()->activated(QStringLiteral("n>"));
    EXPECT_EQ(title->text(), QStringLiteral("Chapter <$n>"));
}

// The delayed calls are caught in a list and run by hand, so the test needs no waiting and can
// look at the board before and after the delay.
TEST_F(CorkboardControllerTest, TenSynopsisChangesWithinTheDelayReloadTheBoardOnce)
{
    show({"Chapter"});
    std::vector<std::pair<int, std::function<void()>>> pending;
    corkboard->setDelayedCallForTesting(
        [&pending](int milliseconds, std::function<void()> work) { pending.emplace_back(milliseconds, work); });
    // Showing the chapter may already have loaded the board, so reloads are counted from this
    // value.
    const int before = corkboard->reloadCountForTesting();
    for (int i = 0; i < 10; ++i)
        platform::NotificationCenter::defaultCenter().post(PLMContentsOfBinderDocumentDidChangeNotification,
            document->notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(item("Scene 1"))}, {PLMSynopsisChangedKey, true}});
    // An item without a card schedules nothing.
    platform::NotificationCenter::defaultCenter().post(PLMContentsOfBinderDocumentDidChangeNotification,
        document->notificationObject(),
        {{PLMBinderDocumentKey, QVariant::fromValue(item("Loose 1"))}, {PLMSynopsisChangedKey, true}});
    // Every change of a carded item schedules its own call instead of restarting one timer. Ten
    // entries, not eleven, show that the change to Loose 1 added none.
    ASSERT_EQ(pending.size(), 10u);
    EXPECT_EQ(pending.back().first, 200);
    EXPECT_EQ(corkboard->reloadCountForTesting(), before);
    // Ten calls run but the count rises by one, so nine of them must find that there is nothing
    // left to reload.
    for (auto& [delay, work] : pending)
        work();
    EXPECT_EQ(corkboard->reloadCountForTesting(), before + 1);
}

// Covers slider positions and zoom steps first, then stored values outside the allowed ranges, and
// finally the controls each arrangement leaves enabled.
TEST_F(CorkboardControllerTest, RatioZoomAndStoredValuesThatWouldBreakTheLayout)
{
    show({"Chapter"});
    // The stored ratio is the card's height for a width of five. Position 4 is the odd one: 3.333
    // to 5 is shown as "6 x 4", and it shifts the later positions by one, so position 5 means
    // ratio 4.
    const struct {
        int position;
        double ratio;
        const char* text;
    } ratios[] = {{2, 2, "5 x 2"}, {3, 3, "5 x 3"}, {4, 3.333, "6 x 4"}, {5, 4, "5 x 4"}, {6, 5, "5 x 5"}};
    for (const auto& r : ratios) {
        corkboard->changeCardRatio(r.position);
        EXPECT_DOUBLE_EQ(pane->editorStates()->corkboardCardHeightRatioByFive, r.ratio) << r.position;
        EXPECT_EQ(corkboard->cardRatioTextField()->text(), QString::fromLatin1(r.text)) << r.position;
        EXPECT_EQ(corkboard->cardRatioSlider()->value(), r.position);
    }
    // A stored ratio of 1 lies below the lowest position. It is raised to 2, which the view sees
    // as 2 / 5 = 0.4.
    pane->editorStates()->corkboardCardHeightRatioByFive = 1;
    corkboard->applyCurrentSettingsToCorkboard(nullptr);
    EXPECT_EQ(corkboard->cardRatioSlider()->value(), 2);
    EXPECT_EQ(corkboard->cardRatioTextField()->text(), QStringLiteral("5 x 2"));
    EXPECT_DOUBLE_EQ(view().indexCardHeightRatio(), 0.4);

    // Zooming goes to the next multiple of 25 strictly beyond the current width: 310 goes in to
    // 325 and out to 300, while 300, already a multiple, goes to 325 or 275.
    const struct {
        double from;
        bool in;
        double to;
    } zooms[] = {
        {310, true, 325}, {300, true, 325}, {740, true, 750}, {310, false, 300}, {300, false, 275}, {110, false, 100}};
    for (const auto& z : zooms) {
        corkboard->setCardWidth(z.from);
        z.in ? corkboard->zoomIn() : corkboard->zoomOut();
        EXPECT_DOUBLE_EQ(view().fixedSizeCardWidth(), z.to) << z.from << (z.in ? " in" : " out");
    }
    // 750 is the greatest width, so there is no further step in.
    corkboard->setCardWidth(750);
    EXPECT_FALSE(corkboard->canZoomIn());

    // Layout files and old states feed widths that the view divides by.
    document->setUIElementState_forKey(5000, QStringLiteral("mainDocumentEditor.cardWidth"));
    document->setUIElementState_forKey(-12, QStringLiteral("mainDocumentEditor.interCardSpacing"));
    corkboard->applyCurrentSettingsToCorkboard(nullptr);
    // The width of 5000 comes down to the maximum and the spacing of -12 comes up to zero.
    EXPECT_DOUBLE_EQ(view().fixedSizeCardWidth(), 750);
    EXPECT_DOUBLE_EQ(view().interCardSpacing(), 0);
    corkboard->loadCorkboardSettings({{QStringLiteral("PLMCorkboardCardWidth"), 0.0},
        {QStringLiteral("PLMCorkboardCardsAcross"), 15}, {QStringLiteral("PLMCorkboardArrangeByLabel"), 1}});
    // The same limits hold for loaded settings: a width of 0 becomes the minimum of 100, and 15
    // cards across becomes 11.
    EXPECT_DOUBLE_EQ(view().fixedSizeCardWidth(), 100);
    EXPECT_EQ(corkboard->cardsAcrossPopUp()->currentData().toLongLong(), 11);
    // The arrange-by-label setting selects arrangement 2, and saving the settings must write it
    // back as 1.
    EXPECT_EQ(corkboard->arrangement(), 2u);
    EXPECT_EQ(corkboard->corkboardSettings().value(QStringLiteral("PLMCorkboardArrangeByLabel")).toInt(), 1);

    // Which controls apply to which arrangement.
    EXPECT_FALSE(corkboard->cardsAcrossPopUp()->isEnabled());
    EXPECT_FALSE(corkboard->sizeToFitButton()->isEnabled());
    // Arranging by label is switched off before the freeform arrangement is chosen. Freeform cards
    // have places of their own, so spacing no longer applies, while their width still does.
    pane->toggleArrangeCorkboardByLabel();
    pane->changeCorkboardArrangement(1);
    EXPECT_FALSE(corkboard->cardSpacingSlider()->isEnabled());
    EXPECT_TRUE(corkboard->cardWidthSlider()->isEnabled());
}

// Asking for the coordinate of a card without a place lays out a grid and stores it. The random
// scatter is replaced so that the result can be checked.
TEST_F(CorkboardControllerTest, CardsWithoutPlacesGetAStoredSquareGridOnce)
{
    // The answer is the side of the smallest square that holds the cards, but at least 3: 9 cards
    // fit in 3 columns, 10 need 4, and 37 need 7 because 36 fill 6 by 6. A negative count also
    // gives 3.
    const struct {
        qsizetype cards;
        qsizetype columns;
    } grids[] = {{-1, 3}, {9, 3}, {10, 4}, {16, 4}, {25, 5}, {36, 6}, {37, 7}};
    for (const auto& g : grids)
        EXPECT_EQ(PLMCorkboardController::numberOfColumnsRequiredForSquareArrangementOfCardCount(g.cards), g.columns);

    for (int i = 0; i < 10; ++i)
        binder().insertBinderDocument_inParent_atIndex(
            binder().preparedNewDocumentWithTitle_type(QStringLiteral("Card %1").arg(i), 20), item("Empty"), -1);
    qint64 jitter = 0;
    // The stub is held to the bound it is given, so 0 means no scatter and a large value means the
    // most the controller allows. It reads the variable by reference, so later assignments take
    // effect.
    corkboard->setRandomIntegerForTesting([&jitter](qint64 bound) { return std::min(jitter, bound); });
    freeform(QStringLiteral("Empty"));
    // The undo history and the changed flag are cleared here, so the checks at the end see only
    // what the placing itself does.
    undo().removeAllActions();
    document->setHasChanges(false);
    const double w = view().fixedSizeCardWidth();
    const double h = w * view().indexCardHeightRatio();
    // Removes the places that showing the board may have stored, so the next request has to lay
    // out the grid again, now with the largest scatter.
    item("Empty")->setChildCorkboardInfo({});
    jitter = 1000;
    const QPointF fifth = corkboard->coordinateOfCardAtIndex(5);
    // Column 1 of row 1 of four columns, scattered by at most a sixth of a card.
    EXPECT_GE(fifth.x(), (20 + w) / w);
    // Coordinates are counted in card widths on both axes, which is why the vertical value is
    // divided by w as well. With w = 200 the upper limit for x is (20 + 200 + 33) / 200 = 1.265.
    EXPECT_LE(fifth.x(), (20 + w + std::floor(w / 6)) / w + 1e-9);
    EXPECT_NEAR(fifth.y(), (20 + h + std::floor(h / 6)) / w, 1e-9);
    jitter = 0;
    // With the scatter at 0 a fresh layout would give another point, so an equal one must come
    // from storage.
    EXPECT_EQ(corkboard->coordinateOfCardAtIndex(5), fifth);
    // Storing fallback places marks the project as changed, yet it offers the user nothing to
    // undo.
    EXPECT_TRUE(document->hasChanges());
    EXPECT_FALSE(undo().canUndo());
}

// Places the three scenes first, imports two files between them and then compares the rectangles
// of the resulting cards.
TEST_F(CorkboardControllerTest, FilesImportedAmongPlacedCardsOfAFreeformBoardCoverNoCard)
{
    PLMImportPanelsController::install();
    // A guard rather than a last line, because a failed assertion returns early and would leave
    // the import maker installed for other tests.
    const auto uninstall = qScopeGuard([] { setImportControllerMaker(nullptr); });
    // Returns the bound itself, so cards are scattered as far as the controller permits, the case
    // in which they come closest to overlapping.
    corkboard->setRandomIntegerForTesting([](qint64 bound) { return bound; });
    freeform(QStringLiteral("Chapter"));
    const PLMBinderDocumentPointer chapter = item("Chapter");
    // The results are dropped on purpose: asking for a coordinate is what gives each scene its
    // stored place before the import.
    for (qsizetype card = 0; card < chapter->childCount(); ++card)
        corkboard->coordinateOfCardAtIndex(card);
    // Imported after the first scene, as File > Import puts them after the selected card: their grid places
    // are those of the second and third scenes.
    const QString first = pathFor(QStringLiteral("Arrival.txt"));
    const QString second = pathFor(QStringLiteral("Departure.txt"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A scene.\n");
    }
    const std::optional<PLMBinderDocumentList> imported
        = document->importFiles_intoParent_atIndex({first, second}, chapter, 1);
    ASSERT_TRUE(imported && imported->size() == 2);
    // The board takes the new cards as it shows them.
    ASSERT_TRUE(editorpanetest::waitFor([&] { return corkboard->indexCards().size() == chapter->childCount(); }));

    // In units of card widths a card is 1 wide, and its height equals the height ratio.
    const QSizeF size(1, view().indexCardHeightRatio());
    QList<QRectF> cards;
    for (qsizetype card = 0; card < chapter->childCount(); ++card)
        cards.append(QRectF(corkboard->coordinateOfCardAtIndex(card), size));
    for (const PLMBinderDocumentPointer& made : *imported) {
        const qsizetype index = chapter->binderChildren().indexOf(made);
        ASSERT_GE(index, 0);
        // Compares each imported card with the scenes and with the other imported card. QRectF
        // does not count rectangles that merely share an edge as intersecting.
        for (qsizetype other = 0; other < cards.size(); ++other)
            EXPECT_TRUE(other == index || !cards.at(index).intersects(cards.at(other)))
                << made->title().toStdString() << " covers card " << other;
        // Still beside the board's cards (three placed, then these two, in one row), not somewhere far off.
        EXPECT_LE(cards.at(index).right(), 5.5);
        // A top less than one card height down keeps the card in the first row.
        EXPECT_LT(cards.at(index).top(), size.height());
    }
}

// Moves go by unique ID, so undo and redo can find the cards and their parent again without
// holding on to the objects.
TEST_F(CorkboardControllerTest, MovingCardsIsOneUndoableStepNamedForTheirNumber)
{
    freeform(QStringLiteral("Chapter"));
    const PLMBinderDocumentPointer chapter = item("Chapter");
    const QDateTime early = QDateTime::fromSecsSinceEpoch(1000000, Qt::UTC);
    const QStringList uuids {item("Scene 1")->uniqueID(), item("Scene 2")->uniqueID(), item("Scene 3")->uniqueID()};
    // The stamps lie one second apart, so an undo that gave the cards a common stamp would be
    // noticed.
    for (qsizetype i = 0; i < 3; ++i)
        chapter->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
            QPointF(i, 0), early.addSecs(i), *binder().binderDocumentForUniqueID(uuids.at(i)));
    int moves = 0;
    const platform::ObserverToken token = platform::observe(PLMCorkboardControllerDidMoveFreeformCardsNotification,
        document->notificationObject(), [&moves](const platform::Notification&) { ++moves; });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Three coordinates come with a single time stamp, which then applies to all three cards.
    corkboard->setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
        {QPointF(5, 5), QPointF(6, 5), QPointF(7, 5)}, {now}, uuids, chapter->uniqueID());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move Cards"));
    // One notification is sent for the whole group, not one for each card.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 3")), QPointF(7, 5));
    EXPECT_EQ(chapter->corkboardTimeStampForChildBinderDocument(*item("Scene 2")), now);
    undo().undo();
    // Undo has to bring back both halves of the state, the place and the time stamp.
    for (qsizetype i = 0; i < 3; ++i) {
        const PLMBinderDocumentPointer card = binder().binderDocumentForUniqueID(uuids.at(i));
        EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*card), QPointF(i, 0));
        EXPECT_EQ(chapter->corkboardTimeStampForChildBinderDocument(*card), early.addSecs(i));
    }
    undo().redo();
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 1")), QPointF(5, 5));

    // No stamps given: each card keeps its own.
    corkboard->setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
        {QPointF(1, 1)}, {}, {uuids.first()}, chapter->uniqueID());
    // The action name is singular for one card.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move Card"));
    EXPECT_EQ(chapter->corkboardTimeStampForChildBinderDocument(*item("Scene 1")), now);
    // A parent that is gone changes nothing.
    corkboard->setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
        {QPointF(9, 9)}, {}, {uuids.first()}, QStringLiteral("gone"));
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 1")), QPointF(1, 1));
}

// A validation call proposes a target and may change the view's drop operation; the accepting call
// carries the drop out. Operation 0 means between cards and 1 means onto a card.
TEST_F(CorkboardControllerTest, DropsIntoEmptySectionsGapsAfterSectionsAndOntoCards)
{
    show({"Chapter", "Empty", "Pictures"});
    ASSERT_EQ(corkboard->mode(), 1u);
    auto drag = dragOf({"Loose 1"});
    using Drops = std::optional<Qt::DropActions>;
    // Into the empty section: to its end, and always a copy.
    const Drops intoEmpty
        = corkboard
              ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                  view(), *drag, 3, 0, PLMCorkboardEmptySectionCardIndex, 1, -1);
    // Flat index 3 is also the first picture's index, since Empty has no cards. The special card
    // index and section 1 are what mark the empty section as the target.
    EXPECT_EQ(intoEmpty, Drops(Qt::CopyAction));
    ASSERT_TRUE(*corkboard->corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        view(), *drag, 3, 1, -1, 0));
    EXPECT_EQ(item("Loose 1")->binderParent(), item("Empty"));

    // The gap after the chapter's last card is the chapter's end, not the start of the next section.
    show({"Chapter", "Empty", "Pictures"});
    // Loose 1 now sits in Empty, so flat index 4 is the first card of Pictures. Section 0 still
    // makes the drop belong to Chapter.
    drag = dragOf({"Loose 2"});
    const Drops gap
        = corkboard
              ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                  view(), *drag, 4, 0, -1, 0, -1);
    ASSERT_TRUE(gap && *gap != Qt::IgnoreAction);
    ASSERT_TRUE(*corkboard->corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        view(), *drag, 4, 0, -1, 0));
    EXPECT_EQ(item("Chapter")->binderChildren().last(), item("Loose 2"));

    // Onto a card only with the preference; otherwise between the cards.
    show({"Chapter"});
    drag = dragOf({"Loose 2"});
    // Proposes a drop onto card 0 and reads the operation back from the view, because validation
    // answers partly by changing it. The lambda holds the drag by reference and uses the one
    // current at the call.
    auto proposeOnto = [&] {
        corkboard
            ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                view(), *drag, 0, 1, 0, 0, -1);
        return view().dropOperation();
    };
    EXPECT_EQ(proposeOnto(), 0);
    ScopedDefault dropOns(QStringLiteral("PLMAllowDropOnsInCorkboard"), true);
    EXPECT_EQ(proposeOnto(), 1);
    ASSERT_TRUE(*corkboard->corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        view(), *drag, 0, 0, -1, 1));
    // The dropped item becomes a child of the card's document, and the receiving card ends up
    // selected.
    EXPECT_EQ(item("Loose 2")->binderParent(), item("Scene 1"));
    EXPECT_EQ(corkboard->corkboardSelectedItems(), items({"Scene 1"}));

    // A board of arbitrary items takes no drop between cards.
    corkboard->setArbitraryContents_allowMultipleFoldersMode(items({"Loose 1", "Picture"}), false);
    EXPECT_EQ(
        corkboard
            ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                view(), *drag, 1, 0, -1, 0, -1),
        Drops(Qt::IgnoreAction));
}

// The drop hits card 0, which is part of the selection, so Scene 1 and Scene 2 are both meant,
// while the unselected Scene 3 must stay as it is.
TEST_F(CorkboardControllerTest, AKeywordDropOnASelectedCardTagsTheSelectionInOneUndoStep)
{
    show({"Chapter"});
    corkboard->selectRows({0, 1});
    item("Scene 2")->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(7)}}});
    // Taken after the keyword was set. Scene 2 already has keyword 7, so the drop must neither add
    // it twice nor touch the modification date.
    const QDateTime untouched = item("Scene 2")->modifiedDate();
    const PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setKeywordID(7);
    QMimeData data;
    // A dragged keyword travels as a binary property list that holds an array of encoded keywords,
    // here with one entry.
    data.setData(
        PLMPasteboardTypeKeyword, platform::writeBinaryPropertyList(QVariantList {keyword->encodeWithCoder()}));
    using Drops = std::optional<Qt::DropActions>;
    EXPECT_EQ(
        corkboard
            ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                view(), data, 0, 0, 0, 0, -1),
        Drops(Qt::CopyAction));
    ASSERT_TRUE(*corkboard->corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        view(), data, 0, 0, -1, 1));
    EXPECT_EQ(item("Scene 1")->keywords().size(), 1);
    EXPECT_EQ(item("Scene 2")->keywords().size(), 1);
    EXPECT_EQ(item("Scene 2")->modifiedDate(), untouched);
    EXPECT_TRUE(item("Scene 3")->keywords().isEmpty());
    undo().undo();
    EXPECT_TRUE(item("Scene 1")->keywords().isEmpty());
    EXPECT_EQ(item("Scene 2")->keywords().size(), 1);
    // Nothing is left after one undo, so the tagging of the whole selection was a single step.
    EXPECT_FALSE(undo().canUndo());

    // On a freeform board's background a keyword is refused, as is data of no kind the board reads.
    freeform(QStringLiteral("Chapter"));
    // There is no card under the pointer to take the keyword.
    EXPECT_EQ(corkboard->corkboardView_validateFreeformDrop(view(), data), Drops(Qt::IgnoreAction));
    QMimeData unknown;
    unknown.setData(QStringLiteral("application/x-unknown"), "x");
    EXPECT_EQ(corkboard->corkboardView_validateFreeformDrop(view(), unknown), Drops(Qt::IgnoreAction));
}

// The first half moves the board's own cards as a group; the second drops a file from outside,
// which takes the path through the binder's import.
TEST_F(CorkboardControllerTest, FreeformDropsMoveGroupsAroundTheCardUnderThePointerAndRefuseMediaInTheDraft)
{
    freeform(QStringLiteral("Chapter"));
    const PLMBinderDocumentPointer chapter = item("Chapter");
    const QDateTime stamp = QDateTime::currentDateTimeUtc().addSecs(-60);
    chapter->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(QPointF(1, 1), stamp, *item("Scene 1"));
    chapter->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(QPointF(2, 1), stamp, *item("Scene 2"));
    chapter->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(QPointF(3, 2), stamp, *item("Scene 3"));
    auto drag = dragOf({"Scene 1", "Scene 2", "Scene 3"});
    platform::DraggingInfo info;
    info.data = drag.get();
    // Naming the board itself as the source makes this a move of its own cards. The update tells
    // the view about the drag before the drop is accepted.
    info.source = &view();
    view().draggingUpdated(info);
    // Dragged by the middle card to (0.5, 0.5): the first would land left of the board and stops at 0.
    ASSERT_TRUE(*corkboard->corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
        view(), *drag, QPointF(0.5, 0.5), 1));
    // Scene 2 goes from (2, 1) to (0.5, 0.5), an offset of (-1.5, -0.5). Scene 1 would reach
    // (-0.5, 0.5) and its x is held at 0; Scene 3 keeps the full offset and lands at (1.5, 1.5).
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 1")), QPointF(0, 0.5));
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 2")), QPointF(0.5, 0.5));
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 3")), QPointF(1.5, 1.5));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move Cards"));
    undo().undo();
    EXPECT_EQ(chapter->corkboardCoordinateForChildBinderDocument(*item("Scene 3")), QPointF(3, 2));
    // Ends the board's own drag before the file drop begins.
    view().draggingExited();

    // A picture file into the Draft: the binder warns, the drop answers NO and nothing is imported.
    int alerts = 0;
    // Counts alerts instead of presenting them, which would hold up the test. The former presenter
    // is put back at the end.
    const auto previous = platform::Alert::setPresenter([&alerts](const platform::Alert&) {
        ++alerts;
        return platform::Alert::Response {};
    });
    const QString picture = pathFor(QStringLiteral("photo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(picture)});
    const qsizetype before = chapter->childCount();
    corkboard->corkboardView_validateFreeformDrop(view(), file);
    // The card index -1 says that no card of this board is being dragged.
    EXPECT_FALSE(
        *corkboard->corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(view(), file, QPointF(1, 1), -1));
    EXPECT_EQ(chapter->childCount(), before);
    EXPECT_EQ(alerts, 1);
    platform::Alert::setPresenter(previous);
}

// The beep counter runs through the whole test, so its expected values are totals.
TEST_F(CorkboardControllerTest, KeysAndBackgroundDoubleClicksByArrangement)
{
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    show({"Chapter"});
    corkboard->selectRows({1});
    // Without a modifier the delete key just beeps, and the selected scene keeps its parent.
    corkboard->corkboardViewDidReceiveDeleteKeyEvent_modifierFlags(view(), Qt::NoModifier);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(item("Scene 2")->binderParent(), item("Chapter"));

    {
        ScopedDefault noNewItems(QStringLiteral("PLMCreateNewItemsOnReturn"), false);
        corkboard->corkboardViewDidReceiveReturnKeyEvent_modifierFlags(view(), Qt::NoModifier);
        // With new items on Return switched off, the key opens the selected card for editing.
        // Without a selection there is nothing to edit, so it beeps.
        EXPECT_EQ(view().editedCardIndex(), 1);
        view().removeEditors();
        corkboard->selectRows({});
        corkboard->corkboardViewDidReceiveReturnKeyEvent_modifierFlags(view(), Qt::NoModifier);
        EXPECT_EQ(beeps, 2);
    }

    // A grid board does nothing on a background double click by default; with action 0 it goes up a level.
    EXPECT_TRUE(corkboard->corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(view(), -1, -1));
    EXPECT_EQ(pane->binderDocuments(), items({"Chapter"}));
    {
        ScopedDefault up(QStringLiteral("PLMCorkboardBackgroundDoubleClickAction"), 0);
        corkboard->corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(view(), -1, -1);
        EXPECT_EQ(pane->binderDocuments(), items({"Draft"}));
        // After going up, the container that was left is selected in its parent.
        EXPECT_EQ(pane->selectedItems(), items({"Chapter"}));
    }

    // Freeform: a new card centred on the click, being edited, and an undoable insertion.
    freeform(QStringLiteral("Chapter"));
    undo().removeAllActions();
    const qsizetype before = item("Chapter")->childCount();
    // Goes through the view's mouse handling, so the conversion from pixels to card coordinates is
    // covered too. The card index -1 means the click hit the background.
    view().handleMouseSelectionWithEvent_clickedCardIndex(
        QMouseEvent(QEvent::MouseButtonDblClick, QPointF(1500, 900), QPointF(1500, 900), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier),
        -1);
    ASSERT_EQ(item("Chapter")->childCount(), before + 1);
    const PLMBinderDocumentPointer added = item("Chapter")->binderChildren().last();
    const double w = view().fixedSizeCardWidth();
    // The card is centred across the click, with its top edge at the pointer. With w = 300 the
    // point (1500, 900) gives ((1500 - 150) / 300, 900 / 300) = (4.5, 3).
    EXPECT_EQ(item("Chapter")->corkboardCoordinateForChildBinderDocument(*added), QPointF((1500 - w / 2) / w, 900 / w));
    EXPECT_GE(view().editedCardIndex(), 0);
    // Closes the editor that the new card opened, so the undo acts on the insertion with no edit
    // in progress.
    view().removeEditors();
    EXPECT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_EQ(item("Chapter")->childCount(), before);
    platform::setBeepHandler(previous);
}

// Follows one picture that needs scaling and one that does not, from the first request through the
// project's clean-up. External tools read the written file, so the check does not rest on the code
// that wrote it.
TEST_F(CorkboardControllerTest, LargePicturesAreScaledOnceIntoAPrivateFolderThatGoesWithTheProject)
{
    REQUIRE_TOOL("file");
    REQUIRE_TOOL("identify");
    const PLMBinderDocumentPointer large = item("Picture");
    const PLMBinderDocumentPointer small = item("Picture 2");
    // The larger picture has to shrink from 2000 x 1000 to 500 x 250, which keeps its proportions;
    // the one of 400 x 300 is small enough to be used as it is.
    for (const auto& [picture, size] : {std::pair {large, QSize(2000, 1000)}, std::pair {small, QSize(400, 300)}}) {
        picture->setPathExtension(QStringLiteral("png"));
        const QString path = document->filePathForBinderDocument(picture);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(200, 40, 40, 120));
        ASSERT_TRUE(image.save(path));
    }
    show({"Pictures"});
    ASSERT_FALSE(corkboard->cardPictureForBinderDocument(large).isNull());
    EXPECT_FALSE(corkboard->cardPictureForBinderDocument(small).isNull());
    const QString folder = corkboard->cachedImagesFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.startsWith(QDir::tempPath() + QStringLiteral("/") + QStringLiteral("Pane-")));
    const QStringList written = QDir(folder).entryList(QDir::Files);
    // Only the large picture gets a copy, named after the item's unique ID, so pictures with the
    // same title cannot collide.
    ASSERT_EQ(written, QStringList {large->uniqueID() + QStringLiteral(".png")});
    const QString scaled = QDir(folder).filePath(written.first());
    const testtools::ToolResult kind = testtools::runTool(QStringLiteral("file"), {QStringLiteral("-b"), scaled});
    EXPECT_TRUE(kind.standardOutput.startsWith("PNG image data, 500 x 250")) << kind.standardOutput.toStdString();
    const testtools::ToolResult identified = testtools::runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h %A"), scaled});
    // Seven characters are the length of "500x250"; the alpha description behind them varies and
    // is left out of the comparison.
    EXPECT_EQ(QString::fromUtf8(identified.standardOutput).trimmed().left(7), QStringLiteral("500x250"));
    // The record of the small picture points at the project's own file. Code that deletes cached
    // copies has to tell such a path from a written one.
    EXPECT_EQ(corkboard->cachedThumbnailRecords().value(small->uniqueID()).value(QStringLiteral("path")).toString(),
        document->filePathForBinderDocument(small));

    // A new picture setting forgets the written copy; the project's clean-up takes the folder.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentIndexCardPictureDidChangeNotification,
        document->notificationObject(), {{PLMBinderDocumentKey, QVariant::fromValue(large)}});
    EXPECT_FALSE(QFile::exists(scaled));
    // Writes the copy again, so the clean-up finds a folder with something in it.
    corkboard->cardPictureForBinderDocument(large);
    platform::NotificationCenter::defaultCenter().post(
        PLMMainDocumentWillCleanUpBeforeCloseNotification, document->notificationObject());
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Removal after the clean-up must cope with the missing folder. The picture can still be had
    // afterwards, but no new cache folder is made for it.
    corkboard->removeCachedImagesForBinderDocuments({large});
    EXPECT_FALSE(corkboard->cardPictureForBinderDocument(large).isNull());
    EXPECT_TRUE(corkboard->cachedImagesFolder().isEmpty());
}

// Drops the same notes on a board outside the Draft and on one inside it. The data comes from
// another program's property list writer, so the reader is tested on a form it did not produce
// itself.
TEST_F(CorkboardControllerTest, MindMapNotesBecomePlacedItemsAndPicturesStayOutOfTheDraft)
{
    REQUIRE_TOOL("python3");
    const QString picture = pathFor(QStringLiteral("x.png"));
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    // The notes cover the odd cases: text data that is no archive, a picture name with folder
    // parts in it, and a last note with a position but neither text nor picture.
    const QString script = QStringLiteral(
        "import plistlib, sys\n"
        "png = open(sys.argv[1], 'rb').read()\n"
        "notes = [{'String': 'One', 'Position': '{0, 0}', 'TextData': b'not an archive'},\n"
        "         {'String': 'Two', 'Position': '{300, 0}'},\n"
        "         {'String': 'Three', 'Position': '{0, 150}'},\n"
        "         {'ImageInfo': {'ImageData': png, 'ImageName': '../../x.png'}, 'Position': '{600, 300}'},\n"
        "         {'Position': '{9, 9}'}]\n"
        "sys.stdout.buffer.write(plistlib.dumps({'Notes': notes, 'DragOffset': '{30, 60}'}))\n");
    const testtools::ToolResult made
        = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, picture});
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    QMimeData data;
    data.setData(QStringLiteral("com.quorvane.mindweft.flatPboardType"), made.standardOutput);

    freeform(QStringLiteral("Pictures"));
    undo().removeAllActions();
    const double w = view().fixedSizeCardWidth();
    using Drops = std::optional<Qt::DropActions>;
    EXPECT_EQ(corkboard->corkboardView_validateFreeformDrop(view(), data), Drops(Qt::CopyAction));
    ASSERT_TRUE(
        *corkboard->corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(view(), data, QPointF(2, 2), -1));
    const PLMBinderDocumentList children = item("Pictures")->binderChildren();
    // Two pictures were there and four notes became items; the note with nothing but a position is
    // passed over.
    ASSERT_EQ(children.size(), 6);
    // The unreadable text data does not cost the note its plain string, which serves as the title.
    EXPECT_EQ(children.at(2)->title(), QStringLiteral("One"));
    EXPECT_EQ(document->synopsisStringForBinderDocument(children.at(3)), QStringLiteral("Two"));
    // Positions and the drag offset come in points and are turned into card widths. With w = 300
    // the origin is (2 - 0.1, 2 - 0.2) = (1.9, 1.8), and the note at (300, 0) lands at (2.9, 1.8).
    const QPointF origin = QPointF(2, 2) - QPointF(30, 60) / w;
    EXPECT_EQ(
        item("Pictures")->corkboardCoordinateForChildBinderDocument(*children.at(3)), QPointF(300, 0) / w + origin);
    const PLMBinderDocumentPointer image = children.at(5);
    EXPECT_EQ(image->type(), PLMBinderDocument::ImageType);
    // Folder parts and extension are cut from the given name for the title. The file itself goes
    // into a folder named after the item's unique ID, so the name has no say in where it is
    // written.
    EXPECT_EQ(image->title(), QStringLiteral("x"));
    const QString imagePath = document->filePathForBinderDocument(image);
    EXPECT_TRUE(QFileInfo::exists(imagePath));
    EXPECT_EQ(QFileInfo(imagePath).dir().dirName(), image->uniqueID());
    EXPECT_EQ(item("Pictures")->corkboardCoordinateForChildBinderDocument(*image), QPointF(600, 300) / w + origin);
    // The drop is one undoable insertion.
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_EQ(item("Pictures")->childCount(), 2);

    freeform(QStringLiteral("Chapter"));
    // On a board in the Draft the same data is answered with a move instead of a copy.
    EXPECT_EQ(corkboard->corkboardView_validateFreeformDrop(view(), data), Drops(Qt::MoveAction));
    ASSERT_TRUE(
        *corkboard->corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(view(), data, QPointF(0, 0), -1));
    // Three scenes and the three text notes make six. The picture is left out, and the drop still
    // counts as accepted.
    EXPECT_EQ(item("Chapter")->childCount(), 6);
    for (const PLMBinderDocumentPointer& child : item("Chapter")->binderChildren())
        EXPECT_NE(child->type(), PLMBinderDocument::ImageType);
}

// Checks the saved index with an XML tool and the schema first, then reopens the project to see
// that the reader gets the same values back.
TEST_F(CorkboardControllerTest, MovedFreeformCardsAreSavedInTheIndexAndComeBack)
{
    REQUIRE_TOOL("xmllint");
    freeform(QStringLiteral("Chapter"));
    const QStringList uuids {item("Scene 1")->uniqueID(), item("Scene 2")->uniqueID(), item("Scene 3")->uniqueID()};
    corkboard->setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
        {QPointF(1.5, 0.25), QPointF(3, 1), QPointF(0, 2)}, {QDateTime::currentDateTimeUtc()}, uuids,
        item("Chapter")->uniqueID());
    const QString path = document->fileURL().toLocalFile();
    ASSERT_TRUE(
        document->saveToURL(document->fileURL(), PLMProjectDocumentType, platform::SaveOperation::Save, nullptr));
    // The index may still be waiting to be written when the save call returns, so the pending
    // writes are finished before the file is read.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QStringList index = QDir(path).entryList({QStringLiteral("*.plumx")});
    ASSERT_EQ(index.size(), 1);
    const QString indexPath = QDir(path).filePath(index.first());
    for (const char* attribute : {"Position", "TimeStamp"}) {
        // Counts the card entries that carry the attribute. Both attributes must be there for all
        // three cards, although one shared time stamp was given.
        const testtools::ToolResult listed = testtools::runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"),
                QStringLiteral("count(//FreeformCorkboardDocuments/IndexCardBinderUUID[@%1])")
                    .arg(QLatin1String(attribute)),
                indexPath});
        EXPECT_EQ(QString::fromUtf8(listed.standardOutput).trimmed(), QStringLiteral("3"))
            << attribute << listed.standardError.toStdString();
    }
    QFile indexFile(indexPath);
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(indexFile.readAll(),
        qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/projectfiles/ProjectIndex.rng")));

    // The helper's own assertions leave only the helper, so this wrapper is needed to stop the
    // test when reopening fails.
    ASSERT_NO_FATAL_FAILURE(openUnsizedPane(path));
    // Reopening brings a new pane, and with it another controller; the pointer from SetUp must not
    // be used any more.
    corkboard = dynamic_cast<PLMCorkboardController*>(pane->corkboardController());
    pane->setEditorViewMode(2);
    show({"Chapter"});
    // The freeform arrangement was not chosen again here, so it must have come back with the
    // project.
    EXPECT_EQ(corkboard->arrangement(), 1u);
    // The values 1.5 and 0.25 are exact in binary, so an exact comparison after the trip through
    // the file is sound.
    EXPECT_EQ(corkboard->coordinateOfCardAtIndex(0), QPointF(1.5, 0.25));
    EXPECT_EQ(corkboard->coordinateOfCardAtIndex(2), QPointF(0, 2));
}
