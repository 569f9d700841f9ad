// The clipboard's changes while watched, each delivered to the change handler from the main
// loop, one at a time: a handler may open a box whose loop brings the queue back to deliver
// the next one.
#pragma once

#include <functional>

namespace kopino::desktop::linux_desktop {

class ChangeQueue {
 public:
  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // Stopping drops the changes not delivered yet.
  void Watch(bool on) {
    watching_ = on;
    if (!on) due_ = 0;
  }
  bool watching() const { return watching_; }

  // One change, counted while watched.
  void Add() {
    if (watching_) ++due_;
  }
  bool due() const { return due_ > 0; }
  void Deliver() {
    while (due_ > 0) {
      --due_;
      if (handler_) handler_();
    }
  }

 private:
  std::function<void()> handler_;
  bool watching_ = false;
  int due_ = 0;
};

}  // namespace kopino::desktop::linux_desktop
