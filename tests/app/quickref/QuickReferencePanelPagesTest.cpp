// The metadata pages of a quick reference panel on an opened project: the synopsis and notes written
// straight into the project's storages, the picture page and its drops, where comments open, automatic
// synopses, the menu rules and the preferences the pages follow.

#include "../editor/EditorPaneTestSupport.h"

#include "framework/text/JXTextViewCommandIds.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMViewCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/itemviews/PLMQuickReferencePicturePage.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/quickref/PLMQuickReferenceCommentsPage.h"
#include "app/quickref/PLMQuickReferenceNotesPage.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/media/JXImageView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "support/EventLoopWaiting.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include <QApplication>
#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QScopeGuard>

using editorpanetest::ScopedDefault;

namespace {

// Gives each test a small picture in one flat colour. The tests tell the pictures apart by that
// colour: green is an item's own file, red a dropped file and blue an image inside a text, so one
// pixel shows which of them was stored.
QByteArray pngData(QColor color)
{
    return testpictures::png(QSize(6, 4), color, QImage::Format_ARGB32);
}

// Takes a typed link over, as the project window does with "[[title]]".
class LinkTakingWindow : public editorpanetest::StandInWindow {
public:
    using StandInWindow::StandInWindow;
    // Stands in for the project window's link detection. True means the link was taken over, and
    // the text view then refuses the keystroke; false lets the typing through. Only a first
    // replacement string of exactly "]" counts, so longer text that merely contains a bracket is
    // not recorded.
    bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(platform::TextView&,
        const QList<platform::Range>&, const std::optional<QStringList>& strings,
        const std::shared_ptr<PLMBinderDocument>& item) override
    {
        // Missing strings short-circuit to false, and value(0) on an empty list gives an empty
        // string instead of reading out of range, so a change without replacement text never
        // counts as a link.
        const bool closes = strings && strings->value(0) == QLatin1String("]");
        if (closes)
            takenOver.append(item->title());
        return closes;
    }
    // Titles in the order their links were taken over, one entry for each accepted "]". Tests
    // compare the whole list, so a second or an unexpected takeover fails them too.
    QStringList takenOver;
};

class QuickReferencePanelPages : public EditorPaneTest {
protected:
    std::unique_ptr<PLMQuickReferencePanelController> makePanel(const QString& title)
    {
        auto panel = std::make_unique<PLMQuickReferencePanelController>();
        panel->setMainDocument(document.get());
        // The panel gets a plain pointer to a window the fixture owns. Panels are locals of the
        // test body, so they are gone before TearDown releases that window.
        panel->quickRefViewController().setWindowServices(&linkWindow());
        panel->showWithBinderDocument(item(title));
        return panel;
    }
    // Built on first use, because it needs the document pointer, and then handed out again, so a
    // test reads takenOver from the same window its panels report to.
    LinkTakingWindow& linkWindow()
    {
        if (!m_linkWindow)
            m_linkWindow = std::make_unique<LinkTakingWindow>(document.get());
        return *m_linkWindow;
    }
    // Only builds the path inside the item's container folder. Whether the file exists is left to
    // the caller, and several tests use it to check that a file is absent.
    QString itemFile(const QString& title, const QString& name) const
    {
        return QDir(document->documentContainerPathForBinderDocument(item(title))).filePath(name);
    }
    void TearDown() override
    {
        // The window was constructed with a pointer to the document, so it has to go before the
        // base class tears the project down.
        m_linkWindow.reset();
        EditorPaneTest::TearDown();
    }

private:
    // Null until linkWindow() is first called; a test that opens no panel never creates it.
    std::unique_ptr<LinkTakingWindow> m_linkWindow;
};

TEST_F(QuickReferencePanelPages, SynopsisAndNotesEditTheProjectsOwnStoragesAndReachTheFiles)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    auto panel = makePanel(QStringLiteral("Scene 1"));
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    // One page and one text view serve both the synopsis and the notes. The pointer therefore
    // stays in use after the mode changes below, and the text that insertText writes to depends on
    // the mode selected at that moment.
    PLMNotesTextView* view = panel->notesPage().textView();
    EXPECT_EQ(panel->notesPage().sectionTitle(), QStringLiteral("Synopsis"));
    // Attached to the project's storage, never a copy: an inspector of the same item sees the typing.
    EXPECT_EQ(
        panel->notesPage().layoutManager().textStorage(), document->synopsisTextStorageForBinderDocument(scene).get());
    view->insertText(QStringLiteral("A short summary"));
    EXPECT_EQ(document->synopsisTextStorageForBinderDocument(scene)->string(), QStringLiteral("A short summary"));
    // The synopsis is undone with the panel's own history.
    EXPECT_TRUE(panel->undoManager()->canUndo());

    // Changing the mode puts another storage under the same layout manager. From here on, typing
    // in the view goes to the notes and leaves the synopsis alone.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    EXPECT_EQ(panel->notesPage().sectionTitle(), QStringLiteral("Notes"));
    EXPECT_EQ(
        panel->notesPage().layoutManager().textStorage(), document->notesTextStorageForBinderDocument(scene).get());
    view->insertText(QStringLiteral("Remember the dog."));
    EXPECT_EQ(document->notesTextStorageForBinderDocument(scene)->string(), QStringLiteral("Remember the dog."));
    // The notes have an undo history that belongs to the item and is kept by the document, whereas
    // the synopsis edit above was checked in the panel's own history.
    EXPECT_TRUE(document->notesUndoManagerForBinderDocument(scene)->canUndo());

