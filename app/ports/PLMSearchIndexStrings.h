#pragma once

#include "platform/text/PackedString.h"

#include <QHash>
#include <QString>

// The plain strings by which closed items are searched, counted and shown: one entry per item UUID. The
// texts, which hold nearly all the characters of a project, are packed one byte a character where they fit,
// and the open texts and a joined text share those bytes (plmsearchstrings).
struct PLMSearchIndexStrings {
    QString title;
    platform::PackedString text;
    QString synopsis;
    QString notes;
    QString comments;

    bool isEmpty() const
    {
        return title.isEmpty() && text.isEmpty() && synopsis.isEmpty() && notes.isEmpty() && comments.isEmpty();
    }
    bool operator==(const PLMSearchIndexStrings&) const = default;
};

using PLMSearchIndexStringsTable = QHash<QString, PLMSearchIndexStrings>;
