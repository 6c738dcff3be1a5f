/*
 * Creates the panel's two notifiers on construction; the false given to the first-responder one
 * leaves out its warning about other windows.
 */
#include "JXResponderNotifyingPanel.h"

#include "framework/controls/JXFlagsNotifier.h"

JXResponderNotifyingPanel::JXResponderNotifyingPanel(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_responders(new JXFirstResponderNotifier(this, false))
{
    new JXFlagsNotifier(this);
}

JXResponderNotifyingPanel::~JXResponderNotifyingPanel() = default;
