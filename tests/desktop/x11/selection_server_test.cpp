// Kopino's side of the clipboard as another program meets it: the formats it serves, transfers
// in pieces whose requestor gave up, and requests made in the name of Kopino's own windows.
// The serving connection and the requestor's are both the test's own; the test runs both sides.
#include <gtest/gtest.h>
#include <poll.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/x11/display_x11.h"
#include "desktop/latin1_text.h"
#include "desktop/x11/selection_atoms_x11.h"
#include "desktop/x11/selection_server_x11.h"

#include <X11/Xatom.h>

namespace kopino::desktop::x11 {
namespace {

using namespace std::chrono_literals;

constexpr auto kSilence = 1000ms;

struct Property {
  Atom type = None;
  std::string bytes;  // 32-bit items as the longs Xlib hands out
};

class SelectionServerTest : public ::testing::Test {
 protected:
  SelectionServerTest() {
    XSetSelectionOwner(serving_.get(), atoms_.clipboard, owner_.id(), CurrentTime);
    XSync(serving_.get(), False);
  }

  // Asks for `target` into `property` of `requestor` (ours unless named), serving the request;
  // the answer's property (None: refused).
  Atom Ask(const char* target, Atom property, ::Window requestor = None) {
    if (requestor == None) requestor = requestor_.id();
    const Atom target_atom = Intern(asking_.get(), target);
    XConvertSelection(asking_.get(), atoms_.clipboard, target_atom, property, requestor,
                      CurrentTime);
    XFlush(asking_.get());
    if (requestor != requestor_.id()) return None;
    return AwaitRequestorEvent([&](const XEvent& event) {
             return event.type == SelectionNotify && event.xselection.target == target_atom;
           })
        .xselection.property;
  }

  // Runs the serving side until the requestor has the event `wanted` picks; the requestor's
  // other events are kept in `seen_`.
  template <typename Wanted>
  XEvent AwaitRequestorEvent(Wanted wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      Serve();
      while (XPending(asking_.get()) > 0) {
        XEvent event;
        XNextEvent(asking_.get(), &event);
        if (wanted(event)) return event;
        seen_.push_back(event);
      }
      pollfd sockets[] = {{ConnectionNumber(serving_.get()), POLLIN, 0},
                          {ConnectionNumber(asking_.get()), POLLIN, 0}};
      poll(sockets, 2, 50);
    }
    ADD_FAILURE() << "the requestor waited in vain";
    return XEvent{};
  }

  void Serve() {
    while (XPending(serving_.get()) > 0) {
      XEvent event;
      XNextEvent(serving_.get(), &event);
      if (event.type == SelectionRequest) {
        server_.Answer(event.xselectionrequest, text_, 0);
      } else {
        server_.Handle(event);
      }
    }
  }

  Property Read(::Window window, Atom property, bool remove) {
    Property read;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(asking_.get(), window, property, 0, 1 << 24, remove ? True : False,
                       AnyPropertyType, &read.type, &format, &items, &left, &data);
    if (data) {
      const std::size_t unit = format == 32 ? sizeof(long) : format / 8;
      read.bytes.assign(reinterpret_cast<const char*>(data), items * unit);
      XFree(data);
    }
    XFlush(asking_.get());
    return read;
  }

  // Starts a transfer in pieces into `property` and takes its first piece, leaving it there.
  void StartTransfer(Atom property) {
    ASSERT_EQ(Ask("UTF8_STRING", property), property);
    ASSERT_EQ(Read(requestor_.id(), property, false).type, atoms_.incr);
    XDeleteProperty(asking_.get(), requestor_.id(), property);
    XFlush(asking_.get());
    AwaitNewValue(property);
    ASSERT_EQ(Read(requestor_.id(), property, false).type, atoms_.utf8_string);
  }

  void AwaitNewValue(Atom property) {
    AwaitRequestorEvent([&](const XEvent& event) {
      return event.type == PropertyNotify && event.xproperty.atom == property &&
             event.xproperty.state == PropertyNewValue;
    });
  }