    // A typed "]" closing a link goes to the project window, and the keystroke itself is refused.
    view->insertText(QStringLiteral("]"));
    // An exact match on the list also shows that the earlier insertions in this test were not
    // mistaken for links.
    EXPECT_EQ(linkWindow().takenOver, QStringList {QStringLiteral("Scene 1")});
    EXPECT_EQ(document->notesTextStorageForBinderDocument(scene)->string(), QStringLiteral("Remember the dog."));

    // The checks below read the item's files from disk, so the edits held in the storages must be
    // written first. A failed save ends the test here.
    ASSERT_TRUE(document->saveDocument(nullptr));
    QFile synopsis(itemFile(QStringLiteral("Scene 1"), QStringLiteral("synopsis.txt")));
    ASSERT_TRUE(synopsis.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(synopsis.readAll()).trimmed(), QStringLiteral("A short summary"));
    // Everything above runs without LibreOffice. It is needed from here on because the notes are
    // saved as RTF, and an independent reader has to turn them into plain text for the comparison.
    REQUIRE_TOOL("soffice");
    const QString outDir = pathFor(QStringLiteral("txt"));
    QDir().mkpath(outDir);
    const auto converted
        = testtools::convertWithLibreOffice(itemFile(QStringLiteral("Scene 1"), QStringLiteral("notes.rtf")),
            QStringLiteral("txt:Text (encoded):UTF8"), outDir);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile notes(QDir(outDir).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    // The converted text can start with a byte order mark. Qt does not treat U+FEFF as white
    // space, so trimmed() would leave it in front of the first word; it is removed explicitly.
    EXPECT_EQ(QString::fromUtf8(notes.readAll()).remove(QChar(0xFEFF)).trimmed(), QStringLiteral("Remember the dog."));
}

TEST_F(QuickReferencePanelPages, NotesSelectionZoomAndTheirPreferences)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 2"));
    // Inserting into the empty notes gives ten characters, so caret positions run from 0 to 10.
    // The expected ranges below depend on that length: the range (9, 2) would end at 11 and is
    // dropped in favour of the caret at 10.
    document->notesTextStorageForBinderDocument(scene)->replaceCharacters(
        platform::Range(0, 0), QStringLiteral("0123456789"));
    // stored is what the item remembers, shown is what the view must select once the notes open.
    // The two differ where the remembered ranges are empty or do not fit the text.
    struct Case {
        QList<platform::Range> stored;
        QList<platform::Range> shown;
    };
    const Case cases[] = {
        {{platform::Range(2, 3)}, {platform::Range(2, 3)}},
        {{platform::Range(1, 1), platform::Range(4, 2)}, {platform::Range(1, 1), platform::Range(4, 2)}},
        {{platform::Range(9, 2)}, {platform::Range(10, 0)}}, // one past the end: the caret at the end
        {{}, {platform::Range(10, 0)}},
    };
    auto panel = makePanel(QStringLiteral("Scene 1"));
    for (const Case& c : cases) {
        scene->setNotesSelectedRanges(c.stored);
        panel->showWithBinderDocument(scene);
        // Passing through the synopsis makes the next line a real change of mode. After the first
        // round the panel is still in notes mode, and selecting that mode again would not exercise
        // the switch.
        panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
        panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
        EXPECT_EQ(panel->notesPage().textView()->selectedRanges(), c.shown);
        // Leaves the scene, so that the next round sets its stored ranges while another item is on
        // show and then opens it anew.
        panel->showWithBinderDocument(item(QStringLiteral("Scene 1")));
    }

    // The notes zoom lives in the project's UI state; the synopsis stays at 100 %.
    panel->showWithBinderDocument(scene);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    // The same helper serves both modes. It reports 1.0 while the synopsis shows and must still
    // give the notes their 1.5 back, which is why the factor is checked again below through a
    // second panel.
    PLMTextScaleHelper& zoom = panel->notesPage().scaleHelper();
    EXPECT_EQ(zoom.mainDocument(), document.get());
    zoom.setScaleFactor(1.5);
    panel->window()->show();
    // Qt gives a widget keyboard focus only once its window is shown, so the window is shown first
    // and the events are processed before the commands are validated.
    panel->notesPage().textView()->setFocus();
    QApplication::processEvents();
    platform::MenuItemState scale;
    // The tag of a scale item is the zoom in percent: a factor of 1.5 matches the tag 150, and so
    // the item gets the check mark.
    scale.tag = 150;
    EXPECT_TRUE(panel->validateUserInterfaceItem(plmcommand::scaleTextView, scale));
    EXPECT_EQ(scale.state, platform::ControlState::On);
    platform::MenuItemState zoomIn;
    EXPECT_TRUE(panel->validateUserInterfaceItem(jxcommand::zoomIn, zoomIn));
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    EXPECT_DOUBLE_EQ(zoom.scaleFactor(), 1.0);
    panel->notesPage().textView()->setFocus();
    EXPECT_FALSE(panel->validateUserInterfaceItem(jxcommand::zoomIn, zoomIn));
    // The first panel is still open, and this one was never zoomed itself. Reading 1.5 here means
    // that the factor came from the project and not from the panel that set it.
    auto again = makePanel(QStringLiteral("Scene 2"));
    again->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    EXPECT_DOUBLE_EQ(again->notesPage().scaleHelper().scaleFactor(), 1.5);

