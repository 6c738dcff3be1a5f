// The editor pane's header bar: its fixed layout, renaming in place (Escape gives the old title back), the
// drawn title's style, drop highlighting, tool tips, focus tracking, colours and commands passed on to the
// owner.
#include "app/controls/PLMHeaderView.h"

#include "platform/appkit/DragOperation.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/Responder.h"
#include "platform/text/Colors.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace headerviewtest {

// Used both when a bar registers its types and when the drag data is filled, so the two cannot
// drift apart.
inline const QString ItemType = QStringLiteral("application/x-test-item");

// Plays both roles the bar expects of its owner: the delegate that answers its questions and the
// responder that follows it on the command chain. Tests change offered and tip between events and
// read the counters and lists afterwards.
struct Owner : PLMHeaderViewDelegate, platform::Responder {
    bool headerViewCanNavigateBack(PLMHeaderView&) override { return true; }
    bool headerViewCanNavigateForward(PLMHeaderView&) override { return false; }
    bool headerViewCanGoToPreviousDocument(PLMHeaderView&) override { return true; }
    bool headerViewCanGoToNextDocument(PLMHeaderView&) override { return false; }
    quint64 headerView_validateDrop(PLMHeaderView&, const platform::DraggingInfo&) override
    {
        // Counting the questions lets a test tell an answer the bar kept from one it asked for
        // again, even where both would be the same operation.
        ++validations;
        return offered;
    }
    void draggingExitedHeaderView(PLMHeaderView&) override { ++exits; }
    QString toolTipForHeaderView(PLMHeaderView&) override { return tip; }
    void headerViewDidEndEditing_textMovement(PLMHeaderView&, PLMHeaderViewTextMovement movement) override
    {
        // Stored as plain numbers in the order they arrive; the renaming test sees 23 for Escape
        // and 16 for Return.
        movements.push_back(int(movement));
    }
    Owner()
    {
        // Members are initialised before the constructor body runs, so revealInBinder and
        // performed are ready here although they are declared further down. The handler captures
        // this, so it is tied to this one object.
        commands().add(revealInBinder, [this] { performed << revealInBinder.name(); });
    }

    const platform::CommandId revealInBinder {u"revealInBinder"};

    quint64 offered = platform::DragOperation::Copy;
    int validations = 0;
    int exits = 0;
    QString tip;
    std::vector<int> movements;
    QStringList performed;
};

QColor grey(double level, double alpha = 1)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

// Switches the colour catalogue to a chosen appearance for one scope. The hook is shared by the
// whole process, so the destructor replaces it with an empty function and later tests do not
// inherit the choice.
struct DarkAppearance {
    explicit DarkAppearance(bool dark)
    {
        // Captured by value, because the function is called long after the constructor's argument
        // is gone.
        platform::NamedColorCatalog::setDarkAppearanceTest([dark] { return dark; });
    }
    ~DarkAppearance() { platform::NamedColorCatalog::setDarkAppearanceTest({}); }
};

} // namespace headerviewtest

using headerviewtest::Owner;

