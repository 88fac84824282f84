/*
 * Turns messages of different types into text and passes them to the platform log with a level.
 * The plain and channel calls check their switch first, while errors, warnings and lines with a
 * LogContext in Log go out whatever the switches say. Most calls end in stamped(), which adds the
 * time; LogFormat with a context, LogErrorFormat, LogWarningFormat and LogException write
 * directly, without a stamp. The outside-service switch counts only after
 * OpenOutsideServiceChannels has been called.
 */
#pragma once
// The single logging front of the game. Every line gets the local time stamp
// "HH:mm:ss.fff: " and is filtered by the channel switches in Globals.
#include <exception>
#include <string>
#include <string_view>

#include "config/globals.h"
#include "platform/base/format.h"
#include "platform/base/log.h"

// Names the object a line is about (a scene object, a screen).
struct LogContext {
  // A view, not a copy: the named text has to live until the log call returns.
  std::string_view name;
};

class Debug {
 public:
  template <class T>
  static void Log(const T& message) {
    // The text is made before the switch is checked because the filter below looks at its start,
    // so a closed channel still pays for the conversion.
    std::string text = platform::toText(message);
    if (Globals::LOG_STANDARD && !text.starts_with("Adjusting Clock:")) stamped(platform::log::Level::Info, text);
  }
  template <class T>
  static void Log(const T& message, const LogContext& context) {
    // Naming a context bypasses LOG_STANDARD and the clock filter of the overload above.
    stamped(platform::log::Level::Info, withContext(platform::toText(message), context));
  }
  template <class T>
  static void LogAPP(const T& message) {
    channel(Globals::LOG_APP, message);
  }
  template <class T>
  static void LogVOSK(const T& message) {
    channel(Globals::LOG_VOSK, message);
  }
  template <class T>
  static void LogKI(const T& message) {
    channel(Globals::LOG_KI, message);
  }
  template <class T>
  static void LogFremdSDK(const T& message) {
    // Both have to hold: the switch alone lets nothing through until the flavour is decided.
    channel(Globals::LOG_FREMDSDKS && outsideChannelsOpen(), message);
  }

  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args) {
    // The channel is checked first, so a closed one costs no formatting, though the caller's
    // arguments are still evaluated.
    if (formatChannelOpen()) stamped(platform::log::Level::Info, platform::format(format, args...));
  }
  template <class... Args>
  static void LogFormat(const LogContext& context, std::string_view format, const Args&... args) {
    if (formatChannelOpen())
      platform::log::write(platform::log::Level::Info, withContext(platform::format(format, args...), context));
  }

  template <class T>
  static void LogError(const T& message) {
    stamped(platform::log::Level::Error, platform::toText(message));
  }
  template <class T>
  static void LogError(const T& message, const LogContext& context) {
    stamped(platform::log::Level::Error, withContext(platform::toText(message), context));
  }
  template <class T>
  static void LogWarning(const T& message) {
    stamped(platform::log::Level::Warning, platform::toText(message));
  }
  template <class T>
  static void LogWarning(const T& message, const LogContext& context) {
    stamped(platform::log::Level::Warning, withContext(platform::toText(message), context));
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    platform::log::write(platform::log::Level::Error, platform::format(format, args...));
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    platform::log::write(platform::log::Level::Warning, platform::format(format, args...));
  }
  static void LogException(const std::exception& error) {
    platform::log::write(platform::log::Level::Error, std::string("Exception: ") + error.what());
  }

  // The outside-service channels stay closed until the build flavour has been
  // decided, so that no such line can be written under the wrong switches.
  static void OpenOutsideServiceChannels() { outsideOpen() = true; }
  static void CloseOutsideServiceChannels() { outsideOpen() = false; }
  static bool outsideChannelsOpen() { return outsideOpen(); }

 private:
  // A local static behind a function gives the whole program one flag, set to closed on first use,
  // so logging during static initialization finds it ready.
  static bool& outsideOpen() {
    static bool open = false;
    return open;
  }
  static bool formatChannelOpen() {
    // LOG_SIMULATION opens formatted lines by itself, even while the outside channels are closed.
    return Globals::LOG_SIMULATION || (Globals::LOG_FREMDSDKS && outsideChannelsOpen());
  }
  template <class T>
  static void channel(bool open, const T& message) {
    if (open) stamped(platform::log::Level::Info, platform::toText(message));
  }
  static std::string withContext(std::string text, const LogContext& context) {
    // "moved" with the name "Board" becomes "moved [Board]"; an empty name leaves the text as it
    // is.
    if (!context.name.empty()) text += platform::concat(" [", context.name, "]");
    return text;
  }
  static void stamped(platform::log::Level level, const std::string& text);
};
