// What the chat and memo chains share: the comment this tool writes around
// what it takes out, and edits made all together where a well-formed text
// stays well-formed.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/wide.h"
#include "skin/skin_document.h"
#include "skin/xml_markup.h"

// A stretch a comment can enclose: one holding a comment, a "--" or a
// CDATA section would end the comment early or nest one in it.
bool FitsInComment(platform::WideView range);

// The comment opening this tool writes stands right before `at`, and `at`
// is in a comment opened in markup: that one, or one before it that an
// earlier version's edit of a button commented out already opened.
bool OwnCommentBefore(platform::WideView text, const XmlMarkup& markup, std::size_t at);

// The first `pattern` at or after `from` that stands in markup or opens
// the comment this tool writes around it, which stands in markup.
std::size_t FindInMarkupOrOwnComment(platform::WideView text, const XmlMarkup& markup,
                                     platform::WideView pattern, std::size_t from);

// `first` followed directly by `second` anywhere in the text, markup or not.
bool StandsAnywhere(platform::WideView text, platform::WideView first, platform::WideView second);

// One replacement of a recipe's edit: `count` units at `at` become `with`.
struct TextEdit {
  std::size_t at;
  std::size_t count;
  platform::WideView with;
};

// A recipe makes its edits only where they keep a well-formed text
// well-formed; a text that is not checked (or not well-formed) is the
// messenger's reader's to judge. The edited text goes to `edited`, where
// the recipe takes it from: each of the two is checked once. False, and
// `edited` left alone, when the edits would break the text. The edits, in
// any order, do not overlap.
bool EditWhole(platform::WideView text, std::vector<TextEdit> edits, platform::WideString& edited);

// A chain's edits made in the document: `plan` over its text, whose edited
// text takes the text's place when the plan says `made`.
template <typename Edits>
Edits ApplyPlanned(SkinDocument& document,
                   Edits (*plan)(platform::WideView, platform::WideString&), bool Edits::*made) {
  platform::WideString edited;
  const Edits edits = plan(document.Text(), edited);
  if (edits.*made) document.ReplaceText(std::move(edited));
  return edits;
}
