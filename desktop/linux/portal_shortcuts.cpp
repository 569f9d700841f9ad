/*
 * Stores at most one portal session with the current chords and turns its activations into
 * triggers. Bind closes the old session and asks for a new one; the answer comes later, through
 * AwaitResponse, to OnSessionMade, which stores the session and sends the bindings, and from then
 * on OnActivated passes matching activations to `on_trigger_`. `round_` ties an answer to the Bind
 * that asked for it, and `session_` is empty in between, so activations are dropped meanwhile.
 * Answers and activations are D-Bus signals, so they need a running GLib main loop.
 */
#include "desktop/linux/portal_shortcuts.h"

#include <cctype>
#include <memory>
#include <vector>

namespace kopino::desktop::linux_desktop {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";

void Call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
          GVariant* parameters) {
  // No answer is awaited: what the portal does shows in its Response signals.
  g_dbus_connection_call(bus, kPortal, path, interface, method, parameters, nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

// Request and session names are ours to choose, unique for our connection.
std::string NewToken() {
  // One count for the whole process, so two objects on the same connection do not pick the same
  // request path.
  static unsigned tokens = 0;
  return "kopino" + std::to_string(++tokens);
}

}  // namespace

// A Response awaited, kept so that the subscription ends with us.
struct PortalShortcuts::Pending {
  PortalShortcuts* owner;
  guint subscription;
  std::function<void(GVariant*)> on_results;
};

std::string PreferredTrigger(char key) {
  // std::tolower is defined for unsigned char values, hence the inner cast; 'D' gives "CTRL+d" and
  // a digit stays as it is.
  return std::string("CTRL+") + static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
}

PortalShortcuts::PortalShortcuts(GDBusConnection* bus, std::function<void(Trigger)> on_trigger)
    : bus_(static_cast<GDBusConnection*>(g_object_ref(bus))), on_trigger_(std::move(on_trigger)) {
  // Request objects are named after our unique name, without its colon, dots as underscores.
  const char* unique = g_dbus_connection_get_unique_name(bus_);
  // The name ":1.42" becomes "1_42", so the first request's path ends in "/request/1_42/kopino1".
  sender_ = unique && *unique == ':' ? unique + 1 : (unique ? unique : "");
  for (char& c : sender_) {
    if (c == '.') c = '_';
  }
  activated_ = g_dbus_connection_signal_subscribe(bus_, kPortal, kShortcuts, "Activated",
                                                  kPortalPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                  &PortalShortcuts::OnActivated, this, nullptr);
}

PortalShortcuts::~PortalShortcuts() {
  // What is still in the list awaits an answer. Its subscription holds a bare pointer to the
  // entry, so it must end before `pending_` frees the entries.
  for (const auto& pending : pending_) {
    g_dbus_connection_signal_unsubscribe(bus_, pending->subscription);
  }
  g_dbus_connection_signal_unsubscribe(bus_, activated_);
  CloseSession();
  // The Close above is merely queued; this waits until it is written out, as the process may end
  // right after.
  g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
  g_object_unref(bus_);
}

void PortalShortcuts::Bind(std::optional<char> letter, std::optional<char> digit) {
  // Counted even when both chords are left out, so that a session still being made is dropped too.
  // After two quick calls the rounds are 1 and 2: the answer to round 1 finds `round_` at 2, and
  // OnSessionMade closes that session instead of storing it.
  const unsigned round = ++round_;
  letter_ = letter;
  digit_ = digit;
  CloseSession();
  if (!letter && !digit) return;
  const std::string token = NewToken();
  AwaitResponse(token, [this, round](GVariant* results) { OnSessionMade(round, results); });
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "session_handle_token",
                        g_variant_new_string(token.c_str()));
  Call(bus_, kPortalPath, kShortcuts, "CreateSession", g_variant_new("(a{sv})", &options));
}