TEST(HeaderViewLayout, ControlsSitAtTheirFixedPlaces)
{
    // The expected numbers follow from this size: the right-hand controls are counted back from
    // 400, and the vertical centring from 22.
    PLMHeaderView bar(nullptr, 22);
    bar.resize(400, 22);
    bar.show();
    EXPECT_EQ(bar.iconButton()->geometry(), QRect(58, 2, 20, 16)); // round(2.5) - 1
    EXPECT_EQ(bar.backButton()->geometry(), QRect(5, 0, 26, 21));
    EXPECT_EQ(bar.forwardButton()->geometry(), QRect(31, 0, 26, 21));
    // The arrows are 16 wide and start 19 apart, which leaves 3 between them and 3 after the
    // second: 381 + 16 = 397 of 400. The whole group takes 38, so it begins at 362, where the drop
    // rectangle ends too.
    EXPECT_EQ(bar.previousDocumentButton()->geometry(), QRect(362, 0, 16, 21));
    EXPECT_EQ(bar.nextDocumentButton()->geometry(), QRect(381, 0, 16, 21));
    EXPECT_EQ(bar.titleRect().x(), 80);
    EXPECT_EQ(bar.dropRect(), QRectF(72, 2, 362 - 72, 19));
    EXPECT_TRUE(bar.prefixRect().isNull());

    // The lock's room stays free whether or not the editor is locked.
    const double lockRoom = PLMHeaderView::lockImage().size().width() + 4;
    EXPECT_DOUBLE_EQ(bar.titleRect().right(), 362 - lockRoom);
    bar.setLocked(true);
    EXPECT_DOUBLE_EQ(bar.titleRect().right(), 362 - lockRoom);

    // Navigation control left of the arrows, the unlock button left of it.
    QPushButton navigation;
    navigation.resize(40, 14);
    bar.setNavigationButton(&navigation);
    // Centred vertically, (22 - 14) / 2 = 4, and kept 6 away from the arrows, so it begins at 316.
    // That x becomes the right limit for whatever comes next to the left.
    EXPECT_EQ(navigation.geometry(), QRect(362 - 40 - 6, 4, 40, 14));
    bar.setShowsInspectorUnlockButton(true);
    // The same rule one step further left: 316 - 16 - 6 = 294, with (22 - 16) / 2 = 3 above. The
    // title now has to end before 294, less the lock's room.
    EXPECT_EQ(bar.inspectorUnlockButton()->geometry(), QRect(316 - 16 - 6, 3, 16, 16));
    EXPECT_DOUBLE_EQ(bar.titleRect().right(), 294 - lockRoom);
    bar.setShowsInspectorUnlockButton(false);
    // Hiding the unlock button gives its room back, but the navigation control is still there, so
    // the limit returns to 316 and not to 362.
    EXPECT_DOUBLE_EQ(bar.titleRect().right(), 316 - lockRoom);

    // The extra button at the right edge, its vertical margin also its right margin; the arrows move left.
    QPushButton extra;
    extra.resize(18, 18);
    bar.setButton(&extra);
    EXPECT_EQ(extra.geometry(), QRect(400 - 2 - 18, 2, 18, 18));
    // The extra button begins at 380, and the arrows keep 6 from it besides the 38 they take
    // themselves: 38 + 6 = 44, so they begin at 336.
    EXPECT_EQ(bar.previousDocumentButton()->x(), 380 - 44);
    EXPECT_EQ(bar.nextDocumentButton()->x(), 380 - 44 + 19);
    // With the navigation control gone, the unlock button is measured from the arrows directly:
    // 336 - 16 - 6 = 314.
    bar.setNavigationButton(nullptr);
    bar.setShowsInspectorUnlockButton(true);
    EXPECT_EQ(bar.inspectorUnlockButton()->x(), 336 - 16 - 6);

    // Widening the bar keeps the right-hand controls at the right edge and the title grows.
    const QRectF title = bar.titleRect();
    bar.resize(500, 22);
    EXPECT_EQ(extra.x(), 480);
    EXPECT_EQ(bar.previousDocumentButton()->x(), 436);
    EXPECT_DOUBLE_EQ(bar.titleRect().width(), title.width() + 100);
    // Both buttons are locals declared after the bar and are destroyed before it, so each is taken
    // out of the bar first.
    bar.setButton(nullptr);
}

