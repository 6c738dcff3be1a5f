// The View menu's text editing and label colour commands in a real project window: page view and facing
// pages for the focused text, and label colours turned on for the binder (drawn there) and the outliner.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/TextView.h"

#include <QImage>

namespace {

// How many pixels of the image lie within a small distance of the colour.
int pixelsNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green())
                    + std::abs(pixel.blue() - color.blue())
                < 24)
                ++count;
        }
    }
    return count;
}

} // namespace

class ViewMenuOptionsTest : public ProjectWindowTest {
protected:
    void openProject()
    {
        openWindow();
        mainMenu = std::make_unique<PLMMainMenu>();
        updater = std::make_unique<PLMMainMenuUpdater>(*mainMenu);
        updater->setProjectProvider([this] { return document; });
    }

    // The item as the open menu shows it (opened as the user does: its update hook and validation).
    struct Shown {
        bool enabled = false;
        QString title;
        bool checked = false;
    };
    Shown shown(const char* outlet, qint64 tag)
    {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        EXPECT_NE(menu, nullptr) << outlet;
        if (!menu)
            return {};
        Q_EMIT menu->aboutToShow();
        const platform::MenuItem* item = menu->itemWithTag(tag);
        EXPECT_NE(item, nullptr) << outlet << " " << tag;
        const Shown seen
            = item ? Shown {item->isEnabled(), item->title(), item->state() == platform::ControlState::On} : Shown {};
        Q_EMIT menu->aboutToHide();
        return seen;
    }
    // Chooses the item as its shortcut or a click does; false when it did not run.
    bool choose(const char* outlet, qint64 tag)
    {
        platform::Menu* menu = mainMenu->menu(QString::fromLatin1(outlet));
        platform::MenuItem* item = menu ? menu->itemWithTag(tag) : nullptr;
        return item && item->performAction();
    }

    std::unique_ptr<PLMMainMenu> mainMenu;
    std::unique_ptr<PLMMainMenuUpdater> updater;
};

TEST_F(ViewMenuOptionsTest, ShowPageViewAndFacingPagesWorkOnTheFocusedText)
{
    openProject();
    PLMDocumentViewController& editor = *controller->mainDocumentViewController();

    // A folder on the corkboard has no text to show as pages.
    editor.setBinderDocuments({item(QStringLiteral("Chapter"))});
    editor.setEditorViewMode(2);
    editor.makeCurrentViewFirstResponder();
    QApplication::processEvents();
    EXPECT_FALSE(shown("textEditorMenu", 4001).enabled);

    editor.setBinderDocuments({item(QStringLiteral("s1"))});
    ASSERT_TRUE(waitUntil([&] { return editor.firstTextView() && editor.firstTextView()->isVisible(); }));
    // Enough text for several pages.
    editor.firstTextView()->setFocus(Qt::OtherFocusReason);
    QString text;
    for (int line = 0; line < 300; ++line)
        text += QStringLiteral("Line %1 of a scene long enough to run over several pages.\n").arg(line);
    editor.firstTextView()->insertText(text);
    QApplication::processEvents();

    EXPECT_TRUE(shown("textEditorMenu", 4001).enabled);
    EXPECT_EQ(shown("textEditorMenu", 4001).title, QStringLiteral("Show Page View"));
    // Facing pages wait for the pages.
    EXPECT_FALSE(shown("textEditorMenu", 4002).enabled);

    ASSERT_TRUE(choose("textEditorMenu", 4001));
    EXPECT_TRUE(editor.hasMultiplePages());
    PLMTextEditorController* pageText = editor.writingTextEditor();
    ASSERT_NE(pageText, nullptr);
    JXPageLayoutView* layout = pageText->pageLayoutView();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(waitUntil([&] { return layout->isVisible() && layout->realPageCount() > 1; }))
        << layout->realPageCount() << " pages";
    EXPECT_EQ(shown("textEditorMenu", 4001).title, QStringLiteral("Hide Page View"));

    EXPECT_TRUE(shown("textEditorMenu", 4002).enabled);
    EXPECT_FALSE(shown("textEditorMenu", 4002).checked);
    ASSERT_TRUE(choose("textEditorMenu", 4002));
    EXPECT_TRUE(editor.usesFacingPages());
    EXPECT_TRUE(layout->usesFacingPages());
    EXPECT_TRUE(shown("textEditorMenu", 4002).checked);

    // And back to the plain text.
    ASSERT_TRUE(choose("textEditorMenu", 4001));
    EXPECT_FALSE(editor.hasMultiplePages());
    EXPECT_EQ(shown("textEditorMenu", 4001).title, QStringLiteral("Show Page View"));
}

