#pragma once
// Opens a link with the computer's own handler for it: a web page in the browser, a local file
// in its viewer. Other kinds of links are refused (see engine/app/LinkOpener.h). A member cannot
// share the class's name here, so the operation of that name is Open; LoadURL does the same.

#include <string>

#include "engine/scene/Component.h"

class OpenURL : public engine::Component {
 public:
  bool Open(const std::string& url);  // false when refused or it cannot be opened
  bool LoadURL(const std::string& url) { return Open(url); }
};
