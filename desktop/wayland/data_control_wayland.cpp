#include "desktop/wayland/data_control_wayland.h"

#include <algorithm>
#include <string>

#include "wayland/ext-data-control-v1-client-protocol.h"
#include "wayland/wlr-data-control-unstable-v1-client-protocol.h"

namespace kopino::desktop::wayland {
namespace {

// The two names share their opcodes and their listeners' layouts; the wrapper relies on it.
static_assert(EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE ==
              ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE);
static_assert(EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE ==
              ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE);
static_assert(EXT_DATA_CONTROL_MANAGER_V1_DESTROY == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION ==
              ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION);
static_assert(EXT_DATA_CONTROL_DEVICE_V1_DESTROY == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_SOURCE_V1_OFFER == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER);
static_assert(EXT_DATA_CONTROL_SOURCE_V1_DESTROY == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE);
static_assert(EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
static_assert(sizeof(DeviceListener) == sizeof(ext_data_control_device_v1_listener));
static_assert(sizeof(DeviceListener) == sizeof(zwlr_data_control_device_v1_listener));
static_assert(sizeof(SourceListener) == sizeof(ext_data_control_source_v1_listener));
static_assert(sizeof(SourceListener) == sizeof(zwlr_data_control_source_v1_listener));
static_assert(sizeof(OfferListener) == sizeof(ext_data_control_offer_v1_listener));
static_assert(sizeof(OfferListener) == sizeof(zwlr_data_control_offer_v1_listener));

void AddListener(wl_proxy* proxy, const void* listener, void* data) {
  // The listener structs are arrays of function pointers, as libwayland takes them.
  wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<void*>(listener)),
                        data);
}

void Destroy(wl_proxy* proxy, std::uint32_t opcode) {
  wl_proxy_marshal_flags(proxy, opcode, nullptr, wl_proxy_get_version(proxy),
                         WL_MARSHAL_FLAG_DESTROY);
}

}  // namespace

const DataControlProtocol& ExtDataControl() {
  static const DataControlProtocol protocol{
      &ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
      &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface, 1};
  return protocol;
}

const DataControlProtocol& WlrDataControl() {
  static const DataControlProtocol protocol{
      &zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
      &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface, 2};
  return protocol;
}

DataControl::DataControl(wl_registry* registry, std::uint32_t name, std::uint32_t offered_version,
                         const DataControlProtocol& protocol)
    : protocol_(protocol),
      manager_(static_cast<wl_proxy*>(wl_registry_bind(
          registry, name, protocol.manager, std::min(offered_version, protocol.version)))) {}

DataControl::~DataControl() {
  Destroy(manager_, EXT_DATA_CONTROL_MANAGER_V1_DESTROY);
}

wl_proxy* DataControl::GetDevice(wl_seat* seat, const DeviceListener& listener, void* data) {
  wl_proxy* device =
      wl_proxy_marshal_flags(manager_, EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
                             protocol_.device, wl_proxy_get_version(manager_), 0, nullptr, seat);
  AddListener(device, &listener, data);
  return device;
}

void DataControl::SetSelection(wl_proxy* device, wl_proxy* source) {
  wl_proxy_marshal_flags(device, EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION, nullptr,
                         wl_proxy_get_version(device), 0, source);
}

void DataControl::DestroyDevice(wl_proxy* device) {
  Destroy(device, EXT_DATA_CONTROL_DEVICE_V1_DESTROY);
}

wl_proxy* DataControl::CreateSource(const SourceListener& listener, void* data) {
  wl_proxy* source =
      wl_proxy_marshal_flags(manager_, EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE,
                             protocol_.source, wl_proxy_get_version(manager_), 0, nullptr);
  AddListener(source, &listener, data);
  return source;
}

void DataControl::Offer(wl_proxy* source, std::string_view mime_type) {
  const std::string type(mime_type);
  wl_proxy_marshal_flags(source, EXT_DATA_CONTROL_SOURCE_V1_OFFER, nullptr,
                         wl_proxy_get_version(source), 0, type.c_str());
}

void DataControl::DestroySource(wl_proxy* source) {
  Destroy(source, EXT_DATA_CONTROL_SOURCE_V1_DESTROY);
}

void DataControl::ListenToOffer(wl_proxy* offer, const OfferListener& listener, void* data) {
  AddListener(offer, &listener, data);
}

void DataControl::Receive(wl_proxy* offer, const char* mime_type, int fd) {
  wl_proxy_marshal_flags(offer, EXT_DATA_CONTROL_OFFER_V1_RECEIVE, nullptr,
                         wl_proxy_get_version(offer), 0, mime_type, fd);
}

void DataControl::DestroyOffer(wl_proxy* offer) {
  Destroy(offer, EXT_DATA_CONTROL_OFFER_V1_DESTROY);
}

}  // namespace kopino::desktop::wayland
