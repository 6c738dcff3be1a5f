/*
 * Builds the dialog for scaling an image and the context menu shown for an image in a text view.
 * The dialog keeps no sizes itself: user input goes to scaleImage and its sibling handlers, and
 * syncPanelFromControls copies m_controls back into the widgets. The two directions are kept apart
 * by m_syncingPanel, which silences the size and lock handlers during a copy. Widgets are found
 * again by object name, so the names given in scalePanel and those looked up later have to stay
 * equal. The menu starts with items for linked and embedded images alike and then drops those that
 * do not fit the image that was hit.
 */
#include "framework/text/JXTextImageResizer.h"

#include "platform/foundation/Localized.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextView.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace jxtextimageresizerpanel {

// The tags of the image menu's items: 100 to 104 act on linked images only (101 is the view's own action),
// 105 on embedded images only.
enum MenuTag { OpenTag = 100, CustomTag = 101, RevealTag = 102, EmbedTag = 103, LinkTag = 104, EmbeddedTag = 105 };

// Gives null when no child has both this name and the type T. The callers use the result
// unchecked, so a renamed widget or a changed widget class in scalePanel has to be followed in
// syncPanelFromControls.
template <typename T> T* child(QDialog* panel, const char* name)
{
    return panel->findChild<T*>(QString::fromLatin1(name));
}

} // namespace jxtextimageresizerpanel

namespace panelui = jxtextimageresizerpanel;

// Builds the dialog on the first call and hands out the same one from m_panel afterwards. The
// widgets hold Qt's default values until syncPanelFromControls fills them, so a caller that shows
// the dialog has to sync first.
QDialog* JXTextImageResizer::scalePanel()
{
    if (m_panel)
        return m_panel;
    auto* panel = new QDialog();
    panel->setObjectName(QStringLiteral("JXTextImageResizerPanel"));
    panel->setWindowTitle(platform::localized("Scale Image"));
    panel->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(panel);

    auto* form = new QFormLayout();
    auto* horizontal = new QSlider(Qt::Horizontal, panel);
    horizontal->setObjectName(QStringLiteral("horizontalSlider"));
    auto* vertical = new QSlider(Qt::Horizontal, panel);
    vertical->setObjectName(QStringLiteral("verticalSlider"));
    form->addRow(platform::localized("Width:"), horizontal);
    form->addRow(platform::localized("Height:"), vertical);
    auto* sizes = new QHBoxLayout();
    auto* widthField = new QSpinBox(panel);
    widthField->setObjectName(QStringLiteral("widthTextField"));
    auto* heightField = new QSpinBox(panel);
    heightField->setObjectName(QStringLiteral("heightTextField"));
    // A spin box stops at 99 by default. The height gets its fixed limit here, while the width's
    // limit depends on the image and is set at each sync.
    heightField->setMaximum(1000000);
    for (QSpinBox* field : {widthField, heightField}) {
        field->setMinimum(25);
        field->setSuffix(platform::localized(" pt"));
        // Without this a size would be applied while it is still being typed: on the way to 300
        // the image would first be scaled to 30. Now the value is reported on Enter, on loss of
        // focus or on a step.
        field->setKeyboardTracking(false);
    }
    sizes->addWidget(widthField);
    sizes->addWidget(new QLabel(QStringLiteral("\u00D7"), panel));
    sizes->addWidget(heightField);
    auto* lock = new QCheckBox(platform::localized("Keep proportions"), panel);
    lock->setObjectName(QStringLiteral("lockAspectButton"));
    sizes->addWidget(lock);
    form->addRow(platform::localized("Size:"), sizes);
    auto* pixels = new QLabel(panel);
    pixels->setObjectName(QStringLiteral("pixelsTextField"));
    form->addRow(QString(), pixels);
    layout->addLayout(form);

    auto* tabs = new QStackedWidget(panel);
    tabs->setObjectName(QStringLiteral("tabView"));
    auto* filenamePage = new QWidget(tabs);
    auto* filenameLayout = new QFormLayout(filenamePage);
    auto* filename = new QLineEdit(filenamePage);
    filename->setObjectName(QStringLiteral("filenameTextField"));
    filenameLayout->addRow(platform::localized("Name:"), filename);
    auto* destinationPage = new QWidget(tabs);
    auto* destinationLayout = new QFormLayout(destinationPage);
    auto* destination = new QLineEdit(destinationPage);
    destination->setObjectName(QStringLiteral("symbolicLinkDestinationField"));
    destination->setReadOnly(true);
    destinationLayout->addRow(platform::localized("Linked to:"), destination);
    auto* customPage = new QWidget(tabs);
    auto* customLayout = new QHBoxLayout(customPage);
    auto* customField = new QLabel(customPage);
    customField->setObjectName(QStringLiteral("customField"));
    customField->setWordWrap(true);
    auto* customButton = new QPushButton(customPage);
    customButton->setObjectName(QStringLiteral("customButton"));
    customLayout->addWidget(customField, 1);
    customLayout->addWidget(customButton);
    // The order of the pages is part of the contract: syncPanelFromControls uses m_controls.tab as
    // the index, so 0 is the file name, 1 the link destination and 2 the custom page.
    tabs->addWidget(filenamePage);
    tabs->addWidget(destinationPage);
    tabs->addWidget(customPage);
    layout->addWidget(tabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    layout->addWidget(buttons);

    // The guard breaks a loop: a sync moves the slider, the slider reports a new value, and
    // without the check that rounded value would be sent to scaleImage as if the user had chosen
    // it.
    connect(horizontal, &QSlider::valueChanged, this, [this](int value) {
        if (!m_syncingPanel)
            scaleImage(ScaleSender::HorizontalSlider, value);
    });
    connect(vertical, &QSlider::valueChanged, this, [this](int value) {
        if (!m_syncingPanel)
            scaleImage(ScaleSender::VerticalSlider, value);
    });
    connect(widthField, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_syncingPanel)
            scaleImage(ScaleSender::WidthField, value);
    });
    connect(heightField, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_syncingPanel)
            scaleImage(ScaleSender::HeightField, value);
    });
    connect(lock, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncingPanel)
            toggleScaleProportionally(on);
    });
    // textEdited is emitted for the user's typing but not for setText, so this handler needs no
    // check of m_syncingPanel.
    connect(filename, &QLineEdit::textEdited, this, [this](const QString& text) { setFilenameField(text); });
    connect(customButton, &QPushButton::clicked, this, [this] { customButtonAction(); });
    // Accepting or rejecting ends the exec call in runScalePanelDialog, which then finishes or
    // cancels the scaling. Nothing is finished from the buttons themselves.
    connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    m_panel = panel;
    return panel;
}