TEST(HeaderViewLayout, TitleAndPrefixRectanglesForTheMeasuredSizes)
{
    struct Case {
        double prefixWidth;
        double rightEdge;
        double titleX, titleWidth, prefixWidthDrawn;
    };
    // The title begins 8 after the left controls, 72 + 8 = 80, or after the prefix: 80 + 35 = 115.
    // A negative prefix width means there is none, while 0 still takes the margin of 4. In the
    // third row the prefix is cut to 100 - 80 = 20, but the title keeps its x of 115, so its width
    // becomes 100 - 115 = -15.
    const Case cases[] = {
        {-1, 300, 80, 220, 0}, // no prefix
        {30.2, 300, 115, 185, 35}, // ceil(30.2) + 4
        {30.2, 100, 115, -15, 20}, // the prefix is shortened before the right-hand controls
        {0, 300, 84, 216, 4},
    };
    for (const Case& c : cases) {
        PLMHeaderViewMetrics metrics;
        metrics.height = 22;
        metrics.leftControlsWidth = 26 + 26 + 20;
        metrics.prefixWidth = c.prefixWidth;
        metrics.lineHeight = 15;
        metrics.titleBaselineOffset = 12;
        metrics.rightEdgeIncludingLock = c.rightEdge;
        const QRectF title = PLMHeaderView::titleRectForMetrics(metrics);
        const QRectF prefix = PLMHeaderView::prefixRectForMetrics(metrics);
        EXPECT_EQ(title, QRectF(c.titleX, 4 - 6, c.titleWidth, 15)) << c.prefixWidth << " " << c.rightEdge;
        if (c.prefixWidth < 0)
            EXPECT_TRUE(prefix.isNull());
        else
            EXPECT_EQ(prefix, QRectF(80, -2, c.prefixWidthDrawn, 19)) << c.prefixWidth << " " << c.rightEdge;
    }
}

TEST(HeaderViewRenaming, EscapeGivesBackTheOldTitleAndRenamesNothing)
{
    Owner owner;
    PLMHeaderView bar;
    bar.setDelegate(&owner);
    QStringList renamed;
    bar.setTextFieldAction([&](const QString& title) { renamed << title; });
    bar.setStringValue(QStringLiteral("Chapter One"));
    // The bar is not shown in this test, so isVisible would be false for the field in either
    // state. isVisibleTo asks whether it would appear if the bar did.
    EXPECT_FALSE(bar.titleField()->isVisibleTo(&bar)) << "the title is drawn, not a field";

    bar.editTitle();
    ASSERT_TRUE(bar.titleField()->isVisibleTo(&bar));
    EXPECT_EQ(bar.titleField()->text(), QStringLiteral("Chapter One"));
    bar.titleField()->setText(QStringLiteral("Typed"));
    QTest::keyClick(bar.titleField(), Qt::Key_Escape);
    EXPECT_EQ(bar.stringValue(), QStringLiteral("Chapter One"));
    EXPECT_TRUE(renamed.isEmpty());
    // The owner hears that editing ended even when nothing was renamed; only the movement tells it
    // how.
    EXPECT_EQ(owner.movements, std::vector<int> {23});
    EXPECT_FALSE(bar.titleField()->isVisibleTo(&bar));

    // Return keeps the typed title and renames.
    bar.editTitle();
    bar.titleField()->setText(QStringLiteral("Chapter 1"));
    QTest::keyClick(bar.titleField(), Qt::Key_Return);
    EXPECT_EQ(bar.stringValue(), QStringLiteral("Chapter 1"));
    EXPECT_EQ(renamed, QStringList {QStringLiteral("Chapter 1")});
    EXPECT_EQ(owner.movements, (std::vector<int> {23, 16}));
}

TEST(HeaderViewRenaming, ADisplayTitleOpensEmptyAndANonEditableBarFocusesTheMainView)
{
    Owner owner;
    PLMHeaderView bar;
    bar.setDelegate(&owner);
    bar.setStringValue(QStringLiteral("Untitled"));
    bar.setStringValueForDisplayOnly(true);
    bar.editTitle();
    // A title meant only for display is not offered as text to edit. It stays the bar's string
    // value, which is why Escape brings it back.
    EXPECT_TRUE(bar.titleField()->text().isEmpty());
    QTest::keyClick(bar.titleField(), Qt::Key_Escape);
    EXPECT_EQ(bar.stringValue(), QStringLiteral("Untitled"));

    // A click on the title of a bar that may not rename opens nothing.
    bar.setEditable(false);
    bar.resize(400, PLMHeaderView::Height);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.titleRect().center().toPoint());
    EXPECT_FALSE(bar.isEditingTitle());
    bar.setEditable(true);
    // The same click at the same point now opens the field, which shows that the first one did
    // land on the title and was turned down only because of the flag.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.titleRect().center().toPoint());
    EXPECT_TRUE(bar.isEditingTitle());
}