    // Ruler units: 1 inches, 2 picas, 3 points, anything else centimetres.
    const std::pair<qint64, const char*> units[]
        = {{0, "Centimeters"}, {1, "Inches"}, {2, "Picas"}, {3, "Points"}, {4, "Centimeters"}};
    for (const auto& [preference, name] : units) {
        ScopedDefault ruler(QStringLiteral("PLMRulerUnits"), preference);
        // The call passes only the key, so the panel has to look the value up itself; the default
        // must already be in place when it is told of the change.
        panel->preferenceDidChange(QStringLiteral("PLMRulerUnits"));
        EXPECT_EQ(panel->notesPage().rulerUnits(), QLatin1String(name)) << preference;
    }

    // Revision colours reach the typing attributes of the notes only.
    ScopedDefault revisions(QStringLiteral("PLMNotesUseRevisionColors"), true);
    // Three settings work together here: the preference that lets notes use revision colours, the
    // colour of the first revision, and revision mode 1, which makes that colour the current one.
    // Selecting the notes afterwards brings it into the typing attributes.
    platform::UserDefaults::standard().setColor(QStringLiteral("PLMFirstRevisionColor"), QColor(200, 0, 0));
    PLMProjectObjectsPort::of(*document).projectCommands().setRevisionMode(1);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    const QColor revision = PLMProjectObjectsPort::of(*document).projectCommands().currentRevisionColor();
    // Without this check the comparison below could pass for nothing: a missing attribute converts
    // to an invalid QColor, which equals another invalid one.
    ASSERT_TRUE(revision.isValid());
    EXPECT_EQ(
        panel->notesPage().textView()->typingAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(),
        revision);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    // Asks for an update while the synopsis shows, so the check covers the explicit refresh as
    // well as the change of mode.
    panel->updateRevisionColors();
    EXPECT_NE(
        panel->notesPage().textView()->typingAttributes().value(platform::ForegroundColorAttributeName).value<QColor>(),
        revision);

    // In a dark palette the synopsis is drawn white; the notes only in the override colour when asked.
    ScopedDefault override(QStringLiteral("PLMDarkModeShouldOverrideInspectorTextColor"), true);
    platform::UserDefaults::standard().setColor(QStringLiteral("PLMDarkModeInspectorTextColor"), QColor(200, 180, 0));
    // The argument says whether the palette is dark. Both defaults for the override colour are set
    // by now, yet the synopsis must still come out white, since they apply to the notes only.
    panel->notesPage().updateNotesOrSynopsisTextColorOverride(true);
    EXPECT_EQ(panel->notesPage().layoutManager().overrideTextColor(), QColor(Qt::white));
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    panel->notesPage().updateNotesOrSynopsisTextColorOverride(true);
    EXPECT_EQ(panel->notesPage().layoutManager().overrideTextColor(), QColor(200, 180, 0));
    panel->notesPage().updateNotesOrSynopsisTextColorOverride(false);
    EXPECT_FALSE(panel->notesPage().layoutManager().overrideTextColor().isValid());
    // These two colours were written straight into the shared defaults, and the revision mode into
    // the project, so they are put back by hand; otherwise later code would start with them.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMDarkModeInspectorTextColor"));
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMFirstRevisionColor"));
    PLMProjectObjectsPort::of(*document).projectCommands().setRevisionMode(0);
}

// Follows scaling and alignment in both directions: from the item to the view when the picture is
// shown, and from the view's menu back to the item when an entry is chosen.
TEST_F(QuickReferencePanelPages, PictureScalingFromTheViewsMenuIsTheItems)
{
    const PLMBinderDocumentPointer picture = item(QStringLiteral("Picture"));
    picture->setPathExtension(QStringLiteral("png"));
    const QString pictureFile = document->filePathForBinderDocument(picture);
    QDir().mkpath(QFileInfo(pictureFile).path());
    {
        // The inner block ends the life of the QFile, which flushes and closes it. The panel must
        // find a complete picture on disk when it loads the file.
        QFile file(pictureFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngData(Qt::green));
    }
    // Set before the panel exists, so the scaling the view starts with can only come from the
    // item.
    picture->setSynopsisImageScaling(JXImageView::FitVertically);
    auto panel = makePanel(QStringLiteral("Picture"));
    PLMQuickReferencePicturePage& page = panel->picturePage();
    panel->showWithBinderDocument(picture);
    // Shown in the item's own scaling, which showing does not write back.
    EXPECT_EQ(page.view()->imageScaling(), quint64(JXImageView::FitVertically));
    EXPECT_EQ(picture->synopsisImageScaling(), quint64(JXImageView::FitVertically));
    // The view's menu: scaling first, then alignment for the mode; a choice is the item's.
    QMenu* menu = page.view()->contextualMenu();
    // The positions in the menu matter to this test: entry 1 fits horizontally, entry 4 reads
    // "Align Left" while the image is fitted vertically, and entry 6 aligns to the end. Adding or
    // moving an entry means adjusting these indexes.
    EXPECT_EQ(menu->actions().at(4)->text(), QStringLiteral("Align Left"));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(page.view()->imageScaling(), quint64(JXImageView::FitHorizontally));
    EXPECT_EQ(picture->synopsisImageScaling(), quint64(JXImageView::FitHorizontally));
    // Alignment is stored as start, middle or end relative to the scaling mode, not as a side of
    // the view, so the expected value is AlignEnd although the scaling has just changed.
    menu->actions().at(6)->trigger();
    EXPECT_EQ(picture->synopsisImageAlignment(), quint64(JXImageView::AlignEnd));
    // Fitted to the width of the view.
    page.view()->resize(120, 80);
    EXPECT_EQ(page.view()->scaledImageSize().width(), 120);
}

