/*
 * Turns a language number into its packaged file name through a table indexed by that number.
 */
#include "shell/localization/text_language.h"

#include <array>

namespace {

// Entries follow the language numbers: number 5 reads the pt-BR file.
constexpr std::array<std::string_view, TextLanguage::Count> kFileNames = {
    "localizedtext_en.json", "localizedtext_de.json", "localizedtext_es.json",
    "localizedtext_it.json", "localizedtext_fr.json", "localizedtext_pt-BR.json",
    "localizedtext_ru.json", "localizedtext_tr.json", "localizedtext_fa.json"};

}  // namespace

std::string_view TextLanguage::FileName(int language) {
  if (language < 0 || language >= Count) language = English;
  return kFileNames[static_cast<std::size_t>(language)];
}
