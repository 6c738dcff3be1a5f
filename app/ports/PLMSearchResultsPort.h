#pragma once

// The project window's search results as the editors and the inspector read them (PLMSearchResultsPort): the
// last search's parameters, for their marks, and the keyword search. The project search
// (PLMSearchResultsController, app/search) implements it; the window hands it out.

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchHighlighting.h"

#include <QList>
#include <QString>
#include <memory>

// Posted by the project window's search results (object: the search results, see PLMSearchResultsPort)
// after every search.
inline const QString PLMSearchResultsControllerDidPerformSearchNotification
    = QStringLiteral("PLMSearchResultsControllerDidPerformSearchNotification");

// The project window's search results as the editors and the inspector see them: the window hands them this
// narrow view of its project search.
class PLM_EXPORT PLMSearchResultsPort {
public:
    virtual ~PLMSearchResultsPort() = default;
    virtual PLMSearchParameters searchParameters() const = 0;
    // Searches the project for keywords (the keywords panel's search types 0 to 2); "*" stands for any.
    virtual void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords)
    {
        Q_UNUSED(searchString);
        Q_UNUSED(type);
        Q_UNUSED(multipleKeywords);
    }
};

// Posted after every change of the search results' sort order (object: the project search, as the
// PLMSearchResultsPort that PLMSearchResultsControllerDidPerformSearchNotification carries).
inline const QString PLMSearchResultsControllerSortDescriptorsDidChangeNotification
    = QStringLiteral("PLMSearchResultsControllerSortDescriptorsDidChangeNotification");