TEST_F(QuickReferencePanelPages, PictureSourcesDropsAndClearing)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 3"));
    const PLMBinderDocumentPointer picture = item(QStringLiteral("Picture"));
    picture->setPathExtension(QStringLiteral("png"));
    const QString pictureFile = document->filePathForBinderDocument(picture);
    ASSERT_FALSE(pictureFile.isEmpty());
    QDir().mkpath(QFileInfo(pictureFile).path());
    {
        QFile file(pictureFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngData(Qt::green));
    }
    auto panel = makePanel(QStringLiteral("Scene 3"));
    PLMQuickReferencePicturePage& page = panel->picturePage();

    // What shows: the item's own file, an image item's file, nothing for a plain text.
    EXPECT_FALSE(page.view()->hasImage());
    panel->showWithBinderDocument(picture);
    EXPECT_EQ(page.view()->imagePath(), pictureFile);
    // An image item that shows its own file has no custom card image. The answer becomes true only
    // once a separate picture is stored for the item.
    EXPECT_FALSE(page.hasCustomIndexCardImage());
    // Media items show the sound or the movie picture, by their file's type.
    const PLMBinderDocumentPointer media = item(QStringLiteral("Picture 2"));
    media->setType(PLMBinderDocument::MediaType);
    const std::pair<const char*, const char*> mediaCases[] = {{"wav", "polaroid-sound"}, {"mp4", "movie"}};
    for (const auto& [extension, image] : mediaCases) {
        media->setPathExtension(QLatin1String(extension));
        panel->showWithBinderDocument(media);
        // Both rounds show the same item and only its extension differs. The explicit reload makes
        // the page choose the picture again without depending on a change of item.
        page.reloadSynopsisImage();
        EXPECT_EQ(page.view()->imageName(), QLatin1String(image)) << extension;
        EXPECT_TRUE(page.view()->hasImage());
    }
    // Drops are stored for the item on show, so the panel must be back on the text item before the
    // first one; all the card-image checks below look in the folder of Scene 3.
    panel->showWithBinderDocument(scene);

    // A dropped image file becomes "card-image.png".
    const QString dropped = pathFor(QStringLiteral("dropped.png"));
    {
        QFile file(dropped);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngData(Qt::red));
    }
    EXPECT_TRUE(page.imageViewDidReceiveFileDrag(dropped));
    EXPECT_TRUE(QFileInfo::exists(itemFile(QStringLiteral("Scene 3"), QStringLiteral("card-image.png"))));
    EXPECT_TRUE(page.hasCustomIndexCardImage());
    EXPECT_TRUE(page.view()->hasImage());

    // A copy that fails keeps the old picture and answers no.
    EXPECT_FALSE(page.imageViewDidReceiveFileDrag(pathFor(QStringLiteral("missing.png"))));
    EXPECT_TRUE(QFileInfo::exists(itemFile(QStringLiteral("Scene 3"), QStringLiteral("card-image.png"))));
    EXPECT_TRUE(page.hasCustomIndexCardImage());

    // Binder drags: an image item of this project is taken, another kind refused, another project's refused.
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    // The data has the binder's type but arbitrary bytes. The controller is given an acceptable
    // image item as the dragged one, so a refusal can only be due to where the drag comes from.
    QMimeData binderData;
    binderData.setData(PLMPasteboardTypeBinderItem, QByteArray("items"));
    platform::DraggingInfo drag;
    drag.data = &binderData;
    // Without the binder's own pasteboard item the drag is another project's.
    binder->setDraggedItems({picture});
    EXPECT_FALSE(page.imageView_validateDrop(drag));
    EXPECT_FALSE(page.imageView_acceptDrop(drag));
    // The drag keeps just a plain pointer to this data. The unique_ptr owns it and has to live
    // until the last check that uses the drag.
    std::unique_ptr<QMimeData> ours(
        binder->pasteboardItemForDraggedBinderItems_source_freeformInfo({picture}, nullptr));
    ASSERT_TRUE(ours);
    drag.data = ours.get();
    // If the drag did not count as local, the refusal of the text item further down would prove
    // nothing about its kind.
    ASSERT_TRUE(binder->binderDocumentsDragIsLocal(drag));
    EXPECT_TRUE(page.imageView_validateDrop(drag));
    EXPECT_TRUE(page.imageView_acceptDrop(drag));
    // The card was red after the file drop, so a green pixel shows that the accepted drag really
    // replaced the stored file.
    EXPECT_EQ(QImage(itemFile(QStringLiteral("Scene 3"), QStringLiteral("card-image.png"))).pixelColor(0, 0),
        QColor(Qt::green));
    // The pasteboard data stays the same and only the controller's dragged items change. The
    // refusal therefore shows that the kind of item is judged from the controller's list.
    binder->setDraggedItems({item(QStringLiteral("Loose 1"))});
    EXPECT_FALSE(page.imageView_validateDrop(drag));
    EXPECT_FALSE(page.imageView_acceptDrop(drag));

    // A one-character text holding an image, as the program's own flavour.
    platform::MutableAttributedString imageText(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName,
            platform::identityValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngData(Qt::blue), QStringLiteral("photo.png"))))}});
    QMimeData formatted;
    formatted.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(imageText));
    drag.data = &formatted;
    QString name;
    ASSERT_TRUE(page.imageFromTextOnPasteboard_filename(formatted, &name));
    // The name comes from the file wrapper inside the attachment. It is only reported to the
    // caller: the accepted drop below is still stored under the fixed name "card-image.png".
    EXPECT_EQ(name, QStringLiteral("photo.png"));
    EXPECT_TRUE(page.imageView_validateDrop(drag));
    ASSERT_TRUE(page.imageView_acceptDrop(drag));
    QImage stored(itemFile(QStringLiteral("Scene 3"), QStringLiteral("card-image.png")));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::blue));
    // Two characters are no picture.
    platform::MutableAttributedString twoCharacters(imageText);
    twoCharacters.append(platform::AttributedString(QStringLiteral("x")));
    QMimeData longer;
    longer.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(twoCharacters));
    EXPECT_FALSE(page.imageFromTextOnPasteboard_filename(longer, nullptr));

    // "Clear Image" removes the file and the image item shows its own file again.
    EXPECT_TRUE(page.canClearIndexCardImage());
    page.clearIndexCardImage();
    EXPECT_FALSE(QFileInfo::exists(itemFile(QStringLiteral("Scene 3"), QStringLiteral("card-image.png"))));
    // Scene 3 is a text with no picture of its own, so nothing is left to show once its card image
    // is gone.
    EXPECT_FALSE(page.view()->hasImage());
    EXPECT_FALSE(page.canClearIndexCardImage());
}

