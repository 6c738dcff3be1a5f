// The section layouts view on its own: box geometry, selection rules, mouse handling, separators in the
// samples, drawing in the light and dark palettes, and what screen readers are told.

#include "app/compileviews/JXSectionLayoutsView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Data source and delegate in one object: the view reads its boxes from the public fields, and
// what it reports is stored in the counter and lists below. A test changes the fields directly;
// where it then measures boxes or reads their accessible names, it calls reloadData() first.
class Boxes : public PLMSectionLayoutsViewDataSource, public PLMSectionLayoutsViewDelegate {
public:
    QStringList titles;
    // May be shorter than titles: a box with no entry here has no sample, which is how the
    // geometry tests get boxes of the smallest height.
    QList<platform::AttributedString> samples;
    // One separator kind per box, with 0 for a box that has no entry. The tests use 1 for a break
    // and 3 for the custom text.
    QList<qint64> separatorKinds;
    QString custom;
    QString between;
    quint64 padding = 0;
    bool editable = false;
    int selectionChanges = 0;
    QList<qint64> doubleClicks;
    QList<qint64> clicks;
    QList<qint64> iconClicks;

    quint64 numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface&) override
    {
        // The titles alone set the number of boxes, so a null title still makes a box.
        return quint64(titles.size());
    }
    std::optional<platform::AttributedString> sectionLayoutsView_attributedStringForSection(
        PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        // Only the upper end is checked, so the index must not be negative.
        if (index < samples.size())
            return samples.at(index);
        return std::nullopt;
    }
    QString sectionLayoutsView_titleForSection(PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        return titles.value(index);
    }
    quint64 sectionLayoutsView_pagePaddingForSection(PLMSectionLayoutsViewInterface&, qint64) override
    {
        return padding;
    }
    qint64 sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface&, qint64 index, QString* customText, QString*) override
    {
        // The custom text is handed over whatever the kind is, so it is up to the view to ignore
        // it for kinds that do not use it. The parenthetical string is left as the caller had it.
        if (customText)
            *customText = custom;
        return separatorKinds.value(index);
    }
    QString sectionLayoutsView_betweenCustomSeparatorTypeForSection(PLMSectionLayoutsViewInterface&, qint64) override
    {
        return between;
    }
    // A plain count, since the tests care how often the view posts; they read the index from the
    // view itself and reset the count before each part they measure.
    void sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface&) override { ++selectionChanges; }
    void sectionLayoutsView_didDoubleClickSection(PLMSectionLayoutsViewInterface&, qint64 index) override
    {
        doubleClicks << index;
    }
    void sectionLayoutsView_didClickSection(PLMSectionLayoutsViewInterface&, qint64 index) override { clicks << index; }
    bool sectionLayoutsView_showsEditIconForSection(PLMSectionLayoutsViewInterface&, qint64) override
    {
        return editable;
    }
    void sectionLayoutsView_didClickEditIconForSection_iconRect(
        PLMSectionLayoutsViewInterface&, qint64 index, const QRectF&) override
    {
        iconClicks << index;
    }
};

// Gives every test a shown view in a 500 by 700 scroll area with three titled boxes and no
// samples. Expected coordinates such as a left edge of 50 follow from that size.
class SectionLayoutsView : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.titles = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
        auto* area = static_cast<QScrollArea*>(view.view());
        // Without the bar the full 500 points are there for the boxes. The scroll bar test turns
        // it back on.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->resize(500, 700);
        area->show();
        view.setDataSource(&boxes);
        view.setDelegate(&boxes);
    }
    // Sends a move with no button held straight to the view. sendEvent() returns after the event
    // is handled, so the tracked box can be checked on the next line.
    void move(QPointF point)
    {
        QMouseEvent event(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&view, &event);
    }
    // Worked out from the current layout at each call, so it stays right after a reload. An index
    // without a box has a null rectangle and gives (0, 0).
    QPoint centre(qint64 index) const { return view.rectOfSectionAtIndex(index).center().toPoint(); }

    // Declared before the view, so it is destroyed after it: the view keeps a live data source and
    // delegate to the end.
    Boxes boxes;
    JXSectionLayoutsView view;
};