  // The requestor's answer to a later request has arrived: whatever Kopino did before it
  // answered is in `seen_` by now. True when it wrote `property` meanwhile.
  bool WroteMeanwhile(Atom property) {
    seen_.clear();
    EXPECT_EQ(Ask("TIMESTAMP", barrier_), barrier_);
    for (const XEvent& event : seen_) {
      if (event.type == PropertyNotify && event.xproperty.atom == property &&
          event.xproperty.state == PropertyNewValue) {
        return true;
      }
    }
    return false;
  }

  DisplayPtr serving_ = OpenDisplay();
  SelectionAtoms atoms_{serving_.get()};
  HiddenWindow owner_{serving_.get(), NoEventMask};
  SelectionServer server_{serving_.get(), atoms_, owner_.id(), kSilence};
  std::shared_ptr<const std::string> text_ =
      std::make_shared<const std::string>(std::string(1 << 20, 'x'));
  DisplayPtr asking_ = OpenDisplay();
  HiddenWindow requestor_{asking_.get(), PropertyChangeMask};
  Atom property_ = Intern(asking_.get(), "TEST_ANSWER");
  Atom barrier_ = Intern(asking_.get(), "TEST_BARRIER");
  std::vector<XEvent> seen_;
};

TEST_F(SelectionServerTest, ATransferWhoseRequestorFellSilentIsDropped) {
  StartTransfer(property_);
  // Silent for longer than the server waits, by the X server's clock.
  std::this_thread::sleep_for(kSilence + 500ms);
  XDeleteProperty(asking_.get(), requestor_.id(), property_);
  XFlush(asking_.get());
  EXPECT_FALSE(WroteMeanwhile(property_)) << "a piece followed the silence";
  EXPECT_FALSE(server_.Transferring());
}

TEST_F(SelectionServerTest, ATransferGoesOnWhileItsRequestorKeepsUp) {
  StartTransfer(property_);
  std::string received = Read(requestor_.id(), property_, true).bytes;
  for (;;) {
    AwaitNewValue(property_);
    const std::string piece = Read(requestor_.id(), property_, true).bytes;
    if (piece.empty()) break;
    received += piece;
  }
  EXPECT_EQ(received.size(), text_->size());
  EXPECT_FALSE(server_.Transferring());
}

TEST_F(SelectionServerTest, ALaterRequestIntoThePropertyIsNeverServedFromAnEarlierTransfer) {
  ASSERT_EQ(Ask("UTF8_STRING", property_), property_);
  ASSERT_EQ(Read(requestor_.id(), property_, false).type, atoms_.incr);
  // The requestor gives up on that transfer and asks again, for something small, into the
  // same property; it reads the answer and deletes it, as requestors do.
  ASSERT_EQ(Ask("TIMESTAMP", property_), property_);
  EXPECT_EQ(Read(requestor_.id(), property_, true).type, Atom{XA_INTEGER});
  EXPECT_FALSE(WroteMeanwhile(property_)) << "a piece of the earlier text followed";
}

TEST_F(SelectionServerTest, RequestsInTheNameOfTheOwnersWindowAreRefused) {
  for (const std::size_t size : {std::size_t{5}, std::size_t{1} << 20}) {
    text_ = std::make_shared<const std::string>(std::string(size, 'x'));
    Ask("UTF8_STRING", property_, owner_.id());
    WroteMeanwhile(property_);  // the request above is handled by now
    EXPECT_EQ(Read(owner_.id(), property_, false).type, Atom{None}) << size << " bytes";
    EXPECT_FALSE(server_.Transferring()) << size << " bytes";
  }
}

// --- The text in each format a program may ask for.

struct Format {
  const char* target;
  const char* type;
  std::string bytes;
};

class SelectionFormats : public SelectionServerTest,
                         public ::testing::WithParamInterface<Format> {};

TEST_P(SelectionFormats, TheTextIsServedInTheFormatAskedFor) {
  text_ = std::make_shared<const std::string>("café 日本 😀");
  const Format& format = GetParam();
  ASSERT_EQ(Ask(format.target, property_), property_) << format.target << " refused";
  const Property answer = Read(requestor_.id(), property_, true);
  EXPECT_EQ(answer.type, Intern(asking_.get(), format.type));
  EXPECT_EQ(answer.bytes, format.bytes);
}

INSTANTIATE_TEST_SUITE_P(Targets, SelectionFormats,
                         ::testing::Values(Format{"UTF8_STRING", "UTF8_STRING", "café 日本 😀"},
                                           Format{"text/plain;charset=utf-8",
                                                  "text/plain;charset=utf-8", "café 日本 😀"},
                                           // TEXT leaves the type to the owner.
                                           Format{"TEXT", "UTF8_STRING", "café 日本 😀"},
                                           Format{"STRING", "STRING", "caf\xE9 ?? ?"},
                                           // Without a charset, text/plain is US-ASCII.
                                           Format{"text/plain", "text/plain", "caf? ?? ?"}),
                         [](const auto& info) {
                           std::string name = info.param.target;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(SelectionServerTest, TargetsListsEveryTextFormat) {
  ASSERT_EQ(Ask("TARGETS", property_), property_);
  const Property answer = Read(requestor_.id(), property_, true);
  std::vector<std::string> names;
  for (std::size_t at = 0; at + sizeof(long) <= answer.bytes.size(); at += sizeof(long)) {
    long atom = 0;
    std::memcpy(&atom, answer.bytes.data() + at, sizeof atom);
    char* name = XGetAtomName(asking_.get(), static_cast<Atom>(atom));
    names.emplace_back(name);
    XFree(name);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING",
                                      "text/plain;charset=utf-8", "TEXT", "STRING", "text/plain"}));
}

// Clipboard managers fetch every target at once: each pair's property gets its answer, and the
// refused ones are marked None in the list.
TEST_F(SelectionServerTest, MultipleConvertsEachPairAndMarksTheRefusedOnes) {
  text_ = std::make_shared<const std::string>("café");
  Display* display = asking_.get();
  const Atom utf8 = Intern(display, "TEST_UTF8"), png = Intern(display, "TEST_PNG"),
             latin1 = Intern(display, "TEST_LATIN1");
  const long pairs[] = {static_cast<long>(Intern(display, "UTF8_STRING")),
                        static_cast<long>(utf8),
                        static_cast<long>(Intern(display, "image/png")),
                        static_cast<long>(png),
                        static_cast<long>(XA_STRING),
                        static_cast<long>(latin1)};
  XChangeProperty(display, requestor_.id(), property_, Intern(display, "ATOM_PAIR"), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(pairs), 6);
  ASSERT_EQ(Ask("MULTIPLE", property_), property_);
  const Property answer = Read(requestor_.id(), property_, true);
  std::vector<long> answered(answer.bytes.size() / sizeof(long));
  std::memcpy(answered.data(), answer.bytes.data(), answered.size() * sizeof(long));
  EXPECT_EQ(answered, (std::vector<long>{pairs[0], pairs[1], pairs[2], None, pairs[4], pairs[5]}));
  EXPECT_EQ(Read(requestor_.id(), utf8, true).bytes, "café");
  EXPECT_EQ(Read(requestor_.id(), png, true).type, Atom{None});
  EXPECT_EQ(Read(requestor_.id(), latin1, true).bytes, "caf\xE9");
}

// --- The narrow renderings, byte by byte.

struct Narrowing {
  const char* name;
  std::string utf8;
  std::string latin1;
  std::string ascii;
};

class Narrowings : public ::testing::TestWithParam<Narrowing> {};

TEST_P(Narrowings, EachCharacterBeyondTheCharsetIsOneQuestionMark) {
  EXPECT_EQ(NarrowFromUtf8(GetParam().utf8, kLatin1Ceiling), GetParam().latin1);
  EXPECT_EQ(NarrowFromUtf8(GetParam().utf8, kAsciiCeiling), GetParam().ascii);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Narrowings,
    ::testing::Values(Narrowing{"ascii", "a+b\n", "a+b\n", "a+b\n"},
                      Narrowing{"latin1_edges", "\xC2\x80\xC3\xBF\xC4\x80", "\x80\xFF?", "???"},
                      Narrowing{"four_byte_character", "x😀y", "x?y", "x?y"},
                      // Bytes of no valid sequence: one mark each, and what follows survives.
                      Narrowing{"stray_continuation", "a\x80z", "a?z", "a?z"},
                      Narrowing{"overlong", "\xC0\xAFz", "??z", "??z"},
                      Narrowing{"cut_short", "a\xE6\x97", "a??", "a??"},
                      // A lone surrogate is one character, as on Windows.
                      Narrowing{"surrogate", "\xED\xA0\x80!", "?!", "?!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::x11