TEST_F(QuickReferencePanelPages, WhereCommentsOpen)
{
    // The table follows one rule. A page already showing takes the comment. Otherwise the page is
    // used when popovers are off, and Alt or Control reverses that choice unless modifiers are
    // ignored. With popovers on, Alt gives the page; with popovers off, Alt gives a popover; with
    // popovers on and modifiers ignored, Alt has no effect and the popover stays.
    struct Case {
        bool pageShown;
        bool popovers;
        bool ignore;
        Qt::KeyboardModifiers modifiers;
        bool inPage;
    };
    const Case cases[] = {
        {true, true, false, Qt::NoModifier, true},
        {false, true, false, Qt::NoModifier, false},
        {false, true, false, Qt::AltModifier, true},
        {false, true, false, Qt::ControlModifier, true},
        {false, false, false, Qt::NoModifier, true},
        {false, false, false, Qt::AltModifier, false},
        {false, true, true, Qt::AltModifier, false},
        {false, false, true, Qt::NoModifier, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PLMQuickReferenceCommentsPage::opensCommentsInPage(c.pageShown, c.popovers, c.ignore, c.modifiers),
            c.inPage)
            << c.pageShown << c.popovers << c.ignore << int(c.modifiers);

    // Going to a comment with popovers off selects the comments page.
    ScopedDefault popovers(QStringLiteral("PLMOpenCommentsInPopovers"), false);
    auto panel = makePanel(QStringLiteral("Scene 1"));
    EXPECT_EQ(panel->textCommentsViewForQuickReferenceViewController(panel->quickRefViewController()),
        panel->commentsPage().commentsView());
    auto comment = JXComment::create(platform::AttributedString(QStringLiteral("Check this")));
    // This comment was never added to the text. The request alone has to switch the page and open
    // the pane, which is what the next checks look at.
    panel->quickReferenceViewController_goToComment(panel->quickRefViewController(), comment);
    EXPECT_EQ(panel->currentMetaDataMode(), PLMQuickReferencePanelController::CommentsMode);
    EXPECT_FALSE(panel->isMetaDataCollapsed());
    EXPECT_TRUE(panel->shouldOpenCommentsInInspectorIgnoringModifiers(false));

    // A comment of the text asked for as a footnote turns into one, and the change reaches the project.
    ZRTTextView* text = panel->firstTextView();
    ASSERT_TRUE(text);
    // The comment is attached to the selected text, here the first three characters, so a
    // selection has to exist before it is added.
    text->setSelectedRange(platform::Range(0, 3));
    JXTextCommentsView* comments = panel->commentsPage().commentsView();
    // The Find panel searches this margin after the text.
    EXPECT_EQ(panel->quickRefViewController().commentsViewForTextView(*text), comments);
    comments->addCommentAtSelection();
    ASSERT_EQ(comments->numberOfComments(), 1);
    const JXCommentRef added = comments->comments().first();
    EXPECT_FALSE(added->isFootnote());
    // Adding the comment has already changed the project. Clearing the flag here means that the
    // change found at the end must come from the conversion to a footnote.
    document->setHasChanges(false);
    panel->quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(
        panel->quickRefViewController(), added, *text, true, false);
    // Read afresh from the list and not through the earlier reference, so the check holds whether
    // the comment was altered in place or replaced by a new one.
    EXPECT_TRUE(comments->comments().first()->isFootnote());
    EXPECT_TRUE(document->hasChanges());
}

// Covers both ways a synopsis is generated: into the visible synopsis page, undoably and without a
// question, and behind a hidden page, where an existing synopsis is overwritten only after a
// confirmation.
TEST_F(QuickReferencePanelPages, AutomaticSynopses)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    auto panel = makePanel(QStringLiteral("Scene 1"));
    panel->window()->show();
    ZRTTextView* text = panel->firstTextView();
    ASSERT_TRUE(text);
    text->setFocus();
    // Fixes the text so that the ranges below can be counted out: "Alpha beta. " is 12 characters
    // long, so Gamma starts at 12; "Gamma delta. " adds 13, so Epsilon starts at 25.
    text->textStorage()->replaceCharacters(
        platform::Range(0, text->string().length()), QStringLiteral("Alpha beta. Gamma delta. Epsilon."));
    QApplication::processEvents();

    // Three selected ranges, joined with newlines; the synopsis page showing takes them undoably.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    text->setFocus();
    text->setSelectedRanges({platform::Range(0, 5), platform::Range(12, 5), platform::Range(25, 7)},
        platform::SelectionAffinity::Downstream, false);
    platform::MenuItemState menu;
    EXPECT_TRUE(panel->validateUserInterfaceItem(plmcommand::autoGenerateSynopsesOfSelectedDocuments, menu));
    // Validation also rewrites the title. With text selected it names the selection; the empty
    // item at the end of this test gets the title for the main text instead.
    EXPECT_EQ(menu.title, QStringLiteral("Set Synopsis from Selection"));
    panel->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(document->synopsisTextStorageForBinderDocument(scene)->string(), QStringLiteral("Alpha\nGamma\nEpsilon"));
    EXPECT_TRUE(panel->undoManager()->canUndo());

    // Hidden page: only spaces selected fall back to the main text; the overwrite question, then the project's
    // undo history is cleared.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NoMetaData);
    // 600 letters followed by three spaces. Selecting range (600, 3) covers just the spaces, which
    // count as no selection, so the whole main text becomes the source.
    text->textStorage()->replaceCharacters(
        platform::Range(0, text->string().length()), QString(600, QLatin1Char('w')) + QStringLiteral("   "));
    text->setFocus();
    text->setSelectedRange(platform::Range(600, 3));
    // The answer has to be waiting before the command runs, because the question is asked inside
    // it. The buttons are "No" and then "Yes", so the second one confirms.
    alertAnswers = {platform::AlertSecondButtonReturn};
    panel->autoGenerateSynopsesOfSelectedDocuments();
    // A count of one also shows that the first command, run with the synopsis page visible, asked
    // nothing.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Overwrite synopsis?"));
    EXPECT_EQ(alerts.first().buttons, (QStringList {QStringLiteral("No"), QStringLiteral("Yes")}));
    const QString synopsis = document->synopsisTextStorageForBinderDocument(scene)->string();
    // The text is cut after 500 characters and three dots are added, so the 600 letters give a
    // synopsis 503 characters long.
    EXPECT_EQ(synopsis, QString(500, QLatin1Char('w')) + QStringLiteral("..."));
    EXPECT_FALSE(document->undoManager()->canUndo());
    // "No" changes nothing.
    alertAnswers = {platform::AlertFirstButtonReturn};
    // Had the command gone ahead, this selection would have made the synopsis "www"; the old text
    // must still be there.
    text->setSelectedRange(platform::Range(0, 3));
    panel->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(document->synopsisTextStorageForBinderDocument(scene)->string(), synopsis);

    // Without main text the command is off.
    auto empty = makePanel(QStringLiteral("Empty"));
    platform::MenuItemState fromText;
    EXPECT_FALSE(empty->validateUserInterfaceItem(plmcommand::autoGenerateSynopsesOfSelectedDocuments, fromText));
    EXPECT_EQ(fromText.title, QStringLiteral("Set Synopsis from Main Text"));
}

