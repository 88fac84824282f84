/*
 * Drives one ENet host with a single outgoing connection by hand, so that a test decides the bytes
 * and the channel of its packets. Nothing moves by itself: pump services the host, turns ENet's
 * events into the connected and disconnected flags and stores incoming packets as plain byte
 * vectors. connect has to succeed before send does anything, and send only queues, so a test pumps
 * afterwards to get its packets out and the answers in.
 */
#pragma once
// A bare ENet connection to the relay for tests that send what no relay
// client would: malformed packets, floods, messages in the wrong order.
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace relaytest {

class RawPeer {
 public:
  RawPeer() { host_ = enet_host_create(nullptr, 1, 2, 0, 0); }
  ~RawPeer() {
    // The notice has to go out at once: the host is destroyed next, so no later service call could
    // send it.
    if (peer_ && connected_) enet_peer_disconnect_now(peer_, 0);
    if (host_) enet_host_destroy(host_);
  }

  bool connect(uint16_t port, int ms = 2000) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
    if (!peer_) return false;
    return pump([&] { return connected_; }, ms);
  }
  void send(std::span<const uint8_t> bytes, uint8_t channel = 0) {
    if (!connected_) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet takes the packet over only when queuing succeeds; after a failure it still belongs to
    // the caller.
    if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
  }
  // Services until `done` or the time is up; true when done.
  template <class F>
  bool pump(F done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      ENetEvent event;
      while (host_ && enet_host_service(host_, &event, 1) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
          connected_ = false;
          disconnectedWith = event.data;
          disconnected = true;
        }
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
          enet_packet_destroy(event.packet);
        }
      }
      if (done()) return true;
    }
    return false;
  }

  bool disconnected = false;
  uint32_t disconnectedWith = 0;
  std::vector<std::vector<uint8_t>> received;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
};

}  // namespace relaytest
