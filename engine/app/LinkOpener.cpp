/*
 * Turns an address into a checked link and hands it to a separate opener process. CheckLink
 * decides on the text alone whether an address may pass and in what form; Open runs it first, so
 * the spawn only sees an allowed link. The pid of each started opener goes into running_, which
 * Reap empties without blocking on the next Open and in the destructor, while WaitForOpeners
 * blocks until the list is done.
 */
#include "engine/app/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PercentEncode.h"

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, since std::equal reads prefix.size() characters of text without
  // checking.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// A path as a file:// link: everything but the unreserved characters and '/' percent-encoded.
std::string FileLink(std::string_view path) {
  return "file://" + PercentEncode(path, [](unsigned char c) {
           return std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
         });
}

}  // namespace

LinkCheck CheckLink(std::string_view address) {
  LinkCheck check;
  auto refuse = [&](std::string why) {
    check.reason = std::move(why);
    return check;
  };
  if (address.empty()) return refuse("the link is empty");
  // This runs before the path and scheme branches, so a path with a newline is refused too rather
  // than encoded.
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7f) return refuse("the link holds a control character");
  if (address.front() == '/') {  // a path may hold spaces; the link made of it encodes them
    check.allowed = true;
    check.link = FileLink(address);
    return check;
  }
  if (address.find(' ') != std::string_view::npos) return refuse("the link holds a space");
  for (std::string_view scheme : {"https://", "http://"})
    if (StartsWithNoCase(address, scheme)) {
      if (address.size() == scheme.size()) return refuse("the link names no host");
      check.allowed = true;
      check.link = std::string(address);
      return check;
    }
  if (StartsWithNoCase(address, "file://")) {
    // Only local files: file:///path or file://localhost/path.
    std::string_view rest = address.substr(7);
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return refuse("only files on this computer can be opened");
    check.allowed = true;
    check.link = std::string(address);
    return check;
  }
  return refuse("only web pages (http, https) and local files are opened");
}

LinkOpener::~LinkOpener() { Reap(); }

bool LinkOpener::Open(std::string_view address) {
  Reap();
  LinkCheck check = CheckLink(address);
  if (!check.allowed) {
    Log::Warning("Not opening the link '{}': {}", address, check.reason);
    return false;
  }
  if (command.empty()) {
    Log::Info("Link (not opened in this run): {}", check.link);
    return false;
  }
  std::vector<std::string> args = command;
  args.push_back(check.link);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn; the
  // list has to end in a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The opener (and whatever it starts, a browser that outlives us) gets none of our files:
  // no store, no log, no lock of the data folder.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 0 to 2 stay open, so the opener still shares our standard streams.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself; errno is not the place to look.
  if (error != 0) {
    Log::Warning("Cannot open the link '{}': {} could not be started ({})", check.link, command.front(),
                 std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  Log::Info("Opening {}", check.link);
  return true;
}

void LinkOpener::Reap() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG a result of 0 means still running, so the pid stays listed. ECHILD means there
    // is no such child to wait for, so it is dropped.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void LinkOpener::WaitForOpeners() {
  for (pid_t pid : running_) {
    int status = 0;
    // A signal can interrupt the wait before the child ends, so only EINTR repeats it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

}  // namespace engine