// Take Snapshot, sent while the panel is key, snapshots the item the panel shows.
TEST_F(QuickReferencePanelPages, TakeSnapshotSnapshotsTheItemShown)
{
    const PLMBinderDocumentPointer scene = item(QStringLiteral("Scene 1"));
    auto panel = makePanel(QStringLiteral("Scene 1"));
    PLMProjectSnapshotsPort& snapshots = PLMProjectSnapshotsPort::of(*document);
    // Compares against the count at the start, so the test does not depend on whether the item
    // already has snapshots.
    const qsizetype before = snapshots.snapshotsForBinderDocument_loadTextLazily(scene, false).size();
    // A command has to be answered by the panel before validating or running it there means
    // anything, so the test stops here if the panel does not know it.
    ASSERT_TRUE(panel->answersCommand(platform::CommandId {u"takeSnapshotsOfSelection"}));
    platform::MenuItemState state;
    EXPECT_TRUE(panel->validateUserInterfaceItem(platform::CommandId {u"takeSnapshotsOfSelection"}, state));
    panel->runCommand(platform::CommandId {u"takeSnapshotsOfSelection"}, nullptr);
    EXPECT_EQ(snapshots.snapshotsForBinderDocument_loadTextLazily(scene, false).size(), before + 1);
}

TEST_F(QuickReferencePanelPages, MenuRules)
{
    auto panel = makePanel(QStringLiteral("Scene 1"));
    panel->window()->show();
    QApplication::processEvents();
    // Validates with a fresh state each time, so no title or mark carries over from an earlier
    // command. Both the enabled answer and the mark are compared, and the filled-in item is
    // returned for callers that also want its title.
    auto check = [&](const platform::CommandId& action, qint64 tag, bool enabled, platform::ControlState state) {
        platform::MenuItemState item;
        item.tag = tag;
        EXPECT_EQ(panel->validateUserInterfaceItem(action, item), enabled) << action.name().toStdString() << " " << tag;
        EXPECT_EQ(item.state, state) << action.name().toStdString() << " " << tag;
        return item;
    };
    using S = platform::ControlState;
    // Sets the bar explicitly so the expected title does not depend on how the panel opened. This
    // command shows its state by its title alone; the mark stays off in both cases.
    panel->setShowsFormatBar(false);
    EXPECT_EQ(check(plmcommand::toggleFormatBar, 0, true, S::Off).title, QStringLiteral("Show Format Bar"));
    panel->setShowsFormatBar(true);
    EXPECT_EQ(check(plmcommand::toggleFormatBar, 0, true, S::Off).title, QStringLiteral("Hide Format Bar"));
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NoMetaData);
    // The mark moves with the layout: 2002 has it while no metadata shows, 2003 after the
    // horizontal split and 2004 after the vertical one.
    check(plmcommand::changeDocumentSplit, 2002, true, S::On);
    check(plmcommand::changeDocumentSplit, 2003, true, S::Off);
    // With the metadata hidden there is no other view to move to; the same command becomes
    // available below once the pane is split.
    check(plmcommand::navigateToNextView, 0, false, S::Off);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::HorizontalSplitTag);
    check(plmcommand::changeDocumentSplit, 2003, true, S::On);
    panel->changeDocumentSplit(PLMQuickReferencePanelController::VerticalSplitTag);
    check(plmcommand::changeDocumentSplit, 2004, true, S::On);
    check(plmcommand::changeDocumentSplit, 2002, true, S::Off);
    check(plmcommand::navigateToNextView, 0, true, S::Off);
    check(plmcommand::changeInspectorViewMode, 3, false, S::Off);
    check(plmcommand::changeInspectorViewMode, 0, true, S::Off);
    check(plmcommand::navigateToView, 3, true, S::Off);
    check(plmcommand::navigateToView, 1, false, S::Off);
    check(plmcommand::convertFormatOfSelectedDocuments, 0, true, S::Off);
    check(jxcommand::sortSelectedItems, 0, false, S::Off);
    check(jxcommand::zoomIn, 0, false, S::Off);
    // The expected value is the controller's own answer, so the check holds whatever history
    // showing the item has left behind.
    check(plmcommand::navigateBack, 0, panel->quickRefViewController().canNavigateBack(), S::Off);
    // A command the panel has no rule for stays enabled and is not turned off by default.
    check(platform::CommandId {u"somethingElse"}, 0, true, S::Off);
    // Document links from the notes go through the project window; the synopsis makes none.
    panel->selectMetaDataTag(PLMQuickReferencePanelController::NotesMode);
    // From here the focused text decides. Notes can create links but not update their titles, the
    // synopsis cannot create any, and the main text can update titles; each check therefore moves
    // the focus first.
    panel->notesPage().textView()->setFocus();
    QApplication::processEvents();
    check(plmcommand::createPlumenerLink, 0, true, S::Off);
    check(plmcommand::updatePlumenerLinksToUseTargetTitles, 0, false, S::Off);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::SynopsisMode);
    panel->notesPage().textView()->setFocus();
    check(plmcommand::createPlumenerLink, 0, false, S::Off);
    panel->firstTextView()->setFocus();
    QApplication::processEvents();
    check(plmcommand::updatePlumenerLinksToUseTargetTitles, 0, true, S::Off);
    // The panel answers its own commands on the responder chain.
    EXPECT_TRUE(panel->answersCommand(plmcommand::toggleFormatBar));
    panel->runCommand(plmcommand::toggleFormatBar, nullptr);
    // The bar was shown by setShowsFormatBar(true) near the start, so one toggle has to hide it.
    EXPECT_FALSE(panel->showsFormatBar());
    panel->showWithBinderDocument(item(QStringLiteral("Picture")));
    // Converting was allowed for the text item above. An image item has no text, so both the
    // conversion and the snapshot are off.
    check(plmcommand::convertFormatOfSelectedDocuments, 0, false, S::Off);
    check(plmcommand::takeSnapshotsOfSelection, 0, false, S::Off);
}

} // namespace

