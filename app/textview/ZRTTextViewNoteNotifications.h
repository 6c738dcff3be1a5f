#pragma once

#include <QString>

// Posted by a writing text view after it added a linked comment or footnote at its selection (object: the text
// view as a platform::TextView; user info "Comment": the new JXComment). The window whose editor the text
// belongs to opens the note for typing.
inline const QString ZRTTextViewDidAddCommentNotification = QStringLiteral("ZRTTextViewDidAddCommentNotification");