TEST_F(SectionLayoutsView, BoxesAreTiledInACentredColumnOfClampedWidth)
{
    // Empty samples: 22 + 16 points high, each after the padding and followed by its title's room.
    const double footer = view.floatingFooterHeight() + 4;
    ASSERT_EQ(view.sectionRects().size(), 3u);
    // A box 400 wide in a 500 wide container leaves (500 - 400) / 2 = 50 on the left.
    EXPECT_EQ(view.rectOfSectionAtIndex(0), QRectF(50, 20, 400, 38));
    // The first box ends at 20 + 38 = 58; then come its footer and another 20 points of padding,
    // so the second starts at 78 plus the footer.
    EXPECT_EQ(view.rectOfSectionAtIndex(1), QRectF(50, 20 + 38 + footer + 20, 400, 38));
    // One past the last box gives a null rectangle; it is not clamped as a selected index is.
    EXPECT_EQ(view.rectOfSectionAtIndex(3), QRectF());

    struct Case {
        const char* what;
        // 0 puts the titles below the boxes, 1 above them.
        int appearance;
        double maxWidth;
        int containerWidth;
        QRectF first;
    };
    const double header = view.floatingHeaderHeight() + 4;
    // At least 20 points stay free on both sides: 301 - 2 * 20 = 261, less than the 1000 allowed.
    // With 501 the margin is (501 - 400) / 2 = 50.5, which becomes 50. With titles above, the
    // header's room lies between the padding and the box, so it moves the top and not the height.
    const std::vector<Case> cases {
        {"wider than the container allows", 0, 1000, 301, QRectF(20, 20, 261, 38)},
        {"odd margin rounds down", 0, 400, 501, QRectF(50, 20, 400, 38)},
        {"titles above", 1, 400, 500, QRectF(50, 20 + header, 400, 38)},
    };
    // Each case sets all three values, so none depends on the one before. The checks after the
    // loop do depend on the last case: titles above, 400 wide boxes, a 500 wide container.
    for (const Case& c : cases) {
        view.view()->resize(c.containerWidth, 700);
        view.setLayoutAppearance(c.appearance);
        view.setMaxBoxWidth(c.maxWidth);
        EXPECT_EQ(view.rectOfSectionAtIndex(0), c.first) << c.what;
        EXPECT_EQ(view.requiredSize().width(), c.containerWidth) << c.what;
    }
    // Titles shown but not given still reserve their room; a break band adds 30 points.
    boxes.titles = {QString(), QString()};
    // Only the first box has a break, so its height is 38 + 30 = 68.
    boxes.separatorKinds = {1, 0};
    view.reloadData();
    EXPECT_EQ(view.rectOfSectionAtIndex(0), QRectF(50, 20 + header, 400, 68));

    // No boxes: exactly as tall as the container, and the move commands change nothing.
    boxes.titles.clear();
    view.reloadData();
    EXPECT_TRUE(view.sectionRects().empty());
    EXPECT_EQ(view.requiredSize(), QSizeF(500, 700));
    view.moveDown();
    view.moveUp();
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    EXPECT_EQ(boxes.selectionChanges, 0);
}

