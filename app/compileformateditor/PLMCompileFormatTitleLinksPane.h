#pragma once

#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include <memory>

// The "Document Title Links" pane: how links to other sections are written once section titles carry a
// prefix or suffix. Listed while some section layout has one.
class PLM_EXPORT PLMCompileFormatTitleLinksPane : public PLMCompileFormatOptionsPane {
public:
    explicit PLMCompileFormatTitleLinksPane(PLMCompileFormatPaneHost& editor);
    ~PLMCompileFormatTitleLinksPane() override;

    std::unique_ptr<QWidget> makeView() override;
    void paneWasListed() override { updatePrefixAndSuffixOptionsEnabled(); }
    void formatDidLoad() override { updatePrefixAndSuffixOptionsEnabled(); }

    // Sets the UI-state flags "allowsTitlePrefixOnlyOption" and "allowsAllPrefixAndSuffixOptions" and the
    // controls that follow them.
    void updatePrefixAndSuffixOptionsEnabled();
    void changeDocumentTitleLinkSettings() { updatePrefixAndSuffixOptionsEnabled(); }
};
