/*
 * Each constructor hands its text and attributes straight to platform::TextStorage and the class
 * adds no state, so contents and editing behaviour are those of the base class.
 */
#include "framework/text/JXWordCountingTextStorage.h"

JXWordCountingTextStorage::JXWordCountingTextStorage() = default;

JXWordCountingTextStorage::JXWordCountingTextStorage(const QString& string)
    : platform::TextStorage(string)
{
}

JXWordCountingTextStorage::JXWordCountingTextStorage(const QString& string, const platform::Attributes& attributes)
    : platform::TextStorage(string, attributes)
{
}

JXWordCountingTextStorage::JXWordCountingTextStorage(const platform::AttributedString& attributedString)
    : platform::TextStorage(attributedString)
{
}

JXWordCountingTextStorage::~JXWordCountingTextStorage() = default;
