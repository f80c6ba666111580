// The chat window's recipe: its search chain and its four edits.
#pragma once

#include "platform/wide.h"

class SkinDocument;

// Chat window: one search chain, each step starting where the previous one
// found its anchor, in markup only (see XmlMarkup). Its four edits are made
// all together or not at all: only where the ad button is the first element
// of the wide cell the chain finds, ends with the "/>" it finds, and
// encloses no comment or CDATA section, and only where a well-formed text
// stays well-formed. A text that declares a document type is not edited.
struct ChatEdits {
  // What the text held of this tool's edit before. Without the ticker
  // button none of it counts: a background or a commented button is then
  // the messenger's own.
  bool buttonMade = false;
  bool cellMade = false;
  bool commentMade = false;
  bool alreadyEdited = false;  // all of it: the chain was left out
  // The ticker button after the control outside markup, as versions that
  // searched the plain text could leave it: this tool's edit, the chain
  // left out, and none of it made where it counts.
  bool editedOutsideMarkup = false;
  // The chain's four edits, made now: the button inserted, the cell
  // decorated, the banner commented out (its opening and its end).
  bool chainApplied = false;
};
ChatEdits ApplyChatWindowEdits(SkinDocument& document);

// The same over a text left as it is: the edited text goes to `edited`
// (and only when chainApplied).
ChatEdits PlanChatWindowEdits(platform::WideView text, platform::WideString& edited);

// True when the text holds every edit of the chat chain.
bool ChatWindowIsEdited(platform::WideView text);
