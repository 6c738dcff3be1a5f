#include "app/document/PLMDocumentProjectUpdateHost.h"

#include "app/document/PLMSnapshotSearchIndexes.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "framework/controls/PLMProgressPanel.h"

namespace {

class DocumentProjectUpdatePanel final : public PLMProjectUpdatePanel {
public:
    void setTitle(const QString& title) override { m_panel.setTitle(title); }
    void setMessage(const QString& message) override { m_panel.setMessage(message); }
    QString message() const override { return m_panel.message(); }
    void setDetail(const QString& detail) override { m_panel.setDetail(detail); }
    void setIndeterminate() override { m_panel.setDeterminate(false); }
    void begin() override { m_panel.begin(); }
    void draw() override { m_panel.draw(); }
    void runOnce() override { m_panel.runOnce(); }
    void end() override { m_panel.end(); }
    bool isRunning() const override { return m_panel.isRunning(); }

private:
    PLMProgressPanel m_panel;
};

// Installed while the libraries load, so that every converter, the shared one and those tools make, has it.
const bool documentProjectUpdateHostInstalled = [] {
    PLMProjectUpdateHost::installed() = documentProjectUpdateHost();
    return true;
}();

} // namespace

const PLMProjectUpdateHost& documentProjectUpdateHost()
{
    static const PLMProjectUpdateHost host {
        [](const QString& projectPath, platform::Error* error) {
            return PLMProjectSavingPort::
                plumXMLFileExistsRestoringFromBackupIfNecessaryForProjectAtPath_resolveConflictsAutomatically_error(
                    projectPath, true, error);
        },
        [] { return std::unique_ptr<PLMProjectUpdatePanel>(std::make_unique<DocumentProjectUpdatePanel>()); },
        [](const QString& projectPath, bool forceRebuild) {
            PLMSnapshotSearchIndexes::createSnapshotSearchIndexesIfNecessaryForAllDocumentsInProjectAtPath_forceRebuild(
                projectPath, forceRebuild);
        }};
    return host;
}

// The shared converter is defined beside the host, so that a program linking the libraries statically keeps
// the host's installation together with the converter the document uses.
PLMOldFileFormatConverter& PLMOldFileFormatConverter::sharedProjectConverter()
{
    (void)documentProjectUpdateHostInstalled;
    // Lives until the program ends.
    static PLMOldFileFormatConverter* const converter = new PLMOldFileFormatConverter;
    return *converter;
}
