#pragma once

// What a project search hands the views that mark its matches, for the search panes, the window, the editors
// and the inspector: the parameters searched for, the notification that clears an item's marks and the marks'
// preferences (the marking itself is app/textview/PLMSearchHighlighting.h).

#include <QString>
#include <QStringList>

// Asks every view to remove the search marks of one item. Object: the project document; user info
// {"BinderDocument": the item}.
inline const QString PLMClearSearchHighlightingNotification = QStringLiteral("PLMClearSearchHighlightingNotification");
inline const QString PLMClearSearchHighlightingBinderDocumentKey = QStringLiteral("BinderDocument");
// User defaults of the search marks.
inline const QString PLMSearchHighlightColor = QStringLiteral("PLMSearchHighlightColor");
inline const QString PLMSearchUnderlineColor = QStringLiteral("PLMSearchUnderlineColor");
inline const QString PLMRemoveSearchHighlightsOnEdit = QStringLiteral("PLMRemoveSearchHighlightsOnEdit");

// What a project search looked for.
struct PLMSearchParameters {
    // Operators: 0 exact phrase, 1 all words, 2 any word, 3 whole word, 6 regular expression.
    enum Operator : quint64 { ExactPhrase = 0, AllWords = 1, AnyWord = 2, WholeWord = 3, RegularExpression = 6 };
    bool searchIncludesText = true;
    bool searchIncludesNotes = false;
    bool searchIncludesSynopses = false;
    QStringList searchPhrases;
    bool caseSensitive = false;
    bool ignoresDiacritics = false;
    quint64 searchOperator = ExactPhrase;
};
