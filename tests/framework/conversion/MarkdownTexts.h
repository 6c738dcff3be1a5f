#pragma once

#include "platform/text/MutableAttributedString.h"

#include <QJsonArray>
#include <QString>
#include <optional>

// Rich text written as short markup for tables of cases: "<b>", "<i>" and "<bi>" for bold, italic and both
// (font traits of Helvetica 12), "<u1>", "<u2>" and "<u9>" for single, thick and double underline; a tag
// closes with "</>". Tags do not nest.
namespace markdowntexts {

platform::MutableAttributedString rich(const QString& markup);
// The same markup read back from a text's fonts and underlines.
QString describe(const platform::AttributedString& text);

// The blocks of pandoc's JSON for the Markdown (pandoc -f markdown -t json); nothing, with the failure
// reported to the running test, when pandoc fails.
std::optional<QJsonArray> pandocBlocks(const QString& markdown);

} // namespace markdowntexts
