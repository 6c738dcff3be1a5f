#include "PLMSlideInPanel.h"

#include <QVBoxLayout>

PLMSlideInPanel::PLMSlideInPanel(QWidget* window)
    : QWidget(window)
{
    // An overlay child of the project window rather than a window of its own: not every window system lets
    // a program place its windows.
    setObjectName(QStringLiteral("slideInPanel"));
    setAutoFillBackground(true);
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

PLMSlideInPanel::~PLMSlideInPanel() = default;

void PLMSlideInPanel::setContentView(QWidget* view)
{
    if (view == m_contentView)
        return;
    if (QWidget* former = takeContentView())
        former->deleteLater();
    m_contentView = view;
    if (view) {
        layout()->addWidget(view);
        view->show();
    }
}

QWidget* PLMSlideInPanel::takeContentView()
{
    QWidget* view = m_contentView;
    m_contentView = nullptr;
    if (view) {
        layout()->removeWidget(view);
        view->setParent(nullptr);
    }
    return view;
}