// The steps run on one view, and each starts from the selection the previous one left, so their
// order is part of the test.
TEST_F(SectionLayoutsView, SelectionClampsAndPostsAsAsked)
{
    struct Step {
        qint64 asked;
        qint64 selected;
        int posts;
    };
    // The asked number is compared with the selection before it is clamped. With 2 selected,
    // asking for 2 again would be quiet, but 7 differs from 2, so it is clamped to 2 and still
    // posts. -1 stands for no selection and is not clamped to 0 as -5 is.
    const std::vector<Step> steps {
        {10, 2, 1}, // beyond the last box: the last box
        {-5, 0, 1}, // below: the first
        {0, 0, 0}, // the selected index again: nothing
        {-1, 0, 0}, // none while a box is selected: kept, nothing posted
        {2, 2, 1}, {7, 2, 1}, // clamping back to the selected index posts again
    };
    for (const Step& step : steps) {
        boxes.selectionChanges = 0;
        view.setSelectedSectionIndex(step.asked);
        EXPECT_EQ(view.selectedSectionIndex(), step.selected) << step.asked;
        EXPECT_EQ(boxes.selectionChanges, step.posts) << step.asked;
    }
    boxes.selectionChanges = 0;
    // Clears the selection where setting -1 does not. The second call finds nothing selected and
    // posts all the same.
    view.deselectAll();
    view.deselectAll();
    EXPECT_EQ(boxes.selectionChanges, 2) << "deselecting posts every time";

    // The keyboard walks the boxes and stops at the ends.
    view.moveDown();
    // From no selection the first step down lands on box 0, the second on box 1. Going up, the
    // second step is already at box 0 and stays there.
    view.moveDown();
    EXPECT_EQ(view.selectedSectionIndex(), 1);
    view.moveUp();
    view.moveUp();
    EXPECT_EQ(view.selectedSectionIndex(), 0);

    // Selection turned off: cleared with one post, then clicks and commands select nothing.
    boxes.selectionChanges = 0;
    view.setAllowsSelection(false);
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    EXPECT_EQ(boxes.selectionChanges, 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(1));
    view.moveDown();
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);

    // Toggle mode stores what it is given and a click on the selected box, or beside all, deselects.
    view.setAllowsSelection(true);
    view.setUsesToggleSelection(true);
    // Nine is far beyond the three boxes but is kept as given, unlike the clamping above. The next
    // click replaces it with a real index.
    view.setSelectedSectionIndex(9);
    EXPECT_EQ(view.selectedSectionIndex(), 9);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(view.selectedSectionIndex(), 1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(view.selectedSectionIndex(), -1);
    // Selects a box first, so that the -1 after the next click can only come from that click. The
    // point (5, 5) is left of the boxes' edge at 50 and above their top at 20.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(2));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view.selectedSectionIndex(), -1);
}

TEST_F(SectionLayoutsView, DoubleClicksAndTheEditIconReportWithoutSelecting)
{
    view.setAllowsClickNotifications(true);
    // The platform's order: press, release, the second press as a double click, release.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centre(1));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, centre(1));
    // Completes the double click. A view that reported a click at each release would leave {1, 1}
    // in the clicks.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(boxes.doubleClicks, QList<qint64> {1});
    EXPECT_EQ(boxes.clicks, QList<qint64> {1}) << "the second click of a double click is not a click";
    EXPECT_EQ(view.selectedSectionIndex(), 1) << "as the first click made it";

    // The icon presses only on the box under the mouse, and never selects.
    boxes.editable = true;
    // The icon is 16 points square and sits 4 points in from the top and right edges: its left is
    // 20 points from the right edge, and 20 - 16 = 4. Its centre is therefore also on the box, and
    // a click there could select the box if the icon did not take it.
    const QPoint icon = view.editIconRectOfSection(2).center().toPoint();
    EXPECT_EQ(view.editIconRectOfSection(2).size(), QSizeF(16, 16));
    EXPECT_EQ(view.editIconRectOfSection(2).topLeft(), view.rectOfSectionAtIndex(2).topRight() + QPointF(-20, 4));
    // Highlighting set by hand must not be enough to make the icon clickable while mouse-over
    // icons are off.
    view.setHighlightedEditIconIndex(2);
    view.setShowsEditIconOnMouseOver(false);
    QTest::mouseClick(&view, Qt::LeftButton, {}, icon);
    EXPECT_TRUE(boxes.iconClicks.isEmpty()) << "a highlighted icon without mouse-over icons: a plain click";
    EXPECT_EQ(view.selectedSectionIndex(), 2);
    view.setShowsEditIconOnMouseOver(true);
    // Moves the selection away from box 2, so that a click on its icon that also selected the box
    // would show in the last check.
    view.setSelectedSectionIndex(0);
    move(icon);
    EXPECT_EQ(view.currentTrackedSectionIndex(), 2);
    // Leaves all boxes, so no box is tracked when the icon is pressed next. No move event comes
    // before that press.
    move(QPointF(2, 2));
    EXPECT_EQ(view.currentTrackedSectionIndex(), -1);
    // The press itself tells where the mouse is.
    QTest::mouseClick(&view, Qt::LeftButton, {}, icon);
    EXPECT_EQ(boxes.iconClicks, QList<qint64> {2});
    EXPECT_EQ(view.selectedSectionIndex(), 0);
}

