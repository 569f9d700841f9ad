// The data-control protocol under either of its two names: ext_data_control_v1 (the standard
// one, preferred) and wlr-data-control-unstable-v1 (wlroots compositors before it). The two
// carry the same requests and events in the same order, so one wrapper drives both: the name
// decides only which interfaces the objects are made with.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string_view>

namespace kopino::desktop::wayland {

// The interfaces of one of the two names.
struct DataControlProtocol {
  const wl_interface* manager;
  const wl_interface* device;
  const wl_interface* source;
  const wl_interface* offer;
  // The highest manager version we speak (the wlr name's version 2 adds the primary selection,
  // which the ext name has from its first).
  std::uint32_t version;
};

const DataControlProtocol& ExtDataControl();
const DataControlProtocol& WlrDataControl();

// What a device reports. Offers of the primary selection come through `primary_selection`.
struct DeviceListener {
  void (*data_offer)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*finished)(void* data, wl_proxy* device);
  void (*primary_selection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
  void (*send)(void* data, wl_proxy* source, const char* mime_type, std::int32_t fd);
  void (*cancelled)(void* data, wl_proxy* source);
};
struct OfferListener {
  void (*offer)(void* data, wl_proxy* offer, const char* mime_type);
};

// The manager global as bound, with the requests of its objects.
class DataControl {
 public:
  DataControl(wl_registry* registry, std::uint32_t name, std::uint32_t offered_version,
              const DataControlProtocol& protocol);
  ~DataControl();
  DataControl(const DataControl&) = delete;
  DataControl& operator=(const DataControl&) = delete;

  const DataControlProtocol& protocol() const { return protocol_; }

  wl_proxy* GetDevice(wl_seat* seat, const DeviceListener& listener, void* data);
  void SetSelection(wl_proxy* device, wl_proxy* source);
  void DestroyDevice(wl_proxy* device);

  wl_proxy* CreateSource(const SourceListener& listener, void* data);
  void Offer(wl_proxy* source, std::string_view mime_type);
  void DestroySource(wl_proxy* source);

  void ListenToOffer(wl_proxy* offer, const OfferListener& listener, void* data);
  // Asks the offer's owner to write the data as `mime_type` into `fd`, which the call sends
  // away: the caller closes its own copy.
  void Receive(wl_proxy* offer, const char* mime_type, int fd);
  void DestroyOffer(wl_proxy* offer);

 private:
  const DataControlProtocol& protocol_;
  wl_proxy* manager_;
};

}  // namespace kopino::desktop::wayland