// Shows the state of m_controls in the dialog, and does nothing while no dialog has been built.
// The flag has to be set before the first widget is touched and cleared after the last one; left
// set, it would make the sliders, size fields and check box dead to the user.
void JXTextImageResizer::syncPanelFromControls()
{
    if (!m_panel)
        return;
    m_syncingPanel = true;
    QDialog* panel = m_panel;
    for (const char* name : {"horizontalSlider", "verticalSlider"}) {
        auto* slider = panelui::child<QSlider>(panel, name);
        // The slider knows whole numbers only, so the range is widened outwards: limits of 25.4
        // and 310.2 become 25 and 311. It is set before the values because a slider clamps its
        // value to the current range.
        slider->setRange(int(std::floor(m_controls.sliderMinimum)), int(std::ceil(m_controls.sliderMaximum)));
    }
    panelui::child<QSlider>(panel, "horizontalSlider")->setValue(int(std::lround(m_controls.horizontalValue)));
    panelui::child<QSlider>(panel, "verticalSlider")->setValue(int(std::lround(m_controls.verticalValue)));
    auto* widthField = panelui::child<QSpinBox>(panel, "widthTextField");
    // The minimum is taken in 64 bits before the cast, so a very large limit becomes 1000000
    // instead of overflowing an int.
    widthField->setMaximum(int(std::min<qint64>(m_controls.widthFieldMaximum, 1000000)));
    // A field with the focus may hold half-typed text, which a new value would overwrite. The
    // other controls still follow.
    if (!widthField->hasFocus())
        widthField->setValue(int(m_controls.widthField));
    auto* heightField = panelui::child<QSpinBox>(panel, "heightTextField");
    if (!heightField->hasFocus())
        heightField->setValue(int(m_controls.heightField));
    panelui::child<QCheckBox>(panel, "lockAspectButton")->setChecked(m_controls.lockAspect);
    panelui::child<QLabel>(panel, "pixelsTextField")->setText(m_controls.pixelsLine);
    panelui::child<QStackedWidget>(panel, "tabView")->setCurrentIndex(int(m_controls.tab));
    auto* filename = panelui::child<QLineEdit>(panel, "filenameTextField");
    // setText moves the cursor to the end and clears the undo history even when the text is the
    // same, so an unchanged name is left alone while the user types it.
    if (filename->text() != m_controls.filenameField)
        filename->setText(m_controls.filenameField);
    auto* destination = panelui::child<QLineEdit>(panel, "symbolicLinkDestinationField");
    destination->setText(m_controls.destinationField);
    destination->setToolTip(m_controls.destinationField);
    panelui::child<QLabel>(panel, "customField")->setText(m_controls.customField);
    auto* customButton = panelui::child<QPushButton>(panel, "customButton");
    customButton->setText(m_controls.customButtonTitle);
    customButton->setVisible(m_controls.customButtonVisible);
    m_syncingPanel = false;
}