TEST_F(SectionLayoutsView, SeparatorsAreCentredPlainAndAtMostFourteenPoints)
{
    // Twenty points and bold, so that both the limit of 14 and the loss of the bold trait can be
    // seen in the separators.
    const QFont large = platform::FontManager::convertFontToHaveTrait(
        platform::FontManager::convertFontToSize(platform::FontManager::userFont(), 20), platform::BoldFontMask);
    const platform::AttributedString sample(QStringLiteral("Body"),
        {{platform::FontAttributeName, QVariant::fromValue(large)},
            {platform::ForegroundColorAttributeName, QColor(Qt::red)}});
    boxes.samples = {sample};
    boxes.titles = {QStringLiteral("One")};
    boxes.separatorKinds = {3};
    boxes.custom = QStringLiteral("#");
    boxes.between = QStringLiteral("* * *");
    const platform::AttributedString text = view.attributedStringForSectionAtIndex(0, 400, nullptr);
    // A between separator makes the view show the sample twice, with the separator on its own line
    // between the two copies.
    EXPECT_EQ(text.string(), QStringLiteral("#\nBody\n* * *\nBody"));
    // Checks the first character of both separators: offset 0 for the "#", and offset 7 for the
    // "*", after "#", "Body" and two line ends. Both fonts come from min(20, 14) = 14.
    for (const qsizetype at : {qsizetype(0), text.string().indexOf(QLatin1Char('*'))}) {
        const QFont font = text.attribute(platform::FontAttributeName, at).value<QFont>();
        EXPECT_EQ(font.pointSizeF(), 14) << at;
        EXPECT_FALSE(font.bold()) << at;
        EXPECT_FALSE(text.attribute(platform::ForegroundColorAttributeName, at).isValid()) << at;
    }
    // Offset 2 is the "B" of the first "Body", after "#" and a line end: the sample keeps its
    // colour while the separators have none.
    EXPECT_EQ(text.attribute(platform::ForegroundColorAttributeName, 2).value<QColor>(), QColor(Qt::red));
    // A set separators font wins; a small sample keeps its own size.
    view.setSeparatorsFont(platform::FontManager::convertFontToSize(platform::FontManager::userFont(), 9));
    const platform::AttributedString fonted = view.attributedStringForSectionAtIndex(0, 400, nullptr);
    EXPECT_EQ(fonted.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 9);
    // Page padding comes before the sample after a break.
    boxes.separatorKinds = {1};
    boxes.between.clear();
    boxes.padding = 2;
    EXPECT_EQ(view.attributedStringForSectionAtIndex(0, 400, nullptr).string(), QStringLiteral("\n\nBody"));
}

// Rounds to the nearest pixel. The point must lie inside the image.
QColor pixel(const QImage& image, QPointF point)
{
    return image.pixelColor(point.toPoint());
}

TEST_F(SectionLayoutsView, AppearancesDrawTheirBackgroundsBordersAndSelection)
{
    struct Case {
        const char* what;
        int appearance;
        bool dark;
    };
    const QColor lightBackground(236, 236, 236);
    const QColor darkBackground(40, 40, 40);
    for (const Case& c : std::vector<Case> {{"chooser light", 0, false}, {"chooser dark", 0, true},
             {"window light", 1, false}, {"window dark", 1, true}}) {
        // The palette and the view's own background are changed together, so both tell the same
        // story about light or dark.
        QPalette colours = view.palette();
        colours.setColor(QPalette::Window, c.dark ? darkBackground : lightBackground);
        view.setPalette(colours);
        view.setBackgroundColor(c.dark ? darkBackground : lightBackground);
        view.setLayoutAppearance(c.appearance);
        view.reloadData();
        // Box 1 is selected and box 0 is not, so one image shows both states.
        view.setSelectedSectionIndex(1);
        // As large as the view, so that box rectangles can be used as pixel positions.
        QImage image(view.size(), QImage::Format_ARGB32);
        view.render(&image);
        const QRectF unselected = view.rectOfSectionAtIndex(0);
        const QRectF selected = view.rectOfSectionAtIndex(1);
        // Left of and above the boxes, and clear of the band around box 1, so it shows the bare
        // background.
        const QColor background = pixel(image, QPointF(3, 3));
        const QColor inside = pixel(image, unselected.center());
        // One point below the corner, on the left edge.
        const QColor edge = pixel(image, QPointF(unselected.left(), unselected.top() + 1));
        // The chooser's band crosses the whole view, so it is read 20 points into the margin, at x
        // = 30. The window look marks only the rim of the box, so it is read 1 point outside, at x
        // = 49.
        const QColor band
            = pixel(image, QPointF(selected.left() - (c.appearance == 0 ? 20 : 1), selected.center().y()));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inside, QColor(Qt::white));
        if (c.appearance == 0) {
            EXPECT_EQ(background, c.dark ? darkBackground : lightBackground);
            // A grey line in the light palette, none in the dark one.
            if (c.dark)
                EXPECT_EQ(edge, QColor(Qt::white));
            else
                EXPECT_LT(edge.lightness(), 140);
            // The unfocused selection: a band across the view, lighter than the dark background, darker than
            // the light one.
            if (c.dark)
                EXPECT_GT(band.lightness(), darkBackground.lightness());
            else
                EXPECT_LT(band.lightness(), lightBackground.lightness());
        } else {
            EXPECT_EQ(background, QColor(Qt::white)) << "white in either palette";
            // The dashed border of an unselected box and the selection colour a point around the chosen one.
            EXPECT_LT(edge.lightness(), 200);
            // Together with the line above this asks for a light grey between 150 and 200, paler
            // than the chooser's line, which must be below 140.
            EXPECT_GT(edge.lightness(), 150);
            EXPECT_NE(band, QColor(Qt::white));
        }
    }
}

