/*
 * Keeps secrets in the desktop's Secret Service through libsecret's asynchronous calls. Each
 * request becomes a Call in a list, and its address travels through libsecret to the callback. The
 * callbacks are bound to a private main context, so they run only while poll or the destructor
 * iterates it. A call is answered once, by its callback or by the timeout, but stays in the list
 * until libsecret has finished with it.
 */
#include "platform/secrets/secret_service_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <list>

#include "platform/base/log.h"

namespace platform::secrets {

namespace {

// Built once and kept for the life of the process. The two attribute names must match those passed
// to lookup, store and clear; the zeroed entries after them end the list.
const SecretSchema* schema() {
  static const SecretSchema kSchema = [] {
    SecretSchema schema{};
    schema.name = "org.backgammon.Secret";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
  }();
  return &kSchema;
}

// Serves two bus methods: NameHasOwner takes the name and replies with a boolean,
// ListActivatableNames takes nothing and replies with a list to search. An error, a wait of more
// than a second or another reply type counts as not found.
bool busHasName(GDBusConnection* bus, const char* method, const char* name) {
  GError* error = nullptr;
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                                  std::string_view(method) == "NameHasOwner" ? g_variant_new("(s)", name) : nullptr,
                                  nullptr, G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
  if (!reply) {
    g_clear_error(&error);
    return false;
  }
  bool found = false;
  if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(b)"))) {
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    found = owned;
  } else if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(as)"))) {
    GVariantIter* names = nullptr;
    const gchar* each = nullptr;
    g_variant_get(reply, "(as)", &names);
    // "&s" borrows each string from the reply, so reply may be released only after the loop.
    while (g_variant_iter_next(names, "&s", &each))
      if (std::string_view(each) == name) found = true;
    g_variant_iter_free(names);
  }
  g_variant_unref(reply);
  return found;
}

}  // namespace

// One call in flight. The cancellable ends it early; answered marks that its
// caller has had the answer (from libsecret or from the timeout).
struct Call {
  Call() = default;
  // Not copyable: libsecret holds the address of this object, and the destructor drops its one
  // reference to the cancellable.
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  GCancellable* cancellable = g_cancellable_new();
  std::chrono::steady_clock::time_point deadline;
  SecretStore::ReadDone read;
  SecretStore::WriteDone write;
  bool answered = false;
  bool finished = false;  // libsecret's callback has run
  ~Call() { g_object_unref(cancellable); }
  // libsecret's callback has run: logs its error (a cancel is none) and answers.
  void finish(GError* error, const char* what, const std::string* value, bool ok) {
    finished = true;
    if (error && !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
      log::write(log::Level::Warning, std::string("Secret service: ") + what + " failed: " + error->message);
    g_clear_error(&error);
    answer(value, ok);
  }
  void answer(const std::string* value, bool ok) {
    if (answered) return;
    // Set before the callback runs, so a second answer, even one caused from inside the callback,
    // does nothing.
    answered = true;
    // A failed read and a missing key look the same to the caller: an empty optional.
    if (read) read(value ? std::optional<std::string>(*value) : std::optional<std::string>());
    if (write) write(ok);
  }
};

// Owns the calls in flight. They sit in a std::list because its elements keep their addresses
// while others are added or removed, and libsecret holds those addresses.
struct SecretServiceStore::Impl {
  std::string appName;
  std::chrono::milliseconds timeout;
  // A separate context keeps these callbacks out of any other GLib loop in the process.
  GMainContext* context = g_main_context_new();
  std::list<Call> calls;

  Call& start(SecretStore::ReadDone read, SecretStore::WriteDone write) {
    Call& call = calls.emplace_back();
    call.deadline = std::chrono::steady_clock::now() + timeout;
    call.read = std::move(read);
    call.write = std::move(write);
    return call;
  }
};

// Asks the session bus without reading any secret. These calls block, each name query for up to a
// second.
bool SecretServiceStore::available() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;  // no bus: never autolaunch one
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  const char* name = "org.freedesktop.secrets";
  // The second query covers a service that is not running yet but that the bus can start on
  // demand.
  const bool found = busHasName(bus, "NameHasOwner", name) || busHasName(bus, "ListActivatableNames", name);
  g_object_unref(bus);
  return found;
}

SecretServiceStore::SecretServiceStore(std::string appName, std::chrono::milliseconds timeout)
    : impl_(std::make_unique<Impl>()) {
  impl_->appName = std::move(appName);
  impl_->timeout = timeout;
}

