#include "desktop/wayland/pipe_writer_wayland.h"

#include <errno.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace kopino::desktop::wayland {

PipeWriter::PipeWriter() {
  // A reader that closes its end early must end only its transfer, not the program.
  signal(SIGPIPE, SIG_IGN);
}

PipeWriter::~PipeWriter() {
  for (const auto& transfer : transfers_) {
    if (transfer->watch) g_source_remove(transfer->watch);
    close(transfer->fd);
  }
}

void PipeWriter::Serve(int fd, std::shared_ptr<const std::string> text) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto transfer = std::make_unique<Transfer>(Transfer{this, fd, std::move(text)});
  if (WriteSome(*transfer)) {
    close(fd);
    return;
  }
  transfer->watch = g_unix_fd_add(fd, static_cast<GIOCondition>(G_IO_OUT | G_IO_ERR | G_IO_HUP),
                                  &PipeWriter::Writable, transfer.get());
  transfers_.push_back(std::move(transfer));
}

bool PipeWriter::WriteSome(Transfer& transfer) {
  const std::string& text = *transfer.text;
  while (transfer.written < text.size()) {
    const ssize_t n =
        write(transfer.fd, text.data() + transfer.written, text.size() - transfer.written);
    if (n > 0) {
      transfer.written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return !(n < 0 && errno == EAGAIN);
    }
  }
  return true;
}

gboolean PipeWriter::Writable(gint, GIOCondition, gpointer data) {
  auto* transfer = static_cast<Transfer*>(data);
  if (!WriteSome(*transfer)) return G_SOURCE_CONTINUE;
  transfer->watch = 0;
  transfer->owner->End(transfer);
  return G_SOURCE_REMOVE;
}

void PipeWriter::End(Transfer* transfer) {
  close(transfer->fd);
  std::erase_if(transfers_, [&](const auto& owned) { return owned.get() == transfer; });
}

}  // namespace kopino::desktop::wayland
