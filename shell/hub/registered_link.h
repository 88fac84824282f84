#pragma once
// The slot of one link from a lower part of the app to a higher one: the lower
// part declares the link's interface and calls it; app/ registers the higher
// part's side once at start-up (app/app_links.cpp).
template <class Link>
class RegisteredLink {
 public:
  // Registers the higher part's side (nullptr: none, calls then do nothing); app/ calls it at start-up.
  static void Register(Link* link) { slot() = link; }
  // The registered side, or nullptr before app/ registered one.
  static Link* Registered() { return slot(); }

 private:
  static Link*& slot() {
    static Link* link = nullptr;
    return link;
  }
};
