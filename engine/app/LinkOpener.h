#pragma once
// Opening a link with the desktop's handler for it. Only web pages (http, https) and local files
// (file:// or an absolute path) are opened; anything else is refused with a log line, since the
// address ends up in another program. The opener is started directly with the link as its one
// argument, never through a shell, so nothing in the address is ever read as a command.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

struct LinkCheck {
  bool allowed = false;
  std::string link;    // what the opener is given: the address, or a file path made a file:// link
  std::string reason;  // why it was refused
};

// Which links may be opened, and in what form.
LinkCheck CheckLink(std::string_view address);

class LinkOpener {
 public:
  LinkOpener() = default;
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;
  ~LinkOpener();

  // The opener's program (looked up on PATH) and any arguments before the link. Empty: links are
  // logged and not opened (headless runs).
  std::vector<std::string> command{"xdg-open"};

  bool Open(std::string_view address);  // false when refused or the opener cannot be started
  void WaitForOpeners();                // until every opener started so far has ended (tests)

 private:
  void Reap();  // the openers that have ended, so none is left a zombie
  std::vector<pid_t> running_;
};

}  // namespace engine
