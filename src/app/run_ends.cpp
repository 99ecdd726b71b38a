#include "app/run_ends.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "app/image_exchange.h"
#include "core/run_error.h"
#include "host/host.h"
#include "host/state_folder.h"
#include "journal/session_journal.h"

namespace tavik {

namespace {

constexpr int kEnds[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach only these: the pipe that wakes the event loop
// and the number of the signal that came. The run being watched is kept for
// Qt's message handler, a plain function.
int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t signalled = 0;
std::atomic<const RescueOwners*> watched{nullptr};
std::atomic<bool> rescued{false};
std::atomic<bool> hostEnded{false};
QtMessageHandler previousHandler = nullptr;
// The host program's pipe, set once when the process starts inside it.
int hostPipe = -1;
std::string hostName;

void Wake() {
  const char byte = 1;
  if (wakePipe[1] >= 0) [[maybe_unused]]
    auto ignored = ::write(wakePipe[1], &byte, 1);
}

void OnSignal(int number) {
  signalled = number;
  Wake();
}

// Asks for no events: a pipe still reports its writer gone (POLLHUP), and
// whatever the host sends is left for the host's own library to read.
void WaitForHostEnd(int pipe, int stop) {
  pollfd fds[2] = {{pipe, 0, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL)) return;  // stopped, or no pipe
    if (fds[0].revents & (POLLHUP | POLLERR)) {
      hostEnded = true;
      Wake();
      return;
    }
  }
}

const char* SignalName(int number) {
  switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
}

// Qt says the display connection broke, then ends the process itself.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const RescueOwners* run = watched.load();
  if (run && message.contains("connection broke") && !rescued.exchange(true))
    RescuePainting(*run, "the display connection broke (" + message.toStdString() + ")");
  if (previousHandler) previousHandler(type, context, message);
  else qt_message_output(type, context, message);
}

// Rescues stay private to the user, never in the shared temporary folder.
std::string PrivateStateFolder() {
  std::string why;
  std::string folder = StateFolder(&why);
  if (folder.empty()) throw RunError(errors::DeviceIOError, why);
  return folder;
}

}  // namespace

namespace {

// The line also in the host's own window (GIMP's message), naming who
// speaks; nothing it raises can stop the end.
void SayInHostsWindow(const RescueOwners& owners, const std::string& line) {
  if (!owners.host) return;
  try {
    owners.host->TellInHostsWindow("Tavik " + line);
  } catch (const std::exception&) {  // the line is said on standard error already
  }
}

}  // namespace

void RescuePainting(const RescueOwners& owners, const std::string& why, bool hostThere) {
  if (owners.journal && !owners.journal->HasStroke()) {
    owners.journal->Finish(true);
    const std::string line = why + " before any stroke was painted; nothing is kept.";
    owners.messages.Note(line);
    if (hostThere) SayInHostsWindow(owners, line);
    return;
  }
  std::string kept;
  try {
    if (owners.journal) kept = owners.journal->Rescue(owners.planes);
    else kept = RescueImage(owners.planes, PrivateStateFolder());
  } catch (const std::exception& error) {
    owners.messages.Note(why + "; the painting could not be kept (" + error.what() + ")" +
                         (owners.journal ? "; its journal can still recover it" : ""));
    return;
  }
  std::string line = why + "; the painting is kept in " + kept;
  if (owners.journal && owners.journal->Gimp().InGimp())
    line += ". Running Tavik again on " + owners.journal->Picture() +
            " in GIMP gives it back with its history.";
  else if (owners.journal)
    line += ". tavik --recover " + owners.journal->Id() + " gives it back with its history.";
  // The end leaves no moment for a box, and the display may be gone.
  owners.messages.Note(line);
  if (hostThere) SayInHostsWindow(owners, line);
}

RunEnds::RunEnds(const RescueOwners& owners) : owners_(owners) {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    wakePipe[0] = wakePipe[1] = -1;
  signalled = 0;
  rescued = false;
  hostEnded = false;
  watched = &owners_;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEnds) sigaction(number, &action, nullptr);
  previousHandler = qInstallMessageHandler(OnQtMessage);
  if (wakePipe[0] >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(wakePipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { EndIfSignalled(); });
  }
  WatchHostPipe();
}

void RunEnds::WatchHostPipe() {
  if (hostPipe < 0 || pipe2(stopWatch_, O_CLOEXEC) != 0) return;
  hostWatch_ = std::thread(WaitForHostEnd, hostPipe, stopWatch_[0]);
}

RunEnds::~RunEnds() {
  if (hostWatch_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] auto ignored = ::write(stopWatch_[1], &byte, 1);
    hostWatch_.join();
  }
  for (int fd : stopWatch_)
    if (fd >= 0) ::close(fd);
  notifier_.reset();
  for (int number : kEnds) std::signal(number, SIG_DFL);
  qInstallMessageHandler(previousHandler);
  watched = nullptr;
}

void RunEnds::EndIfSignalled() {
  if (hostEnded) EndWatchedRunAsHostEnded(hostName);
  const int number = signalled;
  if (number == 0) return;
  if (!rescued.exchange(true))
    RescuePainting(owners_, std::string("ended by ") + SignalName(number));
  std::_Exit(128 + number);
}

void EndWatchedRunAsHostEnded(const std::string& host) {
  const RescueOwners* run = watched.load();
  if (!run) return;
  if (!rescued.exchange(true)) RescuePainting(*run, host + " ended while Tavik ran", false);
  std::_Exit(EXIT_FAILURE);
}

void WatchHostPipeOf(int fd, const std::string& host) {
  hostPipe = fd;
  hostName = host;
}

}  // namespace tavik
