#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariant>

// Posted by a writing text view after it added a linked comment or footnote at its selection (object: the text
// view as a platform::TextView; user info "Comment": the new JXComment). The window whose editor the text
// belongs to opens the note for typing.
inline const QString ZRTTextViewDidAddCommentNotification = QStringLiteral("ZRTTextViewDidAddCommentNotification");

// Posted by a writing text view before it adds a comment ("Footnote" false) or a footnote ("Footnote" true) over
// the range "Location"/"Length", when its delegate leaves that choice to the window (object: the text view as a
// platform::TextView; "Request": the ZRTNoteAdditionRequest to answer). A window whose editor holds the text
// opens the note the range already lies in, for editing and of the kind asked for, and marks the request taken:
// a second note over the same words is then not added.
inline const QString ZRTTextViewWillAddCommentNotification = QStringLiteral("ZRTTextViewWillAddCommentNotification");

struct ZRTNoteAdditionRequest {
    bool tookExistingNote = false;

    static ZRTNoteAdditionRequest* of(const platform::Notification& note)
    {
        return static_cast<ZRTNoteAdditionRequest*>(note.userInfo.value(QStringLiteral("Request")).value<void*>());
    }
};
