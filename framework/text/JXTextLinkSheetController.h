#pragma once

#include "framework/AppKitExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QButtonGroup;
class QDialog;
class QLabel;
class QLineEdit;

namespace platform {
class TextView;
}

// The row last chosen in the link sheet (integer; absent: the web row).
inline const QString PLMSelectedTextLinkTypeKey = QStringLiteral("PLMSelectedTextLinkType");

// The one sheet with which the user adds a link to the selection of a rich-text view, or points the link
// under the insertion point elsewhere. Four link types: web (row 0, "http://" or "https://"), file (row 1,
// "file://"), e-mail (row 2, "mailto:") and any other address (row 3, typed whole). The sheet starts from the
// link at the selection (or the address on the clipboard, when the selection holds none or one of the
// system's own links) and applies as one undo step named "Link". Main thread.
class JX_EXPORT JXTextLinkSheetController : public QObject {
    Q_OBJECT
public:
    enum LinkType { WebLink = 0, FileLink = 1, EmailLink = 2, OtherLink = 3 };

    static JXTextLinkSheetController& sharedInstance();

    // Fills the sheet for the view and shows it on the view's window; nothing for a view without a window.
    // A sheet still up on another view ends first, as a cancel.
    void orderFrontWithTextView(platform::TextView* textView);

    // The link the fields make: a URL for web, file and e-mail links and for other addresses; the system's own
    // links ("plumlnk://", "plumcmt://") as strings, which keep their identifier's case. Invalid when the
    // text makes no link (an empty field makes none).
    QVariant linkURL() const;
    // The action of the sheet's buttons: tag 1 applies (when the fields make a link; otherwise an alert says
    // so and the sheet stays), any other cancels.
    void closeLinkSheet(qint64 senderTag);
    // The matrix's action: the prefix of the row shows and the row is remembered.
    void changePrefix();
    bool hasPrefixForCurrentMatrixSelection(const QString& text) const;
    QString prefixForCurrentMatrixSelection() const;
    // Fills the fields from a link's text (the type follows its scheme).
    void fillFieldsFromLinkText(const QString& linkText);

    // The sheet's window and fields (made on first use).
    QDialog* window();
    QLineEdit* linkTextField();
    QLabel* prefixTextField();
    int selectedRow() const;
    void selectRow(int row);
    bool usesHTTPS() const { return m_usesHTTPS; }
    platform::TextView* textView() const { return m_textView; }

    // What ending the sheet does with its return code (1 applies): the link goes on the selected ranges, on
    // the whole link under the insertion point, or in as new linked text; the view is forgotten.
    void sheetDidEnd(qint64 returnCode);

private:
    JXTextLinkSheetController() = default;
    void loadWindow();

    QPointer<QDialog> m_window;
    QPointer<QLabel> m_prefixTextField;
    QPointer<QLineEdit> m_linkTextField;
    QPointer<QButtonGroup> m_prefixTypeMatrix;
    QPointer<platform::TextView> m_textView;
    bool m_usesHTTPS = false;
};