// Blocks until the dialog is closed. Cancel, Escape and the window's close button all give a
// result other than Accepted and so end in cancelScalePanel.
void JXTextImageResizer::runScalePanelDialog()
{
    QDialog* panel = scalePanel();
    syncPanelFromControls();
    // No control starts with the keyboard focus (typing would change a size at once).
    QTimer::singleShot(0, panel, [panel] {
        // The zero timer fires once exec runs its event loop. Clearing the focus also matters for
        // the sync, which skips a size field that has it.
        if (QWidget* focus = panel->focusWidget())
            focus->clearFocus();
    });
    const int result = panel->exec();
    if (result == QDialog::Accepted)
        finishImageScaling();
    else
        cancelScalePanel();
}

// Returns null when no image lies under the point. Otherwise the caller owns the menu, and the
// menu owns its actions, so the connections end with it.
std::unique_ptr<QMenu> JXTextImageResizer::imageMenuForTextView_event(platform::TextView& textView, QPointF point)
{
    const std::optional<ImageHit> hit = imageAtPoint_inTextView(textView, point);
    if (!hit)
        return nullptr;
    // The commands below are member calls without arguments and carry no image of their own, so
    // the hit is handed over before one of them can be chosen.
    inspectImage(textView, *hit);
    auto menu = std::make_unique<QMenu>();
    // Tag 0 marks an item that stays for both kinds of image. The command is captured by value
    // because the handler runs long after this function has returned.
    const auto add = [&](const char* title, int tag, void (JXTextImageResizer::*command)()) {
        QAction* action = menu->addAction(platform::localized(title));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    add("Scale Image\u2026", 0, &JXTextImageResizer::orderFrontScalePanel);
    menu->addSeparator();
    add("Cut Image", 0, &JXTextImageResizer::cutImage);
    add("Copy Image", 0, &JXTextImageResizer::copyImage);
    add("Save Image\u2026", 0, &JXTextImageResizer::savePicture);
    add("Open Image in Default Application", panelui::OpenTag,
        &JXTextImageResizer::openSymbolicLinkImageInExternalEditor);
    add("Custom", panelui::CustomTag, &JXTextImageResizer::customButtonAction);
    add("Show Image File", panelui::RevealTag, &JXTextImageResizer::revealSymbolicLinkImageInFinder);
    add("Convert to Embedded Image", panelui::EmbedTag, &JXTextImageResizer::convertSymbolicLinkImageToEmbeddedImage);
    add("Change Linked Image Location\u2026", panelui::LinkTag,
        &JXTextImageResizer::changeSymbolicLinkImageDestination);
    add("Reload Image", panelui::LinkTag, &JXTextImageResizer::reloadSymbolicLinkImage);

    // Removes each item with the tag, not just the first: LinkTag is on both the change of
    // location and the reload item. actions() returns a copy of the list, so deleting inside the
    // loop does not disturb it.
    const auto removeTagged = [&](int tag) {
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == tag) {
                menu->removeAction(action);
                delete action;
            }
        }
    };
    const bool linked = hit->attachment->fileWrapper()->isSymbolicLink();
    // An embedded image has no link to open, reveal or change, so scale, cut, copy and save are
    // what remains.
    if (!linked) {
        for (int tag : {panelui::OpenTag, panelui::CustomTag, panelui::RevealTag, panelui::EmbedTag, panelui::LinkTag})
            removeTagged(tag);
        return menu;
    }
    removeTagged(panelui::EmbeddedTag);
    // Gives null when the text view does not implement the custom info interface, and the menu
    // then keeps the plain Open item.
    auto* custom = dynamic_cast<JXImageEditorCustomInfo*>(m_firstTextView.data());
    QString text;
    QString title;
    // The custom item needs a view that supports the action, a true answer (no answer counts as
    // false) and a title, since the title becomes the item's text. If one of these is missing, the
    // else branch applies, so a linked image shows either Open or the custom item, not both.
    if (custom && custom->respondsToImageEditorCustomAction()
        && custom
               ->imageEditorShowsCustomInfoForSymbolicImageFileWrapper_stringValue_customButtonTitle(
                   *hit->attachment->fileWrapper(), &text, &title)
               .value_or(false)
        && !title.isEmpty()) {
        removeTagged(panelui::OpenTag);
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == panelui::CustomTag)
                action->setText(title);
        }
    } else {
        removeTagged(panelui::CustomTag);
    }
    return menu;
}
