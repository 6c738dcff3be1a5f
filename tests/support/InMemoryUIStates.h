#pragma once

// A project as far as views that keep their settings in its UI state ask it: the states, in memory.

#include "app/ports/PLMBinderProjectPort.h"

#include <QVariantMap>

class InMemoryUIStates : public PLMBinderProjectPort {
public:
    const void* notificationObject() const override { return this; }
    platform::UndoManager* undoManager() override { return nullptr; }
    void setHasChanges(bool) override { }
    QVariant UIStateForKey(const QString& key) const override { return states.value(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        if (value.isValid())
            states.insert(key, value);
        else
            states.remove(key);
    }
    void createDocumentContainerForUUIDIfNecessary(const QString&) override { }
    QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument&) const override { return {}; }
    QStringList binderExpandedDocumentIdentifiers() const override { return {}; }
    void saveDocument() override { }

    QVariantMap states;
};
