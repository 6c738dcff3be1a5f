#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// A saved web page with the resources it uses, read from a web archive (a property list with
// "WebMainResource" and "WebSubresources") or from MHTML (a "multipart/related" message). The media viewer
// shows it from these bytes alone: nothing is fetched from the network or read from disk.
struct PLM_EXPORT PLMWebArchiveResource {
    QByteArray data;
    QString mimeType;
    QString textEncodingName;
    QUrl url;
};

class PLM_EXPORT PLMWebArchive {
public:
    // Nothing when the bytes are no archive of that kind or have no main resource.
    static std::optional<PLMWebArchive> fromWebArchiveData(const QByteArray& bytes);
    static std::optional<PLMWebArchive> fromMHTMLData(const QByteArray& bytes);
    // By the file's extension: "webarchive" or "mht"/"mhtml"; nothing for other extensions or unreadable files.
    static std::optional<PLMWebArchive> fromFile(const QString& path);

    const PLMWebArchiveResource& mainResource() const { return m_mainResource; }
    // The resource the address names: the main resource or a subresource; nullptr when the archive has none.
    const PLMWebArchiveResource* resourceForURL(const QUrl& url) const;
    // The main resource's text, decoded by its text encoding (UTF-8 when none or unknown).
    QString mainResourceText() const;
    // The main resource read as text. Its pictures come only from the archive's own resources: the address
    // the archive claims for itself may name any folder of this machine.
    std::optional<platform::AttributedString> mainResourceAttributedText() const;
    qsizetype subresourceCount() const { return m_subresources.size(); }
    QList<PLMWebArchiveResource> subresources() const { return m_subresources.values(); }

private:
    void addSubresource(PLMWebArchiveResource resource);
    PLMWebArchiveResource m_mainResource;
    QHash<QString, PLMWebArchiveResource> m_subresources;
};
