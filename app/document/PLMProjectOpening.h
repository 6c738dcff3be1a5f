#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectLoadingPort.h"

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
// loading panel shown while a large project opens. The project document owns one; it reads into the
// document's own fields.
class PLM_EXPORT PLMProjectOpening : public PLMProjectLoadingPort {
public:
    explicit PLMProjectOpening(PLMMainDocument& document);
    ~PLMProjectOpening() override;
    PLMProjectOpening(const PLMProjectOpening&) = delete;
    PLMProjectOpening& operator=(const PLMProjectOpening&) = delete;

    // Every failure after the lock was taken removes it again.
    bool readProject(const QUrl& url, const QString& type, platform::Error* error);

    // The loading panel shown while a large project opens (null until it was needed).
    PLMProgressPanel* loadingPanel() const { return m_loadingPanel.get(); }
    void updateLoadingProgressWithIncrement(double amount);

    // Set once the opened binder is in place and the window (if any) made; the saves before it keep the
    // index's modification stamp.
    bool hasFinishedLoading() const override { return m_hasFinishedLoading; }
    void setHasFinishedLoading(bool finished) { m_hasFinishedLoading = finished; }
    // While the project window is being made and restored.
    bool isLoadingInterface() const override { return m_loadingInterface; }
    void setLoadingInterface(bool loading) { m_loadingInterface = loading; }

    // A folder of the package: one that a link takes out of the package is none.
    static bool isPackageFolder(const QString& path);
    // The failure of a package without an index that could be read or restored.
    static platform::Error noIndexFileError(const QString& projectPath);

private:
    // The index and the UI state into the document's fields (may raise for corrupt data).
    void readProjectData(const platform::XMLElement& root, const QString& projectPath, bool fromTemplate);
    void showLoadingPanel(const QString& projectName);
    void closeLoadingPanel();

    PLMMainDocument& m_document;
    std::unique_ptr<PLMProgressPanel> m_loadingPanel;
    bool m_hasFinishedLoading = false;
    bool m_loadingInterface = false;
};