SecretServiceStore::~SecretServiceStore() {
  for (Call& call : impl_->calls) {
    // Marked as answered so that the callbacks run below no longer reach callers during
    // destruction.
    call.answered = true;
    g_cancellable_cancel(call.cancellable);
  }
  // Cancelled calls still run their callbacks, which refer to the calls.
  for (int i = 0; i < 1000 && !impl_->calls.empty(); ++i) {
    // Iterates without blocking and sleeps 1 ms between rounds, so the wait ends after roughly a
    // second even if a call does not finish.
    g_main_context_iteration(impl_->context, FALSE);
    impl_->calls.remove_if([](const Call& call) { return call.finished; });
    if (!impl_->calls.empty()) g_usleep(1000);
  }
  // Calls libsecret never finished are leaked rather than freed under it.
  if (!impl_->calls.empty()) {
    auto* leaked = new std::list<Call>;
    // splice moves the list nodes themselves, so the addresses libsecret holds stay valid.
    leaked->splice(leaked->end(), impl_->calls);
  }
  g_main_context_unref(impl_->context);
}

void SecretServiceStore::read(const std::string& key, ReadDone done) {
  Call& call = impl_->start(std::move(done), nullptr);
  // An asynchronous GLib call delivers its result to the context that is the thread default when
  // it starts. The pop right after the start restores the caller's context.
  g_main_context_push_thread_default(impl_->context);
  secret_password_lookup(
      schema(), call.cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto* call = static_cast<Call*>(data);
        GError* error = nullptr;
        gchar* value = secret_password_lookup_finish(result, &error);
        const std::string found = value ? value : "";
        // Kept apart from the text, so a stored empty value is not mistaken for a missing key.
        const bool present = value != nullptr;
        secret_password_free(value);
        call->finish(error, "read", present ? &found : nullptr, true);
      },
      &call, "app", impl_->appName.c_str(), "key", key.c_str(), nullptr);
  g_main_context_pop_thread_default(impl_->context);
}

void SecretServiceStore::write(const std::string& key, const std::string& value, WriteDone done) {
  Call& call = impl_->start(nullptr, std::move(done));
  // The label is for people looking at the keyring; lookup and removal go by the app and key
  // attributes.
  const std::string label = impl_->appName + " " + key;
  g_main_context_push_thread_default(impl_->context);
  secret_password_store(
      schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), call.cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto* call = static_cast<Call*>(data);
        GError* error = nullptr;
        const bool ok = secret_password_store_finish(result, &error);
        call->finish(error, "write", nullptr, ok);
      },
      &call, "app", impl_->appName.c_str(), "key", key.c_str(), nullptr);
  g_main_context_pop_thread_default(impl_->context);
}

void SecretServiceStore::remove(const std::string& key, WriteDone done) {
  Call& call = impl_->start(nullptr, std::move(done));
  g_main_context_push_thread_default(impl_->context);
  secret_password_clear(
      schema(), call.cancellable,
      [](GObject*, GAsyncResult* result, gpointer data) {
        auto* call = static_cast<Call*>(data);
        GError* error = nullptr;
        secret_password_clear_finish(result, &error);  // false without error: nothing was stored
        // Must be worked out before finish, which frees the error.
        const bool ok = error == nullptr;
        call->finish(error, "remove", nullptr, ok);
      },
      &call, "app", impl_->appName.c_str(), "key", key.c_str(), nullptr);
  g_main_context_pop_thread_default(impl_->context);
}

// Runs the callbacks that are ready, then expires overdue calls. With a timeout of 5000 ms, a call
// started at 0 s is given up at the first poll from 5 s on.
void SecretServiceStore::poll() {
  while (g_main_context_iteration(impl_->context, FALSE)) {}
  const auto now = std::chrono::steady_clock::now();
  // An answer may start a new call while this loop runs; appending to a std::list leaves the
  // iteration valid.
  for (Call& call : impl_->calls) {
    if (call.answered || now < call.deadline) continue;
    log::write(log::Level::Warning, "Secret service: no answer in time (a locked keyring?), going on without it");
    // Cancelling only asks libsecret to stop. The caller gets its failure now, and the later
    // callback finds the call answered and just marks it finished.
    g_cancellable_cancel(call.cancellable);
    call.answer(nullptr, false);
  }
  // Erases by finished, not answered: a timed-out call is still referred to by its pending
  // callback.
  impl_->calls.remove_if([](const Call& call) { return call.finished; });
}

}  // namespace platform::secrets