void PortalShortcuts::OnSessionMade(unsigned round, GVariant* results) {
  GVariant* handle = g_variant_lookup_value(results, "session_handle", nullptr);
  if (!handle) return;
  // A real portal names it as a string, some as an object path.
  const std::string session = g_variant_get_string(handle, nullptr);
  g_variant_unref(handle);
  if (round != round_) {
    // Bind was called again meanwhile: this session is not wanted any more.
    Call(bus_, session.c_str(), "org.freedesktop.portal.Session", "Close", nullptr);
    return;
  }
  session_ = session;
  GVariantBuilder shortcuts;
  g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
  const auto add = [&](const char* id, const char* description, char key) {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&properties, "{sv}", "description", g_variant_new_string(description));
    g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                          g_variant_new_string(PreferredTrigger(key).c_str()));
    // The format's a{sv} takes the builder itself and ends it, so `properties` needs no clearing.
    g_variant_builder_add(&shortcuts, "(sa{sv})", id, &properties);
  };
  if (letter_) add(kSelectShortcut, "Kopino: Select", *letter_);
  if (digit_) add(kFormulaShortcut, "Kopino: formula", *digit_);
  const std::string token = NewToken();
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  Call(bus_, kPortalPath, kShortcuts, "BindShortcuts",
       g_variant_new("(oa(sa{sv})sa{sv})", session_.c_str(), &shortcuts, "", &options));
}

void PortalShortcuts::CloseSession() {
  if (session_.empty()) return;
  Call(bus_, session_.c_str(), "org.freedesktop.portal.Session", "Close", nullptr);
  session_.clear();
}

void PortalShortcuts::AwaitResponse(const std::string& token,
                                    std::function<void(GVariant*)> on_results) {
  const std::string path = std::string(kPortalPath) + "/request/" + sender_ + "/" + token;
  // The entry is made first with subscription 0, because subscribing needs its address and returns
  // the number that the entry then keeps.
  auto pending = std::make_unique<Pending>(Pending{this, 0, std::move(on_results)});
  // Subscribed before the call, so that a quick answer is not missed.
  pending->subscription = g_dbus_connection_signal_subscribe(
      bus_, kPortal, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
         gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        PortalShortcuts& self = *pending->owner;
        guint32 response = 0;
        GVariant* results = nullptr;
        g_variant_get(parameters, "(u@a{sv})", &response, &results);
        // Moved out because the erase below destroys the entry, while the callback must still run
        // after it. The unsubscribe comes before the erase, as it reads the number from the entry.
        const std::function<void(GVariant*)> on_results = std::move(pending->on_results);
        g_dbus_connection_signal_unsubscribe(self.bus_, pending->subscription);
        std::erase_if(self.pending_, [&](const auto& owned) { return owned.get() == pending; });
        // 0: granted; 1: the user cancelled; 2: refused or failed.
        if (response == 0) on_results(results);
        g_variant_unref(results);
      },
      pending.get(), nullptr);
  // The vector holds pointers, so the address given to the subscription stays valid when the
  // vector grows or other entries are erased.
  pending_.push_back(std::move(pending));
}

void PortalShortcuts::OnActivated(GDBusConnection*, const char*, const char*, const char*,
                                  const char*, GVariant* parameters, gpointer data) {
  auto& self = *static_cast<PortalShortcuts*>(data);
  const char* session = nullptr;
  const char* id = nullptr;
  // The & forms borrow the strings from `parameters`, so they are not freed here; the timestamp
  // and the options are skipped.
  g_variant_get(parameters, "(&o&sta{sv})", &session, &id, nullptr, nullptr);
  // Drops activations of a session closed by a later Bind, whose signals may still be on their
  // way.
  if (self.session_.empty() || self.session_ != session) return;
  const std::string_view shortcut = id;
  if (shortcut == kSelectShortcut && self.letter_) {
    self.on_trigger_(Trigger::kSelect);
  } else if (shortcut == kFormulaShortcut && self.digit_) {
    // Only when bound: a portal may still know an earlier binding of it.
    self.on_trigger_(Trigger::kFormula);
  }
}

}  // namespace kopino::desktop::linux_desktop