TEST(HeaderViewDrawing, TitleStyleByFlags)
{
    using headerviewtest::grey;
    QFont font;
    font.setPointSizeF(12);
    const QColor emphasized = PLMHeaderView::titleStyle(true, false, false, font, true, false).color;
    struct Case {
        bool editable, displayOnly, hud, italics, dark;
        QColor color;
        bool italic;
        double obliqueness;
    };
    // Only a title that is both editable and for display only is set apart by its slant: by the
    // italic face if there is one, otherwise by an obliqueness of 0.2. The HUD flag replaces the
    // colour with white in either appearance and leaves the slant rule alone.
    const Case cases[] = {
        {true, false, false, true, false, emphasized, false, 0},
        {true, true, false, true, false, grey(0.4), true, 0},
        {true, true, false, false, false, grey(0.4), false, 0.2}, // no italic face: slanted
        {true, true, false, false, true, grey(0.6), false, 0.2},
        {false, true, false, true, false, grey(0.4), false, 0}, // not editable: grey, upright
        {false, false, false, true, true, grey(0.6), false, 0},
        {true, true, true, false, false, QColor(Qt::white), false, 0.2}, // HUD
        {false, false, true, true, true, QColor(Qt::white), false, 0},
    };
    for (const Case& c : cases) {
        const PLMHeaderView::TitleStyle style
            = PLMHeaderView::titleStyle(c.editable, c.displayOnly, c.hud, font, c.italics, c.dark);
        // A row has no name of its own, so a failure is identified by its five flags, printed one
        // after another.
        SCOPED_TRACE(testing::Message() << c.editable << c.displayOnly << c.hud << c.italics << c.dark);
        EXPECT_EQ(style.color, c.color);
        EXPECT_EQ(style.font.italic(), c.italic);
        EXPECT_DOUBLE_EQ(style.obliqueness, c.obliqueness);
    }
}

TEST(HeaderViewDrawing, ColoursForLightAndDark)
{
    using headerviewtest::grey;
    EXPECT_EQ(PLMHeaderView::headerViewBackgroundColor(false), grey(0.98));
    EXPECT_EQ(PLMHeaderView::headerViewBackgroundColor(true), grey(0.15));
    EXPECT_EQ(PLMHeaderView::headerViewDisabledFocusBackgroundColor(false), grey(0.91));
    EXPECT_EQ(PLMHeaderView::headerViewDisabledFocusBackgroundColor(true), grey(1, 0.1));
    // Locking shifts the plain background towards its opposite: the light one is blended with
    // black at 0.1, the dark one with white at 0.2.
    EXPECT_EQ(
        PLMHeaderView::headerViewLockedBackgroundColor(false), platform::blendedColor(grey(0.98), 0.1, Qt::black));
    EXPECT_EQ(PLMHeaderView::headerViewLockedBackgroundColor(true), platform::blendedColor(grey(0.15), 0.2, Qt::white));
    EXPECT_EQ(PLMHeaderView::headerViewDisabledFocusedEditorFirstResponderIndicatorColor(false), grey(0.73));
    {
        // The overload without an argument takes the appearance from the catalogue's hook. The
        // inner block ends the dark setting before the checks that follow.
        headerviewtest::DarkAppearance dark(true);
        EXPECT_EQ(PLMHeaderView::headerViewBackgroundColor(), grey(0.15));
    }

    // The fill: locked first, then focus in the main window, focus elsewhere, plain.
    const QColor accent = PLMHeaderView::accentColor();
    // The arguments are locked, focused, in the main window and dark. Here focus and main window
    // are set as well, and the locked colour still wins.
    EXPECT_EQ(PLMHeaderView::backgroundFillColor(true, true, true, false),
        PLMHeaderView::headerViewLockedBackgroundColor(false));
    EXPECT_EQ(
        PLMHeaderView::backgroundFillColor(false, true, true, false), platform::blendedColor(accent, 0.89, Qt::white));
    EXPECT_EQ(
        PLMHeaderView::backgroundFillColor(false, true, true, true), platform::blendedColor(accent, 0.7, grey(0.2078)));
    EXPECT_EQ(PLMHeaderView::backgroundFillColor(false, true, false, false), grey(0.91));
    EXPECT_EQ(PLMHeaderView::backgroundFillColor(false, false, true, false), grey(0.98));

    // The focus line: none unless indicating and the editor has the focus or is current.
    EXPECT_FALSE(PLMHeaderView::focusIndicatorColor(false, true, true, true, true, false).isValid());
    EXPECT_FALSE(PLMHeaderView::focusIndicatorColor(true, false, false, true, true, false).isValid());
    EXPECT_EQ(PLMHeaderView::focusIndicatorColor(true, true, false, true, false, false), grey(0.73));
    EXPECT_EQ(PLMHeaderView::focusIndicatorColor(true, false, true, false, true, true),
        platform::blendedColor(accent, 0.1, Qt::black));
}

