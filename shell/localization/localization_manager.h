#pragma once
// The text table: every text the player sees is looked up here by key, in the language loaded last.
// One table serves the whole run (Instance); main thread only.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class LocalizationManager {
 public:
  // A packaged file as the platform reads it; path names it in log lines.
  struct PackagedFile {
    bool found = false;
    std::string path;
    std::string text;
  };
  // Reads a packaged file by name, completely, before returning.
  using FileReader = std::function<PackagedFile(std::string_view fileName)>;

  static constexpr std::string_view missingTextString = "Localized text not found for key: ";

  explicit LocalizationManager(FileReader readFile = {});
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // The registered table, or none.
  static LocalizationManager* Instance();
  // The first table to register becomes the instance; a later one gets false and should go away.
  bool Register();

  // Replaces the table with the texts of one packaged file (socialName is not used). A missing or
  // unreadable file leaves the table empty. The table is ready afterwards in every case.
  void LoadLocalizedText(std::string_view fileName, std::string_view socialName = {});
  // Replaces the table with the texts of a language file's text; origin names it in log lines.
  // False when the text is not a language file (the table is then empty).
  bool LoadLocalizedTextFromString(std::string_view fileText, std::string_view origin);

  // The text of a key; the key itself when it is empty; otherwise the missing-text form.
  std::string GetLocalizedValue(std::string_view key) const;
  // The text of a key, or nothing when the table lacks it (the settings' default names need this).
  std::optional<std::string> FindLocalizedValue(std::string_view key) const;
  // The second table is never filled: always the missing-text form.
  std::string GetLocalizedSocialValue(std::string_view key) const;
  // A load has finished, also one whose file was missing; never cleared.
  bool GetIsReady() const { return isReady; }
  std::size_t TextCount() const { return localizedText.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  using TextTable = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

  static std::string MissingText(std::string_view key);

  FileReader readFile;
  TextTable localizedText;
  TextTable localizedSocialText;
  bool isReady = false;
};
