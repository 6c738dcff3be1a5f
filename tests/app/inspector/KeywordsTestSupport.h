/*
 * Supplies one project object that the keyword controllers can work on, with helpers that build
 * keywords and item entries and guards that catch alerts and beeps. The controllers reach the root
 * list, the binder items and the undo manager through the port, while requests for searches, UI
 * state or settings sheets end in public fields that the tests read back. The guards replace a
 * shared handler while they live and put the former one back at the end, so nested guards of one
 * kind must end in reverse order.
 */
#pragma once
// A project for the keyword views: the metadata stand-in's real binder tree and undo manager, a real keyword
// model over the project's own root list, and records of what the views asked of the window.
#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/MetadataTestSupport.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"

#include <QHash>

// Both keyword accessors and the model refer to the one list in roots, so an edit made through any
// of them is seen by the others. A test may also assign roots directly, which adds no change mark.
class FakeKeywordsProject : public PLMProjectKeywordsPort {
public:
    const PLMKeywordList& keywords() const override { return roots; }
    QStringList allKeywordStrings() const override { return model.allKeywordStrings(); }
    PLMProjectKeywordsModel& keywordsModel() override { return model; }
    PLMKeywordList& keywordRoots() override { return roots; }
    const void* notificationObject() const override { return document.notificationObject(); }
    platform::UndoManager* undoManager() override { return &document.undo; }
    // Counts instead of setting a flag, so a test can tell no mark, one and two apart.
    void setHasChanges() override { ++changeMarks; }
    PLMBinderDocumentList allBinderDocuments() const override { return document.allItems(); }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override
    {
        return document.itemWithUUID(uuid);
    }
    QString uniqueIdentifier() const override { return identifier; }
    // Fixed for every instance: two fake projects share this name and differ by their notification
    // object. The panel test derives its title and frame name from it.
    QString projectFileName() const override { return QStringLiteral("Novel.plum"); }
    QList<qint64> keywordExpandedItemIDs() const override { return expanded; }
    void setKeywordExpandedItemIDs(const QList<qint64>& identifiers) override { expanded = identifiers; }
    QVariant UIStateForKey(const QString& key) const override { return uiState.value(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override { uiState.insert(key, value); }
    PLMBinderDocumentList currentSelectionIncludingAllEditorDocuments() const override { return selection; }
    void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords) override
    {
        searches.append({searchString, type, multipleKeywords});
    }
    QWidget* projectWindow() const override { return nullptr; }
    PLMKeywordsPanelPort* keywordsPanelCreatingIfNecessary() override { return nullptr; }
    QVariantList customMetaDataList() const override { return fields; }
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& key) override
    {
        // A test may change the fields at any time, so the model adopts the present list before
        // each write. The call is recorded after the real model has stored the values.
        customModel.adoptCustomMetaDataList(fields);
        customModel.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, key);
        storedValues.append({values, key});
    }
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) override
    {
        // Both kinds of settings request go into one list in the order they come, a tab as its
        // number in text and a custom field as its key.
        settingsRequests.append(QString::number(tab));
    }
    void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& key) override
    {
        settingsRequests.append(key);
    }

    struct Search {
        QString text;
        qint64 type;
        bool multiple;
    };
    // Members are initialised in the order of declaration, and both models are built on references
    // to the document or the roots, so these two must stay above them.
    FakeMetadataDocument document;
    PLMKeywordList roots;
    PLMProjectKeywordsModel model {document, roots};
    PLMCustomMetaDataModel customModel {document};
    int changeMarks = 0;
    QString identifier = QStringLiteral("PROJECT-1");
    QList<qint64> expanded;
    QVariantMap uiState;
    PLMBinderDocumentList selection;
    QList<Search> searches;
    QVariantList fields;
    QList<std::pair<QVariantList, QString>> storedValues;
    QStringList settingsRequests;
};

// Takes the identifier as given without looking for duplicates, so the caller keeps the numbers
// distinct within a tree.
inline PLMKeywordPointer makeKeyword(const QString& title, qint64 identifier, const PLMKeywordList& children = {})
{
    PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setTitle(title);
    keyword->setKeywordID(identifier);
    keyword->setKeywordChildren(children);
    return keyword;
}

// Builds the form in which items store keywords, keeping order and duplicates: {3, 1} gives two
// maps, with keywordID 3 and then 1.
inline QVariantList keywordEntries(const QList<qint64>& identifiers)
{
    QVariantList entries;
    for (qint64 identifier : identifiers)
        entries.append(QVariantMap {{QStringLiteral("keywordID"), identifier}});
    return entries;
}

// Answers every alert with the given button (1000 the first) and counts them.
class AlertAnswers {
public:
    explicit AlertAnswers(qint64 button)
    {
        // The presenter captures this object's address, so it must not outlive the object; the
        // destructor takes it out again.
        m_previous = platform::Alert::setPresenter([this, button](const platform::Alert&) {
            ++shown;
            platform::Alert::Response response;
            response.code = button;
            return response;
        });
    }
    ~AlertAnswers() { platform::Alert::setPresenter(std::move(m_previous)); }
    int shown = 0;

private:
    platform::Alert::Presenter m_previous;
};

// Counts beeps while it lives.
class BeepCounter {
public:
    BeepCounter()
    {
        m_previous = platform::setBeepHandler([this] { ++beeps; });
    }
    ~BeepCounter() { platform::setBeepHandler(std::move(m_previous)); }
    int beeps = 0;

private:
    std::function<void()> m_previous;
};
