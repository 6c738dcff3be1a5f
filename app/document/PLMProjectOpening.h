#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <memory>

class PLMMainDocument;
class PLMProgressPanel;
class QUrl;

namespace platform {
class XMLElement;
struct Error;
} // namespace platform

// The opening of one project document: the package and its surroundings checked in a fixed order, the lock
// taken, older projects brought up to date, the index and the side files read into the document, and the
// loading panel shown while a large project opens. The project document owns one. It reads into the document's
// own fields, so its members are defined with the document's opening (PLMMainDocumentOpening.cpp).
class PLM_EXPORT PLMProjectOpening {
public:
    explicit PLMProjectOpening(PLMMainDocument& document);
    ~PLMProjectOpening();
    PLMProjectOpening(const PLMProjectOpening&) = delete;
    PLMProjectOpening& operator=(const PLMProjectOpening&) = delete;

    // Every failure after the lock was taken removes it again.
    bool readProject(const QUrl& url, const QString& type, platform::Error* error);

    // The loading panel shown while a large project opens (null until it was needed).
    PLMProgressPanel* loadingPanel() const { return m_loadingPanel.get(); }
    void updateLoadingProgressWithIncrement(double amount);

private:
    // The index and the UI state into the document's fields (may raise for corrupt data).
    void readProjectData(const platform::XMLElement& root, const QString& projectPath, bool fromTemplate);
    void showLoadingPanel(const QString& projectName);
    void closeLoadingPanel();

    PLMMainDocument& m_document;
    std::unique_ptr<PLMProgressPanel> m_loadingPanel;
};