TEST_F(SectionLayoutsView, ScreenReadersMeetEveryBoxAndTheArea)
{
    // Qt keeps and owns this interface, so it must not be deleted. The same pointer is used after
    // the reloads below, and its children have to follow the new boxes.
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->role(), QAccessible::Grouping);
    // Three boxes and, as the last child, the area itself.
    EXPECT_EQ(area->childCount(), 4);
    EXPECT_EQ(area->text(QAccessible::Description), QStringLiteral("section layouts area"));
    // Children are counted from 0 but spoken from 1, so child 1 is number 2.
    EXPECT_EQ(area->child(1)->text(QAccessible::Name), QStringLiteral("Two (2 of 3 templates)"));
    EXPECT_EQ(area->child(3)->role(), QAccessible::Grouping);
    EXPECT_EQ(area->indexOfChild(area->child(2)), 2);
    const QPoint global = view.mapToGlobal(centre(2));
    // childAt() takes screen coordinates. The pointers are compared, so the same box has to give
    // the same interface object on both calls.
    EXPECT_EQ(area->childAt(global.x(), global.y()), area->child(2));
    // A box without title or sample is an untitled layout.
    boxes.titles = {QString()};
    view.reloadData();
    // One box and the area.
    EXPECT_EQ(area->childCount(), 2);
    EXPECT_EQ(area->child(0)->text(QAccessible::Name), QStringLiteral("Untitled layout (1 of 1 templates)"));
    boxes.titles.clear();
    view.reloadData();
    EXPECT_EQ(area->text(QAccessible::Description), QStringLiteral("empty section layouts area"));
}

} // namespace

