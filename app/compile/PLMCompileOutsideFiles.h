#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "app/compile/PLMCompileImageAndIncludeTags.h"
#include "app/compile/PLMCompileItemList.h"
#include "platform/text/AttributedString.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// The files outside the project's package that a compile's texts name (image and include tags, linked
// pictures, items whose files are links leading out): the one question a compile asks about them, its
// answers, and what the compile left out of the output and why.
class PLM_EXPORT PLMCompileOutsideFiles : public PLMCompileImageAndIncludeTags::TaggedFiles {
public:
    // What the outside files ask of the compile they serve, at the moment they need it.
    struct Hooks {
        // The item a cover choice names.
        std::function<PLMBinderDocumentPointer(const QString& choice)> coverBinderDocumentForChoice;
    };

    // settings and document: the compile's output type, options and project as they stand at each call (the
    // compile's own, which outlive the outside files).
    PLMCompileOutsideFiles(PLMCompileCurrentSettings settings, PLMProjectPort* const& document, Hooks hooks);

    // Files that image and include tags name outside the project's package are used only once the user
    // agrees, asked once per compile (previews and statistics compiles never use them).
    void setAllowsFilesOutsideProject(std::optional<bool> allowed) { m_allowsFilesOutsideProject = allowed; }
    std::optional<bool> allowsFilesOutsideProject() const { return m_allowsFilesOutsideProject; }
    // Whether a file a tag names may be used: inside the project's package, or agreed to (asking when due).
    bool mayUseTaggedFile(const QString& path) override;
    // Whether the path (links resolved) lies inside the project's package.
    bool isInsideProjectPackage(const QString& path) const;
    // Whether the output may take in the files outside the package that its text names (image links a
    // converter embeds): the answer of this compile's question when it was asked, else asked now.
    bool mayUseFilesOutsideProject(const QStringList& paths);
    // A compile asks (asks set) about the files outside the project that the items' texts name, once, before
    // it uses any; the answer holds until the end. It begins (noting the cover's file when that leads
    // outside), notes those of each item's texts, and asks about all it noted before it uses the first.
    void beginAskingAboutFilesOutsideProject(bool asks);
    // Notes the files outside the project that the item's texts name; true when one was not noted before.
    bool noteFilesOutsideProjectInTextsOfBinderDocument(const PLMBinderDocumentPointer& item);
    bool hasNotedFilesOutsideProject() const { return !m_filesOutsideProjectToAskAbout.isEmpty(); }
    void askAboutNotedFilesOutsideProject();
    void endAskingAboutFilesOutsideProject();
    QStringList taggedFilesOutsideProjectInText(const QString& text) const;
    // Whether the compile may read the item's content file when it is a link leading outside the package (an
    // image item of a received project): the answer this compile's question gave for it, else the one answer
    // while the compile asks, else no. True for a file inside.
    bool mayUseContentOfBinderDocument(const PLMBinderDocumentPointer& item);
    // What the compile left out of the output and why (texts linked outside the package, pictures that cannot
    // be read), one line each, for the alert after the file is written; cleared when a compile starts.
    const QStringList& leftOutOfOutput() const { return m_leftOutOfOutput; }
    void clearLeftOutOfOutput() { m_leftOutOfOutput.clear(); }
    void noteLeftOutOfOutput(const QString& line);
    // Names a picture no decoder takes on, with the compiled item whose text holds it at the index.
    void noteUnreadablePictureInText(const QString& name, const platform::AttributedString& text, qsizetype index);
    // The file outside the package that the item's text (or notes) file leads to through a link; empty when
    // it stays inside or is missing.
    QString outsideTargetOfTextFile(const PLMBinderDocumentPointer& item, bool notes) const;

private:
    // Asks once whether the files named may be used.
    bool askToUseFilesOutsideProject(const QStringList& paths);
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    PLMBinderTree* binderController() const;

    PLMCompileCurrentSettings m_settings;
    PLMProjectPort* const& m_mainDocument;
    Hooks m_hooks;
    std::optional<bool> m_allowsFilesOutsideProject;
    bool m_asksAboutFilesOutsideProject = false;
    // The outside files this compile's question named, with its answer; kept after the loop for the covers.
    QHash<QString, bool> m_answeredFilesOutsideProject;
    // Noted since the compile began, in the order found, not asked about yet.
    QStringList m_filesOutsideProjectToAskAbout;
    QStringList m_leftOutOfOutput;
};
