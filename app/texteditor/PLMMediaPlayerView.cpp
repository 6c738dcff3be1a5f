/*
 * Sets up the framework's player under the object name "playerView".
 */
#include "app/texteditor/PLMMediaPlayerView.h"

PLMMediaPlayerView::PLMMediaPlayerView(QWidget* parent)
    : JXPlayerView(parent)
{
    setObjectName(QStringLiteral("playerView"));
}
