#pragma once

// What the editor of a project's auto-complete list (the project settings' auto-complete pane) asks of the
// project: the list (entries {"word", "scope"}), the titles of its script elements for the scope choices, and
// the object its notifications carry. The project document answers through PLMDocumentAutoCompleteList; the
// pane's tests use a fake.

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class PLM_EXPORT PLMAutoCompleteListPort {
public:
    virtual ~PLMAutoCompleteListPort();

    virtual const void* notificationObject() const = 0;
    virtual QVariantList autoCompleteList() const = 0;
    // Stores the list (posting PLMProjectAutoCompleteListDidChangeNotification) and marks the project changed.
    virtual void setAutoCompleteList(const QVariantList& list) = 0;
    // The elements of the project's current script settings in order: each one's title, none for an element
    // without a title.
    virtual QList<std::optional<QString>> scriptElementTitles() const = 0;
};
