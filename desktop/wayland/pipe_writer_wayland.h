// Serves our own copies: each reader of our data-control source gets the text written into the
// pipe it sent, from memory, without holding up the main loop. A pipe takes some 64 KiB at a
// time, so a large text goes out piece by piece whenever the pipe has room again; a reader that
// goes away ends its transfer and nothing else.
#pragma once

#include <glib.h>

#include <memory>
#include <string>
#include <vector>

namespace kopino::desktop::wayland {

class PipeWriter {
 public:
  PipeWriter();
  ~PipeWriter();
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

  // Writes `text` into `fd` and closes it; takes `fd` over.
  void Serve(int fd, std::shared_ptr<const std::string> text);

  // The transfers still under way.
  std::size_t pending() const { return transfers_.size(); }

 private:
  struct Transfer {
    PipeWriter* owner;
    int fd;
    std::shared_ptr<const std::string> text;
    std::size_t written = 0;
    guint watch = 0;
  };
  // Writes what the pipe takes; true when the transfer has ended (done or failed).
  static bool WriteSome(Transfer& transfer);
  static gboolean Writable(gint fd, GIOCondition, gpointer transfer);
  void End(Transfer* transfer);

  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace kopino::desktop::wayland
