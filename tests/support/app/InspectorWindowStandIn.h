#pragma once

// The project window as an inspector asks it, in the tests and benchmarks that give the inspector a window of
// their own: a window that keeps nothing. It shows no snapshot and follows no item, takes changes and titles
// without keeping them, has no pictures, files, comments, metadata or project bookmarks, and offers "No Label"
// and "No Status" alone. A stand-in answers the rest, and whatever its test needs otherwise.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMInspectorWindowPort.h"

class InspectorWindowStandIn : public PLMInspectorWindowPort {
public:
    bool followedEditorIsDisplayingSnapshot() const override { return false; }
    PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const override { return nullptr; }
    void setTitleOfBinderDocument(const QString&, const QString&) override { }
    QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer&) const override { return {}; }
    QString filePathForBinderDocument(const PLMBinderDocumentPointer&) const override { return {}; }
    void setHasChanges() override { }
    QList<std::pair<qint64, QString>> labelEntries() const override { return {{-1, QStringLiteral("No Label")}}; }
    QList<std::pair<qint64, QString>> statusEntries() const override { return {{-1, QStringLiteral("No Status")}}; }
    void setLabelOfBinderDocument(const QString&, qint64) override { }
    void setStatusOfBinderDocument(const QString&, qint64) override { }
    void setIncludeInCompileOfBinderDocument(const QString&, bool) override { }
    void markBinderDocumentHasChanges(const PLMBinderDocumentPointer&, quint64) override { }
    bool binderDocumentHasComments(const PLMBinderDocumentPointer&) const override { return false; }
    bool binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer&) const override { return false; }
    bool projectHasProjectBookmarks() const override { return false; }
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override { return item.title(); }
    const void* notificationObject() const override { return this; }
};
