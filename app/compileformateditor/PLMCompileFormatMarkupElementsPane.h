#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <QStringList>
#include <memory>

class QComboBox;

// The elements pane of markup outputs ("HTML Elements", "MultiMarkdown Options" or "Pandoc Options"): which
// compile styles become block quotes, code blocks, code spans, captions and page titles, and the MultiMarkdown
// and Pandoc switches.
class PLM_EXPORT PLMCompileFormatMarkupElementsPane : public PLMCompileFormatOptionsPane {
public:
    // The keys of the five style pop-ups, in the order of the pane; only the code span takes character styles.
    static const QStringList& styleKeys();
    static bool takesCharacterStyles(const QString& key);

    explicit PLMCompileFormatMarkupElementsPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatMarkupElementsPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void formatDidLoad() override { updateMMDStylePopUps(); }
    void paneDidShow() override { updateMMDStylePopUps(); }
    void formatStylesDidChange() override { updateMMDStylePopUps(); }

    // Rebuilds the pop-ups from the format's styles; an identifier that names no style of the offered kind is
    // dropped from the options.
    void updateMMDStylePopUps();
    // The pop-up's chosen entry: a style's identifier is stored, the entry for none removes the key.
    void changeStyle(const QString& key, int index);
    QComboBox* stylePopUp(const QString& key) const;

private:
    bool m_updating = false;
};
