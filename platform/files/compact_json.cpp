/*
 * Turns JSON text or MessagePack bytes into a value under limits on size and nesting, and turns a
 * value into MessagePack. Both readers go through read(), which checks the size first and then
 * feeds the library's parser events to DepthLimitedBuilder. The builder passes them on to the
 * library's own value builder and stops the parse by returning false. Each refusal ends as an
 * empty optional, with the reason stored if the caller gave a string for it.
 */
#include "platform/files/compact_json.h"

#include <exception>

namespace platform::files {

namespace {

using Json = nlohmann::json;

// Builds the value like the library's own reader, but refuses to go deeper
// than the limit, so that neither reading nor freeing the value can exhaust the stack.
class DepthLimitedBuilder {
 public:
  // The false keeps the library's builder from throwing on a parse error.
  explicit DepthLimitedBuilder(Json& result, std::size_t maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
  bool string(std::string& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  // The depth is checked before the container is created, so one beyond the limit never becomes
  // part of the value.
  bool start_object(std::size_t count) { return deeper() && dom_.start_object(count); }
  bool key(std::string& value) { return dom_.key(value); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t count) { return deeper() && dom_.start_array(count); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    reason_ = error.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& reason() const { return reason_; }

 private:
  // Counts the containers now open; the end callbacks count them down again. With maxDepth 2,
  // [[1]] passes, while the third bracket of [[[1]]] raises depth_ to 3 and stops the parse.
  // Siblings do not add up: [[],[]] reaches only 2.
  bool deeper() {
    if (++depth_ > maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::string reason_;
};

std::optional<Json> read(std::string_view input, JsonLimits limits, nlohmann::detail::input_format_t format,
                         std::string* reason) {
  const auto refuse = [reason](std::string why) -> std::optional<Json> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (input.size() > limits.maxBytes) return refuse("longer than " + std::to_string(limits.maxBytes) + " bytes");
  Json result;
  DepthLimitedBuilder builder(result, limits.maxDepth);
  bool ok = false;
  try {
    // The final true demands that the whole input is one value, so bytes left over after it are a
    // failure.
    ok = Json::sax_parse(input.begin(), input.end(), &builder, format, true);
  } catch (const std::exception& error) {
    // Whatever still gets thrown, such as running out of memory, becomes a refusal too.
    return refuse(error.what());
  }
  // Asked before ok, because a stop for depth also makes ok false but records no reason.
  if (builder.tooDeep()) return refuse("nested deeper than " + std::to_string(limits.maxDepth));
  if (!ok || result.is_discarded()) return refuse(builder.reason().empty() ? "not readable" : builder.reason());
  return result;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, JsonLimits limits, std::string* reason) {
  return read(text, limits, nlohmann::detail::input_format_t::json, reason);
}

// No limits apply here, so a value nested deeper than a reader's maxDepth can be written and then
// be refused by fromCompact().
std::string toCompact(const Json& value) {
  std::string out;
  Json::to_msgpack(value, nlohmann::detail::output_adapter<char>(out));
  return out;
}

std::optional<Json> fromCompact(std::string_view bytes, JsonLimits limits, std::string* reason) {
  return read(bytes, limits, nlohmann::detail::input_format_t::msgpack, reason);
}

}  // namespace platform::files