// The panel's text and its synopsis and notes are laid out with the project's hyphenation factor, which follows
// the preference while the panel is open.
TEST_F(QuickReferencePanelPages, TextSynopsisAndNotesFollowTheHyphenationPreference)
{
    const QString key = QStringLiteral("PLMUseHyphenation");
    platform::UserDefaults::standard().setBool(key, false);
    // Removes the key on every way out of the test, including a failed assertion. It is declared
    // before the panels, so they are destroyed first and do not see this last change.
    const auto restore = qScopeGuard([&] { platform::UserDefaults::standard().removeObject(key); });
    auto panel = makePanel(QStringLiteral("Scene 1"));
    // Both references are taken once and read again after each change. Neither a reload nor a call
    // to the panel comes in between, so the new factor has to reach layout managers that already
    // exist.
    platform::LayoutManager& notes = panel->notesPage().layoutManager();
    platform::LayoutManager& text = *panel->quickRefViewController().textEditorController().layoutManager();
    EXPECT_EQ(platform::LayoutHyphenation::factor(notes), 0.0f);
    EXPECT_EQ(platform::LayoutHyphenation::factor(text), 0.0f);
    platform::UserDefaults::standard().setBool(key, true);
    // No events are processed after the preference is set, so the change has to arrive within the
    // setBool call itself.
    EXPECT_FLOAT_EQ(platform::LayoutHyphenation::factor(notes), 0.9f);
    EXPECT_FLOAT_EQ(platform::LayoutHyphenation::factor(text), 0.9f);
    platform::UserDefaults::standard().setBool(key, false);
    EXPECT_EQ(platform::LayoutHyphenation::factor(notes), 0.0f);
    // A panel opened with the preference on starts hyphenated.
    platform::UserDefaults::standard().setBool(key, true);
    auto another = makePanel(QStringLiteral("Scene 1"));
    EXPECT_FLOAT_EQ(platform::LayoutHyphenation::factor(another->notesPage().layoutManager()), 0.9f);
}

