#include "FormattingFixture.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;

namespace {

// In a window: the colour panel opened for the highlight, a selection, a colour picked in the panel's own
// dialog: the selection is highlighted. The submenu of highlight colours opens with its items. With
// PLM_SCREENSHOT_DIR set, the window, the panel and the menu are saved there to be looked at.
TEST(ColorPanelWindow, PickingAHighlightInThePanel)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Highlight"));
    auto* layout = new QVBoxLayout(&window);
    FormattingFixture f;
    JXBaseTextView* view = f.view.get();
    layout->addWidget(view);
    f.setText(AttributedString(QStringLiteral("Some words to be highlighted in yellow.")));
    window.resize(420, 160);
    window.show();
    window.activateWindow();
    view->setFocus();
    QApplication::processEvents();

    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, Qt::white);
    QColorDialog::setCustomColor(0, QColor(200, 120, 40));
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.close();
    view->runCommand(jxcommand::orderFrontFontBackgroundColorPanel, nullptr);
    ASSERT_TRUE(panel.isVisible());
    view->setSelectedRange(Range(11, 11));
    // The user's choice in the dialog.
    panel.dialog()->setCurrentColor(JXColorAdditions::yellowHighlightColor());
    QApplication::processEvents();
    // The dialog keeps 8 bits a channel.
    EXPECT_TRUE(JXColorAdditions::isEqualToColorAllowingForRTFStorage(
        f.storage().attribute(platform::BackgroundColorAttributeName, 12).value<QColor>(),
        JXColorAdditions::yellowHighlightColor()));
    EXPECT_FALSE(f.storage().attribute(platform::BackgroundColorAttributeName, 2).isValid());
    view->setSelectedRange(Range(0, 0));

    std::unique_ptr<platform::Menu> menu(
        JXBaseTextView::submenuForChangingColorsWithTarget_isBackgroundColorMenu(view, true));
    menu->popup(window.mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window.grab().save(folder + QStringLiteral("/highlighted.png"));
        panel.dialog()->grab().save(folder + QStringLiteral("/panel.png"));
        menu->grab().save(folder + QStringLiteral("/menu.png"));
    }
    menu->close();
    panel.close();
    JXBaseTextView::setColorPanelAffectsBackgroundColor(false);
    QColorDialog::setCustomColor(0, Qt::white);
    layout->removeWidget(view);
    view->setParent(nullptr);
}

} // namespace
