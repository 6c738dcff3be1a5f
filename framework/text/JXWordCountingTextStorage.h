#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/TextStorage.h"

// The plain concrete text storage: its characters and attributes are the platform storage's own, and every
// edit reaches the text system through it (characters: the change in length; attributes: none). It counts
// no words; the editors' storage, JXTextStorage, does.
class JX_EXPORT JXWordCountingTextStorage : public platform::TextStorage {
public:
    JXWordCountingTextStorage();
    explicit JXWordCountingTextStorage(const QString& string);
    JXWordCountingTextStorage(const QString& string, const platform::Attributes& attributes);
    explicit JXWordCountingTextStorage(const platform::AttributedString& attributedString);
    ~JXWordCountingTextStorage() override;
};
