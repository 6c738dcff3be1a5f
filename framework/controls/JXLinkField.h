#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

class QMenu;

// A one-line label showing a link: underlined in the link colour, centred (or cut at its end when too wide),
// opened in the default browser on a click, with a pointing hand over it and a context menu that copies it.
// Disabled, it shows plain text and passes clicks on.
class JX_EXPORT JXLinkField : public QWidget {
    Q_OBJECT
public:
    // A new field shows the program's web address (JXBundleWebAddressKey of the application's information),
    // or nothing when it has none.
    explicit JXLinkField(QWidget* parent = nullptr);

    QString stringValue() const { return m_stringValue; }
    // Without a URL yet (and not disabled), the URL becomes the percent-escaped text.
    void setStringValue(const QString& text);
    QUrl URL() const { return m_url; }
    // Without a text yet, the text becomes the URL's full form.
    void setURL(const QUrl& url);
    // Unset: the system font of size 11.
    std::optional<QFont> font() const { return m_font; }
    void setFont(const std::optional<QFont>& font);
    bool isLinkDisabled() const { return m_linkDisabled; }
    void setLinkDisabled(bool disabled);

    platform::Attributes linkAttributes() const;
    // Where the link text is drawn; empty without a text or URL.
    QRectF linkRect() const;
    // The context menu ("Copy Link"), or nullptr when the field has nothing to copy or is disabled.
    std::unique_ptr<QMenu> menuForEvent();
    // Puts the URL (as a URI list) and the text on the clipboard.
    void copyLink();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString shownText() const;
    void updateCursor(QPointF position);
    QString m_stringValue;
    QUrl m_url;
    std::optional<QFont> m_font;
    bool m_linkDisabled = false;
};
