/*
 * Puts an image view inside the scroll view, adds a tools entry to its context menu and passes its
 * scale notifications on to the owner's callbacks. The constructor registers the observers and the
 * destructor removes them.
 */
#include "app/texteditor/PLMMediaImageView.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAction>
#include <QMenu>

PLMMediaImageView::PLMMediaImageView(QWidget* parent)
    : DraggableScrollView(parent)
{
    setObjectName(QStringLiteral("imageView"));
    auto* view = new JXImageView;
    view->setObjectName(QStringLiteral("mediaImageView"));
    setWidget(view);
    m_imageView = view;
    // Its menu offers the scaling and alignment, and the tools panel a double click also opens.
    view->setShowsContextualMenu(true);
    QMenu* menu = view->contextualMenu();
    menu->addSeparator();
    QAction* tools = menu->addAction(platform::localized("Show Image Tools"));
    tools->setObjectName(QStringLiteral("showImageToolsAction"));
    connect(tools, &QAction::triggered, view, &JXImageView::orderFrontImageToolsHUD);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Naming this view as the sender keeps out notifications from other image views. The callback
    // is tested at each notification, so an owner may set or clear it at any time after
    // construction.
    center.addObserver(this, JXImageViewDidChangeScaleFactorNotification, view, [this](const platform::Notification&) {
        if (scaleFactorDidChange)
            scaleFactorDidChange();
    });
    center.addObserver(this, JXImageViewDidChangeScaleTypeNotification, view, [this](const platform::Notification&) {
        if (scaleTypeDidChange)
            scaleTypeDidChange();
    });
}

PLMMediaImageView::~PLMMediaImageView()
{
    // The observer lambdas hold a bare this, so they must be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
