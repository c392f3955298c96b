/*
 * Decides whether the terminal can carry the editor and notes the signals that end it. The refusal
 * check takes its facts as arguments; the overload without any asks the system for them.
 */
#include "ui/editor_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace orv {

namespace {

volatile std::sig_atomic_t endSignal = 0;

// Keeps the first signal; later ones do not replace it. Writing a sig_atomic_t is all a handler
// may surely do here.
void NoteSignal(int signal) {
  if (endSignal == 0) endSignal = signal;
}

std::string SizeText(const TerminalSize& size) {
  return std::to_string(size.columns) + " by " + std::to_string(size.rows);
}

}  // namespace

std::optional<TerminalSize> CurrentTerminalSize() {
  for (int fd : {STDOUT_FILENO, STDIN_FILENO}) {
    winsize size{};
    // A size of 0 counts as no answer, so the next descriptor is tried.
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      return TerminalSize{size.ws_col, size.ws_row};
    }
  }
  return std::nullopt;
}

std::optional<std::string> TerminalRefusal(bool inputIsTerminal, std::optional<TerminalSize> size) {
  if (!inputIsTerminal) {
    return std::string("orv: the configuration editor needs a terminal; standard input is not one");
  }
  // An unknown size is no reason to refuse.
  if (size && !LargeEnough(*size)) {
    return "orv: the configuration editor needs a terminal of " +
           SizeText({kEditorColumns, kEditorRows}) + " characters; this one has " + SizeText(*size);
  }
  return std::nullopt;
}

std::optional<std::string> TerminalRefusal() {
  return TerminalRefusal(isatty(STDIN_FILENO) == 1, CurrentTerminalSize());
}

std::string TooSmallNotice(const TerminalSize& size) {
  return "\x03The editor needs a screen of " + SizeText({kEditorColumns, kEditorRows}) +
         ".\n\x03This one has " + SizeText(size) + ".";
}

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART, a blocking call may return early with EINTR.
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(signal, &action, nullptr);
}

int EndSignal() {
  return endSignal;
}

}  // namespace orv
