#pragma once

#include "app/script/JXScreenplayEditorHelper.h"
#include "app/texteditor/PLMTextEditorController.h"

// What the text editor's screenplay helper asks of it: the text a Tab inserts, and where new phrases go.
class PLMTextEditorController::ScreenplayDelegate : public JXScreenplayTextHelperDelegate {
public:
    explicit ScreenplayDelegate(PLMTextEditorController& editor);
    std::optional<QString> screenplayTextHelper_willInsertStringOnTab(
        JXScreenplayEditorHelper& helper, const QString& string) override;
    bool screenplayTextHelperTakesNewPhrases(JXScreenplayEditorHelper& helper) override;
    void screenplayTextHelper_didReceiveNewPhraseForScriptAutoCompleteList_elementTag(
        JXScreenplayEditorHelper& helper, const QString& phrase, qint64 elementTag) override;

private:
    PLMTextEditorController& m_editor;
};