// The comments page's remove button sends the margin's remove command: the selected card goes.
TEST_F(QuickReferencePanelPages, TheRemoveButtonSendsTheMarginsRemoveCommand)
{
    auto panel = makePanel(QStringLiteral("Scene 1"));
    ZRTTextView* text = panel->firstTextView();
    ASSERT_TRUE(text);
    text->setSelectedRange(platform::Range(0, 3));
    JXTextCommentsView* comments = panel->commentsPage().commentsView();
    comments->addCommentAtSelection();
    ASSERT_EQ(comments->numberOfComments(), 1);
    // The cast gives null if the page's control is not a button, and the assertion then stops the
    // test before it is used.
    auto* remove = qobject_cast<QAbstractButton*>(panel->commentsPage().removeCommentButton());
    ASSERT_TRUE(remove);
    EXPECT_EQ(plmcommandsending::commandOf(remove), jxcommand::removeSelectedComments);
    // Card 0 becomes the whole selection, since false means not extending the old one. The remove
    // command works on selected cards, so this must come before the click.
    comments->selectCommentIndexes_byExtendingSelection(platform::IndexSet {0}, false);
    // Nothing processes events here, so the button is brought up to date by hand after the
    // selection changed.
    panel->commentsPage().updateButtons();
    ASSERT_TRUE(remove->isEnabled());
    // click() does nothing on a disabled button, which is why the enabled state is asserted first;
    // otherwise a failure here would point at the command and not at the button.
    remove->click();
    EXPECT_EQ(comments->numberOfComments(), 0);
}

// A card clicked in the comments page turns the remove button on at the panel window's next update.
TEST_F(QuickReferencePanelPages, AClickedCommentCardEnablesTheRemoveButtonAtTheWindowsNextUpdate)
{
    // Here the button must follow the window's update by itself after the click. The application
    // object is declared before the panel so that it outlives it.
    platform::Application application;
    auto panel = makePanel(QStringLiteral("Scene 1"));
    ZRTTextView* text = panel->firstTextView();
    ASSERT_TRUE(text);
    text->setSelectedRange(platform::Range(0, 3));
    // The card has to be on screen to be clicked, so the pane is opened and the comments page
    // selected before the comment is added.
    panel->setMetaDataCollapsed(false);
    panel->selectMetaDataTag(PLMQuickReferencePanelController::CommentsMode);
    JXTextCommentsView* comments = panel->commentsPage().commentsView();
    comments->addCommentAtSelection();
    ASSERT_EQ(comments->numberOfComments(), 1);
    // Ends any editing of the new card and clears the selection, so that the test starts with a
    // disabled button and only the click can enable it.
    comments->endEditing();
    comments->deselectAll();
    panel->commentsPage().updateButtons();
    auto* remove = qobject_cast<QAbstractButton*>(panel->commentsPage().removeCommentButton());
    ASSERT_TRUE(remove);
    ASSERT_FALSE(remove->isEnabled());
    // The card's rectangle is empty until the page is visible and laid out. Clicking before that
    // would aim at the centre of an empty rectangle and miss the card.
    ASSERT_TRUE(testtools::processEventsUntil(
        [&] { return comments->isVisible() && !comments->rectOfCommentAtIndex(0).isEmpty(); }));
    QTest::mouseClick(comments, Qt::LeftButton, {}, comments->rectOfCommentAtIndex(0).center().toPoint());
    // The simulated click is delivered directly, so the selection can be checked at once. The
    // button follows only with the window's next update, and so the last check waits for it.
    EXPECT_TRUE(comments->isCommentAtIndexSelected(0));
    EXPECT_TRUE(testtools::processEventsUntil([&] { return remove->isEnabled(); }));
}