TEST(HeaderViewDrawing, AGreyDesktopAccentGivesWayToTheApplicationsOwn)
{
    // The palette belongs to the whole application, so it is put back at the end. The checks
    // between are EXPECTs, which do not return early, so that last line is reached even when one
    // fails.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    // Equal red, green and blue have no hue to use as an accent, so the catalogue's colour is
    // taken; the red set further down is used as it is.
    palette.setColor(QPalette::Highlight, QColor(128, 128, 128));
    QApplication::setPalette(palette);
    EXPECT_EQ(
        PLMHeaderView::accentColor(), platform::NamedColorCatalog::main().colorNamed(QStringLiteral("AccentColor")));
    palette.setColor(QPalette::Highlight, QColor(200, 40, 40));
    QApplication::setPalette(palette);
    EXPECT_EQ(PLMHeaderView::accentColor(), QColor(200, 40, 40));
    QApplication::setPalette(saved);
}

TEST(HeaderViewState, FocusRedisplaysOnlyOnChangeAndFollowsTheKeyboardFocus)
{
    PLMHeaderView bar;
    // Counted from here, because only the change made by the first setFocused(true) matters, not
    // what construction may already have added.
    const int before = bar.redisplayCount();
    bar.setFocused(true);
    bar.setFocused(true);
    EXPECT_EQ(bar.redisplayCount(), before + 1);

    QWidget editor;
    QWidget text(&editor);
    QWidget copyholder(&editor);
    // This text lies inside the editor as well, through the copyholder. A plain check for a
    // descendant of the editor would therefore count it, and the secondary editor has to be ruled
    // out separately.
    QWidget copyholderText(&copyholder);
    bar.setEditorViewController(&editor);
    bar.setSecondaryEditorViewController(&copyholder);
    bar.setIndicatesFocus(true);
    // The signal is emitted by hand with the old and new widget, so no window has to be shown or
    // active for the bar to follow the focus.
    Q_EMIT qApp->focusChanged(nullptr, &text);
    EXPECT_TRUE(bar.editorIsFirstResponder());
    Q_EMIT qApp->focusChanged(&text, &copyholderText);
    EXPECT_FALSE(bar.editorIsFirstResponder()) << "a copyholder docked in the editor does not count";
    QWidget elsewhere;
    Q_EMIT qApp->focusChanged(&copyholderText, &elsewhere);
    EXPECT_FALSE(bar.editorIsFirstResponder());
}

