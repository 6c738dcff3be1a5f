#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/itemviews/PLMCustomMetaDataViewController.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/ports/PLMProjectKeywordsPort.h"

#include <QList>
#include <QPointer>

class PLMProjectKeywordsPort;
class QToolButton;

// The lower part of the inspector's metadata pane: the custom metadata rows and the item's keyword list with
// its buttons (add, pick from the project's keywords, remove, show the keywords panel).
class PLM_EXPORT PLMInspectorKeywordsAndMetaData {
public:
    PLMInspectorKeywordsAndMetaData();
    ~PLMInspectorKeywordsAndMetaData();

    // Made once each; the metadata pane places them in its custom metadata and keywords sections. The
    // keyword controls (add, pick from the project's keywords, remove, show the keywords panel) go in the
    // keywords section's title bar.
    QWidget* makeCustomMetaDataView();
    JXTableView* makeKeywordsTableView();
    QList<QToolButton*> makeKeywordControls(QWidget* parent);
    void setMainDocument(PLMProjectKeywordsPort* document);
    // Ends an edit in progress first.
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    JXTableView* keywordsTableView() const { return m_keywordsTable; }
    PLMKeywordsArrayController& keywordsController() { return m_keywords; }
    PLMCustomMetaDataViewController& customMetaDataController() { return m_customMetaData; }

private:
    PLMKeywordsArrayController m_keywords;
    PLMCustomMetaDataViewController m_customMetaData;
    QPointer<JXTableView> m_keywordsTable;
};
