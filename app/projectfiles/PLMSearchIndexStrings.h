#pragma once

#include <QHash>
#include <QString>

// The plain strings by which closed items are searched, counted and shown: one entry per item UUID.
struct PLMSearchIndexStrings {
    QString title;
    QString text;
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