TEST(HeaderViewState, LockedToolTipsAndCommandsForTheOwner)
{
    Owner owner;
    PLMHeaderView bar;
    bar.setDelegate(&owner);
    // Nothing but setDelegate has run so far, so the arrows take their state from the owner's four
    // answers at that moment.
    EXPECT_TRUE(bar.backButton()->isEnabled());
    EXPECT_FALSE(bar.forwardButton()->isEnabled());
    EXPECT_TRUE(bar.previousDocumentButton()->isEnabled());
    EXPECT_FALSE(bar.nextDocumentButton()->isEnabled());

    EXPECT_EQ(bar.currentToolTip(), QString());
    bar.setLocked(true);
    EXPECT_EQ(bar.currentToolTip(), QStringLiteral("Editor is locked."));
    // The bar is not told of the new tip. The next check still finds it, so the text is put
    // together from the delegate's answer when it is asked for.
    owner.tip = QStringLiteral("Draft/Chapter");
    EXPECT_EQ(bar.currentToolTip(), QStringLiteral("[Locked Editor] Draft/Chapter"));
    bar.setLocked(false);
    EXPECT_EQ(bar.currentToolTip(), QStringLiteral("Draft/Chapter"));

    // Commands reaching the bar go on to its delegate, next on the chain; what neither answers goes past both.
    const auto answerer = [&bar](const platform::CommandId& action) -> platform::Responder* {
        for (platform::Responder* responder : platform::ResponderChain::chainFrom(&bar))
            if (responder->answersCommand(action))
                return responder;
        return nullptr;
    };
    const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(&bar);
    // Fatal, because the next two lines index the chain.
    ASSERT_GE(chain.size(), 2u);
    EXPECT_EQ(chain[0], static_cast<platform::Responder*>(&bar));
    EXPECT_EQ(chain[1], static_cast<platform::Responder*>(&owner));
    // Fatal too, because the next line calls through the pointer that answerer returns.
    ASSERT_EQ(answerer(owner.revealInBinder), static_cast<platform::Responder*>(&owner));
    answerer(owner.revealInBinder)->runCommand(owner.revealInBinder, nullptr);
    EXPECT_EQ(answerer(platform::CommandId {u"print"}), nullptr);
    EXPECT_EQ(owner.performed, QStringList {QStringLiteral("revealInBinder")});
    // Without a delegate the owner drops off the chain, so the command it answered a moment ago
    // finds no one.
    bar.setDelegate(nullptr);
    EXPECT_EQ(answerer(owner.revealInBinder), nullptr);
}

TEST(HeaderViewDrops, TheHighlightStaysOutsideTheDropRectangleButNotOutsideTheBar)
{
    using headerviewtest::ItemType;
    Owner owner;
    PLMHeaderView bar;
    bar.resize(400, PLMHeaderView::Height);
    bar.setDelegate(&owner);
    bar.registerForDraggedTypes({ItemType});
    QMimeData data;
    data.setData(ItemType, "x");
    const QPointF inside = bar.dropRect().center();
    // To the right of the drop rectangle but still on the bar: in the layout test's bar of the
    // same width the rectangle ends at 362, which would put this point at 372.
    const QPointF outside(bar.dropRect().right() + 10, 10);

    QDragEnterEvent enter(inside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(bar.dragOperation(), platform::DragOperation::Copy);

    // The owner now refuses, so asking it again during the move would show twice: the operation
    // would change and validations would reach 2.
    owner.offered = platform::DragOperation::None;
    QDragMoveEvent move(outside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &move);
    EXPECT_EQ(bar.dragOperation(), platform::DragOperation::Copy) << "outside the drop rectangle the answer stands";
    EXPECT_EQ(owner.validations, 1);

    QDragLeaveEvent leave;
    QApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(bar.dragOperation(), 0u);
    EXPECT_EQ(owner.exits, 1);

    // Entering outside the drop rectangle starts with nothing to drop.
    owner.offered = platform::DragOperation::Copy;
    QDragEnterEvent enterOutside(outside.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &enterOutside);
    EXPECT_EQ(bar.dragOperation(), 0u);
}