TEST_F(ViewMenuOptionsTest, UseLabelColorInTurnsTheProjectsLabelDisplayOnAndOff)
{
    openProject();
    binder().setFocus();
    QApplication::processEvents();
    const QVariantList labels = document->labelList();
    ASSERT_GE(labels.size(), 3);
    item(QStringLiteral("s2"))->setLabel(document->labelTagForIndex(2));
    const QColor label = document->labelColorForBinderDocument(*item(QStringLiteral("s2")));
    ASSERT_TRUE(label.isValid());

    // Each item toggles its option of the project, with its check mark.
    const struct {
        qint64 tag;
        std::function<bool()> option;
    } toggles[] = {
        {4005, [&] { return document->showLabelsInBinder(); }},
        {3014, [&] { return PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().showLabelsInIcons(); }},
        {3021, [&] { return document->tintIndexCardsWithLabelColor(); }},
        {3025, [&] { return document->tintOutlinerRowsWithLabelColor(); }},
        {5012, [&] { return document->showLabelColorsInPlumenings(); }},
    };
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.tag);
        ASSERT_TRUE(shown("labelColorMenu", toggle.tag).enabled);
        EXPECT_FALSE(shown("labelColorMenu", toggle.tag).checked);
        ASSERT_TRUE(choose("labelColorMenu", toggle.tag));
        EXPECT_TRUE(toggle.option());
        EXPECT_TRUE(shown("labelColorMenu", toggle.tag).checked);
        ASSERT_TRUE(choose("labelColorMenu", toggle.tag));
        EXPECT_FALSE(toggle.option());
    }
    // Full-width labels bring the binder's labels with them.
    ASSERT_TRUE(choose("labelColorMenu", 5020));
    EXPECT_TRUE(document->usesFullWidthBinderLabels());
    EXPECT_TRUE(document->showLabelsInBinder());
    ASSERT_TRUE(choose("labelColorMenu", 5020));
    ASSERT_TRUE(choose("labelColorMenu", 4005));
    ASSERT_FALSE(document->showLabelsInBinder());

    // The binder draws the label's colour on the labelled row once it is on, and on no other row.
    selectInBinder({QStringLiteral("Research")});
    const auto drawnRow = [&](const QString& name) {
        QApplication::processEvents();
        binder().viewport()->update();
        QApplication::processEvents();
        return binder().viewport()->grab(binder().rectOfRow(row(name))).toImage();
    };
    EXPECT_EQ(pixelsNear(drawnRow(QStringLiteral("s2")), label), 0);
    ASSERT_TRUE(choose("labelColorMenu", 4005));
    ASSERT_TRUE(document->showLabelsInBinder());
    EXPECT_GT(pixelsNear(drawnRow(QStringLiteral("s2")), label), 10);
    EXPECT_EQ(pixelsNear(drawnRow(QStringLiteral("s3")), label), 0);
    EXPECT_EQ(controller->binderController()->rowDisplayForBinderDocument(item(QStringLiteral("s2")), false).labelColor,
        label);
}

TEST_F(ViewMenuOptionsTest, TheOutlinersLabelColumnShowsTheLabelsColourBesideItsName)
{
    openProject();
    item(QStringLiteral("s2"))->setLabel(document->labelTagForIndex(2));
    const QColor label = document->labelColorForBinderDocument(*item(QStringLiteral("s2")));
    ASSERT_TRUE(label.isValid());
    PLMDocumentViewController& editor = *controller->mainDocumentViewController();
    editor.setBinderDocuments({item(QStringLiteral("Chapter"))});
    editor.setEditorViewMode(3);
    if (!editor.isOutlinerColumnWithIdentifierVisible(QStringLiteral("label")))
        editor.toggleOutlinerColumnVisible(QStringLiteral("label"));
    auto* outliner = dynamic_cast<PLMOutlinerController*>(editor.outlinerController());
    ASSERT_NE(outliner, nullptr);
    PLMOutlinerView& view = outliner->outlinerView();
    ASSERT_TRUE(waitUntil([&] { return view.isVisible() && view.rowForItem(item(QStringLiteral("s2"))) >= 0; }));
    const int column = view.columnWithIdentifier(QStringLiteral("label"));
    ASSERT_GE(column, 0);
    // The title column opens wide: narrowed, the label column is in view beside it.
    view.setColumnWidth(QStringLiteral("title"), 120);
    view.setColumnWidth(QStringLiteral("label"), 160);
    QApplication::processEvents();
    ASSERT_LT(view.frameOfCellAtColumn_row(column, 0).left(), view.viewport()->width() - 160);
    const auto cell = [&](const QString& name) {
        view.viewport()->update();
        QApplication::processEvents();
        return view.viewport()->grab(view.frameOfCellAtColumn_row(column, view.rowForItem(item(name)))).toImage();
    };
    // The colour beside the labelled row's label name, none on a row without a label.
    EXPECT_GT(pixelsNear(cell(QStringLiteral("s2")), label), 10);
    EXPECT_EQ(pixelsNear(cell(QStringLiteral("s3")), label), 0);
    EXPECT_EQ(outliner->objectValueForColumn(QStringLiteral("label"), item(QStringLiteral("s2"))).toString(),
        document->labelNameForTag(document->labelTagForIndex(2)));
}
