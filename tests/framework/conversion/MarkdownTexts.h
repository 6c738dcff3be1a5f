#pragma once

#include "platform/text/MutableAttributedString.h"

#include <QString>

// Rich text written as short markup for tables of cases: "<b>", "<i>" and "<bi>" for bold, italic and both
// (font traits of Helvetica 12), "<u1>", "<u2>" and "<u9>" for single, thick and double underline; a tag
// closes with "</>". Tags do not nest.
namespace markdowntexts {

platform::MutableAttributedString rich(const QString& markup);
// The same markup read back from a text's fonts and underlines.
QString describe(const platform::AttributedString& text);

} // namespace markdowntexts