// The sample's title paragraph (centred, indented or in a large font) is drawn whole inside its box.
TEST_F(SectionLayoutsView, TitleInkStaysInsideItsBox)
{
    struct Case {
        const char* what;
        platform::TextAlignment alignment;
        double firstLine;
        double head;
        double size;
    };
    const Case cases[] = {{"centred", platform::TextAlignment::Center, 0, 0, 14},
        {"centred, first line indented", platform::TextAlignment::Center, 36, 0, 14},
        {"centred, hanging", platform::TextAlignment::Center, 0, 36, 14},
        {"left, hanging", platform::TextAlignment::Left, 0, 36, 14},
        {"centred, large", platform::TextAlignment::Center, 0, 0, 40}};
    boxes.titles = {QStringLiteral("One")};
    for (const Case& c : cases) {
        platform::ParagraphStyle title;
        title.setAlignment(c.alignment);
        title.setFirstLineHeadIndent(c.firstLine);
        title.setHeadIndent(c.head);
        platform::ParagraphStyle body;
        // An indent the title does not have, so the two paragraphs of the sample are laid out
        // differently.
        body.setFirstLineHeadIndent(20);
        const QFont font = platform::FontManager::convertFontToSize(platform::FontManager::userFont(), c.size);
        // The line end belongs to this run, so the title's paragraph style covers its whole
        // paragraph. The body added next has no colour and does not count as ink.
        platform::MutableAttributedString sample(QStringLiteral("Section Title\n"),
            {{platform::FontAttributeName, QVariant::fromValue(font)},
                {platform::ForegroundColorAttributeName, QColor(Qt::red)},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(title)}});
        sample.append(platform::AttributedString(
            QStringLiteral("Body text."), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(body)}}));
        boxes.samples = {sample};
        view.reloadData();
        QImage image(view.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and stray red ones would be taken for ink.
        image.fill(Qt::white);
        view.render(&image);
        const QRect box = view.rectOfSectionAtIndex(0).toAlignedRect();
        // Starts null; uniting it with the first red pixel gives that pixel alone, and later ones
        // widen it.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Full red (255, 0, 0) counts, while white, greys and pale glyph edges such as
                // (255, 128, 128) do not.
                if (colour.red() > 150 && colour.green() < 100 && colour.blue() < 100)
                    ink |= QRect(x, y, 1, 1);
            }
        SCOPED_TRACE(c.what);
        // No red at all means that the title was not drawn.
        ASSERT_FALSE(ink.isEmpty());
        // The ink must keep 2 pixels from each side. A box from 50 to 449 allows 52 to 447, so a
        // title cut off at the box's edge fails too.
        EXPECT_TRUE(box.adjusted(2, 2, -2, -2).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in " << box.x() << ","
            << box.width();
    }
}

// Taller than its scroll area, the view is as wide as what the vertical scroll bar leaves: nothing of a box
// lies beyond the visible width, and scrolling to a box never moves the boxes sideways.
TEST_F(SectionLayoutsView, ABoxListTallerThanItsAreaFitsBesideTheScrollBar)
{
    auto* area = static_cast<QScrollArea*>(view.view());
    // The fixture turned the bar off; here its width is the point.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    boxes.titles = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"), QStringLiteral("Four")};
    // Six lines in each of four boxes, far more than either area height can show.
    const platform::AttributedString sample(QStringLiteral("Section Title\nBody\nBody\nBody\nBody\nBody"));
    boxes.samples = {sample, sample, sample, sample};
    // Both widths are below the usual 400 of a box, so the boxes have to shrink to what is
    // visible.
    for (const QSize size : {QSize(300, 200), QSize(260, 240)}) {
        SCOPED_TRACE(size.width());
        area->resize(size);
        view.reloadData();
        QApplication::processEvents();
        // Without a visible bar the width checks below would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(area->verticalScrollBar()->isVisible());
        EXPECT_LE(view.width(), area->viewport()->width());
        for (qint64 index = 0; index < 4; ++index)
            EXPECT_LE(view.rectOfSectionAtIndex(index).right(), area->viewport()->width()) << index;
        // Centring, selecting and making visible may each scroll the area, so all three run before
        // the sideways position is read.
        view.scrollSectionAtIndexToCenter(3);
        view.setSelectedSectionIndex(3);
        view.scrollSectionAtIndexToVisible(3);
        QApplication::processEvents();
        EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
        // Back to the start, so the next size does not begin scrolled down.
        view.scrollToOrigin();
    }
    // Filled before its window shows, as the compile window fills it.
    JXSectionLayoutsView fresh;
    auto* freshArea = static_cast<QScrollArea*>(fresh.view());
    freshArea->resize(280, 220);
    fresh.setDataSource(&boxes);
    fresh.setDelegate(&boxes);
    // Boxes, selection and scrolling are all set while the area is hidden. The bar takes its room
    // once the area is shown, so the layout has to adapt after it was filled.
    fresh.reloadData();
    fresh.setSelectedSectionIndex(3);
    fresh.scrollSectionAtIndexToCenter(3);
    freshArea->show();
    QApplication::processEvents();
    ASSERT_TRUE(freshArea->verticalScrollBar()->isVisible());
    EXPECT_LE(fresh.width(), freshArea->viewport()->width());
    EXPECT_LE(fresh.rectOfSectionAtIndex(0).right(), freshArea->viewport()->width());
    EXPECT_EQ(freshArea->horizontalScrollBar()->value(), 0);
}
